/*
 * Keeps one shared component: Awake offers each new one to the holder, and Instance searches or
 * creates when none is held.
 */
#include "game/core/global_manager.h"

#include "engine/core/world.h"

namespace vantorra {

vt::SingleInstance<GlobalManager> GlobalManager::instance;

namespace {

GlobalManager* FindInScene(vt::World& world) {
    GlobalManager* found = nullptr;
    world.forEachObject([&](vt::GameObject& object) {
        // Objects inactive in the hierarchy are passed over, and the first match stays.
        if (!found && object.activeInHierarchy()) found = object.GetComponent<GlobalManager>();
    });
    return found;
}

} // namespace

GlobalManager* GlobalManager::Instance() {
    if (instance) return instance.get();
    vt::World* world = vt::World::Current();
    if (!world) return nullptr;
    GlobalManager* holder = FindInScene(*world);
    if (!holder) holder = vt::GameObject::Create("GlobalManager")->AddComponent<GlobalManager>();
    // Once claimed, later calls return at the first check without another search.
    instance.claim(*holder);
    return holder;
}

void GlobalManager::Awake() {
    instance.keepFirst(*this);
}

VT_REGISTER_COMPONENT(GlobalManager)

} // namespace vantorra
