#pragma once

#include "engine/io/json_fields.h"
#include "game/ads/ads_manager.h"
#include "game/gameplay/bus_controls.h"
#include "game/gameplay/game_manager_u.h"
#include "tests/support/game_fixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vantorra::test {

// A small gameplay scene (tests/data/content/gameplay/gameplay_test.json): a controller with 20
// levels in every list, a heads-up display with the named panels and controls, and bus
// templates "player/0Bus" and "player/1Bus". An ad front lives beside it; the events it logs reach
// the scripted analytics and attribution services.
class GameplayTest : public GameTest {
protected:
    GameplayTest();
    ~GameplayTest() override;

    // Prepares the records as the menu does for a mode and level, then loads the scene and runs
    // its first frame. `tweak` may change the scene document first.
    void loadLevel(int mode, int level, const std::function<void(vt::Json&)>& tweak = {});

    GameManagerU& gm() { return *GameManagerU::instance; }
    BusControls bus() { return BusControls::Of(gm().setup().bus()); }
    // Confirms the level description and starts the engine, as the player does.
    void startDriving();
};

} // namespace vantorra::test
