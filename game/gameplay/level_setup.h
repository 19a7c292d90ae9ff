#pragma once

#include "engine/core/object.h"
#include "game/gameplay/bus_controls.h"

#include <string>

namespace vt {
class GameObject;
}

namespace vantorra {

class Camera_Manager;
class GameManagerU;
class PassengerRemarks;
class PassengerTrigger;
class Respawner;

// What this scene plays: the mode and level numbers read from the records (or the controller's
// test set-up) and the player's bus with its parts. It creates the bus, places the level's content
// and the bus at the level's start, and sets up the race opponent.
class LevelSetup {
public:
    explicit LevelSetup(GameManagerU& gm) : gm_(gm) {}

    // Creation: the mode, the level numbers and the bus, then the level-start event.
    void awake();
    // Start: the bus shown and its sender, vehicle controller and the controller's remarks kept.
    void takeBusParts();
    // Start: the level's content, the bus at the level's start with its top speed, the specials.
    void placeLevel();
    // Start: the bus's respawner; a template without a respawn point respawns at the level's start.
    void takeRespawner();

    int mode() const { return mode_; }
    // The level number of the running mode (1-based); 0 for a mode outside 1 to 4.
    int levelNumber() const;
    // The level number of a mode for this run (1 to 4); 0 for another mode.
    int levelOfMode(int mode) const;
    // The city level number, which several rules read in every mode.
    int cityLevel() const { return levels_[0]; }
    bool isTestSetUp() const;
    int busIndex() const { return busIndex_; }
    // The bus's top speed in this level (its figure scaled by the mode); 0 until the level is placed.
    float busTopSpeed() const { return busTopSpeed_; }

    vt::GameObject* bus() const { return bus_.get(); }
    void setBusShown(bool shown);
    // Puts the bus back at a place (position and rotation) and shows it.
    void returnBusTo(const vt::GameObject* place);
    BusControls& busControls() { return busControls_; }
    Camera_Manager* cameraRig() const { return cameraRig_.get(); }
    PassengerTrigger* passengerTrigger() const { return passengerTrigger_.get(); }
    Respawner* respawner() const { return respawner_.get(); }
    PassengerRemarks* remarks() const { return remarks_.get(); }
    // Race mode: where the opponent starts.
    vt::GameObject* opponentStart() const { return opponentStart_.get(); }

private:
    void createBus(const std::string& templatePath);
    void logLevelStart();
    void placeLevelContent();
    void applyLevelSpecials();
    void setUpRace(int raceLevel);

    GameManagerU& gm_;
    int mode_ = 0;
    int levels_[4] = {0, 0, 0, 0}; // LevelNumMode1 to LevelNumMode4
    int busIndex_ = 0;
    float busTopSpeed_ = 0;
    vt::Ref<vt::GameObject> bus_;
    BusControls busControls_;
    vt::Ref<Camera_Manager> cameraRig_;
    vt::Ref<PassengerTrigger> passengerTrigger_;
    vt::Ref<Respawner> respawner_;
    vt::Ref<vt::GameObject> levelStart_;
    vt::Ref<PassengerRemarks> remarks_;
    vt::Ref<vt::GameObject> opponentStart_;
};

} // namespace vantorra
