/*
 * Runs the whole validation: it starts an engine over the content, loads the scenes of the build
 * list one by one, places the levels played in each, and hands every placed level to the rules.
 * Errors the engine logs become findings through takeLoadErrors, which reads on from where it last
 * stopped, so it is called after each loading step while the file at work is still known. All
 * findings gather in one list, which is printed at the end with a summary and decides the status.
 */
#include "game/validation/content_validator.h"

#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/world/world_geometry.h"
#include "game/gameplay/level_rules.h"
#include "game/gameplay/mode_table.h"
#include "game/passengers/bus_stop.h"
#include "game/validation/budget_rule.h"
#include "game/validation/component_fields.h"
#include "game/validation/level_check.h"
#include "game/validation/list_rule.h"
#include "game/validation/near_copy_rule.h"
#include "game/validation/on_route_rule.h"
#include "game/validation/placement_rule.h"
#include "game/validation/preview_point_rule.h"
#include "game/validation/race_course_rule.h"
#include "game/validation/reach_rule.h"
#include "game/validation/speed_check_rule.h"
#include "game/validation/stop_scene_rule.h"
#include "game/validation/street_life_rule.h"
#include "game/validation/task_items_rule.h"
#include "game/validation/walkway_rule.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace vantorra::validation {
namespace {

// Carries what outlasts a single scene: the place in the log, the findings, the bus measures and
// the counts. Engine and log are held by reference and must outlive it.
class ContentValidator {
public:
    ContentValidator(vt::Engine& engine, const vt::LogCapture& log) : engine_(engine), log_(log) {}

    // False when the mode table or a scene cannot be read at all.
    bool run();
    const Findings& findings() const { return findings_; }
    int scenes() const { return scenes_; }
    int levels() const { return levels_; }

private:
    bool checkScene(int buildIndex);
    bool readRules();
    void checkLevel(const ModeInfo& mode, int level, vt::Component& controller, const RoadMap& roads,
                    NearCopyRule& copies);
    // Turns the errors logged since the last call into findings: the file where a line names none,
    // and object paths without `holder` (the path of the object a level is placed under).
    void takeLoadErrors(const std::string& file, const std::string& holder = "");

