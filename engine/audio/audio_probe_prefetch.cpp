/*
 * Probes a folder's sound files on worker threads and hands the results to callers that ask by
 * path. The constructor fixes a sorted list of entries, then the workers take them in order
 * through a shared counter. Each entry's atomic state decides who probes it: a worker moves it
 * from Waiting to Probing, or a caller moves it to Skipped and does the work itself. A finished
 * result is used only if the file's bytes still match.
 */
#include "engine/audio/audio_probe_prefetch.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vt {
namespace {

// Sounds are probed one after another at a quarter of a millisecond each, far slower than the
// scene asks for them: a few workers side by side keep ahead of it.
constexpr unsigned kMaxWorkers = 4;

// One core is left to the loading thread where possible: 10 files on 8 cores get 4 workers, on 2
// cores just 1. An unknown core count is reported as 0 and treated as 1, and no files means no
// workers.
unsigned WorkerCount(std::size_t files) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>({files, kMaxWorkers, std::max(1u, cores - 1)}));
}

// The whole file, to its end, as an input stream reads it; in large blocks.
bool ReadBytes(const std::string& path, std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bytes.clear();
    char block[1 << 16];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        bytes.append(block, got);
    std::fclose(file);
    return true;
}

bool IsSoundFile(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".wav" || ext == ".ogg" || ext == ".mp3";
}

} // namespace

AudioProbePrefetch::AudioProbePrefetch(const std::string& folder) {
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (IsSoundFile(entry.path()) && entry.is_regular_file(ec)) {
            // An entry holds an atomic and cannot be moved, so the vector sorts pointers to
            // entries.
            entries_.push_back(std::make_unique<Entry>());
            entries_.back()->path = entry.path().string();
        }
    // find() searches by halves and needs this order, which must be settled before the first
    // worker reads the list.
    std::sort(entries_.begin(), entries_.end(),
              [](const auto& a, const auto& b) { return a->path < b->path; });
    const unsigned workers = WorkerCount(entries_.size());
    try {
        for (unsigned i = 0; i < workers; ++i)
            workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // No more threads to be had: what no worker reaches is probed when its clip is loaded.
    }
}

AudioProbePrefetch::~AudioProbePrefetch() {
    // Workers look at the flag between files, so the join waits at most for the files being probed
    // now.
    stop_ = true;
    for (std::thread& worker : workers_)
        worker.join();
}

void AudioProbePrefetch::finish() {
    for (std::thread& worker : workers_)
        worker.join();
    // A thread can be joined only once; emptying the list leaves the destructor nothing to join.
    workers_.clear();
}

void AudioProbePrefetch::work() {
    for (std::size_t i; !stop_ && (i = next_.fetch_add(1)) < entries_.size();) {
        Entry* entry = entries_[i].get();
        int waiting = Waiting;
        // This fails when a caller has already claimed the entry in probe().
        if (!entry->state.compare_exchange_strong(waiting, Probing)) continue;
        entry->read = ReadBytes(entry->path, entry->bytes);
        if (entry->read) entry->ok = ProbeAudioBytes(entry->bytes, entry->path, entry->info, entry->error);
        {
            // Changing the state under the mutex keeps a waiter from testing it, missing the
            // notification and then sleeping for good.
            std::lock_guard lock(mutex_);
            entry->state = Done;
        }
        finished_.notify_all();
    }
}

AudioProbePrefetch::Entry* AudioProbePrefetch::find(const std::string& path) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), path,
                               [](const auto& entry, const std::string& p) { return entry->path < p; });
    return it != entries_.end() && (*it)->path == path ? it->get() : nullptr;
}

void AudioProbePrefetch::waitFor(const Entry& entry) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return entry.state.load() != Probing; });
}

bool AudioProbePrefetch::probe(const std::string& path, AudioFileInfo& info, std::string& error) {
    Entry* entry = find(path);
    if (!entry) return ProbeAudioFile(path, info, error);
    int waiting = Waiting;
    // Claiming the entry spares the caller a wait for a worker that has not begun. A second
    // request for the path finds Skipped, does not wait, and probes the file directly.
    if (entry->state.compare_exchange_strong(waiting, Skipped)) return ProbeAudioFile(path, info, error);
    waitFor(*entry);
    std::string bytes;
    if (entry->state != Done || !entry->read || !ReadBytes(path, bytes) || bytes != entry->bytes)
        return ProbeAudioFile(path, info, error);
    info = entry->info;
    error = entry->error;
    return entry->ok;
}

} // namespace vt
