/*
 * Loads scenes and templates from the test content folder and from inline JSON, then inspects the
 * world, the log and the active scene. The tests cover the order of building, resolving references
 * and waking, the change of scene at the end of a frame, and what an instance may override in its
 * template. The rest feed in faulty, very deep or multiplying content. Such content has to be
 * reported with its place while the sound objects beside it, often one named Survivor, still load.
 */
#include "tests/support/engine_fixture.h"
#include "tests/support/recorder.h"

#include "engine/content/resources.h"
#include "engine/ui/button.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace vt::test {
namespace {

// Gives null both when no object is at the path and when the object there has no Recorder.
Recorder* RecorderAt(std::string_view path) {
    GameObject* go = World::Current()->findByPath(path);
    return go ? go->GetComponent<Recorder>() : nullptr;
}

class SceneLoadingTest : public EngineTest {
protected:
    // The journal is shared between tests, so each starts with it empty.
    SceneLoadingTest() { Recorder::Journal().clear(); }
};

TEST_F(SceneLoadingTest, BuildsObjectsFieldsTemplatesAndReferences) {
    // loadNow has built the scene by the time it returns, so the checks need no step first.
    ASSERT_TRUE(engine().scenes().loadNow(0));
    EXPECT_EQ(log().count(LogLevel::Error), 0);
    Recorder* manager = RecorderAt("Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->label, "manager");
    EXPECT_THAT(manager->numbers, ::testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(manager->target.get(), World::Current()->findByPath("Canvas/Panel")); // inactive, still found

    // Relative references inside a template bind to that instance.
    Recorder* pairA = RecorderAt("PairA");
    Recorder* pairB = RecorderAt("PairB");
    ASSERT_TRUE(pairA && pairB);
    EXPECT_EQ(pairA->target.get(), World::Current()->findByPath("PairA/Child"));
    EXPECT_EQ(pairA->targetRecorder.get(), RecorderAt("PairA/Child"));
    EXPECT_EQ(pairB->targetRecorder.get(), RecorderAt("PairB/Child"));
    EXPECT_EQ(pairA->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(pairB->label, "overridden");
    // An inactive object is still found by its path, so the result can be used to read its own
    // active flag.
    EXPECT_FALSE(World::Current()->findByPath("PairB/Child")->activeSelf());
}

// Notes in Awake whether its reference was already set.
class AwakeProbe : public Component {
    VT_COMPONENT(AwakeProbe)
public:
    // Ties the JSON key "target" to the member, which is how the loader fills it.
    void Fields(FieldVisitor& f) override { f("target", target); }
    void Awake() override { targetSetInAwake = static_cast<bool>(target); }
    Ref<GameObject> target;
    bool targetSetInAwake = false;
};
// Registration makes the type's name usable in the "type" key of a document; an unregistered name
// is reported as an unknown component type.
VT_REGISTER_COMPONENT(AwakeProbe)

TEST_F(SceneLoadingTest, ReferencesAreResolvedBeforeAnyAwake) {
    // Early comes first and points forward to an object that is described after it, nested and
    // inactive. Waking objects as they are built would leave its reference empty in Awake.
    Json doc = Json::parse(R"({"buildIndex": 9, "name": "Forward", "objects": [
        {"name": "Early", "components": [{"type": "AwakeProbe", "target": "/Late/Deep"}]},
        {"name": "Late", "children": [{"name": "Deep", "active": false}]}]})");
    ASSERT_TRUE(engine().scenes().loadDocument(doc, "forward.json"));
    auto* probe = World::Current()->findByPath("Early")->GetComponent<AwakeProbe>();
    EXPECT_TRUE(probe->targetSetInAwake);
}

TEST_F(SceneLoadingTest, LoadingASceneDestroysTheOldOneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    ASSERT_TRUE(engine().scenes().loadNow(0));
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    // A Ref tests false once its object is destroyed, so it can be checked after the change of
    // scene, when a plain pointer would dangle.
    Ref<GameObject> manager(World::Current()->findByPath("Manager"));
    std::vector<std::string> changes;
    // The handler captures the list by reference. The list is declared first, so it outlives the
    // connection object.
    auto connection = engine().scenes().activeSceneChanged.connect(
        [&](Scene from, Scene to) { changes.push_back(from.name + ">" + to.name); });

    // This only requests the change. The old scene stays whole until the step below finishes its
    // frame.
    SceneManager::LoadScene("Second");
    EXPECT_TRUE(manager); // not before the frame ends
    step(1);
    EXPECT_FALSE(manager);
    EXPECT_NE(World::Current()->findByPath("Keeper"), nullptr);
    EXPECT_NE(World::Current()->findByPath("Other"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    // Exactly one notification is accepted, and it carries both the scene that was left and the
    // one entered.
    EXPECT_THAT(changes, ::testing::ElementsAre("First>Second"));
}

TEST_F(SceneLoadingTest, BackgroundLoadCompletesAndReportsProgress) {
    ASSERT_TRUE(engine().scenes().loadNow(0));
    auto operation = SceneManager::LoadSceneAsync(1);
    // The number of frames a background load needs is not fixed, so the loop steps until it is
    // done. The limit of 200 turns a load that never finishes into a failure instead of a hang.
    for (int i = 0; i < 200 && !operation->isDone(); ++i)
        step(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
}

TEST_F(SceneLoadingTest, AnInstanceThatWritesAReferenceOrAListOfItsTemplateAnewKeepsWhatItWrote) {
    // Cleared writes null for one reference, which differs from leaving the key out: the null
    // empties it, while the unmentioned targetRecorder keeps the template's value. Longer and
    // Shorter write a whole list, which replaces the template's list instead of merging with it.
    Json doc = Json::parse(R"({"buildIndex": 9, "name": "Overrides", "objects": [
        {"name": "Manager", "components": [{"type": "Recorder"}]},
        {"template": "test/Pair", "name": "Cleared", "components": [{"type": "Recorder", "target": null}]},
        {"template": "test/Caller", "name": "Longer", "components": [{"type": "Button", "onClick": [
            {"target": "/Manager", "operation": "Ping"}, {"target": "/Manager", "operation": "Ping"},
            {"target": "/Manager", "operation": "Ping"}]}]},
        {"template": "test/Caller", "name": "Shorter", "components": [{"type": "Button", "onClick": []}]}]})");
    ASSERT_TRUE(engine().scenes().loadDocument(doc, "overrides.json"));
    EXPECT_EQ(RecorderAt("Cleared")->target.get(), nullptr);
    EXPECT_EQ(RecorderAt("Cleared")->targetRecorder.get(), RecorderAt("Cleared/Child")); // not rewritten

    GameObject* manager = World::Current()->findByPath("Manager");
    const auto& longer = World::Current()->findByPath("Longer")->GetComponent<Button>()->onClick.calls;
    ASSERT_EQ(longer.size(), 3u);
    // Checks every entry, since a target resolved from the template's own list must not end up in
    // a call that the instance wrote.
    for (const UICall& call : longer)
        EXPECT_EQ(call.target.get(), manager);
    EXPECT_TRUE(World::Current()->findByPath("Shorter")->GetComponent<Button>()->onClick.calls.empty());
}

// One faulty document: json is the list of its objects, and expectedMessage is a part of the error
// that must be logged.
struct BrokenCase {
    const char* description;
    const char* json;
    const char* expectedMessage;
    // Names the file the fault is written in. A fault inside a template is reported against the
    // template's file, so those cases override the default.
    const char* file = "broken.json";
};

class ContentErrors : public EngineTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ContentErrors, AreReportedWithFileObjectAndFieldAndTheRestLoads) {
    const BrokenCase& c = GetParam();
    // The case's JSON has to be a list, because another object is appended to it.
    Json doc = {{"buildIndex", 7}, {"name", "Broken"}, {"objects", Json::parse(c.json)}};
    // Survivor shows that loading goes on past the fault. It is also the target of the case whose
    // reference needs a component that the object lacks.
    doc["objects"].push_back({{"name", "Survivor"}});
    EXPECT_FALSE(engine().scenes().loadDocument(doc, "broken.json"));
    EXPECT_TRUE(log().contains(LogLevel::Error, c.expectedMessage)) << c.description;
    EXPECT_TRUE(log().contains(LogLevel::Error, c.file)) << c.description;
    EXPECT_NE(World::Current()->findByPath("Survivor"), nullptr) << c.description;
}

// Every case runs as its own test with a new fixture, so an error logged for one cannot satisfy
// another. Test names end in the position in this list, so inserting a case renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentErrors,
    ::testing::Values(
        BrokenCase{"unknown component", R"([{"name":"A","components":[{"type":"NoSuchThing"}]}])",
                   "object 'A': unknown component type 'NoSuchThing'"},
        BrokenCase{"unknown field", R"([{"name":"A","components":[{"type":"Recorder","colour":1}]}])",
                   "object 'A': component 'Recorder', field 'colour': no such field"},
        BrokenCase{"wrong type", R"([{"name":"A","components":[{"type":"Recorder","label":5}]}])",
                   "field 'label': expected a string, got an integer"},
        BrokenCase{"wrong list element",
                   R"([{"name":"A","components":[{"type":"Recorder","numbers":[1,"x"]}]}])",
                   "field 'numbers[1]': expected an integer, got a string"},
        BrokenCase{"dangling reference",
                   R"([{"name":"A","components":[{"type":"Recorder","target":"/Nope/There"}]}])",
                   "field 'target': no object at '/Nope/There'"},
        BrokenCase{"reference to an object without the component",
                   R"([{"name":"A","components":[{"type":"Recorder","targetRecorder":"/Survivor"}]}])",
                   "'Survivor' has no component of the field's type"},
        BrokenCase{"missing template", R"([{"template":"test/Nowhere"}])",
                   "template 'test/Nowhere' could not be loaded"},
        BrokenCase{"dangling reference in a template", R"([{"template":"test/Dangling"}])",
                   "field 'target': no object at 'Nowhere'", "Dangling.json"},
        BrokenCase{"self-including template", R"([{"template":"test/Loop"}])", "templates nest too deeply",
                   "Loop.json"},
        BrokenCase{"bad position", R"([{"name":"A","position":[1,2]}])",
                   "'position' must be a list of 3 numbers"},
        BrokenCase{"unknown object key", R"([{"name":"A","colour":"red"}])", "unknown key 'colour'"},
        BrokenCase{"not an object", R"([42])", "an object description must be a JSON object"}));

TEST_F(SceneLoadingTest, AHeaderOfTheWrongTypesIsReportedNotThrown) {
    Json doc = Json::parse(R"({"buildIndex": "x", "name": [1], "objects": [{"name": "Survivor"}]})");
    // A header fault is logged but does not fail the load, unlike a fault in an object. The scene
    // takes the name "Untitled" in place of the unusable one.
    EXPECT_TRUE(engine().scenes().loadDocument(doc, "header.json"));
    EXPECT_TRUE(log().contains(LogLevel::Error, "header.json: \"buildIndex\" must be an integer"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Untitled");
    EXPECT_NE(World::Current()->findByPath("Survivor"), nullptr);
}

// An object with `depth` levels of single children below it.
Json NestedObjects(int depth) {
    Json inner = {{"name", "Leaf"}};
    // Builds from the leaf outwards without recursion: a depth of 2 gives L holding L holding
    // Leaf. Moving the inner tree avoids copying it again at each level, which would be costly at
    // 8000.
    for (int i = 0; i < depth; ++i) {
        Json outer = {{"name", "L"}, {"children", Json::array()}};
        outer["children"].push_back(std::move(inner));
        inner = std::move(outer);
    }
    return inner;
}

TEST_F(SceneLoadingTest, DeepNestingIsRefusedAndTheRestLoads) {
    // One depth lies under the limit of 128 and one far beyond it. The log is not cleared between
    // rounds, so the accepted depth has to come first; after the other, its check for no error
    // would find the old message.
    for (int depth : {100, 8000}) {
        Json doc = {{"buildIndex", 7}, {"name", "Deep"}, {"objects", Json::array()}};
        doc["objects"].push_back(NestedObjects(depth));
        doc["objects"].push_back({{"name", "Survivor"}});
        const bool refused = depth > 128;
        EXPECT_EQ(engine().scenes().loadDocument(doc, "deep.json"), !refused) << depth;
        EXPECT_EQ(log().contains(LogLevel::Error, "deep.json: object 'L/L"), refused) << depth;
        EXPECT_EQ(log().contains(LogLevel::Error, "objects nest deeper than 128 levels"), refused) << depth;
        EXPECT_NE(World::Current()->findByPath("Survivor"), nullptr) << depth;
    }
}

TEST_F(SceneLoadingTest, TemplatesThatMultiplyAndFilesThatAreNotRegularAreRefused) {
    // Forty templates that each include the next twice would build 2^40 objects.
    TempFolder content;
    std::filesystem::create_directories(content.file("templates/bomb"));
    for (int i = 0; i < 40; ++i) {
        Json t = {{"name", "T" + std::to_string(i)}};
        // The last template has no children, which ends the chain. Forty levels stay below the 128
        // allowed for nested objects, so the limit on the number of objects is what has to stop
        // the growth.
        if (i < 39) {
            const std::string next = "bomb/T" + std::to_string(i + 1);
            t["children"] = Json::array({{{"template", next}}, {{"template", next}}});
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(content.file("templates/bomb/T" + std::to_string(i) + ".json")) << t.dump();
    }
    // Opening a pipe for reading normally blocks until something writes to it. The loader has to
    // notice the file's kind first, or this test would hang.
    ASSERT_EQ(::mkfifo(content.file("templates/bomb/Pipe.json").c_str(), 0600), 0);
    // The content root is shared state, so it is saved here and put back right after the load. The
    // check in between is an EXPECT, which lets the test go on to restore it even on failure.
    const std::string root = Resources::ContentRoot();
    Resources::SetContentRoot(content.path());
    Json doc = Json::parse(R"({"buildIndex": 7, "name": "Bomb", "objects": [
        {"name": "Survivor"}, {"template": "bomb/Pipe"}, {"template": "bomb/T0"}]})");
    EXPECT_FALSE(engine().scenes().loadDocument(doc, "bomb.json"));
    Resources::SetContentRoot(root);
    EXPECT_TRUE(log().contains(LogLevel::Error, "Pipe.json': it is a pipe"));
    const auto& lines = log().lines();
    // Exactly one line may report the limit. Repeating it for each template still being expanded
    // would flood the log.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& l) {
                                return l.text.find("templates/bomb/T") != std::string::npos &&
                                       l.text.find("more than 20000 objects") != std::string::npos;
                            }),
              1);
    EXPECT_NE(World::Current()->findByPath("Survivor"), nullptr);
}

