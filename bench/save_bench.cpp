/*
 * Times writing the player's progress to disk and reading it back, next to a bare write of the
 * same bytes. Each benchmark builds a SaveBench, which starts an engine on a scratch folder, fills
 * the shared SaveData::Instance and saves it once, so a save file exists before the timed loop
 * begins. The record and EG_SaveLoad's write options are global state, so the fixture sets both on
 * entry and puts fresh ones back on exit.
 */
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/json_fields.h"
#include "engine/io/text_file.h"
#include "game/core/eg_save_load.h"
#include "game/core/save_data.h"
#include "game/gameplay/mode_table.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace vantorra {
namespace {

// An engine over a scratch data folder, holding a record well into the game.
class SaveBench {
public:
    SaveBench() {
        vt::EngineOptions options;
        options.dataDir = folder_.path();
        engine_ = std::make_unique<vt::Engine>(options);
        SaveData::Instance = std::make_shared<SaveData>();
        SaveData& r = *SaveData::Instance;
        r.TotalCash = 48250;
        r.PlayerName = "Dünja";
        r.FirstStart = false;
        r.GameVolume = 0.7f;
        for (Mode mode : {Mode::City, Mode::Highway})
            for (int level = 1; level <= ModeTable::LevelsOf(ModeNumber(mode)); ++level)
                r.UnlockedLevelsOf(mode)->push_back(level);
        for (int bus = 0; bus < 6; ++bus)
            r.PlayerUnlockNumber->push_back(bus);
        EG_SaveLoad::WriteOptions() = {};
        EG_SaveLoad::SaveProgress();
    }
    ~SaveBench() {
        // Otherwise the flush setting of one benchmark would outlive it.
        EG_SaveLoad::WriteOptions() = {};
        SaveData::Instance = std::make_shared<SaveData>();
    }
    const vt::bench::ScratchFolder& folder() const { return folder_; }

private:
    // Members are destroyed in reverse order, so the engine goes first, while its data folder
    // still exists.
    vt::bench::ScratchFolder folder_;
    vt::LogCapture quiet_;
    std::unique_ptr<vt::Engine> engine_;
};

// Argument: 1 flushes to disk, 0 does not.
void BM_SaveProgress(benchmark::State& state) {
    SaveBench bench;
    EG_SaveLoad::WriteOptions().flush = state.range(0) != 0;
    for (auto _ : state)
        EG_SaveLoad::SaveProgress();
}
BENCHMARK(BM_SaveProgress)->ArgName("flush")->Arg(1)->Arg(0)->UseRealTime();

void BM_LoadProgress(benchmark::State& state) {
    SaveBench bench;
    for (auto _ : state) {
        // A blank record each time, so the cash checked after the loop has to come from the file.
        // Allocating it is part of the measured time.
        SaveData::Instance = std::make_shared<SaveData>();
        EG_SaveLoad::LoadProgress();
    }
    if (SaveData::Instance->TotalCash != 48250) std::abort(); // the check passed every time
}
BENCHMARK(BM_LoadProgress)->UseRealTime();

// The yardstick for SaveProgress: the same bytes, written, flushed and renamed with nothing else.
void BM_BareWriteFlushRename_SaveFile(benchmark::State& state) {
    SaveBench bench;
    std::string bytes, error;
    if (!vt::ReadTextFile(EG_SaveLoad::GetSavePath(), bytes, error)) std::abort();
    const std::string path = bench.folder().file("bare.json");
    for (auto _ : state)
        vt::bench::BareWriteFlushRename(path, bytes);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BareWriteFlushRename_SaveFile)->UseRealTime();

} // namespace
} // namespace vantorra
