/*
 * Covers how much traffic a level gets and how it is cut down: the vehicle count per mode, the
 * thinning at low quality, the density widget, the stored default and the clearing around the bus.
 * The count is a plain function checked with a table; the rest runs in the engine fixture with
 * objects built by hand. Quality settings and preferences are shared state, so the tests set the
 * values they rely on before using them.
 */
#include "engine/io/preferences.h"
#include "engine/traffic/traffic_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/environment/quality_setting_script.h"
#include "game/traffic/traffic_component.h"
#include "game/traffic/traffic_density_default.h"
#include "game/traffic/traffic_density_handler.h"
#include "game/traffic/traffic_handler.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

TEST(TrafficCountTest, HighwayAndRaceIgnoreTheSettingOtherModesFollowIt) {
    struct Case {
        int mode;
        bool testSetUp;
        // sceneValue and density differ in each row, so a function that picked the wrong one would
        // give a wrong count. For example {1, true, 4, 9, 4} must take the 4 and not the 9.
        int sceneValue, density, expected;
    };
    const Case cases[] = {
        {2, false, 1, 9, 3},  {2, true, 7, 0, 3},  // highway: always 3
        {3, false, 1, 9, 0},  {3, true, 7, 5, 0},  // race: never any
        {1, false, 1, 7, 7},  {4, false, 1, 0, 0}, // city and off-road: the player's setting
        {1, true, 4, 9, 4},                        // the controller's test set-up: the scene's value
        {4, false, 1, -2, 0},                      // a broken stored value gives none
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrafficComponent::VehicleCount(c.mode, c.testSetUp, c.sceneValue, c.density), c.expected)
            << "mode " << c.mode << (c.testSetUp ? " in the test set-up" : "") << " with density "
            << c.density;
}

// Gives the traffic tests a quality setting at a chosen level.
class TrafficGameTest : public vt::test::EngineTest {
protected:
    QualitySettingScript& quality(int level) {
        auto* q = makeObject("Quality")->AddComponent<QualitySettingScript>();
        q->testmode = true;
        q->QualityLevel = level;
        // Awake is called by hand after the fields are set, so that the chosen level takes effect
        // whatever ran when the component was added.
        q->Awake();
        return *q;
    }
};

TEST_F(TrafficGameTest, ThinningAtTheLowestQualityKeepsTheOddPlacesOnly) {
    for (int level : {0, 1}) {
        quality(level);
        auto* handler = makeObject("Thinning")->AddComponent<TrafficHandler>();
        std::vector<vt::GameObject*> cars;
        // The order of adding is the order of the places, counted from 0: at level 0 cars 0, 2 and
        // 4 go and cars 1 and 3 stay.
        for (int i = 0; i < 5; ++i) {
            cars.push_back(makeObject("Car" + std::to_string(i)));
            handler->traffic.emplace_back(cars.back());
        }
        step();
        std::vector<bool> kept;
        // The cars are looked up by path, because the pointers in cars may belong to objects the
        // thinning has destroyed.
        for (int i = 0; i < 5; ++i)
            kept.push_back(vt::GameObject::Find("/Car" + std::to_string(i)) != nullptr);
        if (level == 0)
            EXPECT_EQ(kept, (std::vector<bool>{false, true, false, true, false}));
        else
            EXPECT_EQ(kept, std::vector<bool>(5, true));
        // The second round uses the same names, so what is left of the first must go, or Find
        // could meet an old car. The step afterwards lets the destruction take place.
        for (int i = 0; i < 5; ++i)
            if (auto* car = vt::GameObject::Find("/Car" + std::to_string(i))) vt::GameObject::Destroy(car);
        vt::GameObject::Destroy(vt::GameObject::Find("/Quality"));
        vt::GameObject::Destroy(&handler->gameObject());
        step();
    }
}

