/*
 * Tests the things on the road that cost the player coins or bus health: speed checks, barrels,
 * lights, trees and landmines. Contact is simulated by calling Intract or OnTriggerEnter directly,
 * so no test has to steer the bus into an object. Results are read from the saved cash, the health
 * bar's fill, the active state of objects and the log. Cooldowns, notices and the delayed level
 * failure run on game time, which runFor moves past each limit.
 */
#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/save_data.h"
#include "game/gameplay/first_mode_manager.h"
#include "game/rules/barrel.h"
#include "game/rules/landmines.h"
#include "game/rules/speed_check.h"
#include "game/rules/traffic_light.h"
#include "game/rules/trees.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {

namespace {

class HazardsTest : public GameplayTest {
protected:
    // The level must be loaded before the canvas can be found and the bar given to
    // FirstModeManager, and both widgets are assigned before driving starts. The notice begins
    // hidden so that its appearance can be tested.
    void start(int cityLevel) {
        loadLevel(1, cityLevel);
        health = makeObject("BusHealthBar", find("/Canvas"))->AddComponent<vt::Image>();
        FirstModeManager::Instance->BusHealthBar = health;
        gm().OverSpeedText = makeObject("OverSpeedText", find("/Canvas"));
        gm().OverSpeedText->SetActive(false);
        startDriving();
    }

    int failures() const {
        int n = 0;
        for (const vt::LogLine& line : log().lines())
            n += line.text == "level fail";
        return n;
    }

