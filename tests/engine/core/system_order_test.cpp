/*
 * Checks that engine systems run in the order of a fixed table and not in the order they were
 * added. The first test walks the registered entries and compares their places with the table; the
 * second adds two probes in reverse and watches their input phases.
 */
#include "tests/support/engine_fixture.h"

#include "engine/core/system_order.h"

#include <gmock/gmock.h>

namespace vt::test {
namespace {

TEST(SystemOrder, RegisteredSystemsAreMadeInTheTablesOrder) {
    // Starts below the lowest place, so place 0 passes; strict growth also rules out two entries
    // sharing a place.
    int previous = -1;
    for (const SystemRegistry::Entry& entry : SystemRegistry::Entries()) {
        EXPECT_EQ(entry.place, SystemPlace(entry.name)) << entry.name;
        EXPECT_GT(entry.place, previous) << entry.name << " comes too early or twice";
        previous = entry.place;
    }
    for (const SystemSlot& slot : kSystemOrder)
        EXPECT_FALSE(slot.why.empty()) << slot.name;
}

// Notes when its input phase runs.
class Probe : public EngineSystem {
public:
    // Keeps a reference, so the vector must live as long as frames are stepped.
    Probe(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void input() override { calls_.push_back(name_); }

private:
    std::vector<std::string>& calls_;
    std::string name_;
};

using SystemOrderTest = EngineTest;

TEST_F(SystemOrderTest, AnAddedSystemTakesItsPlaceFromTheTableNotTheOrderOfAdding) {
    std::vector<std::string> calls;
    engine().addSystem<Probe>("AudioSystem", calls, "late");
    engine().addSystem<Probe>("PlatformEventSystem", calls, "early");
    step();
    EXPECT_THAT(calls, ::testing::ElementsAre("early", "late"));
}

} // namespace
} // namespace vt::test
