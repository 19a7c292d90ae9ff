#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace vt {
class GameObject;
}

namespace vantorra {

// Counts the contacts that start between the bus it sits on and a traffic vehicle or a pedestrian
// (an object whose root carries the tag "Pedestrian"). A scrape along one vehicle makes and breaks
// contact many times: contacts with the same vehicle or pedestrian that start again within
// kSameContactSeconds of the last one ending count once.
class CollisionCounter : public vt::Component {
    VT_COMPONENT(CollisionCounter)
public:
    void OnCollisionEnter(const vt::Collision& collision) override;
    void OnCollisionExit(const vt::Collision& collision) override;

    int count() const { return count_; }
    // Whether the bus touches a traffic vehicle or a pedestrian now.
    bool touching() const { return touching_ > 0; }
    // What the last counted contact was with ("Car2"), for the timeline.
    const std::string& lastWith() const { return lastWith_; }
    // Where that was, in the bus's own frame (x to its right, z ahead of its middle).
    const glm::vec3& lastAt() const { return lastAt_; }
    // The other party's state at that contact, for the timeline ("traffic vehicle at 4.1 m/s,
    // changing lane", "pedestrian").
    const std::string& lastState() const { return lastState_; }
    // Whether an object is (part of) a traffic vehicle or a pedestrian.
    static bool IsTrafficOrPedestrian(const vt::GameObject& object);
    static constexpr const char* kPedestrianTag = "Pedestrian";
    static constexpr double kSameContactSeconds = 2.0;

private:
    int count_ = 0;
    int touching_ = 0;
    std::string lastWith_;
    glm::vec3 lastAt_{0.0f};
    std::string lastState_;
    std::uint64_t lastParty_ = 0;
    double lastContactEnd_ = -1e9;
};

} // namespace vantorra
