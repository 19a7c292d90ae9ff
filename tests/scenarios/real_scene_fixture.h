#pragma once

#include "engine/core/log.h"
#include "game/gameplay/bus_controls.h"
#include "game/gameplay/game_manager_u.h"
#include "tests/game/gameplay/gameplay_fixture.h"
#include "tests/support/game_fixture.h"

#include <string>
#include <vector>

namespace vantorra::test {

// A headless engine over the game's own content: levels are prepared as the level selection does
// and played in the real gameplay scenes.
class RealSceneTest : public GameTest {
protected:
    RealSceneTest();

    // Prepares the records for the level, loads its mode's scene and runs the first frame. A
    // returning player has seen the tutorial already.
    void loadLevel(int mode, int level, bool returningPlayer = true);

    GameManagerU& gm() { return *GameManagerU::instance; }
    BusControls bus() { return BusControls::Of(gm().setup().bus()); }
    // Confirms the level description and starts the engine, as a returning player does.
    void startDriving();
    // The error lines logged so far, one per line, without the game's traces.
    std::string errors() const;
};

inline const std::string kCanvas = "/Canvas/";
inline const std::string kHud = "/Canvas/GamePlayPanel/UIGrp/";
inline const std::string kOk = "/Canvas/levelDescriptionPanel/Card/OKButton";

} // namespace vantorra::test
