/*
 * Owns the game objects and drives their components through Awake, OnEnable, Start, the update
 * phases, OnDisable and OnDestroy. Activation and deactivation walk down the tree, and flags on
 * objects and components record what has been delivered, so callbacks may change the tree while it
 * is walked. Destruction is only queued by destroy; flushDestroyed carries it out and has to run
 * between phases, because it compacts the lists that runPhase walks by index.
 */
#include "engine/core/world.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"

#include <algorithm>

namespace vt {
namespace {
World* currentWorld = nullptr;

// Blanks the slot instead of erasing it, so the positions of the other members hold;
// flushDestroyed removes the gaps afterwards.
void Forget(std::vector<Component*>& members, const Component& c, bool& haveGaps) {
    auto it = std::find(members.begin(), members.end(), &c);
    if (it == members.end()) return;
    *it = nullptr;
    haveGaps = true;
}

} // namespace

// Worlds nest like a stack: each remembers the one it replaced and puts it back when destroyed, so
// they have to end in reverse order of creation.
World::World() : previous_(currentWorld) {
    currentWorld = this;
}

World::~World() {
    // Teardown runs OnDisable and OnDestroy callbacks, so the current world is switched back only
    // after it.
    destroyWhere([](const GameObject&) { return true; });
    currentWorld = previous_;
}

World* World::Current() {
    return currentWorld;
}

void World::ReportFailure(Component& component, const char* operation, const char* what) {
    Log::Error(component.typeName() + "." + operation + " on '" + component.gameObject().path() +
               "': " + what);
}

// With live false the object is built but stays dormant: activateTree ignores it until makeLive is
// called, so a whole tree can be assembled before any Awake runs.
GameObject* World::createObject(std::string name, GameObject* parent, bool live) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    // worldIndex_ has to equal the object's slot in objects_, since releaseObject uses it to find
    // the owning pointer.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    roots_.push_back(raw);
    if (parent) {
        raw->transform().SetParent(&parent->transform(), false);
    } else {
        raw->sceneHandle_ = activeSceneHandle_;
    }
    if (live) makeLive(*raw);
    return raw;
}

// Marks the whole subtree before activating it. The nested calls activate nothing, as their parent
// is not yet active in the hierarchy; the single activateTree at the top then wakes parents before
// children.
void World::makeLive(GameObject& root) {
    root.live_ = true;
    for (Transform* child : root.transform().children())
        if (!child->gameObject().live_) makeLive(child->gameObject());
    if (root.activeSelf_ && (!root.parent() || root.parent()->activeInHierarchy_)) activateTree(root);
}

Component* World::addComponent(GameObject& object, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = &object;
    object.components_.push_back(std::move(component));
    object.componentsChanged();
    // Only components that need a phase join its list, so the others cost nothing per frame.
    const TypeInfo::Overridden phases = c->overridden();
    if (phases.fixedUpdate) fixedUpdaters_.push_back(c);
    if (phases.update) updaters_.push_back(c);
    if (phases.lateUpdate) lateUpdaters_.push_back(c);
    if (object.activeInHierarchy_) {
        c->awoken_ = true;
        Guarded(*c, "Awake", [c] { c->Awake(); });
        // Awake may have deactivated the object or disabled or destroyed the component, so all
        // three are checked again.
        if (object.activeInHierarchy_ && c->enabled_ && !c->destroyed()) enableComponent(*c);
    }
    return c;
}

void World::enableComponent(Component& c) {
    if (c.enableDelivered_) return;
    // Set before the callback, so that an OnEnable which disables its own component gets a
    // matching OnDisable.
    c.enableDelivered_ = true;
    // pendingStart_ keeps a component that is switched off and on again before flushStarts from
    // being queued twice.
    if (!c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        startQueue_.push_back(&c);
    }
    Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
}

void World::disableComponent(Component& c) {
    if (!c.enableDelivered_) return;
    c.enableDelivered_ = false;
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void World::activateTree(GameObject& object) {
    if (!object.live_ || !object.activeSelf_ || object.activeInHierarchy_ || object.destroyed()) return;
    object.activeInHierarchy_ = true;
    // Indexed against the current size because a callback may add components. addComponent wakes
    // and enables those itself, and the flags make this loop pass over them.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->destroyed()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            Guarded(*c, "Awake", [c] { c->Awake(); });
        }
        if (!object.activeInHierarchy_) return; // Awake deactivated its own object
        if (c->enabled_) enableComponent(*c);
        if (!object.activeInHierarchy_) return;
    }
    // Works on a copy, since callbacks may re-parent children; the parent check skips those that
    // have moved away.
    auto children = object.transform().children();
    for (Transform* child : children)
        if (child->parent() == &object.transform() && object.activeInHierarchy_)
            activateTree(child->gameObject());
}