    vt::Image* health = nullptr;
};

TEST(SpeedCheckRule, FinesAboveFiftyFiveKmhOnlyABalanceAboveTheFine) {
    struct Case {
        float kmh;
        int coins;
        bool fined;
    };
    // Both limits are strict: 55 km/h is still free, and a balance equal to the fine of 300 is not
    // charged, while 301 is.
    for (const Case c : {Case{56, 1000, true}, Case{55, 1000, false}, Case{56, 301, true},
                         Case{56, 300, false}, Case{120, 0, false}})
        EXPECT_EQ(SpeedCheck::Fines(c.kmh, c.coins), c.fined) << c.kmh << " km/h with " << c.coins;
}

TEST_F(HazardsTest, ASpeedCheckFinesOnceShowsItsNoticeForThreeSecondsAndRearms) {
    start(3);
    vt::GameObject* gate = makeObject("SpeedCheck");
    auto* zone = gate->AddComponent<vt::BoxCollider>();
    zone->setIsTrigger(true);
    auto* check = gate->AddComponent<SpeedCheck>();
    step();
    SaveData::Instance->TotalCash = 1000;

    // Passing at 55 km/h must neither charge nor use up the gate, or the pass at 56 below would
    // not be fined. That one takes 1000 to 700.
    bus().setSpeed(55);
    check->Intract(3, true);
    EXPECT_EQ(SaveData::Instance->TotalCash, 1000);

    bus().setSpeed(56);
    check->Intract(3, true);
    EXPECT_EQ(SaveData::Instance->TotalCash, 700);
    EXPECT_EQ(gm().TotalScore->text(), "700");
    EXPECT_TRUE(gm().OverSpeedText->activeSelf());
    EXPECT_FALSE(zone->enabled());
    // The collider is already off here, but Intract is called directly, so the check itself has to
    // ignore the exit for the balance to stay at 700.
    check->Intract(3, false);
    EXPECT_EQ(SaveData::Instance->TotalCash, 700) << "driving out is the same pass";
    runFor(3.1);
    EXPECT_FALSE(gm().OverSpeedText->activeSelf());
    EXPECT_TRUE(zone->enabled());
}

TEST_F(HazardsTest, ABarrelHitTwiceWithinASecondCountsOnce) {
    start(9);
    auto* barrel = makeObject("Barrel")->AddComponent<Barrel>();
    step();
    barrel->Intract(9, true);
    // The second hit falls inside the one-second pause and is ignored. The third comes 1.1 s after
    // the first but 0.6 s after the ignored one, so it counts only if an ignored hit does not
    // restart the pause.
    runFor(0.5);
    barrel->Intract(9, true);
    EXPECT_NEAR(health->fillAmount(), 0.9f, 1e-4);
    runFor(0.6);
    barrel->Intract(9, true);
    EXPECT_NEAR(health->fillAmount(), 0.8f, 1e-4);
    EXPECT_TRUE(barrel->gameObject().activeSelf()) << "the barrel stays";
}

TEST_F(HazardsTest, TenHitsFailCityLevelNineTwoSecondsAfterTheTenth) {
    start(9);
    std::vector<BreakableHazard*> hits;
    // Four lights and four trees give eight single-use hits at a tenth of the bar each, leaving
    // 0.2. The barrel, which can be hit again after its pause, supplies the ninth and tenth.
    for (int i = 0; i < 4; ++i) {
        hits.push_back(makeObject("Light")->AddComponent<Traffic_light>());
        hits.push_back(makeObject("Tree")->AddComponent<Trees>());
    }
    auto* barrel = makeObject("Barrel")->AddComponent<Barrel>();
    step();
    for (BreakableHazard* hazard : hits)
        hazard->Intract(9, true);
    EXPECT_FALSE(hits[0]->gameObject().activeSelf()) << "a light is single-use";
    hits[0]->Intract(9, true);
    EXPECT_NEAR(health->fillAmount(), 0.2f, 1e-4);
    barrel->Intract(9, true);
    runFor(1.1);
    barrel->Intract(9, true);
    // The comparison with 0 allows almost no error, so a rounding residue from ten steps of a
    // tenth would fail it.
    EXPECT_FLOAT_EQ(health->fillAmount(), 0);
    EXPECT_FALSE(shown("/Canvas/GamePlayPanel"));
    // At 1.8 s after the tenth hit nothing has failed yet; at 2.2 s there is exactly one failure.
    runFor(1.8);
    EXPECT_EQ(failures(), 0);
    runFor(0.4);
    EXPECT_EQ(failures(), 1) << "the level fails 2 s after the tenth hit, even with the light gone";
}

TEST_F(HazardsTest, HitsNeverFailCityLevelEleven) {
    start(11);
    std::vector<Trees*> trees;
    // Twelve trees are two more than the ten hits that fail level 9. Here the bar stays full, and
    // the 3 s wait outlasts the 2 s delay a failure would need.
    for (int i = 0; i < 12; ++i)
        trees.push_back(makeObject("Tree")->AddComponent<Trees>());
    step();
    for (Trees* tree : trees)
        tree->Intract(11, true);
    runFor(3);
    EXPECT_FLOAT_EQ(health->fillAmount(), 1);
    EXPECT_EQ(failures(), 0);
}

TEST_F(HazardsTest, ALandmineGoesOffOnlyForTheBusAndOnce) {
    // The tag has to match exactly, case included: "player" does not set the mine off.
    for (const auto& [tag, fires] : std::vector<std::pair<std::string, bool>>{
             {"Player", true}, {"PlayerTrafic", true}, {"AI", false}, {"", false}, {"player", false}})
        EXPECT_EQ(landmines::SetsOff(tag), fires) << tag;

    start(3);
    vt::GameObject* mine = makeObject("Landmine");
    auto* zone = mine->AddComponent<vt::BoxCollider>();
    zone->setIsTrigger(true);
    auto* landmine = mine->AddComponent<landmines>();
    landmine->mesh = makeObject("Mine", mine);
    landmine->afterExplosion = makeObject("Crater", mine);
    landmine->afterExplosion->SetActive(false);
    vt::GameObject* car = makeObject("Car");
    car->setTag("AI");
    landmine->OnTriggerEnter(*car->AddComponent<vt::BoxCollider>());
    EXPECT_TRUE(landmine->mesh->activeSelf());

    // The bus's own collider is passed in, so this also checks that the loaded bus carries a tag
    // that sets the mine off.
    landmine->OnTriggerEnter(*gm().setup().bus()->GetComponent<vt::BoxCollider>());
    EXPECT_FALSE(landmine->mesh->activeSelf());
    EXPECT_TRUE(landmine->afterExplosion->activeSelf());
    EXPECT_FALSE(zone->enabled()) << "it fires once";
}

} // namespace
} // namespace vantorra::test
