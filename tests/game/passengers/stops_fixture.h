#pragma once

#include "tests/game/gameplay/gameplay_fixture.h"

#include <functional>
#include <string>

namespace vantorra::test {

// The small gameplay scene with every level replaced by a stop-chain template of
// tests/data/content/templates/stops/levels (a fare zone at z 30, Stop1 at z 60, the last stop
// Stop2 at z 160), driven by a kinematic test bus ("player/5Bus") that the tests move by hand.
class StopsTest : public GameplayTest {
protected:
    StopsTest();
    ~StopsTest() override;

    // `tweak` may change the scene document further.
    void loadStops(int mode, int level, const std::string& levelTemplate = "stops/levels/TwoStops",
                   const std::function<void(vt::Json&)>& tweak = {});
    vt::GameObject* bus() { return gm().setup().bus(); }
    vt::GameObject* stop(int n);
    // Puts the bus at a point of the level (x 0) and lets two physics steps see it there.
    void moveBusTo(float z);
    void driveIntoStop(int n);
    // Serves Stop1 and lets its scene run out, so that the last stop is armed.
    void serveFirstStop();
    int saveWrites() const { return saveWrites_; }

private:
    int saveWrites_ = 0;
};

} // namespace vantorra::test