    vt::Engine& engine_;
    const vt::LogCapture& log_;
    // Index of the first log line not yet looked at. It only moves forward, so no line is reported
    // twice under different files.
    std::size_t logRead_ = 0;
    Findings findings_;
    // Empty until the first scene whose levels can be placed. checkLevel dereferences it, so
    // checkScene fills it before the first level.
    std::optional<BusSpec> bus_;
    // Made together with the bus measures it needs and kept for the run, unlike the other level
    // rules, which are made anew for each level.
    std::unique_ptr<StopSceneRule> stopScenes_;
    int scenes_ = 0, levels_ = 0;
};

bool ContentValidator::run() {
    // The scene files are read when the engine starts: one that cannot be read is reported then.
    const std::size_t before = findings_.all().size();
    takeLoadErrors(vt::Resources::ContentRoot() + "/scenes");
    // The list never shrinks, so an unchanged size means that the start logged no errors.
    bool readable = findings_.all().size() == before;
    // Without modes nothing says which levels belong to which scene, so the run ends before a
    // scene is loaded.
    if (!readRules()) return false;
    if (vt::SceneManager::sceneCountInBuildSettings() == 0) {
        findings_.add(vt::Resources::ContentRoot() + "/scenes", "", "loads", "the content has no scenes");
        readable = false;
    }
    // checkScene stands before the && on purpose: the other way round, the first unreadable scene
    // would keep all later ones from being checked.
    for (int i = 0; i < vt::SceneManager::sceneCountInBuildSettings(); ++i)
        readable = checkScene(i) && readable;
    // No scene would ever match such a mode in checkScene, and its levels would be passed over in
    // silence. With 4 scenes the valid indices are 0 to 3, so a mode in scene 4 is reported.
    for (const ModeInfo& mode : ModeTable::All())
        if (mode.scene >= vt::SceneManager::sceneCountInBuildSettings())
            findings_.add(vt::Resources::ContentRoot() + "/rules/modes.json", mode.name, "loads",
                          "the " + mode.name + " levels play in scene " + std::to_string(mode.scene) +
                              ", which the build does not have");
    return readable;
}

bool ContentValidator::readRules() {
    // The game's own readers of the mode table and the level rules, over this content: the faults
    // they find are logged, and so become findings.
    ModeTable::Reload();
    LevelRules::Reload();
    takeLoadErrors(vt::Resources::ContentRoot() + "/rules");
    // An empty table ends the run. If the reader has problems on record they explain it; only a
    // table that is empty without any gets a finding of its own.
    if (!ModeTable::All().empty()) return true;
    if (ModeTable::Problems().empty())
        findings_.add(vt::Resources::ContentRoot() + "/" + ModeTable::kFile, "", "loads",
                      "the table has no modes");
    return false;
}

// Lines that name no file are charged to the one passed in, so a call made too late would blame
// the wrong file.
void ContentValidator::takeLoadErrors(const std::string& file, const std::string& holder) {
    const auto& lines = log_.lines();
    for (; logRead_ < lines.size(); ++logRead_) {
        const vt::LogLine& line = lines[logRead_];
        // Lines skipped here are still consumed, since the loop moves the position on.
        if (line.level != vt::LogLevel::Error || line.trace) continue;
        // The loader's form: "<file>: object '<path>': <message>".
        const std::string& text = line.text;
        // 10 is the length of ": object '" and 3 that of "': ". With the holder "Levels", the line
        // "a.json: object 'Levels/City/Stop1': no mesh" gives the file "a.json", the object
        // "City/Stop1" and the message "no mesh". The slash is part of the comparison, so a holder
        // "Level" does not cut into "Levels/City".
        const auto object = text.find(": object '");
        const auto close = object == std::string::npos ? object : text.find("': ", object + 10);
        if (close != std::string::npos) {
            std::string path = text.substr(object + 10, close - object - 10);
            if (!holder.empty() && path.rfind(holder + "/", 0) == 0) path.erase(0, holder.size() + 1);
            findings_.add(text.substr(0, object), path, "loads", text.substr(close + 3));
        } else
            findings_.add(file, "", "loads", text);
    }
}

// False means only that the scene could not be loaded. A missing controller or world is a finding,
// but the scene still counts as readable.
bool ContentValidator::checkScene(int buildIndex) {
    // A scene with faults still loads (they are skipped); one that cannot be read does not.
    engine_.scenes().loadNow(buildIndex);
    // A valid active scene is not proof enough, as it could be one loaded earlier; its build index
    // must match as well.
    const vt::Scene scene = vt::SceneManager::GetActiveScene();
    const bool loaded = scene.isValid() && scene.buildIndex == buildIndex;
    const std::string file = loaded ? scene.file : vt::Resources::ContentRoot() + "/scenes";
    takeLoadErrors(file);
    if (!loaded) {
        findings_.add(file, "", "loads", "scene " + std::to_string(buildIndex) + " cannot be loaded");
        return false;
    }
    ++scenes_;
    const std::vector<vt::GameObject*> roots = scene.GetRootGameObjects();
    ListRule(ModeTable::All(), findings_).check(file, buildIndex, roots);

    std::vector<const ModeInfo*> played;
    for (const ModeInfo& mode : ModeTable::All())
        if (mode.scene == buildIndex) played.push_back(&mode);
    // A scene no mode plays in has had its lists checked above and needs nothing more.
    if (played.empty()) return true;

    // The gameplay controller is known by its field, not its class. If several components have
    // one, the first found is used.
    const std::vector<vt::Component*> controllers = ComponentsWithField(roots, "GameLevels");
    const vt::WorldGeometry* geometry = vt::WorldGeometry::Active();
    if (controllers.empty() || !geometry || !geometry->world()) {
        findings_.add(file, "", "loads",
                      std::string("the scene plays the ") + played.front()->name + " levels but has no " +
                          (controllers.empty() ? "gameplay controller (GameLevels)" : "world"));
        return true;
    }
    // Measuring the buses places them in the world, so it waits for a loaded scene. Errors from it
    // are taken at once, before they could be charged to a level.
    if (!bus_) {
        bus_ = ReadBusSpec();
        stopScenes_ = std::make_unique<StopSceneRule>(*bus_, findings_);
        takeLoadErrors(file);
    }
    const RoadMap roads(geometry->world());
    // Shared by all levels of this scene, whatever their mode, and reported once after the last of
    // them.
    NearCopyRule copies;
    for (const ModeInfo* mode : played)
        for (int level = 1; level <= mode->levels; ++level)
            checkLevel(*mode, level, *controllers.front(), roads, copies);
    copies.report(findings_);
    return true;
}

// Places one level, surveys it, plans the drive, runs the rules and removes it again. The order
// matters: the plan needs the stops and the start, and the rules need the objects that layout and
// plan point at.
void ContentValidator::checkLevel(const ModeInfo& mode, int level, vt::Component& controller,
                                  const RoadMap& roads, NearCopyRule& copies) {
    // As an unsigned number a negative index would become a huge one and fail the bounds test
    // below, like any index past the end.
    const std::size_t index = static_cast<std::size_t>(mode.ListIndex(level));
    const std::vector<std::string> templates = StringList(controller, "GameLevels");
    if (index >= templates.size() || templates[index].empty()) return; // the list rule reports it
    const vt::Template* content = vt::Resources::LoadTemplate(templates[index]);
    // Taken before the null test, so that a template that fails to load still leaves its errors as
    // findings.
    takeLoadErrors(vt::SceneManager::GetActiveScene().file);
    if (!content) return;
    ++levels_;
    // As the gameplay controller places it: under the scene's level holder, at its origin.
    vt::GameObject* holder = ReferencedObject(controller, "levelsdata");
    vt::GameObject* root = vt::GameObject::Instantiate(*content, holder);
    takeLoadErrors(content->file(), holder ? holder->path() : "");
    if (!root) return;
    root->transform().setLocalPosition({0, 0, 0});

    LevelLayout layout = SurveyLevel(*root, content->file());
    // The survey loads and places the scenes of the stops, which can log errors of its own.
    takeLoadErrors(content->file());
    layout.modeName = mode.name;
    layout.level = level;
    // Without a start entry for this level hasStart is not set, which leaves the plan empty; the
    // rules run all the same.
    const std::vector<vt::GameObject*> starts = ReferencedObjects(controller, "_PlayerStartPosition");
    if (index < starts.size() && starts[index]) {
        layout.start = {starts[index]->transform().position(), starts[index]->transform().forward()};
        layout.start.forward.y = 0;
        layout.hasStart = true;
    }
    const DrivePlan plan = PlanDrive(layout, roads);
    // Holds references only, so layout, plan and roads must stay in place until the last rule has
    // run.
    const LevelCheck check{layout, plan, roads, *bus_, mode, LevelRules::For(mode.mode, level), findings_};
    const ReachRule reach;
    const OnRouteRule onRoute;
    const PlacementRule placement;
    const TaskItemsRule taskItems;
    const SpeedCheckRule speedChecks;
    const BudgetRule budget;
    const PreviewPointRule previewPoints;
    const WalkwayRule walkways;
    const StreetLifeRule streetLife;
    const std::vector<vt::GameObject*> opponentPaths =
        mode.HasOpponent() ? ReferencedObjects(controller, "AIBusPaths") : std::vector<vt::GameObject*>{};
    // Opponent paths are counted by the level's number within its mode, not through ListIndex:
    // level 3 takes entry 2. A short list, or a mode without an opponent, passes null.
    const RaceCourseRule raceCourse(level - 1 < static_cast<int>(opponentPaths.size())
                                        ? opponentPaths[static_cast<std::size_t>(level - 1)]
                                        : nullptr);
    // Findings keep the order they are added in, so this order is also that of the report within a
    // level.
    for (const LevelRule* rule : std::initializer_list<const LevelRule*>{
             &reach, &onRoute, &placement, &taskItems, &speedChecks, &budget, &previewPoints, &raceCourse,
             &walkways, &streetLife})
        rule->check(check);
    for (const StopSite& stop : layout.stops)
        stopScenes_->check(stop.stop->CutSceen);
    // Whatever the checks themselves logged belongs to this level and is taken before the next one
    // loads.
    takeLoadErrors(content->file());
    copies.add(layout.file, layout.name, plan, roads);

    // Layout and plan point into this tree and must not be used after this. The flush clears the
    // level away before the next is placed at the same origin.
    vt::GameObject::Destroy(root);
    vt::World::Current()->flushDestroyed();
}

} // namespace

// The log capture is created before the engine because run() begins with the errors logged while
// the engine starts.
ValidationStatus ValidateContent(const std::string& contentDir, const std::string& dataDir, std::ostream& out,
                                 Findings* found) {
    // Every line the engine logs while it reads the content is kept, not printed: its errors are
    // load findings.
    const vt::LogCapture log;
    std::error_code ignored;
    // A folder that cannot be made does not end the run here; the error code overload keeps it
    // from throwing.
    std::filesystem::create_directories(dataDir, ignored);
    vt::EngineOptions options;
    options.contentDir = contentDir;
    options.dataDir = dataDir;
    options.headless = true;
    vt::Engine engine(options);
    ContentValidator validator(engine, log);
    const bool readable = validator.run();
    for (const Finding& finding : validator.findings().all())
        out << FormatFinding(finding) << '\n';
    out << FormatSummary(validator.findings(), validator.scenes(), validator.levels()) << std::endl;
    // Copied, because the validator and its list end with this function.
    if (found) *found = validator.findings();
    // Unreadable content outranks faults: a run with both returns 2, not 1.
    if (!readable) return kContentUnreadable;
    return validator.findings().empty() ? kContentClean : kContentFaulty;
}

} // namespace vantorra::validation