void World::deactivateTree(GameObject& object) {
    if (!object.activeInHierarchy_) return;
    // Cleared before the callbacks, so a setEnabled call made from OnDisable only records the
    // flag.
    object.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        // Named invokes are not cancelled here; only retireComponent does that.
        Scheduler::Current().stopAll(c);
        disableComponent(*c);
    }
    auto children = object.transform().children();
    for (Transform* child : children)
        if (child->parent() == &object.transform()) deactivateTree(child->gameObject());
}

void World::setActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    bool parentActive = !object.parent() || object.parent()->activeInHierarchy_;
    // Under an inactive parent only the object's own flag changes; activateTree reads it when the
    // parent becomes active.
    if (!parentActive || !object.live_) return;
    if (active)
        activateTree(object);
    else
        deactivateTree(object);
}

void World::setEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    if (!c.owner_ || !c.owner_->activeInHierarchy_ || c.destroyed()) return;
    if (enabled)
        enableComponent(c);
    else
        disableComponent(c);
}

void World::parentChanged(GameObject& object) {
    GameObject* parent = object.parent();
    bool isRoot = parent == nullptr;
    bool listed = std::find(roots_.begin(), roots_.end(), &object) != roots_.end();
    // Only an object that newly becomes a root takes the active scene; one already listed keeps
    // its handle.
    if (isRoot && !listed) {
        roots_.push_back(&object);
        object.sceneHandle_ = activeSceneHandle_;
    } else if (!isRoot && listed) {
        std::erase(roots_, &object);
    }
    if (!object.live_) return;
    // Moving between an active and an inactive parent counts as switching the object on or off.
    bool shouldBeActive = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (shouldBeActive && !object.activeInHierarchy_)
        activateTree(object);
    else if (!shouldBeActive && object.activeInHierarchy_)
        deactivateTree(object);
}

// The object stays in place until flushDestroyed, but the look-ups skip it from now on because of
// destroyQueued_.
void World::destroy(GameObject& object) {
    if (object.destroyQueued_ || object.destroyed()) return;
    object.destroyQueued_ = true;
    destroyQueue_.push_back({&object, object.lifetime()});
}

void World::destroy(Component& component) {
    if (component.destroyed()) return;
    destroyQueue_.push_back({&component, component.lifetime()});
}

void World::flushDestroyed() {
    auto& pending = destroyQueue_;
    // Callbacks may queue further destruction, so batches are taken until none is left.
    while (!pending.empty()) {
        auto batch = std::move(pending);
        pending.clear();
        for (auto& [object, lifetime] : batch) {
            // Checked before the pointer is used: if a parent and its child are both queued,
            // releasing the parent may already have freed the child.
            if (!lifetime->alive) continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                destroyTree(*go);
                releaseObject(*go);
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                GameObject& owner = *c->owner_;
                // Retired while still owned, so that its callbacks can reach the object; only then
                // is it freed.
                retireComponent(*c);
                std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
                owner.componentsChanged();
            }
        }
    }
    if (phaseListsHaveGaps_) {
        std::erase(fixedUpdaters_, nullptr);
        std::erase(updaters_, nullptr);
        std::erase(lateUpdaters_, nullptr);
        phaseListsHaveGaps_ = false;
    }
}

// The order matters: scheduled work stops first, then OnDisable comes before OnDestroy, and the
// component is marked destroyed only after both. One that never woke gets no OnDestroy.
void World::retireComponent(Component& c) {
    Scheduler::Current().stopAll(&c);
    Scheduler::Current().cancelInvokes(&c);
    if (c.owner_ && c.owner_->activeInHierarchy_) disableComponent(c);
    if (c.awoken_) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    const TypeInfo::Overridden phases = c.overridden();
    if (phases.fixedUpdate) Forget(fixedUpdaters_, c, phaseListsHaveGaps_);
    if (phases.update) Forget(updaters_, c, phaseListsHaveGaps_);
    if (phases.lateUpdate) Forget(lateUpdaters_, c, phaseListsHaveGaps_);
    std::erase(startQueue_, &c);
    c.markDestroyed();
    if (c.owner_) c.owner_->componentsChanged();
}

