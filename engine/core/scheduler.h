#pragma once

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class Component;

// Runs timed continuations and operations invoked by name.
// - A continuation runs at once until its first wait, then resumes in the phase its wait belongs
//   to: game-time, real-time, next-frame and until-waits after Update; fixed-step waits after each
//   physics step; end-of-frame waits after rendering. Never in the same phase pass that suspended it,
//   so any wait lasts at least one frame (or step): frame waits
//   resume on a later frame than the one that suspended them.
// - Each phase resumes a snapshot: continuations started meanwhile wait for the next pass.
// - A continuation whose owner is gone or inactive is never resumed; stopping one that is running
//   takes effect at its next wait.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler& Current();

    // Owner may be null for engine-owned continuations. Returns an id, or 0 when the task is invalid
    // or finished at once.
    int start(Component* owner, Task task, std::string name);
    void stop(Component* owner, std::string_view name);
    void stop(int id);
    void stopAll(Component* owner);
    int runningCount(const Component* owner = nullptr) const;
    bool isRunning(int id) const;

    void invoke(Component* owner, std::string operation, double delay, double repeatRate = -1);
    void cancelInvokes(Component* owner, std::string_view operation = {});
    bool isInvoking(const Component* owner, std::string_view operation) const;

    void resumeFramePhase();
    void resumeFixedStepPhase();
    void resumeEndOfFramePhase();

    void clear();
    std::size_t size() const { return entries_.size(); }

    // Used by WaitAwaiter: records the wait of the continuation now running.
    bool suspendCurrent(std::coroutine_handle<> handle, WaitRequest request);

private:
    struct Entry;
    struct InvokeEntry;
    void resume(Entry& entry);
    void finish(Entry& entry);
    bool ownerCanRun(const Entry& entry) const;
    void compact();
    void resumeWaitsOf(WaitKind kind, std::uint64_t Entry::*registeredPhase, std::uint64_t phase);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<InvokeEntry> invokes_;
    Entry* running_ = nullptr;
    int nextId_ = 1;
    int phaseDepth_ = 0;
    std::uint64_t fixedPhases_ = 0;
    std::uint64_t endPhases_ = 0;
    Scheduler* previous_ = nullptr;
};

} // namespace vt
