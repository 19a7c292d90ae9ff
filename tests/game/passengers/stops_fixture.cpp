/*
 * Loads a level whose scene data has been adapted for the stop tests, moves the bus to its stops
 * and counts save writes. The stop helpers search the loaded world, so loadStops has to come
 * before them.
 */
#include "tests/game/passengers/stops_fixture.h"

#include "engine/audio/audio_clip.h"
#include "engine/io/preferences.h"
#include "game/core/eg_save_load.h"
#include "game/core/preference_keys.h"
#include "game/passengers/bus_stop.h"

namespace vantorra::test {

namespace {

vt::Json Panel(const std::string& name) {
    return {{"name", name}, {"active", false}};
}

} // namespace

StopsTest::StopsTest() {
    vt::Preferences::SetInt(PreferenceKeys::SelectedPlayer, 5);
    vt::AudioClip::Register(vt::AudioClip::Create("scream", 4));
    // Counting only the OpenTemporary step makes one save count once, however many steps it
    // reports. Returning false lets the save go on.
    EG_SaveLoad::WriteOptions().interruptBefore = [this](vt::ReplaceStep step) {
        if (step == vt::ReplaceStep::OpenTemporary) ++saveWrites_;
        return false;
    };
}

StopsTest::~StopsTest() {
    // The hook captures this fixture, so a save made after its destruction would otherwise call
    // into a dead object.
    EG_SaveLoad::WriteOptions().interruptBefore = {};
}

void StopsTest::loadStops(int mode, int level, const std::string& levelTemplate,
                          const std::function<void(vt::Json&)>& tweak) {
    loadLevel(mode, level, [&](vt::Json& scene) {
        // Relies on the controller being the first component of the scene's first object.
        vt::Json& controller = scene["objects"][0]["components"][0];
        // Every entry gets the same template, so the level number does not affect which layout is
        // used.
        for (auto& entry : controller["GameLevels"])
            entry = levelTemplate;
        controller["IncompleteTaskPanel"] = "/Canvas/IncompleteTask";
        controller["FareAmountObject"] = "/Canvas/FareAmount";
        controller["fadePanel"] = "/Canvas/Fade";
        controller["EarlyArrivalTimeObj"] = "/Canvas/EarlyArrival";
        controller["TotalTimeObj"] = "/Canvas/TotalTime";
        controller["ArrivalTimeText"] = "/Canvas/ArrivalTimeText";
        for (vt::Json& object : scene["objects"])
            if (object["name"] == "Canvas") {
                object["children"].push_back(Panel("IncompleteTask"));
                object["children"].push_back(Panel("FareAmount"));
                object["children"].push_back(Panel("EarlyArrival"));
                object["children"].push_back(Panel("TotalTime"));
                object["children"].push_back(
                    {{"name", "ArrivalTimeText"}, {"components", vt::Json::array({{{"type", "Text"}}})}});
            }
        // Runs last, so a test can override anything set above.
        if (tweak) tweak(scene);
    });
}

// Gives null when no such stop exists, and the last match if several do. The helpers below
// dereference the result, so the stop they ask for must exist.
vt::GameObject* StopsTest::stop(int n) {
    vt::GameObject* found = nullptr;
    world().forEachObject([&](vt::GameObject& object) {
        if (object.name() == "Stop" + std::to_string(n) && object.parent() &&
            object.parent()->name() == "StopLevel")
            found = &object;
    });
    return found;
}

void StopsTest::moveBusTo(float z) {
    bus()->transform().setPosition({0, 0, z});
    step(2, 0.021);
}

void StopsTest::driveIntoStop(int n) {
    moveBusTo(stop(n)->transform().position().z);
}

void StopsTest::serveFirstStop() {
    // Read before the bus arrives, so the wait does not depend on what serving does to the stop.
    const int duration = stop(1)->GetComponent<BusStop>()->duration;
    driveIntoStop(1);
    runFor(duration + 0.1);
}

} // namespace vantorra::test
