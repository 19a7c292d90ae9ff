#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace vt {

// Hands the notifications of platform services to the main thread. Any thread may post; the
// engine dispatches once per frame, so game code only ever hears from a service on the main
// thread and never in the middle of its own call into it.
class MainThreadQueue {
public:
    static MainThreadQueue& Instance();

    // Queues `call` for the next dispatch. `owner` names the service that posted it (see cancel).
    void post(const void* owner, std::function<void()> call);
    // Drops the calls of an owner that goes away, including those of a dispatch under way.
    void cancel(const void* owner);
    void clear();
    std::size_t pending() const;

    // Runs, in order, the calls posted before it began; calls posted meanwhile wait for the next
    // dispatch. Main thread only. Returns how many ran.
    std::size_t dispatch();

private:
    struct Entry {
        const void* owner;
        std::function<void()> call;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> queued_;
    std::vector<Entry> running_;
};

} // namespace vt
