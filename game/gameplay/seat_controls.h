#pragma once

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace vt {
class GameObject;
}

namespace vantorra {

class GameManagerU;

// The seat buttons: while one is held, the driver seat of the bus moves or pitches in steps up to
// the limits of the bus's camera rig, and each step's target is stored per bus.
class SeatControls {
public:
    explicit SeatControls(GameManagerU& gm) : gm_(gm) {}

    // Level start: the seat, its rotation dummy and the step size from the bus's camera rig.
    void takeFromRig();
    void setAdjusting(bool adjusting) { adjusting_ = adjusting; }
    bool adjusting() const { return adjusting_; }
    // Seat action 1 to 8 (see SeatAdjustment); acts only while a seat button is held.
    void adjust(int action);
    vt::GameObject* seat() const { return seat_.get(); }

private:
    vt::Task SeatMotion(int action, glm::vec3 from, glm::vec3 to, glm::quat rotFrom, glm::quat rotTo,
                        bool turnDummy, glm::quat dummyFrom, float duration, bool move, bool repeats);

    GameManagerU& gm_;
    vt::Ref<vt::GameObject> seat_;  // driverseats
    vt::Ref<vt::GameObject> dummy_; // driverseats2
    float difference_ = 0;
    bool adjusting_ = false;
};

} // namespace vantorra
