#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace vt {
class GameObject;
struct TrafficLane;
class TrafficSystem;
} // namespace vt

namespace vantorra {

// Traffic-light poles at the signalled junctions, one at the kerb of each approach, whose lamps
// (children "Red", "Yellow", "Green" of the head template) show the traffic system's light for
// that approach, so that a player sees why the cars stop. Only the poles near the bus are shown.
class TrafficSignalHeads : public vt::Component {
    VT_COMPONENT(TrafficSignalHeads)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Update() override;

    struct Placement {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
    };
    // Where the pole of a lane's approach stands: beside the lane's end, `kerbOffset` metres to its
    // right, the head's arm reaching over the lane and its lamps facing the oncoming traffic.
    static Placement PlaceFor(const vt::TrafficLane& lane, float kerbOffset);

    std::string headTemplate = "traffic/SignalHead";
    vt::Ref<vt::TrafficSystem> trafficSystem;
    float kerbOffset = 3.2f;
    float showDistance = 260; // metres from the bus
    float checkEvery = 0.5f;  // seconds of game time between the distance checks

    std::size_t headCount() const { return heads_.size(); }

private:
    struct Head {
        vt::Ref<vt::GameObject> object;
        vt::Ref<vt::GameObject> lamps[3]; // green, yellow, red: by the light state
        int junction = -1;
        int approach = -1;
        int shown = -1;
        bool stale = true; // switched on since it last showed the lights
    };
    void build();
    void showNearBus();
    void noteChangedJunctions();

    std::vector<Head> heads_;
    std::vector<std::size_t> shown_; // the heads showNearBus switched on, in order
    std::vector<int> shownJunctions_;
    // Per junction: its lights' phase key at the last frame it was shown, and whether that changed.
    static constexpr int kNoKey = -2;
    std::vector<int> phaseKeys_;
    std::vector<char> changed_;
    bool built_ = false;
    double nextCheck_ = 0;
};

} // namespace vantorra
