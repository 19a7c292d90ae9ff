/*
 * Collects calls from several threads and runs them on the thread that dispatches. Posted calls
 * wait in one list, which a dispatch moves to a second list and works through. The mutex guards
 * both lists but is released while a call runs, so that call may itself post or cancel without
 * deadlock.
 */
#include "engine/services/main_thread_queue.h"

#include <utility>

namespace vt {

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(const void* owner, std::function<void()> call) {
    std::lock_guard lock(mutex_);
    queued_.push_back({owner, std::move(call)});
}

void MainThreadQueue::cancel(const void* owner) {
    std::lock_guard lock(mutex_);
    std::erase_if(queued_, [owner](const Entry& e) { return e.owner == owner; });
    // Entries are emptied, not erased, so the index of a dispatch under way stays valid.
    for (Entry& e : running_)
        if (e.owner == owner) e.call = nullptr;
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    queued_.clear();
    for (Entry& e : running_)
        e.call = nullptr;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queued_.size();
}

std::size_t MainThreadQueue::dispatch() {
    {
        std::lock_guard lock(mutex_);
        running_ = std::exchange(queued_, {});
    }
    std::size_t ran = 0;
    for (std::size_t i = 0;; ++i) {
        std::function<void()> call;
        {
            // Locking anew for each entry lets a cancel made by an earlier call still take effect.
            std::lock_guard lock(mutex_);
            if (i >= running_.size()) {
                running_.clear();
                break;
            }
            call = std::move(running_[i].call);
        }
        if (call) {
            call();
            ++ran;
        }
    }
    return ran;
}

} // namespace vt
