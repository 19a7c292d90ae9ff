#pragma once

#include "engine/core/coroutine.h"
#include "game/gameplay/cruise_control.h"

#include <glm/vec2.hpp>

#include <string>

namespace vantorra {

class GameManagerU;

// The driving controls of the heads-up display: the steering scheme and its chooser, automatic
// and manual drive, cruise control with its paddle shifter, the engine start, wipers, reverse,
// reset and respawn, and the buttons that lock while the bus is parked at a stop.
class DrivingControls {
public:
    explicit DrivingControls(GameManagerU& gm) : gm_(gm) {}

    // Level start: the gas pedal follows cruise control; the stored scheme applied and marked.
    void start();
    // Each physics step: cruise control holds the bus at its speed.
    void holdCruise();
    // City level 12 in automatic drive: the gas stays pressed unless the brake is.
    void holdAutoDrive();
    // Each physics step: the steering keys or the stick turn the wheel gradually (KeySteering).
    void steerByKeys(float dt);

    // Steering scheme 0 wheel, 1 buttons, 2 tilt: markers, the record (written) and the bus.
    void changeController(int scheme);
    void markSelectedScheme();
    void cycleScheme();
    void chooserButton(const std::string& name);
    void slideChooser();

    void toggleCruise();
    void paddle(int step);
    // A stop scene begins: cruise control off, traced.
    void turnOffCruise();
    const CruiseControl& cruise() const { return cruise_; }

    void startEngine(float delay);
    void showEngineButton();
    void hideEngineButton();
    // The drive begins: pause button, the session's start, the commercial break, the sounds.
    void beginDrive();
    void showPauseButton();
    bool engineButtonShowing() const;

    void toggleWipers();
    bool wipersOn() const { return vipe_; }

    // The bus parks at a stop (a pick-up point or the last stop): the buttons lock, the stop's
    // announcement and the door sound play.
    void parkAtStop(bool pickUpPoint);
    void parkBus();
    // The stop scene is over: the buttons that parking locked work again.
    void leaveStop();
    void setGearToReverse();
    void resetBus();
    void respawn();
    // City level 19: the brake pedal stops working for the rest of the level.
    void failBrakes();

private:
    void switchCruiseOff();
    void setParkLocks(bool locked);
    vt::Task MoveControlHolder(glm::vec2 target);
    vt::Task StartSequence();
    vt::Task DropMomentum();

    GameManagerU& gm_;
    CruiseControl cruise_;
    float keySteer_ = 0;
    bool vipe_ = false;
    bool direction_ = true; // the chooser's next slide: in
    bool RaceBool = false;  // cleared by the manual button; read by nothing
};

} // namespace vantorra
