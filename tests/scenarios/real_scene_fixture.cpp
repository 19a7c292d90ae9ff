/*
 * Brings a real level up and gets it driving for the scenario tests. The constructor adds the ads
 * object before a test loads anything. loadLevel has to come before startDriving, which presses
 * buttons of the loaded scene.
 */
#include "tests/scenarios/real_scene_fixture.h"

#include "app/game_app.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_manager.h"
#include "game/core/save_data.h"
#include "game/gameplay/media_adapters.h"
#include "game/gameplay/mode_table.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantorra::test {

RealSceneTest::RealSceneTest() {
    media::ResetListener();
    makeObject("Ads")->AddComponent<AdsManager>();
}

void RealSceneTest::loadLevel(int mode, int level, bool returningPlayer) {
    std::string error;
    // A failed ASSERT leaves only this function, so the calling test carries on.
    ASSERT_TRUE(vt::PrepareLevelLaunch(mode, level, error)) << error;
    // Set before the scene loads, so that its first frame already sees the choice.
    SaveData::Instance->isShowTutorial = returningPlayer;
    ASSERT_TRUE(engine().scenes().loadNow(ModeTable::Find(mode)->scene));
    step();
    ASSERT_TRUE(GameManagerU::instance);
}

void RealSceneTest::startDriving() {
    press(kOk);
    runFor(0.2);
    press(kHud + "engineBtn/Button");
    runFor(1.1);
}

// An empty result means no errors, which is what tests compare against.
std::string RealSceneTest::errors() const {
    std::string out;
    // Traces are the game's own records ("level fail", the commercial break's "reset"), not faults.
    for (const vt::LogLine& line : log().lines())
        if (line.level == vt::LogLevel::Error && !line.trace) out += line.text + "\n";
    return out;
}

} // namespace vantorra::test
