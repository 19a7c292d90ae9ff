#include "bench/bench_support.h"
#include "engine/core/log.h"
#include "engine/io/log_file.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

namespace vt::bench {
namespace {

// A trace as the game sends one, below the terminal's threshold (the game's default), with or
// without the log file (unbounded here, so every line is written).
void BM_TraceLine(benchmark::State& state) {
    const ScopedPrintThreshold terminal(LogLevel::Warning);
    ScratchFolder folder;
    std::optional<LogFile> file;
    if (state.range(0)) file.emplace(folder.path(), SIZE_MAX);
    for (auto _ : state)
        Log::Trace("highway tutorial");
}
BENCHMARK(BM_TraceLine)->ArgName("file")->Arg(0)->Arg(1)->UseRealTime();

} // namespace
} // namespace vt::bench
