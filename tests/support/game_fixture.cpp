/*
 * Isolates game tests by resetting the process-wide records before and after each one, and offers
 * path-based helpers that report a failure together with the path.
 */
#include "tests/support/game_fixture.h"

#include "game/gameplay/device_in_use.h"

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/core/eg_save_load.h"
#include "game/core/game_manager.h"
#include "game/core/global_manager.h"
#include "game/core/save_data.h"

#include <gtest/gtest.h>

namespace vantorra::test {

void ResetGameRecords() {
    SaveData::Instance = std::make_shared<SaveData>();
    GameManager::Reset();
    GlobalManager::instance = nullptr;
    EG_SaveLoad::WriteOptions() = {};
    EG_SaveLoad::ResetHealth();
    DeviceInUse::Reset();
}

GameTest::GameTest(std::string contentDir) : EngineTest(std::move(contentDir)) {
    ResetGameRecords();
}

// Runs before the base destructor, so the records are reset while the engine still exists.
GameTest::~GameTest() {
    ResetGameRecords();
}

vt::GameObject* GameTest::find(const std::string& path) {
    return world().findByPath(path);
}

// Looks at the object's own active flag, so an active object under an inactive parent still counts
// as shown.
bool GameTest::shown(const std::string& path) {
    vt::GameObject* object = find(path);
    EXPECT_NE(object, nullptr) << path;
    return object && object->activeSelf();
}

std::string GameTest::textOf(const std::string& path) {
    vt::GameObject* object = find(path);
    auto* text = object ? object->GetComponent<vt::Text>() : nullptr;
    EXPECT_NE(text, nullptr) << path;
    // EXPECT lets the test go on after a missing text, so an empty string stands in for it.
    return text ? text->text() : std::string();
}

void GameTest::press(const std::string& path) {
    vt::PressResult result = vt::UI::Press(path);
    EXPECT_TRUE(result) << path << ": " << result.message;
}

} // namespace vantorra::test
