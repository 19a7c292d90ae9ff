/*
 * Runs the content validator against a small town that is copied, broken on purpose and checked,
 * and finally against the shipped content. A Fixture owns one copy: apply() rewrites one of its
 * files on disk, validate() runs the checks and keeps the report and the findings, and found()
 * searches them. The untouched copy must pass, so a finding on an edited copy comes from the edit.
 * Validation also touches the game's records, which are therefore reset around each run.
 */
#include "engine/core/component.h"
#include "engine/io/json_fields.h"
#include "game/validation/content_validator.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace vantorra::test {
namespace {

using validation::Finding;
using validation::Findings;
using validation::ValidationStatus;

// The lists of a menu and of the passengers' remarks, for the list checks: the real components
// with these fields arrive with their own subsystems.
class ListedThings : public vt::Component {
    VT_COMPONENT(ListedThings)
public:
    // The quoted names are the JSON keys that the menu in the fault test uses, and the rules'
    // messages repeat them, so they must stay spelled alike in these places.
    void Fields(vt::FieldVisitor& f) override {
        f("PositiveStatements", PositiveStatements);
        f("PositiveFeedback", PositiveFeedback);
        f("cityLevels", cityLevels);
    }
    std::vector<std::string> PositiveStatements, PositiveFeedback;
    std::vector<vt::Ref<vt::GameObject>> cityLevels;
};
// Registration lets the "type": "ListedThings" entry in the menu JSON be turned into this
// component.
VT_REGISTER_COMPONENT(ListedThings)

// One change to a fixture file: the value at a JSON pointer (the whole file for ""), or its removal.
struct Edit {
    // The path is relative to the copied content folder, and the file need not exist yet.
    std::string file;
    // Array elements are named by index from 0. When a value is written, "-" as the last part
    // appends to the array.
    std::string pointer;
    std::optional<vt::Json> value; // none: remove
};

// The validation fixture (tests/data/validation: a town of four streets, two city levels, a race and
// one level of each other mode)
// copied to a fresh folder, edited, and checked.
class Fixture {
public:
    // The edits go to this copy, so the fixture in the source tree stays as it is and each test
    // starts from the same content. The members are built before this body runs, which is why
    // content() can already be used.
    Fixture() {
        ResetGameRecords();
        std::filesystem::copy(VT_TEST_DATA_DIR "/validation", content(),
                              std::filesystem::copy_options::recursive);
    }
    // Resetting at both ends keeps records from an earlier test out of this one, and this one's
    // out of the next.
    ~Fixture() { ResetGameRecords(); }

    std::string content() const { return folder_.file("content"); }

    // Each call reads the file from disk, changes it and writes it back, so a later edit to the
    // same file builds on the earlier one. The menu cases depend on this: the first edit writes
    // the whole scene, the second takes one entry out of it.
    void apply(const Edit& edit) {
        const std::string file = content() + "/" + edit.file;
        vt::Json json = vt::Json::object();
        // A file that is missing starts as an empty object, which is how an edit can add a new
        // scene or template.
        if (std::ifstream in(file); in) json = vt::Json::parse(in);
        const vt::Json::json_pointer at(edit.pointer);
        // A removal goes through the parent. In an array the last part of the pointer is turned
        // into an index and later elements move up by one; in an object it is the key. The parent
        // must exist, since at() throws otherwise. For example "/children/4/children/1" with no
        // value takes the second child out of the fifth group.
        if (!edit.value)
            json.at(at.parent_pointer())
                .erase(json.at(at.parent_pointer()).is_array()
                           ? json.at(at.parent_pointer()).begin() + std::stoi(at.back())
                           : json.at(at.parent_pointer()).find(at.back()));
        else if (edit.pointer.empty())
            json = *edit.value;
        else
            json[at] = *edit.value;
        // A new file may lie in a folder the copy does not have yet, and opening a stream does not
        // create one.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the next edit or the validation reads it.
        std::ofstream(file) << json.dump(1);
    }

    ValidationStatus validate() {
        // The old text is cleared so that output_ holds the report of the latest run alone, which
        // the exact comparison in the clean test needs.
        output_.str("");
        const ValidationStatus status =
            validation::ValidateContent(content(), folder_.file("data"), output_, &findings_);
        // The reset comes before returning, so the records touched by the run are gone by the time
        // a test looks at the result.
        ResetGameRecords();
        return status;
    }

