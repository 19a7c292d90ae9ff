// Loads arbitrary bytes as content: once as a template file that a scene instantiates (read from
// disk, parsed and built), and once, when they parse as an object, as a scene document. Whatever
// they hold, loading must not crash, hang or leak; faults are only logged.
#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/json_fields.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

std::filesystem::path ScratchRoot() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

void WriteFile(const std::filesystem::path& file, const void* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

struct Harness {
    Harness() {
        folder = ScratchRoot() / ("vantorra-fuzz-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "data");
        std::filesystem::create_directories(folder / "content/scenes");
        std::filesystem::create_directories(folder / "content/templates/fuzz");
        input = folder / "content/templates/fuzz/Input.json";
        // A fixed template the input may name, so that it can include itself twice over.
        const std::string twice =
            R"({"name": "Twice", "children": [{"template": "fuzz/Input"}, {"template": "fuzz/Input"}]})";
        WriteFile(folder / "content/templates/fuzz/Twice.json", twice.data(), twice.size());
        vt::EngineOptions options;
        options.contentDir = (folder / "content").string();
        options.dataDir = (folder / "data").string();
        engine = std::make_unique<vt::Engine>(options);
    }
    ~Harness() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder, input;
    vt::LogCapture log; // keeps the loader's messages off the fuzzer's output
    std::unique_ptr<vt::Engine> engine;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    static const vt::Json instance =
        vt::Json::parse(R"({"buildIndex": 0, "name": "Fuzz", "objects": [{"template": "fuzz/Input"}]})");

    WriteFile(harness.input, data, size);
    vt::Resources::ClearCache();
    vt::SceneManager& scenes = harness.engine->scenes();
    scenes.loadDocument(instance, "instance.json");
    harness.engine->step(1.0 / 30.0); // the scene replaced at the end of a frame is destroyed

    vt::Json document;
    std::string error;
    if (vt::ParseJson(std::string(reinterpret_cast<const char*>(data), size), document, error)) {
        scenes.loadDocument(document, "fuzz.json");
        harness.engine->step(1.0 / 30.0);
    }
    harness.log.clear();
    return 0;
}