// Children go first, so a child's OnDestroy still finds its parent's components. Nothing is freed
// here; that is left to releaseObject.
void World::destroyTree(GameObject& object) {
    auto children = object.transform().children();
    for (Transform* child : children)
        destroyTree(child->gameObject());
    for (auto& c : object.components_)
        if (!c->destroyed()) retireComponent(*c);
    object.activeInHierarchy_ = false;
    object.markDestroyed();
}

void World::releaseObject(GameObject& object) {
    object.transform().SetParent(nullptr, false);
    // Has to follow the detaching, because parentChanged lists an object without a parent as a
    // root.
    std::erase(roots_, &object);
    std::vector<GameObject*> stack{&object};
    // Holds the objects until the function ends, so none is deleted while its subtree is still
    // being walked.
    std::vector<std::unique_ptr<GameObject>> freed;
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        for (Transform* child : go->transform().children())
            stack.push_back(&child->gameObject());
        std::size_t index = go->worldIndex_;
        freed.push_back(std::move(objects_[index]));
        // Fills the hole with the last object instead of shifting the rest: removing slot 1 of 5
        // moves slot 4 there and sets its worldIndex_ to 1.
        if (index != objects_.size() - 1) {
            objects_[index] = std::move(objects_.back());
            objects_[index]->worldIndex_ = index;
        }
        objects_.pop_back();
    }
}

void World::moveToScene(GameObject& root, int sceneHandle) {
    if (!root.parent()) root.sceneHandle_ = sceneHandle;
}

// Tests roots only; descendants go with them. Matches are collected first because flushing changes
// roots_.
void World::destroyWhere(const std::function<bool(const GameObject&)>& predicate) {
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots_)
        if (predicate(*root)) doomed.push_back(root);
    for (GameObject* root : doomed)
        destroy(*root);
    flushDestroyed();
}

void World::flushStarts() {
    if (startQueue_.empty()) return;
    // The queue is taken out first, so components enabled during a Start wait for the next call.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : queue) {
        if (!c) continue;
        c->pendingStart_ = false;
        // A component disabled before its Start is dropped here; with pendingStart_ cleared,
        // enableComponent can queue it again.
        if (c->destroyed() || c->started_ || !c->enableDelivered_) continue;
        c->started_ = true;
        Guarded(*c, "Start", [c] { c->Start(); });
    }
}

template <class Method>
void World::runPhase(const std::vector<Component*>& members, Method method, const char* name) {
    // The count is fixed up front, so members added by a callback wait for the next run, and
    // indexing survives the list growing.
    const std::size_t count = members.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = members[i];
        if (!c || !c->started_ || !c->enableDelivered_) continue;
        Guarded(*c, name, [c, method] { (c->*method)(); });
    }
}

void World::fixedUpdate() {
    runPhase(fixedUpdaters_, &Component::FixedUpdate, "FixedUpdate");
}
void World::update() {
    runPhase(updaters_, &Component::Update, "Update");
}
void World::lateUpdate() {
    runPhase(lateUpdaters_, &Component::LateUpdate, "LateUpdate");
}

std::vector<GameObject*> World::rootsOfScene(int sceneHandle) const {
    std::vector<GameObject*> result;
    for (GameObject* root : roots_)
        if (!root->destroyQueued_ && root->sceneHandle_ == sceneHandle) result.push_back(root);
    return result;
}

// Splits "/Level/Door" into the root "Level" and the rest "Door". If the rest is not found under
// one root, the next root of that name is tried. A negative scene handle matches every scene.
GameObject* World::findByPath(std::string_view path, int sceneHandle) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* root : roots_) {
        if (root->destroyQueued_ || root->name() != first) continue;
        if (sceneHandle >= 0 && root->sceneHandle_ != sceneHandle) continue;
        if (Transform* t = root->transform().Find(rest)) return &t->gameObject();
    }
    return nullptr;
}

// Scans in storage order, which releaseObject changes, so with duplicate names the object returned
// can vary.
GameObject* World::findActiveByName(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy_ && !o->destroyQueued_ && o->name() == name) return o.get();
    return nullptr;
}

std::size_t World::objectCount() const {
    return objects_.size();
}

} // namespace vt
