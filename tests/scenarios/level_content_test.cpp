#include "engine/content/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/camera/camera_manager.h"
#include "game/core/game_manager.h"
#include "game/gameplay/level.h"
#include "game/gameplay/level_rules.h"
#include "game/gameplay/mode_table.h"
#include "game/gameplay/respawner.h"
#include "game/passengers/bus_stop.h"
#include "game/passengers/passenger_remarks.h"
#include "game/passengers/passenger_trigger.h"
#include "tests/scenarios/real_scene_fixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace vantorra::test {
namespace {

// The level content's root name, followed by the two-digit level number.
const char* ContentPrefix(Mode mode) {
    switch (mode) {
    case Mode::City:
        return "City";
    case Mode::Highway:
        return "Highway";
    case Mode::Race:
        return "Race";
    case Mode::OffRoad:
        break;
    }
    return "OffRoad";
}

std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Within a few centimetres across the ground: a bus on its wheels settles a little as it lands.
bool StandsAt(const vt::GameObject& object, const vt::GameObject& place) {
    glm::vec3 d = object.transform().position() - place.transform().position();
    return glm::length(glm::vec2(d.x, d.z)) < 0.1f && std::abs(d.y) < 0.5f;
}

// The height of the world's own surface (road, terrain) under a point, or minus infinity.
float WorldGroundUnder(const glm::vec3& point) {
    for (const vt::RaycastHit& hit : vt::Physics::RaycastAll(
             point + glm::vec3(0, 50, 0), {0, -1, 0}, 200, vt::Physics::AllLayers, vt::QueryTriggers::Ignore))
        if (hit.gameObject() && hit.gameObject()->tag() == "World") return hit.point.y;
    return -vt::Physics::Infinity;
}

// Where a stop puts the bus back, no part of a bus's length starts inside the ground.
void ExpectBusGoesBackAboveTheGround(const vt::GameObject& stops) {
    for (const BusStop* stop : stops.GetComponentsInChildren<BusStop>(true)) {
        if (!stop->busPosition) continue;
        const vt::Transform& place = stop->busPosition->transform();
        const glm::vec3 forward = place.rotation() * glm::vec3(0, 0, 1);
        for (float along : {-6.0f, 0.0f, 6.0f})
            EXPECT_LE(WorldGroundUnder(place.position() + forward * along), place.position().y + 0.05f)
                << stop->gameObject().name() << ", " << along << " m along";
    }
}

int CountChildren(vt::GameObject* object) {
    return object ? static_cast<int>(object->transform().childCount()) : 0;
}

// Every level of every mode of the mode table, played from the level selection's records: the
// scene and the content load without a logged error, the content is the level's own, the bus stands
// at the level's start, the level has a task exactly when its rules name one and carries what the
// task needs, and its stops put the bus back on top of the ground.
TEST_F(RealSceneTest, EveryLevelLoadsItsOwnContentWithoutErrors) {
    ASSERT_EQ(ModeTable::All().size(), std::size(kAllModes));
    for (const ModeInfo& m : ModeTable::All()) {
        const std::string prefix = ContentPrefix(m.mode);
        for (int level = 1; level <= m.levels; ++level) {
            SCOPED_TRACE(prefix + " level " + std::to_string(level));
            log_.clear();
            loadLevel(ModeNumber(m.mode), level);
            runFor(0.3);
            EXPECT_EQ(errors(), "");

            ASSERT_TRUE(Level::instance);
            vt::GameObject& content = Level::instance->gameObject();
            EXPECT_EQ(content.name(), prefix + TwoDigits(level));
            EXPECT_EQ(content.transform().parent(), &find("/Levels")->transform());
            ASSERT_TRUE(Level::instance->finistPosition);

            const int index = m.ListIndex(level);
            vt::GameObject* start = find("/StartPositions/Start" + TwoDigits(index + 1));
            ASSERT_NE(start, nullptr);
            ASSERT_TRUE(gm().setup().bus());
            EXPECT_TRUE(StandsAt(*gm().setup().bus(), *start));

            if (m.mode == Mode::Race) {
                EXPECT_TRUE(shown("/AIBusPaths/RacePath" + TwoDigits(level)));
                EXPECT_TRUE(Level::instance->aiStartPoint);
                EXPECT_NE(content.transform().Find("Finish"), nullptr);
                continue;
            }
            EXPECT_TRUE(
                shown(kCanvas + "levelDescriptionPanel/Card/Missions/Mission" + TwoDigits(index + 1)));
            vt::Transform* stops = content.transform().Find("Stops");
            ASSERT_NE(stops, nullptr);
            EXPECT_GE(CountChildren(&stops->gameObject()), 2);
            EXPECT_LE(CountChildren(&stops->gameObject()), 6);
            EXPECT_NE(stops->Find("EndPoint"), nullptr);
            ExpectBusGoesBackAboveTheGround(stops->gameObject());
            const LevelRules& rules = LevelRules::For(m.mode, level);
            EXPECT_EQ(Level::instance->task, rules.task != LevelTask::None);
            if (Level::instance->task) {
                int items = 0;
                for (const char* group : {"Coins", "Cash", "Checkpoints"})
                    if (vt::Transform* t = content.transform().Find(group))
                        items = std::max(items, CountChildren(&t->gameObject()));
                EXPECT_GE(items, rules.taskCount);
            }
        }
    }
}

// Every scene of the build list, as the game starts it: no logged error.
TEST_F(RealSceneTest, EverySceneLoadsWithoutErrors) {
    for (int scene = 0; scene < vt::SceneManager::sceneCountInBuildSettings(); ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        ASSERT_TRUE(engine().scenes().loadNow(scene));
        runFor(0.5);
        EXPECT_EQ(errors(), "");
        log_.clear();
    }
    EXPECT_EQ(vt::SceneManager::sceneCountInBuildSettings(), 6);
}

TEST_F(RealSceneTest, HighwayAndRaceLevel3UseTheirListPositionsInTheSharedScene) {
    loadLevel(2, 3);
    EXPECT_EQ(Level::instance->gameObject().name(), "Highway03");
    EXPECT_TRUE(shown(kCanvas + "levelDescriptionPanel/Card/Missions/Mission03"));
    EXPECT_FALSE(shown("/OpponentBus1"));
    EXPECT_FALSE(shown("/OpponentBus2"));

    loadLevel(3, 3);
    EXPECT_EQ(Level::instance->gameObject().name(), "Race03");
    EXPECT_TRUE(StandsAt(*gm().setup().bus(), *find("/StartPositions/Start13")));
    EXPECT_TRUE(shown("/AIBusPaths/RacePath03"));
    EXPECT_FALSE(shown("/AIBusPaths/RacePath04"));
    EXPECT_FALSE(shown(kCanvas + "levelDescriptionPanel"));
    // The first bus races the second opponent, placed on the level's opponent start.
    EXPECT_TRUE(shown("/OpponentBus2"));
    EXPECT_TRUE(StandsAt(*find("/OpponentBus2"), *Level::instance->aiStartPoint));
}

TEST_F(RealSceneTest, EachBusTemplateIsADistinctBusWithItsRigSeatSenderAndRespawner) {
    std::set<std::string> names;
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE("bus " + std::to_string(n));
        const vt::Template* source = vt::Resources::LoadTemplate("player/" + std::to_string(n) + "Bus");
        ASSERT_NE(source, nullptr);
        vt::GameObject* bus = vt::GameObject::Instantiate(*source, glm::vec3(0), glm::quat(1, 0, 0, 0));
        ASSERT_NE(bus, nullptr);
        runFor(0.15); // the seat limits follow a tenth of a second after the rig starts
        names.insert(bus->name());
        EXPECT_EQ(bus->tag(), "Player");
        EXPECT_TRUE(BusControls::Of(bus));
        auto* rig = bus->GetComponent<Camera_Manager>();
        ASSERT_NE(rig, nullptr);
        EXPECT_TRUE(rig->navPoint);
        EXPECT_TRUE(rig->DriverSeat);
        EXPECT_TRUE(rig->dummyrotation);
        EXPECT_GT(rig->difference, 0.0f);
        EXPECT_LT(rig->ymin, rig->ymax);
        EXPECT_LT(rig->zmin, rig->zmax);
        // Entry 0 waits for the scene's chase camera; the bus's own views follow, the orbit view last.
        ASSERT_GE(rig->player_Cameras.size(), 5u);
        for (std::size_t i = 1; i < rig->player_Cameras.size(); ++i)
            EXPECT_TRUE(rig->player_Cameras[i] && rig->player_Cameras[i]->GetComponent<vt::Camera>()) << i;
        EXPECT_EQ(rig->player_Cameras.back()->name(), "OrbitCamera");
        EXPECT_TRUE(rig->rawImage && rig->backViewCamera && rig->playerIcon);
        EXPECT_NE(bus->GetComponentInChildren<PassengerTrigger>(true), nullptr);
        EXPECT_NE(bus->GetComponentInChildren<Respawner>(true), nullptr);
        // The first child is what the time bomb shows when it goes off: hidden until then.
        EXPECT_FALSE(bus->transform().GetChild(0)->gameObject().activeSelf());
        vt::GameObject::Destroy(bus);
    }
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(errors(), "");
}

// The caption shows a remark or reply straight after its "PASSENGERS:" or "DRIVER:" label: each
// line of the lists begins with the one space that parts it from the label.
TEST_F(RealSceneTest, EveryRemarkAndReplyIsPartedFromItsCaptionsLabel) {
    loadLevel(1, 1);
    auto* remarks = gm().gameObject().GetComponent<PassengerRemarks>();
    ASSERT_NE(remarks, nullptr);
    for (const auto* lines :
         {&remarks->PositiveStatements, &remarks->PositiveFeedback, &remarks->NegativeStatements,
          &remarks->NegativeFeedback, &remarks->SpeedingStatements, &remarks->SpeedingFeedback,
          &remarks->BrakingStatements, &remarks->BrakingFeedback, &remarks->LateStatements,
          &remarks->LateFeedback}) {
        ASSERT_FALSE(lines->empty());
        for (const std::string& line : *lines) {
            SCOPED_TRACE(line);
            EXPECT_TRUE(line.size() > 1 && line[0] == ' ' && line[1] != ' ');
        }
    }
}

} // namespace
} // namespace vantorra::test
