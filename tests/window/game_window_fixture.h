#pragma once

#include "tests/support/game_fixture.h"
#include "tests/window/window_fixture.h"

namespace vt::test {

// The game's own content in a real window, with the player's records reset before and after, so
// that no test sees what another one saved.
class GameWindowTest : public WindowTest {
protected:
    GameWindowTest(int width, int height) : WindowTest(VT_DEFAULT_CONTENT_DIR, width, height) {
        vantorra::test::ResetGameRecords();
    }
    ~GameWindowTest() override { vantorra::test::ResetGameRecords(); }
};

} // namespace vt::test
