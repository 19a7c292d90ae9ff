/*
 * Taps its way from the splash to a running level, then hands over to the drive. On each frame
 * MenuPilot runs a stage machine that looks for the control its stage needs and moves on once that
 * is tapped or no longer needed; the last stage handles the store and the story until the gameplay
 * scene is up. Every tap goes through tryTap, so all stages share one interval between taps.
 * MenuThenDrive creates the AutoplayDrive when the pilot arrives, or in finish() if it never did.
 */
#include "game/autoplay/menu_pilot.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/mode_table.h"
#include "game/store/store_manager.h"

#include <cstdio>

namespace vantorra {

namespace {

const char* const kPrivacyAccept = "/Canvas/Splash/PrivacyPanel/AcceptButton";
const char* const kProfileCreator = "/MenuCanvas/ProfileCreator";
const char* const kProfileSkip = "/MenuCanvas/ProfileCreator/SkipButton";
const char* const kPlayButton = "/MenuCanvas/MenuPanel/PlayButton";
const char* const kStorySkip = "/Canvas/SkipButton";
const char* const kStore = "/MenuCanvas/StorePanel";
const char* const kStoreNextBus = "/MenuCanvas/StorePanel/RightNav";
const char* const kStoreBuy = "/MenuCanvas/StorePanel/BuyButton";
const char* const kStoreDrive = "/MenuCanvas/StorePanel/NextButton";
// Both arrays are indexed by mode - 1 and must keep the same order: mode 2 taps HighwayButton and
// then looks in LevelSelectionSuperPremium.
const char* const kModeButtons[] = {"CityButton", "HighwayButton", "RaceButton", "OffRoadButton"};
const char* const kListHolders[] = {"LevelSelectionPremiumPanel", "LevelSelectionSuperPremium",
                                    "LevelSelectionMultiplayer", "LevelSelectionSuperDhuper"};

bool InView(const std::string& path) {
    const vt::GameObject* object = vt::GameObject::Find(path);
    return object && object->activeInHierarchy();
}

bool InScene(const char* name) {
    return vt::SceneManager::GetActiveScene().name == name;
}

} // namespace

std::string MenuPilot::ModeButton(int mode) {
    if (mode < 1 || mode > 4) return {};
    return std::string("/MenuCanvas/SelectionScreen/") + kModeButtons[mode - 1];
}

std::string MenuPilot::LevelButton(int mode, int level) {
    if (mode < 1 || mode > 4) return {};
    return std::string("/MenuCanvas/LevelSelectionPanel/") + kListHolders[mode - 1] +
           "/Scroll/Viewport/Content/" + std::to_string(level);
}

MenuPilot::MenuPilot(int mode, int level, std::ostream& out, int bus)
    : mode_(mode), level_(level), bus_(bus), out_(out), started_(vt::Time::timeAsDouble()) {}

// Makes at most one tap per call and reads the store afresh each time, so browsing, buying and
// driving spread over several frames.
void MenuPilot::stepInStore() {
    const StoreManager* store = StoreManager::instance.get();
    if (!store || store->StoreElements.empty()) return;
    const int shown = StoreManager::Index;
    if (bus_ >= 0 && shown != bus_) {
        tryTap(kStoreNextBus, "next bus");
        return;
    }
    // Buying leaves storeDone_ unset: a later call finds the bus drivable and goes on to the drive
    // button.
    if (bus_ >= 0 && !StoreManager::Drivable(shown)) {
        const float price = store->StoreElements[static_cast<std::size_t>(shown)]._Price;
        if (price <= static_cast<float>(Progress().TotalCash)) {
            const std::string what = "bus " + std::to_string(shown) + " bought";
            tryTap(kStoreBuy, what.c_str());
            return;
        }
        out_ << "autoplay: menu: too few coins for bus " << bus_ << "; an owned bus instead\n";
        // Dropping the wish turns off both checks above, so from here on the first drivable bus
        // met while browsing is taken.
        bus_ = -1;
    }
    if (!StoreManager::Drivable(shown)) {
        tryTap(kStoreNextBus, "next bus");
        return;
    }
    const std::string what = "drive bus " + std::to_string(shown);
    if (tryTap(kStoreDrive, what.c_str())) storeDone_ = true;
}

bool MenuPilot::tryTap(const std::string& path, const char* what) {
    const double now = vt::Time::timeAsDouble();
    if (now - lastTap_ < kTapInterval) return false;
    // Noted before the tap is tried, so a tap that fails also uses up the interval; stage 4 relies
    // on this to tell a failed tap from one that came too early.
    lastTap_ = now;
    if (!vt::UI::Tap(path)) return false;
    char line[200];
    std::snprintf(line, sizeof line, "autoplay: %6.1f s  menu: %s", now - started_, what);
    out_ << line << '\n';
    return true;
}

// The scrollbar is the viewport's sibling, so the path is cut at "/Viewport/" and "/Scrollbar" put
// in its place. The value runs from 0 at the first level to 1 at the last: level 7 of 10 gives 6 /
// 9, about 0.67. A single level gives 0 instead of dividing by zero.
void MenuPilot::scrollTo(const std::string& levelPath) {
    const std::string scrollbar = levelPath.substr(0, levelPath.find("/Viewport/")) + "/Scrollbar";
    const int levels = ModeTable::LevelsOf(mode_);
    const float at = levels > 1 ? static_cast<float>(level_ - 1) / static_cast<float>(levels - 1) : 0.0f;
    vt::UI::SetValue(scrollbar, at);
}

// Moves on by at most one stage per call and returns true only from the last one. A control that
// is not in view yet leaves the stage as it is, to be tried again next frame.
bool MenuPilot::stepInMenu() {
    switch (stage_) {
    case 0: // the splash, until the menu comes
        if (InView(kPrivacyAccept)) tryTap(kPrivacyAccept, "privacy notice accepted");
        if (InScene("MainMenu")) stage_ = 1;
        return false;
    case 1:
        if (InView(kProfileCreator)) {
            if (tryTap(kProfileSkip, "profile skipped")) stage_ = 2;
        } else {
            stage_ = 2;
        }
        return false;
    case 2:
        if (InView(kPlayButton) && tryTap(kPlayButton, "play")) stage_ = 3;
        return false;
    case 3:
        if (InView(ModeButton(mode_)) && tryTap(ModeButton(mode_), "mode chosen")) stage_ = 4;
        return false;
    case 4: {
        const std::string level = LevelButton(mode_, level_);
        if (!InView(level)) return false;
        if (tryTap(level, "level chosen")) {
            // lastTap_ equals the current time only if the tap was tried in this very call and
            // failed. A tap held back by the interval leaves an older time and does not move the
            // list.
            stage_ = 5;
        } else if (vt::Time::timeAsDouble() - lastTap_ < 1e-9) {
            scrollTo(level);
        }
        return false;
    }
    default: { // on the way into the level
        if (!storeDone_ && InView(kStore)) stepInStore();
        if (InView(kStorySkip)) tryTap(kStorySkip, "story skipped");
        // The scene must be the one the mode's table entry names and the game manager must exist,
        // since the drive that follows works on both.
        const ModeInfo* info = ModeTable::Find(mode_);
        return info && GameManagerU::instance && vt::SceneManager::GetActiveScene().buildIndex == info->scene;
    }
    }
}

bool MenuPilot::afterFrame() {
    // The outcome is final: once arrived or given up, later calls take no further step.
    if (arrived_ || gaveUp_) return arrived_;
    arrived_ = stepInMenu();
    if (!arrived_ && vt::Time::timeAsDouble() - started_ > kMaxSeconds) {
        gaveUp_ = true;
        out_ << "autoplay: the menu did not lead to the level within " << kMaxSeconds << " s (stage "
             << stage_ << ")\n";
    }
    return arrived_;
}

MenuThenDrive::MenuThenDrive(const AutoplaySettings& settings, std::ostream& out)
    : settings_(settings), out_(out), pilot_(settings.mode, settings.level, out, settings.bus) {}

bool MenuThenDrive::afterFrame() {
    if (!drive_) {
        // The drive is built in the frame of arrival, so its game and wall clocks leave out the
        // time spent in the menu. Its own first afterFrame() comes after the next engine step.
        if (pilot_.afterFrame()) drive_ = std::make_unique<AutoplayDrive>(settings_, out_);
        return !pilot_.gaveUp();
    }
    return drive_->afterFrame();
}

AutoplayOutcome MenuThenDrive::finish(AutoplayDrive::EarlyEnd early) {
    // A drive that never began ends as the drive would: failed, or unfinished when stopped from outside.
    if (!drive_) drive_ = std::make_unique<AutoplayDrive>(settings_, out_);
    // A menu that gave up counts as a failure, even if the caller asks for Unfinished.
    return drive_->finish(pilot_.gaveUp() ? AutoplayDrive::EarlyEnd::Failure : early);
}

AutoplayOutcome RunAutoplayFromMenu(vt::Engine& engine, const AutoplaySettings& settings, std::ostream& out) {
    MenuThenDrive run(settings, out);
    // Each step advances the game by the same amount, 1/30 s at 30 fps; fps must be above zero.
    const double frame = 1.0 / settings.fps;
    bool going = true;
    while (going && !engine.quitRequested()) {
        engine.step(frame);
        going = run.afterFrame();
    }
    return run.finish(AutoplayDrive::EarlyEnd::Failure);
}

} // namespace vantorra
