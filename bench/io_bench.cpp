/*
 * Times the parts of saving a small file: hashing 1 KB, replacing a file through ReplaceFile, and
 * the bare replacement to compare it with.
 */
#include "bench/bench_support.h"
#include "engine/io/atomic_file.h"
#include "engine/io/sha256.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace vt::bench {
namespace {

void BM_Sha256_1KB(benchmark::State& state) {
    const std::string text = SampleText1KB();
    for (auto _ : state)
        benchmark::DoNotOptimize(Sha256Hex(text));
    // Lets the report show throughput in bytes per second next to the time.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Sha256_1KB);

// Argument: 1 flushes to disk, 0 does not.
void BM_ReplaceFile_1KB(benchmark::State& state) {
    ScratchFolder folder;
    const std::string path = folder.file("file.json");
    const std::string text = SampleText1KB();
    const ReplaceOptions options{.flush = state.range(0) != 0};
    std::string error;
    // Aborts on failure, since a write that fails early would pass for a fast one.
    for (auto _ : state)
        if (!ReplaceFile(path, text, error, options)) std::abort();
}
// Waiting for the disk uses no processor time, so real time is what counts.
BENCHMARK(BM_ReplaceFile_1KB)->ArgName("flush")->Arg(1)->Arg(0)->UseRealTime();

// Uses the same file name and text as the run above with flush 1, so the two times can be compared
// directly.
void BM_BareWriteFlushRename_1KB(benchmark::State& state) {
    ScratchFolder folder;
    const std::string path = folder.file("file.json");
    const std::string text = SampleText1KB();
    for (auto _ : state)
        BareWriteFlushRename(path, text);
}
BENCHMARK(BM_BareWriteFlushRename_1KB)->UseRealTime();

} // namespace
} // namespace vt::bench
