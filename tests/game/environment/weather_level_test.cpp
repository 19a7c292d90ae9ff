/*
 * Loads a gameplay scene for each of three modes and checks that the weather variant comes from
 * that mode's own level.
 */
#include "game/environment/weather_system.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

class WeatherLevelTest : public GameplayTest {};

// A highway level follows its own number, not the city's last-selected level.
TEST_F(WeatherLevelTest, EachModeTakesTheVariantOfItsOwnLevel) {
    // The levels differ, so an index kept from an earlier pass would show: mode 2 at level 5 must
    // give 4, not the city's 2.
    for (auto [mode, level] : {std::pair{1, 3}, std::pair{2, 5}, std::pair{4, 2}}) {
        loadLevel(mode, level, [](vt::Json& scene) {
            vt::Json skies = vt::Json::array();
            for (int i = 0; i < 8; ++i)
                skies.push_back({{"selectCondition", 0}});
            scene["objects"].push_back(
                {{"name", "Weather"}, {"components", {{{"type", "WeatherSystem"}, {"AllSkyboxs", skies}}}}});
        });
        ASSERT_TRUE(WeatherSystem::instance);
        EXPECT_EQ(WeatherSystem::instance->TimeIndex, level - 1) << "mode " << mode << " level " << level;
    }
}

} // namespace
} // namespace vantorra::test
