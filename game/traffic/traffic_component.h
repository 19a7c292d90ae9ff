#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace vt {
class GameObject;
class TrafficSystem;
class TrafficVehiclePool;
} // namespace vt

namespace vantorra {

// The start-up of the AI traffic of a gameplay scene: when the scene starts it hands the traffic
// system the player's bus as its centre, the number of vehicles this mode and setting ask for and
// the vehicle pool, then clears the space around the bus. It clears it again whenever the bus comes
// back onto the road after a stop scene hid it, so that the bus never reappears inside a car.
class TrafficComponent : public vt::Component {
    VT_COMPONENT(TrafficComponent)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // Removes every traffic vehicle within kClearRadius metres of the player's bus.
    virtual void ClearTrafic();
    // Initialises the traffic system with the component's current values.
    void InitializeTraffic();

    // The vehicles a level keeps alive: 3 on the highway, none in the race, else the scene's value
    // in the controller's test set-up and the player's "TrafficDensity" otherwise.
    static int VehicleCount(int mode, bool testSetUp, int sceneValue, int density);
    static constexpr float kClearRadius = 100;
    static constexpr int kHighwayVehicles = 3;

    vt::Ref<vt::GameObject> player;
    int nrOfVehicles = 1;
    vt::Ref<vt::TrafficVehiclePool> vehiclePool;
    float minDistanceToAdd = 100;
    float distanceToRemove = 150;
    float yellowLightTime = -1;
    float greenLightTime = -1;
    // The traffic system it drives; one on its own object when the scene gives none.
    vt::Ref<vt::TrafficSystem> trafficSystem;

private:
    vt::TrafficSystem* system();

    bool busShown_ = true;
};

} // namespace vantorra
