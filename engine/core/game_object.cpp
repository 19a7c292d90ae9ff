/*
 * Implements a game object's links to its parents, its components and the current World.
 * Activation and adding components go through the World when there is one, and otherwise change
 * only the object's own fields. Creating an object, or destroying a non-null one, needs a world
 * and throws std::logic_error without it. Searches by name or tag return only objects active in
 * the hierarchy, and find nothing when no world exists.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace vt {
namespace {
World& RequireWorld() {
    World* world = World::Current();
    if (!world) throw std::logic_error("no world exists: create an Engine (or a World) first");
    return *world;
}
} // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    // Layers stay within 0 to 31: -1 becomes 0 and 40 becomes 31.
    layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void GameObject::SetActive(bool active) {
    if (World* world = World::Current())
        world->setActive(*this, active);
    else
        activeSelf_ = active;
}

GameObject* GameObject::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->gameObject() : nullptr;
}

std::string GameObject::path() const {
    std::string result = name_;
    for (const GameObject* p = parent(); p; p = p->parent())
        result = p->name_ + "/" + result;
    return result;
}

int GameObject::sceneHandle() const {
    const GameObject* root = this;
    while (root->parent())
        root = root->parent();
    return root->sceneHandle_;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    return AddComponent(type.create());
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (World* world = World::Current()) return world->addComponent(*this, std::move(component));
    component->owner_ = this;
    components_.push_back(std::move(component));
    // Clears the remembered look-ups; otherwise an earlier null answer for this type would outlive
    // the addition.
    componentsChanged();
    return components_.back().get();
}

bool GameObject::hasVisibilityListener() const {
    if (visibilityListener_ == Unknown) {
        // Storing No before the scan also remembers a negative result, so the components are not
        // scanned again until componentsChanged() resets the answer to Unknown.
        visibilityListener_ = No;
        for (const auto& c : components_)
            if (c->overridden().becameVisibleOrInvisible) visibilityListener_ = Yes;
    }
    return visibilityListener_ == Yes;
}

// Compares the TypeInfo name, so unlike GetComponent<T>() a base type's name misses a derived
// component that has its own TypeInfo.
Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->destroyed() && c->typeName() == typeName) return c.get();
    return nullptr;
}

void GameObject::onParentChanged() {
    if (World* world = World::Current()) world->parentChanged(*this);
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return RequireWorld().createObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* world = World::Current();
    if (!world) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* found = world->findByPath(nameOrPath);
        // An object that the path leads to but that is inactive counts as not found.
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    return world->findActiveByName(nameOrPath);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    if (World* world = World::Current())
        world->forEachObject([&](GameObject& go) {
            // The callback has no way to end the visit, so !found keeps the first match.
            if (!found && go.activeInHierarchy() && go.tag() == tag) found = &go;
        });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> result;
    if (World* world = World::Current())
        world->forEachObject([&](GameObject& go) {
            if (go.activeInHierarchy() && go.tag() == tag) result.push_back(&go);
        });
    return result;
}

namespace {
// Destroys at the end of this frame, or after `delay` seconds of game time through an
// engine-owned continuation that skips a target already gone.
template <class T> void DestroyLater(T* target, float delay) {
    if (!target) return;
    World& world = RequireWorld();
    if (delay <= 0) {
        world.destroy(*target);
        return;
    }
    // The lambda captures nothing and takes its values as parameters, because parameters are moved
    // into the coroutine frame. Captures would die with the lambda when this function returns,
    // before the wait is over.
    auto later = [](Ref<T> t, float d) -> Task {
        co_await Wait(d);
        // The world is looked up again because the one current at the start may be gone after the
        // wait.
        if (t && World::Current()) World::Current()->destroy(*t);
    };
    Scheduler::Current().start(nullptr, later(Ref<T>(target), delay), "Destroy");
}
} // namespace

void GameObject::Destroy(GameObject* object, float delay) {
    DestroyLater(object, delay);
}

void GameObject::Destroy(Component* component, float delay) {
    DestroyLater(component, delay);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // sceneHandle() reads the handle of the root, so one set on a child would have no effect
    // there.
    if (object->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->path() + "'");
        return;
    }
    RequireWorld().moveToScene(*object, 0);
}

} // namespace vt
