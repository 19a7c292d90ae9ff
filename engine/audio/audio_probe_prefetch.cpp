#include "engine/audio/audio_probe_prefetch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace vt {
namespace {

bool ReadBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool IsSoundFile(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".wav" || ext == ".ogg" || ext == ".mp3";
}

} // namespace

AudioProbePrefetch::AudioProbePrefetch(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (IsSoundFile(entry.path()) && entry.is_regular_file(ec)) {
            entries_.push_back(std::make_unique<Entry>());
            entries_.back()->path = entry.path().string();
        }
    std::sort(entries_.begin(), entries_.end(),
              [](const auto& a, const auto& b) { return a->path < b->path; });
    if (entries_.empty()) return;
    try {
        worker_ = std::thread([this] { work(); });
    } catch (const std::system_error&) {
        // No thread to be had: every probe is made when its clip is loaded.
    }
}

AudioProbePrefetch::~AudioProbePrefetch() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void AudioProbePrefetch::work() {
    for (auto& entry : entries_) {
        if (stop_) return;
        int waiting = Waiting;
        if (!entry->state.compare_exchange_strong(waiting, Probing)) continue;
        entry->read = ReadBytes(entry->path, entry->bytes);
        if (entry->read) entry->ok = ProbeAudioBytes(entry->bytes, entry->path, entry->info, entry->error);
        {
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
