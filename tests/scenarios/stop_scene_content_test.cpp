/*
 * Instantiates the stop scene from its template and checks it at three moments: after the first
 * frame, once the bus has had time to reach the kerb, and after the passengers have had time to
 * board. The bus chosen in the preferences is looked up by the same index throughout. A separate
 * table-driven test covers the caption wording with plain values and no fixture.
 */
#include "engine/anim/animator.h"
#include "engine/content/resources.h"
#include "engine/io/preferences.h"
#include "engine/ui/text.h"
#include "game/core/preference_keys.h"
#include "game/passengers/cutsen_manager.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {

class StopSceneContentTest : public RealSceneTest {};

// The game's own stop scene: the selected bus pulls in to the kerb, opens its doors, the queue
// walks in and vanishes inside, and the doors close.
TEST_F(StopSceneContentTest, TheBusPullsInAndThePassengersWalkIntoItsDoor) {
    loadLevel(1, 1);
    // Stored before the scene is instantiated, so the choice is in place whenever the scene's
    // components wake. The same 3 indexes allBuses and DoorAnimation below.
    vt::Preferences::SetInt(PreferenceKeys::SelectedPlayer, 3);
    const vt::Template* source = vt::Resources::LoadTemplate("stops/Pickup2_k335");
    ASSERT_NE(source, nullptr);
    vt::GameObject* scene = vt::GameObject::Instantiate(*source, {0, 0, 500}, {1, 0, 0, 0});
    auto* manager = scene->GetComponent<Cutsen_Manager>();
    ASSERT_NE(manager, nullptr);
    // Entries 0 and 1 are indexed at the end, so a different count must stop the test here.
    ASSERT_EQ(manager->passengerInBus.size(), 2u);
    manager->stopTitle = "Stop 1, Elm Street";
    step();
    ASSERT_TRUE(manager->caption);
    EXPECT_EQ(manager->caption->text(), "Stop 1, Elm Street \u00B7 2 boarding");
    EXPECT_TRUE(manager->caption->gameObject().activeInHierarchy());
    vt::GameObject* bus = manager->allBuses[3].get();
    EXPECT_TRUE(bus->activeSelf());
    EXPECT_LT(bus->transform().localPosition().z, -20) << "it comes along the road";
    // The waits add up: this check falls about 6.5 s into the scene, the boarding checks at about
    // 16.5 s.
    runFor(6.5);
    EXPECT_NEAR(glm::length(bus->transform().localPosition()), 0, 0.05) << "at the kerb";
    EXPECT_TRUE(manager->DoorAnimation[3]->enabled());
    runFor(10);
    EXPECT_FALSE(manager->passengerInBus[0]) << "boarded";
    EXPECT_FALSE(manager->passengerInBus[1]) << "boarded";
    EXPECT_TRUE(manager->sequenceDone());
    EXPECT_EQ(manager->DoorAnimation[3]->currentState(), "Closing");
    EXPECT_FALSE(manager->caption->gameObject().activeInHierarchy()) << "the caption goes with the doors";
    EXPECT_EQ(errors(), "");
}

TEST(StopCaption, NamesTheStopAndWhoGetsOnOrOff) {
    struct Case {
        std::string title;
        std::size_t boarding, alighting;
        std::string caption;
    };
    // A count of zero drops out of the caption, two zeros give "no passengers", and an empty title
    // takes its separator with it.
    for (const Case& c : std::vector<Case>{
             {"Stop 2, Oak Street", 3, 0, "Stop 2, Oak Street \u00B7 3 boarding"},
             {"Last stop", 0, 4, "Last stop \u00B7 4 alighting"},
             {"Stop 1", 2, 1, "Stop 1 \u00B7 2 boarding, 1 alighting"},
             {"Stop 3", 0, 0, "Stop 3 \u00B7 no passengers"},
             {"", 1, 0, "1 boarding"},
         })
        EXPECT_EQ(StopCaption(c.title, c.boarding, c.alighting), c.caption) << c.title;
}

} // namespace vantorra::test
