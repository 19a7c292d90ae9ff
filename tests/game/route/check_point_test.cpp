/*
 * Walks the checkpoint task from the first gate to the fifth by calling each gate directly,
 * following the shared counter, the text on display and the moment the task is done. A passed gate
 * hides its marker and closes its zone.
 */
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/route/check_point.h"
#include "tests/game/passengers/stops_fixture.h"

#include <gtest/gtest.h>

namespace vantorra::test {

namespace {

// Adds the trigger box as well as the script and links both parts, because the test later expects
// the checkpoint to switch off exactly this box and this marker.
CheckPoint* MakeCheckPoint(vt::GameObject* gate, vt::GameObject* marker) {
    auto* checkpoint = gate->AddComponent<CheckPoint>();
    checkpoint->sprits = marker;
    auto* zone = gate->AddComponent<vt::BoxCollider>();
    zone->setIsTrigger(true);
    checkpoint->bx = zone;
    return checkpoint;
}

} // namespace

TEST_F(StopsTest, CheckpointsCountOnceEachAndTheFifthCompletesTheTask) {
    loadStops(1, 18);
    vt::Text* counter = makeObject("Counter")->AddComponent<vt::Text>();
    gm().CheckpointsCounter = counter;
    std::vector<CheckPoint*> gates;
    for (int i = 0; i < 5; ++i) {
        vt::GameObject* gate = makeObject("Checkpoint" + std::to_string(i + 1));
        gates.push_back(MakeCheckPoint(gate, makeObject("Marker", gate)));
    }
    step();

    // Entering counts and leaving does not: after enter, leave and enter at the next gate the
    // counter must be 2, not 3.
    gates[0]->Intract(18, true);
    gates[0]->Intract(18, false); // leaving its zone
    gates[1]->Intract(18, true);
    EXPECT_EQ(GameManager::Instance().CheckpostCounter, 2);
    EXPECT_EQ(counter->text(), "CHECKPOINTS 2 / 5");
    EXPECT_FALSE(gates[0]->sprits->activeSelf());
    EXPECT_FALSE(gates[0]->bx->enabled());
    EXPECT_FALSE(gm().flow().taskDone());

    // Brings the count to four, one short of the goal, so that the fifth gate alone completes the
    // task.
    for (int i = 2; i < 4; ++i)
        gates[static_cast<std::size_t>(i)]->Intract(18, true);
    EXPECT_FALSE(gm().flow().taskDone()) << "four are not enough";
    gates[4]->Intract(18, true);
    EXPECT_TRUE(gm().flow().taskDone());
    EXPECT_EQ(counter->text(), "CHECKPOINTS 5 / 5");
}

} // namespace vantorra::test
