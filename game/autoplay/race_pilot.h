#pragma once

#include "engine/core/object.h"

#include <functional>
#include <string>

namespace vantorra {

// The autopilot's racing: from the go signal it drives the player's bus along its own side of the
// road to the finish line and over it at race pace, as a good driver would, and reports how the
// race goes (the opponent first over the line, standing still).
class RacePilot {
public:
    using Note = std::function<void(const std::string&)>;

    // km/h below which the bus counts as standing; after this many game seconds it plans again.
    static constexpr float kStandingKmh = 3.6f;
    static constexpr double kStuckSeconds = 6.0;
    // How far beyond the line the drive runs, so the bus crosses it at speed.
    static constexpr float kRunOutMetres = 300.0f;
    // Where the line is aimed: past the finish, right of the centre line.
    static constexpr float kPastFinishMetres = 60.0f;
    static constexpr float kSideMetres = 3.5f;
    // m/s^2 the pilot allows in bends: a little bolder than the opponent's driver.
    static constexpr float kCornering = 3.0f;
    // Metres kept behind the opponent where it leads in the same lane.
    static constexpr float kKeepDistance = 10.0f;
    // Metres from its line beyond which the bus has strayed and plans again.
    static constexpr float kStrayMetres = 10.0f;
    // Metres between the points of the planned line.
    static constexpr float kSpacing = 40.0f;

    void update(double gameSeconds, const Note& note);

private:
    bool plan(const Note& note);

    bool racing_ = false;
    bool opponentFirstNoted_ = false;
    bool decided_ = false;
    double standingSince_ = -1;
};

} // namespace vantorra
