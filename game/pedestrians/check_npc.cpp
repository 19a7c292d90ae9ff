#include "game/pedestrians/check_npc.h"

#include "engine/physics/sphere_collider.h"
#include "game/passengers/passenger_trigger.h"
#include "game/pedestrians/spawn_point.h"

#include <algorithm>
#include <utility>

namespace vantorra {

namespace {

bool Holds(const std::vector<vt::Ref<SpawnPoint>>& list, const SpawnPoint* spawn) {
    return std::any_of(list.begin(), list.end(),
                       [&](const vt::Ref<SpawnPoint>& s) { return s.get() == spawn; });
}

} // namespace

void CheckNPC::Fields(vt::FieldVisitor& f) {
    f("sp", sp);
}

void CheckNPC::Awake() {
    if (!sp) sp = GetComponent<vt::SphereCollider>();
    if (sp) sp->setEnabled(false);
}

void CheckNPC::Start() {
    StartCoroutine(Arm(), "Arm");
}

vt::Task CheckNPC::Arm() {
    co_await vt::Wait(kArmingDelay);
    armed_ = true;
}

float CheckNPC::radius() const {
    if (!sp) return 0;
    const glm::vec3 scale = transform().lossyScale();
    return sp->radius() * std::max({scale.x, scale.y, scale.z});
}

std::int32_t CheckNPC::levelNumber() const {
    for (const vt::Transform* t = &transform(); t; t = t->parent())
        if (const auto* sender = t->gameObject().GetComponent<PassengerTrigger>())
            return sender->tempLevelNum;
    return 0;
}

void CheckNPC::tell(SpawnPoint& spawn, bool b) const {
    spawn.Intract(levelNumber(), b);
}

void CheckNPC::FixedUpdate() {
    if (!armed_) return;
    const glm::vec3 centre = transform().position();
    const float reach = radius();
    const float reachSquared = reach * reach;
    std::vector<vt::Ref<SpawnPoint>>& now = reached_;
    now.clear();
    for (SpawnPoint* spawn : SpawnPoint::All()) {
        const glm::vec3 at = spawn->transform().position();
        const float dx = at.x - centre.x, dz = at.z - centre.z;
        if (dx * dx + dz * dz > reachSquared) continue;
        now.emplace_back(spawn);
        if (!Holds(inside_, spawn)) tell(*spawn, true);
    }
    for (const vt::Ref<SpawnPoint>& spawn : inside_)
        if (spawn && !Holds(now, spawn.get())) tell(*spawn, false);
    std::swap(inside_, now);
}

void CheckNPC::OnDisable() {
    // A hidden bus (during a stop) leaves every spawn point, as its colliders leave the world.
    std::vector<vt::Ref<SpawnPoint>> left = std::move(inside_);
    inside_.clear();
    for (const vt::Ref<SpawnPoint>& spawn : left)
        if (spawn) tell(*spawn, false);
}

VT_REGISTER_COMPONENT(CheckNPC)

} // namespace vantorra
