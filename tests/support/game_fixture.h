#pragma once

#include "tests/support/engine_fixture.h"

#include <string>

namespace vantorra::test {

// Puts every process-wide game record back to its state at process start: the progress record,
// the session record, the global holder and the save-file write options.
void ResetGameRecords();

// An engine test over the game's own content whose process-wide records start and end fresh.
class GameTest : public vt::test::EngineTest {
protected:
    explicit GameTest(std::string contentDir = VT_DEFAULT_CONTENT_DIR);
    ~GameTest() override;

    // Scene queries by object path ("/Canvas/Panel/Button"); a missing object or text fails the test.
    vt::GameObject* find(const std::string& path);
    bool shown(const std::string& path);
    std::string textOf(const std::string& path);
    // Presses a control as the player does; a control that cannot be pressed fails the test.
    void press(const std::string& path);
};

} // namespace vantorra::test
