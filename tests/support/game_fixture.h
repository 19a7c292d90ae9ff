#pragma once

#include "tests/support/engine_fixture.h"

namespace vantorra::test {

// Puts every process-wide game record back to its state at process start: the progress record,
// the session record, the global holder and the save-file write options.
void ResetGameRecords();

// An engine test over the game's own content whose process-wide records start and end fresh.
class GameTest : public vt::test::EngineTest {
protected:
    explicit GameTest(std::string contentDir = VT_DEFAULT_CONTENT_DIR);
    ~GameTest() override;
};

} // namespace vantorra::test
