#pragma once

#include "game/autoplay/autoplay_run.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace vantorra {

// Chooses a level through the menu as a player taps: the privacy notice, the first run's profile
// (skipped, so the player is "Guest"), the play button, the mode and the level, and the story's skip
// button when the first city level opens with it. Call afterFrame() after every engine step; it
// reports each tap on `out` and is done once the level's gameplay scene is running.
class MenuPilot {
public:
    // Game seconds between two taps, and the most the way to the level may take.
    static constexpr double kTapInterval = 0.5;
    static constexpr double kMaxSeconds = 120;

    // bus: the bus to buy (when the coins suffice) and drive; -1 drives the one the store shows.
    MenuPilot(int mode, int level, std::ostream& out, int bus = -1);

    // False while it is still on its way.
    bool afterFrame();
    bool arrived() const { return arrived_; }
    bool gaveUp() const { return gaveUp_; }

    // The paths of the menu's controls a mode and a level are chosen with.
    static std::string ModeButton(int mode);
    static std::string LevelButton(int mode, int level);

private:
    bool tryTap(const std::string& path, const char* what);
    // Brings an unseen level button into view by dragging the list's scrollbar.
    void scrollTo(const std::string& levelPath);
    bool stepInMenu();
    // In the store: browses to the wanted bus, buys it or falls back to an owned one, and drives.
    void stepInStore();

    int mode_;
    int level_;
    int bus_;
    bool storeDone_ = false;
    std::ostream& out_;
    double started_;
    double lastTap_ = -1e9;
    int stage_ = 0;
    bool arrived_ = false;
    bool gaveUp_ = false;
};

// The autopilot's run from the splash: the menu pilot first, then the drive of AutoplayDrive.
class MenuThenDrive {
public:
    MenuThenDrive(const AutoplaySettings& settings, std::ostream& out);
    bool afterFrame();
    AutoplayOutcome finish(AutoplayDrive::EarlyEnd early);

private:
    AutoplaySettings settings_;
    std::ostream& out_;
    MenuPilot pilot_;
    std::unique_ptr<AutoplayDrive> drive_;
};

// Headless, on a fixed frame clock, until the level ends.
AutoplayOutcome RunAutoplayFromMenu(vt::Engine& engine, const AutoplaySettings& settings, std::ostream& out);

} // namespace vantorra
