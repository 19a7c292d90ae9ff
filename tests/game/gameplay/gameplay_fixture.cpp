/*
 * Prepares the world that the gameplay tests share: a road that survives scene loads, an ads
 * object and a returning player's save data. loadLevel then sets the mode and level records, loads
 * the scene document and runs one frame, after which gm() and bus() can be used.
 */
#include "tests/game/gameplay/gameplay_fixture.h"

#include "engine/content/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/io/preferences.h"
#include "engine/physics/mesh_collider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/world/mesh_data.h"
#include "game/core/game_manager.h"
#include "game/core/mode.h"
#include "game/core/save_data.h"
#include "game/gameplay/media_adapters.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantorra::test {

namespace {

const char* kScene = VT_TEST_DATA_DIR "/content/gameplay/gameplay_test.json";

vt::Json ReadScene() {
    std::string text;
    EXPECT_TRUE(vt::Resources::ReadText(kScene, text));
    return vt::Json::parse(text);
}

} // namespace

GameplayTest::GameplayTest() : GameTest(VT_TEST_DATA_DIR "/content") {
    // The listener state is global, so it is reset before and after each test.
    media::ResetListener();
    SaveData::Instance->isShowTutorial = true; // a returning player unless a test says otherwise
    // A flat road under every start position, kept across the scene loads of a test.
    auto plane = std::make_shared<vt::MeshData>();
    plane->addQuad({-500, 0, -2000}, {2500, 0, -2000}, {2500, 0, 4000}, {-500, 0, 4000}, {0, 1, 0});
    vt::GameObject* road = makeObject("Road");
    road->AddComponent<vt::MeshCollider>()->setMesh(plane);
    vt::GameObject::DontDestroyOnLoad(road);
    makeObject("Ads")->AddComponent<AdsManager>();
}

GameplayTest::~GameplayTest() {
    media::ResetListener();
}

void GameplayTest::loadLevel(int mode, int level, const std::function<void(vt::Json&)>& tweak) {
    GameManager::Instance().CurrentModeSelected = mode;
    // A number that ModeOf does not know still becomes the current mode, but no level is recorded
    // for it.
    if (std::optional<Mode> known = ModeOf(mode)) SaveData::Instance->LastSelectedLevelOf(*known) = level;
    vt::Json scene = ReadScene();
    if (tweak) tweak(scene);
    // A failed ASSERT leaves only loadLevel, and the calling test carries on.
    ASSERT_TRUE(engine().scenes().loadDocument(scene, kScene));
    step();
    ASSERT_TRUE(GameManagerU::instance);
}

void GameplayTest::startDriving() {
    press("/Canvas/LevelDescription/OKButton");
    runFor(0.2);
    press("/Canvas/GamePlayPanel/UIGrp/EngineButton/Button");
    // Long enough for the engine to pass from starting to running, so the bus can be driven on
    // return.
    runFor(1.1);
}

} // namespace vantorra::test