    // The rule and the object must match exactly, the message just in part. An empty says is found
    // in any message, so such a case checks the rule and the object alone.
    bool found(const std::string& rule, const std::string& object, const std::string& says) const {
        for (const Finding& f : findings_.all())
            if (f.rule == rule && f.object == object && f.message.find(says) != std::string::npos)
                return true;
        return false;
    }

    vt::test::TempFolder folder_;
    std::ostringstream output_;
    // The findings are kept beside the printed text: tests match on rule and object here, and show
    // output_ when a check fails.
    Findings findings_;
};

const char* kTown01 = "templates/levels/Town01.json";
const char* kTown02 = "templates/levels/Town02.json";
const char* kTownRace01 = "templates/levels/TownRace01.json";
const char* kScene = "scenes/0_town.json";
const char* kStopScene = "templates/stops/Pickup.json";
const char* kLevelRules = "rules/levels.json";
// Town01: Stops/Stop1, Stops/EndPoint, FareZones/FareZone1, PointsOfInterest/PointOfInterest1. Town02: Stops
// (Stop1, Stop2, EndPoint), Coins, Fuel, Checkpoints, SpeedChecks (SpeedCheck1, SpeedSign1), Hazards
// (Barrel1).
const char* kTown01EndPoint = "/children/0/children/1";
// These pointers count children by position, so reordering Town01.json would make the edits below
// hit other objects without an error from the pointer itself.
const char* kTown01Stop1 = "/children/0/children/0";
// Town01's pedestrian spawn point on the pavement, walking 6 m either way along the road.
const char* kTown01Walk = "/children/3/children/0";

// This is the base of the fault test: if the unedited copy had findings, a fault could seem to be
// detected without its edit. The full text is compared, so the counts of scenes and levels are
// fixed as well.
TEST(ValidatorTest, TheCleanFixtureHasNoFindings) {
    Fixture clean;
    EXPECT_EQ(clean.validate(), validation::kContentClean) << clean.output_.str();
    EXPECT_EQ(clean.output_.str(), "validate: no findings in 1 scenes and 5 levels\n");
}

// One way to break the fixture and the finding it must cause. The finding has to be among those
// reported; others beside it are allowed, since one edit can break several rules.
struct FaultCase {
    // Used as the trace label, so a failure names its case.
    const char* fault;
    // Applied in order to one copy. Some cases need two edits to break just what they mean to: the
    // long drive moves a road node to z 3000 as well as the last stop to z 2500, so that the stop
    // still lies along a road and the distance is what fails.
    std::vector<Edit> edits;
    const char* rule;
    const char* object;    // the finding's object path
    const char* says = ""; // a part of its message
};

TEST(ValidatorTest, FindsEachKindOfFaultOnABrokenFixture) {
    // A second bus for the garage. The stop scene is left alone, so its allBuses list, with 1
    // entry, becomes too short.
    const vt::Json bus = vt::Json::parse(
        R"({"name": "Bus1", "components": [{"type": "VehicleController", "wheelBase": 6.8, "maxSteerAngle": 40}]})");
    // A second scene whose lists match in length: two remarks, two replies, three level buttons.
    // Each menu case takes one entry away, which gives the counts in the expected messages, 1
    // reply or 2 buttons. The buttons can all name the same object because what is checked is
    // their number.
    const vt::Json menu = vt::Json::parse(R"({"buildIndex": 1, "name": "Menu", "objects": [
        {"name": "Lists", "components": [{"type": "ListedThings", "PositiveStatements": ["Nice", "Smooth"],
            "PositiveFeedback": ["Thanks", "Cheers"], "cityLevels": ["/Lists", "/Lists", "/Lists"]}]}]})");
    // Positions follow from the lane the bus uses. In Town01 it drives at z -1.75, so z 1.75 is
    // the oncoming lane, and a point at z 40 is 40 + 1.75 = 41.75 m away, reported as 41.8.
    // Writing to /children/3 of Town01 replaces its pedestrians, as they are the fourth group.
    // Messages count waypoints from 1 but list entries from 0: the path's second point is
    // "waypoint 2", while _PlayerStartPosition/1 is "entry 1".
    const FaultCase cases[] = {
        {"a stop off the drivable ground",
         {{kTown01, std::string(kTown01EndPoint) + "/position", vt::Json{150, 0, 150}}},
         "stop-reachable",
         "Town01/Stops/EndPoint"},
        {"a stop behind the bus on a street too narrow to turn in",
         {{kTown01, std::string(kTown01EndPoint) + "/position", vt::Json{-250, 0, -1.75}}},
         "bus-turn",
         "Town01/Stops/EndPoint"},
        {"a chain of stops without a last stop",
         {{kTown01, std::string(kTown01EndPoint) + "/components/1/EndPoint", false}},
         "stop-chain",
         "Town01/Stops/EndPoint"},
        {"a fare zone beside the road",
         {{kTown01, "/children/1/children/0/position", vt::Json{-120, 0, 40}}},
         "on-route",
         "Town01/FareZones/FareZone1"},
        {"a filling station on the far side",
         {{kTown02, "/children/2/children/0/position", vt::Json{-6, 0, 150}}},
         "on-route",
         "Town02/Fuel/FillingStation1"},
        {"a point of interest beside the road",
         {{kTown01, "/children/2/children/0/position", vt::Json{-240, 0, 40}}},
         "preview-point",
         "Town01/PointsOfInterest/PointOfInterest1",
         "41.8 m from the drive to the first stop"},
        {"a point of interest inside a building",
         {{kScene, "/world/blocks",
           vt::Json::parse(
               R"([{"rect": [-250, 15, -230, 35], "buildings": [{"rect": [-245, 20, -235, 30]}]}])")},
          {kTown01, "/children/2/children/0/position", vt::Json{-240, 0, 25}}},
         "preview-point",
         "Town01/PointsOfInterest/PointOfInterest1",
         "inside or under something solid"},
        {"a stop zone in the oncoming lane",
         {{kTown01, std::string(kTown01Stop1) + "/position", vt::Json{-200, 0, 1.75}}},
         "stop-placement",
         "Town01/Stops/Stop1"},
        {"a shelter on the carriageway",
         {{kTown01, std::string(kTown01Stop1) + "/children/0/position", vt::Json{1.0, 0.15, 0}}},
         "stop-placement",
         "Town01/Stops/Stop1/Shelter"},
        {"a queue inside the bus's width",
         {{kStopScene, "/children/1/children/0/position", vt::Json{1.0, 0.15, -1}}},
         "queue-placement",
         "Town01/Stops/Stop1"},
        {"a barrel on the driving line",
         {{kTown02, "/children/5/children/0/position", vt::Json{1.75, 0.15, 160}}},
         "hazard-placement",
         "Town02/Hazards/Barrel1"},
        {"a barrel far from the drive",
         {{kTown02, "/children/5/children/0/position", vt::Json{60, 0.15, 160}}},
         "hazard-placement",
         "Town02/Hazards/Barrel1"},
        {"a pedestrian walking across the road",
         {{kTown01, std::string(kTown01Walk) + "/children/1/position", vt::Json{-6, 0, 0}}},
         "walkway",
         "Town01/Pedestrians/Spawn001",
         "crosses the carriageway"},
        {"a pedestrian walking through a stop's queue",
         {{kTown01, std::string(kTown01Walk) + "/position", vt::Json{-195, 0.15, -4.75}}},
         "walkway",
         "Town01/Pedestrians/Spawn001",
         "from a stop"},
        {"pedestrians in a race",
         {{kTownRace01, "/children/-",
           vt::Json::parse(R"({"name": "Pedestrians", "children": [{"name": "Spawn001",
             "position": [-130, 0.15, -4.75], "components": [{"type": "SpawnPoint"}]}]})")}},
         "walkway",
         "TownRace01",
         "in a race"},
        {"fewer coins than the task needs",
         {{kLevelRules, "/levels/city 2/taskCount", 10}},
         "task-items",
         "Town02"},
        {"a task flag without a task", {{kTown01, "/components/0/task", true}}, "task-items", "Town01"},
        {"a coin that nothing counts",
         {{kTown02, "/children/1/children/0/components/1", std::nullopt}},
         "task-items",
         "Town02/Coins/Coin01"},
        {"a gift box far from the drive",
         {{kTown02, "/children/6",
           vt::Json::parse(R"({"name": "Gifts", "children": [{"name": "Gift01", "position": [40, 0.9, 100],
             "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 1.4}, {"type": "PickGift"}]}]})")}},
         "pick-up-placement",
         "Town02/Gifts/Gift01"},
        {"a speed sign after its check",
         {{kTown02, "/children/4/children/1/position", vt::Json{5, 0, 250}}},
         "speed-check-sign",
         "Town02/SpeedChecks/SpeedCheck1"},
        {"a speed check without a sign",
         {{kTown02, "/children/4/children/1", std::nullopt}},
         "speed-check-sign",
         "Town02/SpeedChecks/SpeedCheck1"},
        {"a timed level too long for its time",
         {{kLevelRules, "/levels/city 2/timeLimit", 40}},
         "time-budget",
         "Town02"},
        {"a long drive past the last filling station",
         {{kScene, "/world/roads/nodes/3", vt::Json{"north", 0, 3000}},
          {kTown02, "/children/0/children/2/position", vt::Json{1.75, 0, 2500}}},
         "fuel-range",
         "Town02"},
        {"two levels on the same road",
         {{kScene, "/objects/0/components/0/GameLevels/0", "levels/Town02"},
          {kScene, "/objects/0/components/0/_PlayerStartPosition/0", "/Starts/S2"}},
         "near-copy",
         "Town02"},
        {"a level list too short for the last mode's levels",
         {{kScene, "/objects/0/components/0/GameLevels/4", std::nullopt}},
         "list-length",
         "GameManager",
         "GameLevels has 4 entries"},
        {"a start position naming nothing",
         {{kScene, "/objects/0/components/0/_PlayerStartPosition/1", "/Starts/Nowhere"}},
         "list-length",
         "GameManager",
         "_PlayerStartPosition entry 1 names nothing"},
        {"no opponent path for the race",
         {{kScene, "/objects/0/components/0/AIBusPaths", vt::Json::array()}},
         "list-length",
         "GameManager",
         "AIBusPaths has 0 entries"},
        {"an opponent path that cuts across the grass",
         {{kScene, "/objects/4/children/0/children/2/position", vt::Json{180, 0, 40}}},
         "race",
         "AIPaths/P1",
         "leaves the road"},
        {"an opponent path on the far side of the road",
         {{kScene, "/objects/4/children/0/children/2/position", vt::Json{180, 0, 4}}},
         "race",
         "AIPaths/P1",
         "far side"},
        {"an opponent path that stops short beyond the finish",
         {{kScene, "/objects/4/children/0/children/5", std::nullopt}},
         "race",
         "AIPaths/P1",
         "120 m beyond the finish"},
        {"a finish that decides nothing",
         {{kTownRace01, "/children/1/components/1", std::nullopt}},
         "race",
         "Levels/TownRace01/Finish",
         "PositionCounter"},
        {"fewer boarding paths than passengers",
         {{kStopScene, "/children/0/children/0/children/2/components/0/InPaths/1", std::nullopt}},
         "list-length",
         "Pickup/Buses/Bus0/Paths",
         "InPaths has 1 entries"},
        {"a bus of the garage without a model in the stop scene",
         {{"templates/player/1Bus.json", "", bus}},
         "list-length",
         "Pickup",
         "allBuses has 1 entries"},
        {"fewer replies than remarks",
         {{"scenes/1_menu.json", "", menu},
          {"scenes/1_menu.json", "/objects/0/components/0/PositiveFeedback/1", std::nullopt}},
         "list-length",
         "Lists",
         "PositiveFeedback has 1 entries"},
        {"fewer level buttons than levels",
         {{"scenes/1_menu.json", "", menu},
          {"scenes/1_menu.json", "/objects/0/components/0/cityLevels/2", std::nullopt}},
         "list-length",
         "Lists",
         "cityLevels has 2 entries"},
        {"an unknown field", {{kTown01, "/components/0/speed", 3}}, "loads", "Town01"},
        {"a task the game does not know",
         {{kLevelRules, "/levels/city 2/task", "stars"}},
         "loads",
         "",
         "stars"},
        {"a respawn zone in the oncoming lane",
         {{kTown01, "/children/3", vt::Json::parse(R"({"name": "RespawnPoints", "children": [
             {"name": "Respawn01", "tag": "respawn", "position": [-150, 0, 1.75], "rotation": [0, 90, 0]}]})")}},
         "respawn-placement",
         "Town01/RespawnPoints/Respawn01",
         "lanes of the other direction"},
        {"a scripted car's waypoint off the road",
         {{kTown01, "/children/3", vt::Json::parse(R"({"name": "Car1", "tag": "car1",
             "components": [{"type": "PathMover", "path": "CarPath"}],
             "children": [{"name": "Wheel", "components": [{"type": "WheelRotation"}]}]})")},
          {kTown01, "/children/4", vt::Json::parse(R"({"name": "CarPath", "components": [
             {"type": "WaypointPath", "points": [[-150, 0, -1.75], [-120, 0, -60]]}]})")}},
         "scripted-path",
         "Town01/Car1",
         "waypoint 2"},
        {"a car that parks too far beyond the kerb",
         {{kTown01, "/children/3", vt::Json::parse(R"({"name": "Car1", "tag": "car1",
             "components": [{"type": "PathMover", "path": "CarPath"}],
             "children": [{"name": "Wheel", "components": [{"type": "WheelRotation"}]}]})")},
          {kTown01, "/children/4", vt::Json::parse(R"({"name": "CarPath", "components": [
             {"type": "WaypointPath", "points": [[-150, 0, -1.75], [-140, 0, -1.75], [-136, 0, -5.5]]}]})")}},
         "scripted-path",
         "Town01/Car1",
         "waypoint 3"},
        {"a mode played in a scene the build lacks",
         {{"rules/modes.json", "/modes/2/scene", 7}},
         "loads",
         "race"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh copy for each case, so that neither edits nor findings carry over to the next.
        Fixture broken;
        for (const Edit& edit : c.edits)
            broken.apply(edit);
        // Both checks are needed: the status shows that the run as a whole failed, the search
        // below that it failed for the intended reason.
        EXPECT_EQ(broken.validate(), validation::kContentFaulty);
        EXPECT_TRUE(broken.found(c.rule, c.object, c.says)) << broken.output_.str();
    }
}