TEST(SceneFolder, ABrokenSceneFileIsReportedAndTheOthersRemainLoadable) {
    // The capture exists before the engine because the broken file is reported while the engine is
    // constructed. That is also why this test builds its own engine instead of using the fixture.
    LogCapture log;
    EngineOptions options;
    options.contentDir = VT_TEST_DATA_DIR "/broken_content";
    Engine engine(options);
    EXPECT_TRUE(log.contains(LogLevel::Error, "broken.json"));
    // Counts the scenes that could be read, not the highest index: index 1 loads although the
    // count is 1, and the missing index 0 is refused.
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 1);
    EXPECT_FALSE(engine.scenes().loadNow(0));
    EXPECT_TRUE(engine.scenes().loadNow(1));
}

TEST_F(SceneLoadingTest, InstantiatePlacesATemplateAndWakesItAfterReferencesResolve) {
    const Template* pair = Resources::LoadTemplate("test/Pair");
    ASSERT_NE(pair, nullptr);
    GameObject* a = GameObject::Instantiate(*pair, {5, 0, 0}, EulerDegrees({0, 90, 0}));
    GameObject* b = GameObject::Instantiate(*pair);
    ASSERT_TRUE(a && b);
    // Searches below the given root instead of by world path, since both instances come from one
    // template and a path could not tell them apart.
    auto childRecorder = [](GameObject* root) {
        return root->transform().Find("Child")->gameObject().GetComponent<Recorder>();
    };
    EXPECT_EQ(a->GetComponent<Recorder>()->targetRecorder.get(), childRecorder(a));
    EXPECT_EQ(b->GetComponent<Recorder>()->targetRecorder.get(), childRecorder(b));
    // A turn about the vertical axis leaves heights alone, so the child's y of 1 is its own height
    // above the root's 0, while its x stays at the root's 5.
    glm::vec3 child = a->transform().Find("Child")->position();
    EXPECT_NEAR(child.x, 5, 1e-5);
    EXPECT_NEAR(child.y, 1, 1e-5);
    // An unknown template gives null, so callers have to check before instantiating.
    EXPECT_EQ(Resources::LoadTemplate("test/Missing"), nullptr);
}

} // namespace
} // namespace vt::test
