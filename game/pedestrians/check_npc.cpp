/*
 * Tracks which spawn points lie within reach of the bus and tells each one about arrival and
 * departure. Once armed, every physics step measures the watched points against the centre,
 * compares the result with inside_ from the step before, and reports only the differences.
 * Disabling the component reports all of them as left.
 */
#include "game/pedestrians/check_npc.h"

#include "engine/physics/sphere_collider.h"
#include "game/passengers/passenger_trigger.h"
#include "game/pedestrians/spawn_point.h"

#include <algorithm>
#include <utility>

namespace vantorra {

namespace {

// The list must be sorted by pointer, as SortedLive leaves it, or the search misses entries.
bool Holds(const std::vector<const SpawnPoint*>& sorted, const SpawnPoint* spawn) {
    return std::binary_search(sorted.begin(), sorted.end(), spawn);
}

// The live ones of `list`, sorted for look-ups.
void SortedLive(const std::vector<vt::Ref<SpawnPoint>>& list, std::vector<const SpawnPoint*>& out) {
    out.clear();
    for (const vt::Ref<SpawnPoint>& s : list)
        if (SpawnPoint* spawn = s.get()) out.push_back(spawn);
    std::sort(out.begin(), out.end());
}

} // namespace

void CheckNPC::Fields(vt::FieldVisitor& f) {
    f("sp", sp);
}

void CheckNPC::Awake() {
    if (!sp) sp = GetComponent<vt::SphereCollider>();
    // Only its radius is read, so it need not take part in the physics.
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
    // The largest axis counts: radius 2 under a scale of (1, 3, 2) reaches 6.
    return sp->radius() * std::max({scale.x, scale.y, scale.z});
}

std::int32_t CheckNPC::levelNumber() const {
    // Climbs from this object to the nearest PassengerTrigger, so both senders pass the same level
    // number.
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
    SortedLive(inside_, wasInside_);
    std::vector<SpawnPoint*>& now = reached_;
    now.clear();
    // Refreshed before the loop, so the list is not rebuilt while it is being walked.
    watchSpawnPoints();
    for (Watched& watched : watched_) {
        SpawnPoint* spawn = watched.spawn;
        const glm::vec3 at = watched.position();
        const float dx = at.x - centre.x, dz = at.z - centre.z;
        // Height is ignored, so the reach is an upright cylinder; a point exactly on its edge is
        // inside.
        if (dx * dx + dz * dz > reachSquared) continue;
        now.push_back(spawn);
        if (!Holds(wasInside_, spawn)) tell(*spawn, true);
    }
    // The same spawn points in the same order, as on most steps: nobody left, nothing to keep anew.
    if (SameAs(now)) return;
    // Last step's sorted list is no longer needed here, so its storage takes this step's.
    std::vector<const SpawnPoint*>& reachedSorted = wasInside_;
    reachedSorted.assign(now.begin(), now.end());
    std::sort(reachedSorted.begin(), reachedSorted.end());
    // A point that dropped out of the watched list was not reached either, so it also gets its
    // false.
    for (const vt::Ref<SpawnPoint>& spawn : inside_)
        if (spawn && !Holds(reachedSorted, spawn.get())) tell(*spawn, false);
    // Replaced last, because the loop above still needs the previous step's points.
    inside_.assign(now.begin(), now.end());
}

void CheckNPC::watchSpawnPoints() {
    if (watchedGeneration_ == SpawnPoint::Generation()) return;
    watchedGeneration_ = SpawnPoint::Generation();
    watched_.clear();
    for (SpawnPoint* spawn : SpawnPoint::All())
        watched_.push_back({spawn, &spawn->transform()});
}

const glm::vec3& CheckNPC::Watched::position() {
    // Version 0 matches no transform, so the first call always reads the position.
    if (transform->version() != version) {
        at = transform->position();
        version = transform->version();
    }
    return at;
}

// A different order counts as a change too; that costs only a rebuild, since the sorted look-ups
// send no extra messages.
bool CheckNPC::SameAs(const std::vector<SpawnPoint*>& now) const {
    if (now.size() != inside_.size()) return false;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (inside_[i].get() != now[i]) return false;
    return true;
}

void CheckNPC::OnDisable() {
    // A hidden bus (during a stop) leaves every spawn point, as its colliders leave the world.
    std::vector<vt::Ref<SpawnPoint>> left = std::move(inside_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. When the bus is
    // enabled again, points within reach count as new and hear true once more.
    inside_.clear();
    for (const vt::Ref<SpawnPoint>& spawn : left)
        if (spawn) tell(*spawn, false);
}

VT_REGISTER_COMPONENT(CheckNPC)

} // namespace vantorra
