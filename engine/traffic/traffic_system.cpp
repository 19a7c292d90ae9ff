#include "engine/traffic/traffic_system.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/world_geometry.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <tuple>

namespace vt {
namespace {
constexpr float kSlotSpacing = 10;   // metres between possible spawn places along a lane
constexpr float kSlotMargin = 8;     // kept free at both ends of a lane
constexpr float kStopBeforeLine = 1; // metres between a waiting vehicle's front and the stop line
constexpr float kLookAhead = 60;     // how far a vehicle looks for the one ahead
// Obstacle rays per vehicle: one every few steps near the centre (the player), rarer farther out.
constexpr int kLookEvery = 4;
constexpr int kLookEveryFar = 16;
constexpr float kNear = 60;
constexpr int kSpawnTries = 8;
// Lane changes: only above this speed (m/s), with this much lane left, after signalling this long,
// moving sideways at this speed (m/s).
constexpr float kMinChangeSpeed = 4;
constexpr float kChangeRoom = 70;
constexpr float kSignalTime = 1.5f;
constexpr float kShiftSpeed = 1.4f;
constexpr float kOvertakeGap = 25; // a slower vehicle nearer than this is overtaken
constexpr float kSignalBeforeTurn = 35;
constexpr float kRoomBehind = 8; // metres kept free behind a vehicle that moves over
// Keeping out of the centre object's way: how far ahead a vehicle looks along its lanes, in steps
// of this many metres, the sideways room it keeps to the footprint, and the seconds ahead that the
// footprint is foreseen at.
constexpr float kCentreLook = 40;
constexpr float kCentreStep = 1.5f;
constexpr float kCentreMargin = 0.6f;
constexpr float kCentreForesight[] = {0.0f, 0.75f, 1.5f};

glm::vec3 RightOf(const glm::vec3& direction) {
    return glm::vec3(direction.z, 0, -direction.x);
}

// Bit for bit: a pose worked out from the same numbers is the same pose, signs of zero included.
bool Same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool Same(const glm::vec3& a, const glm::vec3& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}
bool Same(const glm::quat& a, const glm::quat& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
} // namespace

VT_REGISTER_COMPONENT(TrafficSystem)

void TrafficSystem::Fields(FieldVisitor& f) {
    f("greenLightTime", greenLightTime);
    f("yellowLightTime", yellowLightTime);
    f("allRedTime", allRedTime);
    f("spawnPerStep", spawnPerStep);
    f("obstacleLayers", obstacleLayers);
    f("seed", seed);
}

void TrafficSystem::OnDestroy() {
    active_.clear();
    idle_.clear();
}

void TrafficSystem::setLanes(std::shared_ptr<const LaneGraph> lanes) {
    lanes_ = std::move(lanes);
    world_.reset();
    for (auto& v : active_)
        if (v) release(*v);
    active_.clear();
    buildSlots();
}

bool TrafficSystem::ensureLanes() {
    if (lanes_) return true;
    WorldGeometry* geometry = WorldGeometry::Active();
    if (!geometry || !geometry->world()) return false;
    world_ = geometry->world();
    lanes_ = std::shared_ptr<const LaneGraph>(world_, &world_->lanes);
    buildSlots();
    return true;
}

void TrafficSystem::buildSlots() {
    slots_.clear();
    occupants_.assign(lanes_ ? lanes_->lanes.size() : 0, {});
    filledLanes_.clear();
    incoming_.assign(lanes_ ? lanes_->junctions.size() : 0, {});
    if (!lanes_) return;
    for (const TrafficLane& lane : lanes_->lanes) {
        if (lane.isConnector()) continue;
        if (lane.junction >= 0) incoming_[static_cast<std::size_t>(lane.junction)].push_back(lane.id);
        for (float s = kSlotMargin; s <= lane.length() - kSlotMargin; s += kSlotSpacing)
            slots_.push_back({lane.id, s, lane.positionAt(s)});
    }
    lights_.greenTime = greenLightTime;
    lights_.yellowTime = yellowLightTime;
    lights_.allRedTime = allRedTime;
    lights_.reset(*lanes_);
    buildNeighbours();
}

void TrafficSystem::Initialize(GameObject* centre, int count, TrafficVehiclePool* pool, float addDistance,
                               float removeDistance, float greenLightTime_, float yellowLightTime_) {
    centre_ = centre;
    pool_ = pool;
    count_ = std::max(0, count);
    addDistance_ = std::max(0.0f, addDistance);
    removeDistance_ = std::max(addDistance_ + 1, removeDistance);
    if (greenLightTime_ >= 0) greenLightTime = greenLightTime_;
    if (yellowLightTime_ >= 0) yellowLightTime = yellowLightTime_;
    random_.seed(static_cast<std::uint32_t>(seed));
    initialized_ = true;
    if (!ensureLanes())
        Log::Warning("TrafficSystem on '" + gameObject().path() + "': the world has no lanes for traffic");
    else
        buildSlots();
}

std::vector<TrafficVehicle*> TrafficSystem::vehicles() const {
    std::vector<TrafficVehicle*> result;
    for (const auto& v : active_)
        if (v) result.push_back(v.get());
    return result;
}

GameObject& TrafficSystem::holder() {
    if (!holder_) holder_ = World::Current()->createObject("Traffic vehicles", &gameObject());
    return *holder_;
}

void TrafficSystem::pruneDestroyed() {
    std::erase_if(active_, [](const Ref<TrafficVehicle>& v) { return !v || !v->isActiveAndEnabled(); });
    std::erase_if(idle_, [](const Ref<TrafficVehicle>& v) { return !v; });
}

// --- pool ---------------------------------------------------------------------------------------

TrafficVehicle* TrafficSystem::takeFromPool(int templateIndex) {
    for (auto it = idle_.begin(); it != idle_.end(); ++it)
        if ((*it)->template_ == templateIndex) {
            TrafficVehicle* v = it->get();
            idle_.erase(it);
            return v;
        }
    GameObject* object = nullptr;
    const Template* source = nullptr;
    if (pool_ && templateIndex >= 0 && templateIndex < static_cast<int>(pool_->vehicles.size()))
        source = Resources::LoadTemplate(pool_->vehicles[static_cast<std::size_t>(templateIndex)]);
    if (source) {
        object = GameObject::Instantiate(*source, &holder());
    } else {
        // Without templates the traffic is plain boxes of car size.
        object = World::Current()->createObject("Traffic car", &holder());
        auto* box = object->AddComponent<BoxCollider>();
        box->setSize({1.9f, 1.5f, 4.5f});
        box->setCenter({0, 0.75f, 0});
    }
    object->SetActive(false);
    auto* vehicle = object->GetComponent<TrafficVehicle>();
    if (!vehicle) {
        vehicle = object->AddComponent<TrafficVehicle>();
        if (auto* box = object->GetComponent<BoxCollider>()) {
            vehicle->length = box->size().z * object->transform().lossyScale().z;
            vehicle->width = box->size().x * object->transform().lossyScale().x;
        }
    }
    auto* body = object->GetComponent<Rigidbody>();
    if (!body) body = object->AddComponent<Rigidbody>();
    body->setIsKinematic(true);
    vehicle->body_ = body;
    vehicle->template_ = templateIndex;
    return vehicle;
}

void TrafficSystem::release(TrafficVehicle& v) {
    v.lane_ = -1;
    v.changeTo_ = -1;
    v.changeIn_ = 0;
    v.shift_ = 0;
    v.indicator_ = 0;
    v.braking_ = false;
    v.touching_ = 0;
    v.brokenDown = false;
    v.gameObject().SetActive(false);
    idle_.emplace_back(&v);
}

// --- spawning and removing ----------------------------------------------------------------------

void TrafficSystem::removeFarVehicles() {
    if (!centre_) return;
    const glm::vec3 c = centre_->transform().position();
    for (auto it = active_.begin(); it != active_.end();) {
        if (FlatDistance((*it)->transform().position(), c) > removeDistance_) {
            release(**it);
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
}

void TrafficSystem::spawn() {
    if (!centre_ || slots_.empty()) return;
    const glm::vec3 c = centre_->transform().position();
    const int templates = pool_ && !pool_->vehicles.empty() ? static_cast<int>(pool_->vehicles.size()) : 1;
    int spawned = 0;
    std::vector<const Slot*> ring;
    for (int attempt = 0;
         attempt < kSpawnTries && static_cast<int>(active_.size()) < count_ && spawned < spawnPerStep;
         ++attempt) {
        if (ring.empty()) {
            for (const Slot& s : slots_) {
                float d = FlatDistance(s.position, c);
                if (d >= addDistance_ && d < removeDistance_) ring.push_back(&s);
            }
            if (ring.empty()) return;
        }
        const Slot& slot = *ring[std::uniform_int_distribution<std::size_t>(0, ring.size() - 1)(random_)];
        // Room: nothing within a car's length and a safe gap, on any lane.
        bool free = true;
        for (const auto& other : active_)
            if (FlatDistance(other->transform().position(), slot.position) < other->length + 12) {
                free = false;
                break;
            }
        if (!free || occupied(slot)) continue;
        const int templateIndex = std::uniform_int_distribution<int>(0, templates - 1)(random_);
        TrafficVehicle* v = takeFromPool(pool_ && !pool_->vehicles.empty() ? templateIndex : -1);
        v->lane_ = slot.lane;
        v->along_ = slot.along;
        v->next_ = chooseNext(slot.lane);
        v->speedFactor = std::uniform_real_distribution<float>(0.85f, 1.0f)(random_);
        v->speed_ = lanes_->lanes[static_cast<std::size_t>(slot.lane)].speedLimit * v->speedFactor * 0.5f;
        v->obstacle_ = 1e9f;
        v->slot_ = static_cast<int>(steps_ % kLookEveryFar);
        place(*v);
        v->gameObject().SetActive(true);
        active_.emplace_back(v);
        ++spawned;
    }
}

// Something solid that moves (a parked bus, a pedestrian) stands where a car would appear.
bool TrafficSystem::occupied(const Slot& slot) const {
    const TrafficLane& lane = lanes_->lanes[static_cast<std::size_t>(slot.lane)];
    const glm::quat rotation = glm::quatLookAtLH(lane.directionAt(slot.along), glm::vec3(0, 1, 0));
    for (Collider* c : Physics::OverlapBox(slot.position + glm::vec3(0, 1, 0), {1.5f, 0.8f, 5}, rotation,
                                           obstacleLayers, QueryTriggers::Ignore))
        if (c->attachedRigidbody()) return true;
    return false;
}

TrafficVehicle* TrafficSystem::PlaceVehicle(const glm::vec3& point, int templateIndex, float reach) {
    if (!ensureLanes()) return nullptr;
    float along = 0, distance = 0;
    const int lane = lanes_->nearestLane(point, &along, &distance);
    if (lane < 0 || distance > reach) return nullptr;
    const bool fromPool =
        pool_ && templateIndex >= 0 && templateIndex < static_cast<int>(pool_->vehicles.size());
    TrafficVehicle* v = takeFromPool(fromPool ? templateIndex : -1);
    v->lane_ = lane;
    v->along_ = along;
    v->next_ = chooseNext(lane);
    v->speed_ = 0;
    v->obstacle_ = 1e9f;
    v->slot_ = static_cast<int>(steps_ % kLookEveryFar);
    place(*v);
    v->gameObject().SetActive(true);
    active_.emplace_back(v);
    return v;
}

void TrafficSystem::ClearTrafficInRadius(const glm::vec3& point, float radius) {
    for (auto it = active_.begin(); it != active_.end();) {
        if (*it && FlatDistance((*it)->transform().position(), point) < radius) {
            release(**it);
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- driving ------------------------------------------------------------------------------------

int TrafficSystem::chooseNext(int laneId) {
    const TrafficLane& lane = lanes_->lanes[static_cast<std::size_t>(laneId)];
    if (lane.next.empty()) return -1;
    return lane.next[std::uniform_int_distribution<std::size_t>(0, lane.next.size() - 1)(random_)];
}

void TrafficSystem::sortOccupants() {
    // Only the lanes filled last step hold anyone: the others stay empty without a visit.
    for (int lane : filledLanes_)
        occupants_[static_cast<std::size_t>(lane)].clear();
    filledLanes_.clear();
    for (const auto& v : active_) {
        v->seenLane_ = v->lane_;
        v->seenNext_ = v->next_;
        v->seenAlong_ = v->along_;
        v->seenSpeed_ = v->speed_;
        auto& list = occupants_[static_cast<std::size_t>(v->lane_)];
        if (list.empty()) filledLanes_.push_back(v->lane_);
        list.push_back(v.get());
    }
    for (int lane : filledLanes_) {
        auto& list = occupants_[static_cast<std::size_t>(lane)];
        if (list.size() > 1)
            std::sort(list.begin(), list.end(), [](const TrafficVehicle* a, const TrafficVehicle* b) {
                return a->seenAlong_ < b->seenAlong_;
            });
    }
}

// The nearest vehicle on a lane, as seen by `self` from `offset` metres before the lane's start.
TrafficSystem::Ahead TrafficSystem::firstOn(int lane, float offset, const TrafficVehicle& self) const {
    for (const TrafficVehicle* other : occupants_[static_cast<std::size_t>(lane)]) {
        if (other == &self) continue;
        return {offset + other->seenAlong_ - (other->length + self.length) * 0.5f, other->seenSpeed_};
    }
    return {};
}

TrafficSystem::Ahead TrafficSystem::leaderOf(const TrafficVehicle& v) const {
    const auto& here = occupants_[static_cast<std::size_t>(v.lane_)];
    for (const TrafficVehicle* other : here)
        if (other != &v && other->seenAlong_ >= v.seenAlong_ &&
            (other->seenAlong_ > v.seenAlong_ || other > &v))
            return {other->seenAlong_ - v.seenAlong_ - (other->length + v.length) * 0.5f, other->seenSpeed_};

    const TrafficLane& lane = lanes_->lanes[static_cast<std::size_t>(v.lane_)];
    const float toEnd = lane.length() - v.along_;
    if (toEnd > kLookAhead || v.next_ < 0) return {};
    Ahead best;
    const TrafficLane& next = lanes_->lanes[static_cast<std::size_t>(v.next_)];
    if (next.isConnector()) {
        // Connectors leaving the same lane start at one point: whoever is on any of them is ahead.
        for (int sibling : lane.next) {
            Ahead a = firstOn(sibling, toEnd, v);
            if (a.gap < best.gap) best = a;
        }
        if (best.gap >= 1e9f && !next.next.empty())
            best = firstOn(next.next.front(), toEnd + next.length(), v);
        if (!mayEnter(v, v.next_)) {
            Ahead line{toEnd - v.length * 0.5f - kStopBeforeLine, 0};
            if (line.gap < best.gap) best = line;
        }
    } else {
        best = firstOn(v.next_, toEnd, v);
    }
    return best;
}

// Whether a vehicle from `sourceLane` (of `approach`) must wait before crossing to `target`: at
// lights while a vehicle of another approach is in the junction, elsewhere while one from another
// lane merges into the same exit.
bool TrafficSystem::junctionBusy(int junction, int approach, int target, int sourceLane) const {
    const TrafficJunction& j = lanes_->junctions[static_cast<std::size_t>(junction)];
    auto conflicts = [&](const TrafficLane& connector) {
        if (j.signalled) return connector.approach != approach;
        return connector.next.front() == target && connector.from != sourceLane;
    };
    for (int c : j.connectors)
        if (!occupants_[static_cast<std::size_t>(c)].empty() &&
            conflicts(lanes_->lanes[static_cast<std::size_t>(c)]))
            return true;
    // A vehicle whose front is already past its stop line counts as in the junction.
    for (int laneId : incoming_[static_cast<std::size_t>(junction)]) {
        const auto& queue = occupants_[static_cast<std::size_t>(laneId)];
        if (laneId == sourceLane || queue.empty()) continue;
        const TrafficVehicle* front = queue.back();
        const TrafficLane& lane = lanes_->lanes[static_cast<std::size_t>(laneId)];
        if (front->seenNext_ >= 0 && front->seenAlong_ + front->length * 0.5f > lane.length() &&
            conflicts(lanes_->lanes[static_cast<std::size_t>(front->seenNext_)]))
            return true;
    }
    return false;
}

bool TrafficSystem::mayEnter(const TrafficVehicle& v, int connectorId) const {
    const TrafficLane& connector = lanes_->lanes[static_cast<std::size_t>(connectorId)];
    const TrafficLane& lane = lanes_->lanes[static_cast<std::size_t>(v.lane_)];
    const float toLine = lane.length() - v.along_ - v.length * 0.5f;
    // A vehicle whose front is over the line is committed.
    if (toLine < 0) return true;
    const TrafficJunction& j = lanes_->junctions[static_cast<std::size_t>(connector.junction)];
    if (j.signalled) {
        LightState light = lights_.state(connector.junction, connector.approach);
        if (light == LightState::Red) return false;
        const bool canStop = toLine > v.speed_ * v.speed_ / (2 * following.comfortableBraking);
        if (light == LightState::Yellow && canStop) return false;
    }
    const int target = connector.next.front();
    if (junctionBusy(connector.junction, connector.approach, target, v.lane_)) return false;
    // Only into an exit with room for it, so that nobody waits inside the junction.
    const auto& exit = occupants_[static_cast<std::size_t>(target)];
    if (!exit.empty()) {
        const TrafficVehicle* last = exit.front();
        if (last->seenAlong_ - last->length * 0.5f < v.length + following.minimumGap) return false;
    }
    return true;
}

float TrafficSystem::lookForObstacles(TrafficVehicle& v) {
    const glm::vec3 forward = v.transform().forward();
    const glm::vec3 from =
        v.transform().position() + forward * (v.length * 0.5f + 0.2f) + glm::vec3(0, 0.7f, 0);
    const float range = std::clamp(v.speed_ * 2.5f + 6, 6.0f, 40.0f);
    if (!othersMeet(from, from + forward * range)) return 1e9f;
    RaycastHit hit;
    if (!Physics::Raycast(from, forward, hit, range, obstacleLayers, QueryTriggers::Ignore)) return 1e9f;
    // Static scenery is not in the way of a lane, and other traffic is handled by the lanes.
    if (!hit.rigidbody || hit.rigidbody->GetComponent<TrafficVehicle>()) return 1e9f;
    return hit.distance;
}

// Rays along both sides of the vehicle, for something that stands half in its lane (a bus pulled
// in at a stop or a filling station) where the middle ray passes beside it.
float TrafficSystem::lookBesideForObstacles(TrafficVehicle& v) {
    const glm::vec3 forward = v.transform().forward();
    const glm::vec3 side = v.transform().right() * (v.width * 0.5f - 0.1f);
    const glm::vec3 front =
        v.transform().position() + forward * (v.length * 0.5f + 0.2f) + glm::vec3(0, 0.7f, 0);
    const float range = std::clamp(v.speed_ * 2.5f + 6, 6.0f, 40.0f);
    float nearest = 1e9f;
    for (const glm::vec3& from : {front - side, front + side}) {
        if (!othersMeet(from, from + forward * range)) continue;
        RaycastHit hit;
        if (Physics::Raycast(from, forward, hit, range, obstacleLayers, QueryTriggers::Ignore) &&
            hit.rigidbody && !hit.rigidbody->GetComponent<TrafficVehicle>())
            nearest = std::min(nearest, hit.distance);
    }
    return nearest;
}

float TrafficSystem::gapToCentre(const TrafficVehicle& v) const {
    if (!centre_) return 1e9f;
    const Transform& c = centre_->transform();
    const glm::vec3 centre = c.position();
    const glm::vec3 here = v.transform().position();
    const glm::vec3 forward = v.transform().forward();
    glm::vec3 velocity(0.0f);
    if (const auto* body = centre_->GetComponent<Rigidbody>()) velocity = body->velocity();
    velocity.y = 0;
    // Wholly behind the vehicle's middle the bus is not in its way; where it will be in the next
    // seconds is the bus's business then. A long bus beside a turning car may have its middle behind
    // the car and its front across the car's way.
    const float reachForward = std::abs(glm::dot(c.forward(), forward)) * centreHalfLength +
                               std::abs(glm::dot(c.right(), forward)) * centreHalfWidth;
    if (glm::dot(centre - here, forward) + reachForward < 0) return 1e9f;
    const glm::vec2 across = glm::normalize(glm::vec2(c.right().x, c.right().z));
    const glm::vec2 along2 = glm::normalize(glm::vec2(c.forward().x, c.forward().z));
    const float reach = v.width * 0.5f + kCentreMargin;
    const float range = std::clamp(v.speed_ * 3 + 12, 12.0f, kCentreLook);
    const bool junction = inJunction(v);
    int lane = v.lane_;
    float s = v.along_ + v.length * 0.5f;
    for (float travelled = 0; travelled <= range; travelled += kCentreStep, s += kCentreStep) {
        const TrafficLane* l = &lanes_->lanes[static_cast<std::size_t>(lane)];
        if (s > l->length()) {
            const int next = lane == v.lane_ ? v.next_ : -1;
            if (next < 0) break;
            s -= l->length();
            lane = next;
            l = &lanes_->lanes[static_cast<std::size_t>(lane)];
        }
        const glm::vec3 p = l->positionAt(s);
        for (const float t : kCentreForesight) {
            // Inside a junction a vehicle only keeps out of where the bus is: waiting there for
            // where it will be would block every approach, the bus's own too.
            if (t > 0 && junction) break;
            const glm::vec3 at = centre + velocity * t;
            const glm::vec2 d(p.x - at.x, p.z - at.z);
            const float side = std::abs(glm::dot(d, across)) - centreHalfWidth;
            const float ahead = std::abs(glm::dot(d, along2)) - centreHalfLength;
            if (side < reach && ahead < reach) return travelled;
        }
    }
    return 1e9f;
}

void TrafficSystem::gatherOthers() {
    std::vector<const btRigidBody*>& own = ownBodies_;
    own.clear();
    for (const auto& v : active_)
        if (v->body_ && v->body_->inSimulation()) own.push_back(v->body_->bulletBody());
    std::sort(own.begin(), own.end());
    others_.gather(own);
    othersGathered_ = true;
}

bool TrafficSystem::othersMeet(const glm::vec3& from, const glm::vec3& to) {
    if (!othersGathered_) gatherOthers();
    return others_.segmentMeetsAny(from, to);
}

bool TrafficSystem::othersOverlap(const glm::vec3& centre, const glm::vec3& half, const glm::quat& rotation) {
    if (!othersGathered_) gatherOthers();
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const glm::vec3 reach =
        glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    return others_.boxMeetsAny(centre - reach, centre + reach);
}

bool TrafficSystem::inJunction(const TrafficVehicle& v) const {
    return lanes_->lanes[static_cast<std::size_t>(v.lane_)].isConnector();
}

void TrafficSystem::drive(TrafficVehicle& v, float dt, bool look, bool near) {
    Ahead ahead = leaderOf(v);
    if (near) {
        const float gap = gapToCentre(v);
        if (gap < ahead.gap) ahead = {gap, 0};
    }
    if (look) {
        v.obstacle_ = lookForObstacles(v);
        if (v.obstacle_ >= 1e9f && near) v.obstacle_ = lookBesideForObstacles(v);
    } else
        v.obstacle_ -= v.speed_ * dt; // the obstacle is assumed to stand until looked at again
    if (v.obstacle_ < ahead.gap) ahead = {v.obstacle_ - 1.0f, 0};
    if (v.touching() || v.brokenDown) ahead = {0, 0};

    const TrafficLane* lane = &lanes_->lanes[static_cast<std::size_t>(v.lane_)];
    const float desired = lane->speedLimit * v.speedFactor;
    const float a = following.acceleration(v.speed_, desired, ahead.gap, ahead.speed);
    v.speed_ = std::max(0.0f, v.speed_ + a * dt);
    // Never into the one ahead, whatever the model says.
    v.speed_ = std::min(v.speed_, std::max(0.0f, ahead.gap - 0.5f) / dt);
    v.along_ += v.speed_ * dt;

    while (v.along_ > lane->length()) {
        if (v.next_ < 0) {
            v.lane_ = -1; // the road ends: the vehicle leaves
            return;
        }
        v.along_ -= lane->length();
        v.lane_ = v.next_;
        lane = &lanes_->lanes[static_cast<std::size_t>(v.lane_)];
        v.next_ = lane->isConnector() ? lane->next.front() : chooseNext(v.lane_);
    }
    changeLanes(v, dt, look);
    showLamps(v, a);
    place(v);
}

bool TrafficSystem::nearCentre(const TrafficVehicle& v) const {
    return centre_ && FlatDistance(v.transform().position(), centre_->transform().position()) < kNear;
}

void TrafficSystem::place(TrafficVehicle& v) const {
    // The speed only turns a vehicle that is moving over.
    const float speed = v.shift_ != 0 ? v.speed_ : 0;
    TrafficVehicle::Placed& last = v.placed_;
    Transform& t = v.transform();
    // Nothing but this system moved it since its last placing, nor its parent.
    const bool untouched = last.version == t.version();
    if (untouched && last.lane == v.lane_ && Same(last.along, v.along_) && Same(last.shift, v.shift_) &&
        Same(last.speed, speed))
        return;
    const TrafficLane& lane = lanes_->lanes[static_cast<std::size_t>(v.lane_)];
    glm::vec3 direction = lane.directionAt(v.along_);
    const glm::vec3 position = lane.positionAt(v.along_) + RightOf(direction) * v.shift_;
    if (v.shift_ != 0) {
        // Heading a little towards the new lane while moving over.
        const float sideways = v.shift_ > 0 ? -kShiftSpeed : kShiftSpeed;
        direction = glm::normalize(direction * std::max(v.speed_, 1.0f) + RightOf(direction) * sideways);
    }
    const glm::quat rotation = glm::quatLookAtLH(direction, glm::vec3(0, 1, 0));
    // Writing a part of the pose that has not changed would store what is stored already.
    if (untouched && Same(rotation, last.rotation))
        t.setPosition(position);
    else if (untouched && Same(position, last.position))
        t.setRotation(rotation);
    else
        t.setPositionAndRotation(position, rotation);
    last = {v.lane_, v.along_, v.shift_, speed, position, rotation, t.version()};
}

// --- lane changes and lamps -----------------------------------------------------------------------

void TrafficSystem::buildNeighbours() {
    neighbours_.assign(lanes_ ? lanes_->lanes.size() : 0, {-1, -1});
    turnSides_.assign(lanes_ ? lanes_->lanes.size() : 0, 0);
    if (!lanes_) return;
    for (std::size_t i = 0; i < lanes_->lanes.size(); ++i)
        if (lanes_->lanes[i].isConnector()) turnSides_[i] = TurnSide(lanes_->lanes[i]);
    std::map<std::tuple<int, bool, int>, int> byPlace;
    for (const TrafficLane& lane : lanes_->lanes)
        if (!lane.isConnector()) byPlace[{lane.edge, lane.forward, lane.laneIndex}] = lane.id;
    const auto find = [&byPlace](const TrafficLane& lane, int index) {
        auto it = byPlace.find({lane.edge, lane.forward, index});
        return it == byPlace.end() ? -1 : it->second;
    };
    // Lane 0 lies at the kerb, on the right: higher lanes are to its left.
    for (const TrafficLane& lane : lanes_->lanes)
        if (!lane.isConnector())
            neighbours_[static_cast<std::size_t>(lane.id)] = {find(lane, lane.laneIndex + 1),
                                                              find(lane, lane.laneIndex - 1)};
}

// The lane it would rather drive in: the left one to pass a slower vehicle close ahead, the right
// one again once that has room ahead; -1 to stay.
int TrafficSystem::wantedLane(const TrafficVehicle& v) const {
    const TrafficLane& lane = lanes_->lanes[static_cast<std::size_t>(v.lane_)];
    if (lane.isConnector() || v.speed_ < kMinChangeSpeed || lane.length() - v.along_ < kChangeRoom) return -1;
    const auto [left, right] = neighbours_[static_cast<std::size_t>(v.lane_)];
    if (left < 0 && right < 0) return -1;
    Ahead leader;
    for (const TrafficVehicle* other : occupants_[static_cast<std::size_t>(v.lane_)])
        if (other != &v && other->seenAlong_ > v.seenAlong_) {
            leader = {other->seenAlong_ - v.seenAlong_ - (other->length + v.length) * 0.5f,
                      other->seenSpeed_};
            break;
        }
    const float desired = lane.speedLimit * v.speedFactor;
    if (left >= 0 && leader.gap < kOvertakeGap && leader.speed < desired * 0.8f) return left;
    if (right >= 0 && leader.gap > kOvertakeGap) return right;
    return -1;
}

// Room on `lane` beside the vehicle: `aheadGap` metres before it and a safe gap behind it, for the
// vehicles of that lane and anything solid (the player's bus) standing there.
bool TrafficSystem::hasRoom(const TrafficVehicle& v, int laneId, float aheadGap) {
    const TrafficLane& here = lanes_->lanes[static_cast<std::size_t>(v.lane_)];
    const TrafficLane& lane = lanes_->lanes[static_cast<std::size_t>(laneId)];
    const float along = lane.project(here.positionAt(v.along_));
    for (const TrafficVehicle* other : occupants_[static_cast<std::size_t>(laneId)]) {
        const float d = other->seenAlong_ - along;
        const float clear = std::abs(d) - (other->length + v.length) * 0.5f;
        const float needed = d >= 0 ? aheadGap : 8 + other->seenSpeed_ * 1.5f;
        if (clear < needed) return false;
    }
    // Something solid from a safe gap behind the vehicle's rear (a bus waiting there is not cut in
    // front of) to the gap ahead of its front.
    const float from = along - v.length * 0.5f - kRoomBehind, to = along + v.length * 0.5f + aheadGap;
    const float middle = (from + to) * 0.5f;
    const glm::vec3 direction = lane.directionAt(middle);
    const glm::vec3 centre = lane.positionAt(middle) + glm::vec3(0, 1, 0);
    const glm::quat rotation = glm::quatLookAtLH(direction, glm::vec3(0, 1, 0));
    const glm::vec3 half(1.2f, 0.8f, (to - from) * 0.5f);
    if (!othersOverlap(centre, half, rotation)) return true;
    for (Collider* c : Physics::OverlapBox(centre, half, rotation, obstacleLayers, QueryTriggers::Ignore))
        if (Rigidbody* body = c->attachedRigidbody(); body && !body->GetComponent<TrafficVehicle>())
            return false;
    return true;
}

void TrafficSystem::moveToLane(TrafficVehicle& v, int laneId) {
    const glm::vec3 at = lanes_->lanes[static_cast<std::size_t>(v.lane_)].positionAt(v.along_);
    const TrafficLane& lane = lanes_->lanes[static_cast<std::size_t>(laneId)];
    const float along = lane.project(at);
    v.shift_ = glm::dot(at - lane.positionAt(along), RightOf(lane.directionAt(along)));
    if (v.shift_ == 0) v.shift_ = 1e-3f;
    v.lane_ = laneId;
    v.along_ = along;
    v.next_ = chooseNext(laneId);
}

void TrafficSystem::changeLanes(TrafficVehicle& v, float dt, bool look) {
    if (v.shift_ != 0) {
        const float step = kShiftSpeed * dt;
        v.shift_ = std::abs(v.shift_) <= step ? 0 : v.shift_ - std::copysign(step, v.shift_);
        return;
    }
    if (v.changeTo_ >= 0) {
        v.changeIn_ -= dt;
        if (v.changeIn_ > 0) return;
        const int target = v.changeTo_;
        v.changeTo_ = -1;
        v.changeIn_ = 0;
        const auto& sides = neighbours_[static_cast<std::size_t>(v.lane_)];
        const bool beside = !lanes_->lanes[static_cast<std::size_t>(v.lane_)].isConnector() &&
                            (sides[0] == target || sides[1] == target);
        if (beside && v.speed_ >= kMinChangeSpeed && hasRoom(v, target, following.minimumGap + v.speed_))
            moveToLane(v, target);
        return;
    }
    if (!look) return;
    const int target = wantedLane(v);
    if (target < 0 || !hasRoom(v, target, kOvertakeGap)) return;
    v.changeTo_ = target;
    v.changeIn_ = kSignalTime;
}

// The side a connector turns to: the one it leaves for, or is on.
int TrafficSystem::turnSignal(const TrafficVehicle& v) const {
    const TrafficLane& lane = lanes_->lanes[static_cast<std::size_t>(v.lane_)];
    int connector = -1;
    if (lane.isConnector())
        connector = v.lane_;
    else if (v.next_ >= 0 && lane.length() - v.along_ < kSignalBeforeTurn)
        connector = v.next_;
    return connector < 0 ? 0 : turnSides_[static_cast<std::size_t>(connector)];
}

int TrafficSystem::TurnSide(const TrafficLane& connector) {
    if (connector.length() <= 0) return 0;
    const glm::vec3 in = connector.directionAt(0), out = connector.directionAt(connector.length());
    const float side = glm::dot(out, RightOf(in));
    return side > 0.3f ? 1 : side < -0.3f ? -1 : 0;
}

void TrafficSystem::showLamps(TrafficVehicle& v, float acceleration) const {
    v.braking_ = acceleration < -1.0f || v.speed_ < 0.5f;
    if (v.shift_ != 0)
        v.indicator_ = v.shift_ > 0 ? -1 : 1;
    else if (v.changeTo_ >= 0)
        v.indicator_ = v.changeTo_ == neighbours_[static_cast<std::size_t>(v.lane_)][0] ? -1 : 1;
    else
        v.indicator_ = v.lane_ >= 0 ? turnSignal(v) : 0;
}

void TrafficSystem::FixedUpdate() {
    if (!initialized_ || !ensureLanes()) return;
    ++steps_;
    const float dt = Time::fixedDeltaTime();
    lights_.advance(dt);
    pruneDestroyed();
    removeFarVehicles();
    sortOccupants();
    // The bodies stand still in the physics world while the vehicles drive: one look at them serves
    // every vehicle's queries of this step.
    othersGathered_ = false;
    // Driving adds or removes no vehicle; a list of plain pointers spares the reference counts.
    driving_.clear();
    for (const auto& ref : active_)
        driving_.push_back(ref.get());
    for (TrafficVehicle* vehicle : driving_) {
        TrafficVehicle& v = *vehicle;
        const bool near = nearCentre(v);
        const int every = near ? kLookEvery : kLookEveryFar;
        drive(v, dt,
              static_cast<std::uint64_t>(v.slot_ % every) == steps_ % static_cast<std::uint64_t>(every),
              near);
    }
    othersGathered_ = false;
    for (auto it = active_.begin(); it != active_.end();) {
        if ((*it)->lane_ < 0) {
            release(**it);
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    spawn();
}

} // namespace vt
