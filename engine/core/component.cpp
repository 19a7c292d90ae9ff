/*
 * Connects a component to its surroundings. Identity comes from the owning game object, enabling
 * goes through the current World, and coroutines and invokes are started on the current Scheduler
 * in the component's name. Operations called by name are looked up in the component's TypeInfo and
 * run through World::Guarded. The identity calls dereference the owner unchecked, so they need a
 * component that is already attached.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace vt {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}
const std::string& Component::tag() const {
    return owner_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}

// Without a world or an owner only the flag is stored, and no lifecycle call is made from here.
void Component::setEnabled(bool enabled) {
    if (World* world = World::Current(); world && owner_)
        world->setEnabled(*this, enabled);
    else
        enabled_ = enabled;
}

TypeInfo::Overridden Component::overridden() const {
    const TypeInfo& info = typeInfo();
    if (info.cppType && *info.cppType == typeid(*this)) return info.overridden;
    return {}; // a type that borrows another's TypeInfo: assume it overrides everything
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

int Component::StartCoroutine(Task task, std::string name) {
    // A refused start returns 0. The task was taken by value and begins suspended, so it is
    // destroyed here without having run any of its body.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed()) {
        Log::Warning("Coroutine '" + name + "' couldn't be started because the game object '" +
                     (owner_ ? owner_->name() : std::string("?")) + "' is inactive");
        return 0;
    }
    return Scheduler::Current().start(this, std::move(task), std::move(name));
}

void Component::StopCoroutine(std::string_view name) {
    Scheduler::Current().stop(this, name);
}
void Component::StopCoroutine(int id) {
    Scheduler::Current().stop(id);
}
void Component::StopAllCoroutines() {
    Scheduler::Current().stopAll(this);
}

void Component::Invoke(std::string operation, float delay) {
    Scheduler::Current().invoke(this, std::move(operation), delay);
}

void Component::InvokeRepeating(std::string operation, float delay, float rate) {
    Scheduler::Current().invoke(this, std::move(operation), delay, rate);
}

void Component::CancelInvoke(std::string_view operation) {
    // An empty name is ignored here; cancelling without a name is the job of the overload below.
    if (operation.empty()) return;
    Scheduler::Current().cancelInvokes(this, operation);
}

void Component::CancelInvoke() {
    Scheduler::Current().cancelInvokes(this);
}

bool Component::IsInvoking(std::string_view operation) const {
    return Scheduler::Current().isInvoking(this, operation);
}

bool Component::CallOperation(std::string_view operation) {
    const auto* op = typeInfo().findOperation(operation);
    if (!op) {
        Log::Warning("Trying to call " + typeName() + "." + std::string(operation) +
                     ", which does not exist");
        return false;
    }
    World::Guarded(*this, std::string(operation).c_str(), [this, op] { (*op)(*this); });
    return true;
}

} // namespace vt
