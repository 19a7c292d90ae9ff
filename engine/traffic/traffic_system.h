#pragma once

#include "engine/core/component.h"
#include "engine/traffic/lane_graph.h"
#include "engine/traffic/moving_body_bounds.h"
#include "engine/traffic/traffic_lights.h"
#include "engine/traffic/traffic_vehicle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace vt {

struct BuiltWorld;

// AI traffic on the lanes of the world: keeps a number of pooled vehicles alive in a ring around
// a centre object (spawned no nearer than the add distance, removed beyond the remove distance),
// drives them along their lanes with car following, stops them at the traffic lights of
// junctions and for anything else in their way (the player's bus, pedestrians).
//
// Vehicles never overlap each other: each keeps its distance to the one ahead in its lane and in
// the lanes it drives into, waits at a junction while vehicles of another approach are in it or
// while its exit is full, and spawns only where there is room.
class TrafficSystem : public Component {
    VT_COMPONENT(TrafficSystem)
public:
    void Fields(FieldVisitor& f) override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Negative light times keep the system's own values.
    void Initialize(GameObject* centre, int count, TrafficVehiclePool* pool, float addDistance,
                    float removeDistance, float greenLightTime = -1, float yellowLightTime = -1);
    // Puts one more vehicle of the pool (beyond the count) on the road lane nearest to `point`, for
    // a scene that needs a car at a place (a breakdown); null without lanes near it.
    TrafficVehicle* PlaceVehicle(const glm::vec3& point, int templateIndex = 0, float reach = 10);
    // Returns every vehicle within `radius` of `point` to the pool.
    void ClearTrafficInRadius(const glm::vec3& point, float radius);

    // The lanes to drive on; without them, those of the active world.
    void setLanes(std::shared_ptr<const LaneGraph> lanes);
    const LaneGraph* lanes() const { return lanes_.get(); }

    int count() const { return count_; }
    // The vehicles on the road now.
    std::vector<TrafficVehicle*> vehicles() const;
    LightState lightState(int junction, int approach) const { return lights_.state(junction, approach); }
    int lightPhaseKey(int junction) const { return lights_.phaseKey(junction); }

    float greenLightTime = 12;
    float yellowLightTime = 3;
    float allRedTime = 2;
    int spawnPerStep = 2;
    int obstacleLayers = -1; // what the vehicles look out for (besides each other)
    int seed = 1;
    // The centre object's footprint (half its width and length, metres): the vehicles near it keep
    // it out of their way ahead, where it stands and where it will be in the next seconds.
    float centreHalfWidth = 1.3f;
    float centreHalfLength = 6.2f;
    CarFollowing following;

private:
    struct Ahead {
        float gap = 1e9f;
        float speed = 0;
    };
    struct Slot {
        int lane;
        float along;
        glm::vec3 position;
    };

    bool ensureLanes();
    void buildSlots();
    void sortOccupants();
    Ahead leaderOf(const TrafficVehicle& v) const;
    Ahead firstOn(int lane, float offset, const TrafficVehicle& self) const;
    bool mayEnter(const TrafficVehicle& v, int connector) const;
    bool junctionBusy(int junction, int approach, int target, int sourceLane) const;
    // Whether a ray or box could meet a body other than this system's vehicles; when not, the
    // physics query would find only scenery and traffic, which are not in the way.
    void gatherOthers();
    bool othersMeet(const glm::vec3& from, const glm::vec3& to);
    bool othersOverlap(const glm::vec3& centre, const glm::vec3& half, const glm::quat& rotation);
    float lookForObstacles(TrafficVehicle& v);
    float lookBesideForObstacles(TrafficVehicle& v);
    // The metres free ahead of the vehicle along its lanes before the centre object's footprint,
    // now or where it will be in the next seconds; 1e9 when it is not in the way.
    float gapToCentre(const TrafficVehicle& v) const;
    bool inJunction(const TrafficVehicle& v) const;
    bool nearCentre(const TrafficVehicle& v) const;
    // `near`: within reach of the centre object (nearCentre).
    void drive(TrafficVehicle& v, float dt, bool look, bool near);
    void place(TrafficVehicle& v) const;
    // Lane changes where a road has more than one lane in a direction, and the lamps' state.
    void buildNeighbours();
    void changeLanes(TrafficVehicle& v, float dt, bool look);
    int wantedLane(const TrafficVehicle& v) const;
    bool hasRoom(const TrafficVehicle& v, int lane, float aheadGap);
    void moveToLane(TrafficVehicle& v, int lane);
    int turnSignal(const TrafficVehicle& v) const;
    // The side a connector turns to: 1 right, -1 left, 0 straight on.
    static int TurnSide(const TrafficLane& connector);
    void showLamps(TrafficVehicle& v, float acceleration) const;
    int chooseNext(int lane);
    void removeFarVehicles();
    void spawn();
    bool occupied(const Slot& slot) const;
    TrafficVehicle* takeFromPool(int templateIndex);
    void release(TrafficVehicle& v);
    void pruneDestroyed();
    GameObject& holder();

    std::shared_ptr<const LaneGraph> lanes_;
    std::shared_ptr<const BuiltWorld> world_; // keeps the active world's lanes alive
    TrafficLights lights_;
    std::vector<Slot> slots_;
    std::vector<std::vector<TrafficVehicle*>> occupants_; // per lane, by distance along
    std::vector<int> filledLanes_;                        // the lanes of occupants_ not empty
    std::vector<std::vector<int>> incoming_;              // per junction: road lanes ending there
    std::vector<std::array<int, 2>> neighbours_;          // per lane: the lane to its left and right
    std::vector<int> turnSides_;                          // per connector: TurnSide
    MovingBodyBounds others_; // the bodies that are not this system's vehicles, for this step
    std::vector<const btRigidBody*> ownBodies_;
    bool othersGathered_ = false;
    std::vector<Ref<TrafficVehicle>> active_;
    std::vector<TrafficVehicle*> driving_; // this step's active_, kept to reuse its storage
    std::vector<Ref<TrafficVehicle>> idle_;
    Ref<GameObject> centre_;
    Ref<TrafficVehiclePool> pool_;
    Ref<GameObject> holder_;
    int count_ = 0;
    float addDistance_ = 100, removeDistance_ = 150;
    bool initialized_ = false;
    std::uint64_t steps_ = 0;
    std::mt19937 random_{1};
};

} // namespace vt
