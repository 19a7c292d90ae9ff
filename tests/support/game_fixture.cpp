#include "tests/support/game_fixture.h"

#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/global_manager.h"
#include "game/core/save_data.h"

namespace vantorra::test {

void ResetGameRecords() {
    SaveData::Instance = std::make_shared<SaveData>();
    GameManager::Reset();
    GlobalManager::instance = nullptr;
    EG_SaveLoad::WriteOptions() = {};
}

GameTest::GameTest(std::string contentDir) : EngineTest(std::move(contentDir)) {
    ResetGameRecords();
}

GameTest::~GameTest() {
    ResetGameRecords();
}

} // namespace vantorra::test