TEST_F(TrafficGameTest, ThePercentageOpensAt30EveryTimeAndStaysWithin30And100) {
    vt::GameObject* widget = makeObject("Density");
    // The widget is inactive while its parts are wired, so that opening it, which fills the text
    // and the image, happens when both references are set.
    widget->SetActive(false);
    auto* handler = widget->AddComponent<TrafficDensityHandler>();
    handler->fillImg = makeObject("Fill", widget)->AddComponent<vt::Image>();
    handler->PercentageTxt = makeObject("Percent", widget)->AddComponent<vt::Text>();
    widget->SetActive(true);
    EXPECT_EQ(handler->PercentageTxt->text(), "30%");
    for (int i = 0; i < 5; ++i)
        handler->Plus();
    // Each press adds 10 points: 30 + 5 * 10 = 80. The image takes the same value as a fraction,
    // 0.8.
    EXPECT_EQ(handler->PercentageTxt->text(), "80%");
    EXPECT_NEAR(handler->fillImg->fillAmount(), 0.8f, 1e-5f);
    EXPECT_NEAR(vt::Preferences::GetFloat("traffic"), 8.0f, 1e-4f);

    // Closing and opening again stands for a second visit: the 80% reached before must not come
    // back.
    widget->SetActive(false);
    widget->SetActive(true);
    EXPECT_EQ(handler->PercentageTxt->text(), "30%");
    EXPECT_EQ(handler->Percentage, 30);
    EXPECT_NEAR(handler->fillImg->fillAmount(), 0.3f, 1e-5f);
    EXPECT_EQ(vt::Preferences::GetFloat("traffic"), 2.0f);

    handler->Minus();
    EXPECT_EQ(handler->PercentageTxt->text(), "30%") << "never below 30 %";
    // Twelve presses from 30% would reach 150%, so the limit is met after seven and the other five
    // must change nothing.
    for (int i = 0; i < 12; ++i)
        handler->Plus();
    EXPECT_EQ(handler->PercentageTxt->text(), "100%") << "never beyond 100 %, however the tenths add up";
    EXPECT_NEAR(handler->fillImg->fillAmount(), 1.0f, 1e-5f);
}

TEST_F(TrafficGameTest, TheDefaultDensityFillsOnlyAMissingValue) {
    quality(1);
    vt::Preferences::DeleteKey("TrafficDensity");
    EnsureTrafficDensityDefault();
    // The fallback of -1 tells a missing key from a stored 0, which the second half of the test
    // depends on.
    EXPECT_EQ(vt::Preferences::GetInt("TrafficDensity", -1), QualitySettingScript::instance->Q1Default);
    vt::Preferences::SetInt("TrafficDensity", 0);
    EnsureTrafficDensityDefault();
    EXPECT_EQ(vt::Preferences::GetInt("TrafficDensity", -1), 0) << "a chosen 0 stays";
}

// The grid city of the engine's test content (junctions every 80 m from 0 to 240).
TEST_F(TrafficGameTest, ClearingTakesTheVehiclesWithin100MetresOfTheBusOnly) {
    engine().scenes().loadDocument(vt::Json{{"name", "Grid"}, {"world", "worlds/grid_city.json"}},
                                   "grid.json");
    vt::GameObject* bus = makeObject("Bus");
    // The vehicles are placed while the bus stands at a corner of the grid; it is moved to the
    // middle afterwards.
    bus->transform().setPosition({0, 0, 0});
    auto* traffic = makeObject("Traffic")->AddComponent<TrafficComponent>();
    traffic->player = bus;
    traffic->nrOfVehicles = 12;
    traffic->minDistanceToAdd = 20;
    traffic->distanceToRemove = 400;
    traffic->InitializeTraffic();
    runFor(2);
    vt::TrafficSystem& system = *traffic->trafficSystem;
    ASSERT_EQ(system.vehicles().size(), 12u);
    // From the middle, 120/120, the corners of the grid are about 170 m away, so vehicles can lie
    // on both sides of the 100 m radius.
    bus->transform().setPosition({120, 0, 120});
    // The distance is taken on the ground plane; a difference in height does not count.
    const auto distance = [bus](const vt::TrafficVehicle* v) {
        const glm::vec3 d = v->transform().position() - bus->transform().position();
        return glm::length(glm::vec2(d.x, d.z));
    };
    int beyond = 0;
    // A vehicle exactly on the radius counts as beyond it and must stay. No time runs between this
    // count and the clearing, so both see the same positions.
    for (const vt::TrafficVehicle* v : system.vehicles())
        beyond += distance(v) >= TrafficComponent::kClearRadius ? 1 : 0;
    ASSERT_GT(beyond, 0) << "the test needs vehicles on both sides of the radius";
    ASSERT_LT(beyond, 12);
    traffic->ClearTrafic();
    EXPECT_EQ(static_cast<int>(system.vehicles().size()), beyond);
    for (const vt::TrafficVehicle* v : system.vehicles())
        EXPECT_GE(distance(v), TrafficComponent::kClearRadius);
}

} // namespace
} // namespace vantorra::test
