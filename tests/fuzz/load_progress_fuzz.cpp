// Loads arbitrary bytes as the save file. Whatever the file holds, loading must not crash, hang or
// leak, and must leave a record whose stamp is valid.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/eg_save_load.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

// A memory-backed folder when there is one: the loader rewrites the file on most inputs.
std::filesystem::path ScratchRoot() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

struct Harness {
    Harness() {
        folder = ScratchRoot() / ("vantorra-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        vt::EngineOptions options;
        options.dataDir = folder.string();
        engine = std::make_unique<vt::Engine>(options);
        // Nothing here needs to survive a power loss; flushing would only slow the search.
        vantorra::EG_SaveLoad::WriteOptions().flush = false;
    }
    ~Harness() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    vt::LogCapture log; // keeps the loader's messages off the fuzzer's output
    std::unique_ptr<vt::Engine> engine;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    using vantorra::EG_SaveLoad;
    using vantorra::SaveData;

    std::ofstream(EG_SaveLoad::GetSavePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    SaveData::Instance = std::make_shared<SaveData>();
    EG_SaveLoad::LoadProgress();

    // A file that is not a record is moved aside; clear those so every input starts alike.
    for (const auto& entry : std::filesystem::directory_iterator(harness.folder))
        if (entry.path().filename().string().starts_with(std::string(EG_SaveLoad::kFileName) + ".damaged-"))
            std::filesystem::remove(entry.path());
    if (!EG_SaveLoad::Health().blocked &&
        EG_SaveLoad::HashGenerator(EG_SaveLoad::SaveObjectJSON()) != SaveData::Instance->hashOfSaveData)
        std::abort();
    harness.log.clear();
    return 0;
}
