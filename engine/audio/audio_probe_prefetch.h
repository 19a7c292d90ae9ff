#pragma once

#include "engine/audio/audio_file.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vt {

// Probes every sound file of a folder on a few worker threads while the scene loads, so that a
// clip loaded later finds its probe done. Whatever the worker has not reached yet is probed by the
// caller itself, and a file whose bytes changed since the worker read it is probed again: the
// answer is always the one ProbeAudioFile gives for the file as it is now.
class AudioProbePrefetch {
public:
    explicit AudioProbePrefetch(const std::string& folder);
    ~AudioProbePrefetch(); // stops and joins the workers
    AudioProbePrefetch(const AudioProbePrefetch&) = delete;
    AudioProbePrefetch& operator=(const AudioProbePrefetch&) = delete;

    bool probe(const std::string& path, AudioFileInfo& info, std::string& error);
    // Lets the workers probe every file and joins them: afterwards no thread of the prefetch runs.
    void finish();

private:
    enum State : int { Waiting, Probing, Done, Skipped };
    struct Entry {
        std::string path;
        std::atomic<int> state{Waiting};
        bool read = false; // the worker could read the file (bytes holds it)
        std::string bytes;
        bool ok = false;
        AudioFileInfo info;
        std::string error;
    };

    void work();
    Entry* find(const std::string& path);
    void waitFor(const Entry& entry);

    std::vector<std::unique_ptr<Entry>> entries_; // by path; fixed once the workers start
    std::atomic<std::size_t> next_{0};            // the next entry a worker takes
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::thread> workers_;
};

} // namespace vt
