/*
 * Decides which mode, levels and bus a scene plays, from the test settings or from the session and
 * saved progress, then builds the level around them. awake() comes first and creates the bus;
 * takeBusParts() must precede placeLevel(), which reads and sets the top speed through the
 * controls it fetched; takeRespawner() follows, as it hands on the start that placeLevel() found.
 * A missing bus, start or path is logged and skipped, so the remaining steps still run and later
 * code has to expect empty references.
 */
#include "game/gameplay/level_setup.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/io/preferences.h"
#include "engine/ui/button.h"
#include "game/camera/camera_manager.h"
#include "game/core/game_manager.h"
#include "game/core/mode.h"
#include "game/core/preference_keys.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/bus_top_speed.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level.h"
#include "game/gameplay/level_plan.h"
#include "game/gameplay/level_rules.h"
#include "game/gameplay/mode_table.h"
#include "game/gameplay/respawner.h"
#include "game/passengers/passenger_remarks.h"
#include "game/passengers/passenger_trigger.h"

namespace vantorra {

void LevelSetup::awake() {
    std::string busTemplate;
    if (gm_.test) {
        mode_ = gm_.testGameMode;
        // Replaces the shared record for a test run, so later reads through SaveData::Instance see
        // a newly constructed one and not the player's progress.
        SaveData::Instance = std::make_shared<SaveData>();
        busTemplate = "player/" + std::to_string(gm_.testBuses) + "Bus";
        busIndex_ = gm_.testBuses;
        SetShown(gm_.DummyQualityControl, true);
        // All four modes get the same number, so levelOfMode() and cityLevel() agree whichever
        // mode is tested.
        levels_[0] = levels_[1] = levels_[2] = levels_[3] = gm_.testLevels;
    } else {
        mode_ = Session().CurrentModeSelected;
        // One number both names the template and serves as the bus index: 2 gives "player/2Bus"
        // and index 2.
        int n = vt::Preferences::GetInt(PreferenceKeys::SelectedPlayer);
        busTemplate = "player/" + std::to_string(n) + "Bus";
        busIndex_ = n;
        const SaveData& progress = Progress();
        levels_[0] = progress.Mode1_LastSelectedLevel;
        levels_[1] = progress.Mode2_LastSelectedLevel;
        levels_[2] = progress.Mode3_LastSelectedLevel;
        levels_[3] = progress.Mode4_LastSelectedLevel;
        // Takes mode 1's level whatever mode is selected, the same number cityLevel() returns; the
        // test branch leaves CurrentLevel alone.
        Session().CurrentLevel = progress.Mode1_LastSelectedLevel;
    }
    createBus(busTemplate);
    Session().StartTimer = false;
    Session().MapFullView = false;
    logLevelStart();
}

bool LevelSetup::isTestSetUp() const {
    return gm_.test;
}

int LevelSetup::levelOfMode(int mode) const {
    // ModeOf guards the index, so each mode number it accepts needs its own entry in `levels_`.
    return ModeOf(mode) ? levels_[mode - 1] : 0;
}

int LevelSetup::levelNumber() const {
    return levelOfMode(mode_);
}

void LevelSetup::createBus(const std::string& templatePath) {
    const vt::Template* source = vt::Resources::LoadTemplate(templatePath);
    if (!source) {
        vt::Log::Error("GameManagerU: no bus template \"" + templatePath +
                       "\"; the level runs without a bus");
        return;
    }
    glm::vec3 position{0.0f};
    // glm takes w first, so this is the identity rotation; with the origin it is used when no
    // start is found below.
    glm::quat rotation{1, 0, 0, 0};
    // Only the position at creation; placeLevelContent() moves the bus to the start of the level
    // being played.
    if (vt::GameObject* start = At(gm_._PlayerStartPosition, gm_.testLevels)) {
        position = start->transform().position();
        rotation = start->transform().rotation();
    } else {
        vt::Log::Error("GameManagerU: _PlayerStartPosition has no entry " + std::to_string(gm_.testLevels));
    }
    bus_ = vt::GameObject::Instantiate(*source, position, rotation);
    if (!bus_) return;
    cameraRig_ = bus_->GetComponentInChildren<Camera_Manager>(true);
}

void LevelSetup::logLevelStart() {
    std::string prefix = ModeTable::EventPrefix(mode_);
    // A mode without a table entry or without a prefix logs no event. Otherwise a prefix "Abc" at
    // level 3 gives "Abc3Starts".
    if (prefix.empty()) return;
    LogBoth(prefix, prefix + std::to_string(levelNumber()) + "Starts");
}

void LevelSetup::takeBusParts() {
    setBusShown(true);
    if (bus_) passengerTrigger_ = bus_->GetComponentInChildren<PassengerTrigger>(true);
    busControls_ = BusControls::Of(bus_.get());
    remarks_ = gm_.GetComponent<PassengerRemarks>();
}

void LevelSetup::takeRespawner() {
    if (bus_) respawner_ = bus_->GetComponentInChildren<Respawner>(true);
    // A respawn point set in the template wins. `levelStart_` is empty until placeLevelContent()
    // has found a start, so an earlier call would have nothing to hand over.
    if (respawner_ && !respawner_->respawnPoint) respawner_->respawnPoint = levelStart_;
}

void LevelSetup::setBusShown(bool shown) {
    SetShown(bus_, shown);
}

void LevelSetup::returnBusTo(const vt::GameObject* place) {
    if (!bus_) return;
    // Without a place the bus is still shown, just where it already stands.
    if (place)
        bus_->transform().setPositionAndRotation(place->transform().position(),
                                                 place->transform().rotation());
    bus_->SetActive(true);
}

void LevelSetup::placeLevel() {
    placeLevelContent();
    applyLevelSpecials();
}

void LevelSetup::placeLevelContent() {
    auto slot = LevelPlan::SlotFor(mode_, levelNumber(), busIndex_);
    // Without a slot nothing is placed: `levelStart_` stays empty and `busTopSpeed_` stays 0.
    if (!slot) return;

    const std::vector<std::string>& levels = gm_.GameLevels;
    // A bad content index is logged but does not end the method, so the bus still gets its start
    // and top speed.
    if (slot->contentIndex < 0 || slot->contentIndex >= static_cast<int>(levels.size())) {
        vt::Log::Error("GameManagerU: GameLevels has no entry " + std::to_string(slot->contentIndex));
    } else if (const vt::Template* content =
                   vt::Resources::LoadTemplate(levels[static_cast<std::size_t>(slot->contentIndex)])) {
        // Local zero puts the content at its parent's origin, whatever position the template
        // carries.
        if (vt::GameObject* placed = vt::GameObject::Instantiate(*content, gm_.levelsdata.get()))
            placed->transform().setLocalPosition({0, 0, 0});
    }

    if (vt::GameObject* start = At(gm_._PlayerStartPosition, slot->startIndex)) {
        levelStart_ = start;
        if (bus_)
            bus_->transform().setPositionAndRotation(start->transform().position(),
                                                     start->transform().rotation());
    } else {
        vt::Log::Error("GameManagerU: _PlayerStartPosition has no entry " + std::to_string(slot->startIndex));
    }
    // A negative index means the level has no mission text and is no error; an index of 0 or more
    // without an entry is logged.
    if (slot->missionTextIndex >= 0) {
        if (vt::GameObject* text = At(gm_._MissionTexts, slot->missionTextIndex))
            text->SetActive(true);
        else
            vt::Log::Error("GameManagerU: _MissionTexts has no entry " +
                           std::to_string(slot->missionTextIndex));
    }
    // Until now the bus keeps its template's top speed, which is its own figure.
    busTopSpeed_ = BusTopSpeed::InLevel(slot->topSpeed, busControls_.topSpeed());
    // The present figure has to be read before this overwrites it. Running the method twice would
    // derive the second speed from the first result.
    busControls_.setTopSpeed(busTopSpeed_);
}

void LevelSetup::applyLevelSpecials() {
    if (ModeOf(mode_) == Mode::City) {
        // The rules only switch things on here; nothing is hidden again when a rule is false, so
        // the scene's own state stands.
        const LevelRules& rules = LevelRules::For(Mode::City, cityLevel());
        if (rules.checkpointCounter) SetShown(gm_.checkpointBg, true);
        if (rules.autoDrive) {
            SetShown(gm_.ManualDriveBtn, true);
            SetInteractable(gm_.CruseControlBtn.get(), false);
        }
    } else if (ModeOf(mode_) == Mode::Race) {
        setUpRace(levelOfMode(mode_));
    }
}

// Levels count from 1 and the path list from 0, so race level 1 uses entry 0.
void LevelSetup::setUpRace(int raceLevel) {
    if (vt::GameObject* path = At(gm_.AIBusPaths, raceLevel - 1))
        path->SetActive(true);
    else
        vt::Log::Error("GameManagerU: AIBusPaths has no entry " + std::to_string(raceLevel - 1));
    if (Level::instance) opponentStart_ = Level::instance->aiStartPoint;

    // Bus 0 races against OpponentBus2, every other bus against OpponentBus1.
    const vt::Ref<vt::GameObject>& opponent = busIndex_ != 0 ? gm_.OpponentBus1 : gm_.OpponentBus2;
    if (!opponent) return;
    opponent->SetActive(true);
    // Without a start point the opponent still races, from where the scene has it.
    if (opponentStart_)
        opponent->transform().setPositionAndRotation(opponentStart_->transform().position(),
                                                     opponentStart_->transform().rotation());
    BusControls controls = BusControls::Of(opponent.get());
    float speed = ModeTable::Get(Mode::Race).OpponentSpeedFor(busIndex_);
    controls.setAIDriver(true);
    // A missing path was already logged above, so it is passed over silently here.
    if (vt::GameObject* path = At(gm_.AIBusPaths, raceLevel - 1)) controls.setAIPath(*path);
    controls.setMaxSpeed(speed);
    controls.setTopSpeed(speed);
    // The races grow harder through how boldly the opponent takes the bends.
    const float cornering = LevelRules::For(Mode::Race, raceLevel).opponentCornering;
    if (cornering > 0) controls.setAICornering(cornering);
}

} // namespace vantorra