TEST(ValidatorTest, ContentThatCannotBeReadEndsWithStatus2) {
    Fixture noModes;
    // Without this file the run must end as unreadable, a different status from content that reads
    // but breaks a rule, and the report must name the file.
    std::filesystem::remove(noModes.content() + "/rules/modes.json");
    EXPECT_EQ(noModes.validate(), validation::kContentUnreadable);
    EXPECT_NE(noModes.output_.str().find("rules/modes.json: cannot be read"), std::string::npos);

    // Beside a scene that reads, one that does not.
    Fixture brokenScene;
    // An empty but valid scene, added so that one readable scene stands beside the broken one and
    // must not hide it.
    brokenScene.apply({"scenes/1_menu.json", "", vt::Json::parse(R"({"buildIndex": 1, "name": "Menu"})")});
    // Opening the stream empties the existing scene file first, so the broken text is its whole
    // content.
    std::ofstream(brokenScene.content() + "/" + kScene) << "{ not json";
    EXPECT_EQ(brokenScene.validate(), validation::kContentUnreadable);
    EXPECT_NE(brokenScene.output_.str().find("0_town.json"), std::string::npos) << brokenScene.output_.str();
}

// The shipped content: every scene and level is read, and none breaks a rule.
TEST(ValidatorTest, TheShippedContentIsClean) {
    // No Fixture is used here, since nothing is edited, so the records are reset by hand before
    // and after the run.
    ResetGameRecords();
    // The run gets a temporary data folder of its own, apart from the shipped content.
    vt::test::TempFolder data;
    std::ostringstream out;
    // The list of findings is left out; the printed report is enough to explain a failure.
    const ValidationStatus status = validation::ValidateContent(VT_DEFAULT_CONTENT_DIR, data.path(), out);
    ResetGameRecords();
    EXPECT_EQ(status, validation::kContentClean) << out.str();
    // The counts guard against a run that passes because it read too little. Adding or removing a
    // scene or a level means changing them here.
    EXPECT_NE(out.str().find("no findings in 6 scenes and 50 levels"), std::string::npos) << out.str();
}

} // namespace
} // namespace vantorra::test
