/*
 * Keeps suspended coroutines and delayed named operations in two lists and continues them from the
 * frame loop. start() runs a coroutine to its first wait; the awaiter then calls suspendCurrent(),
 * which stores the handle, the wait and the current phase numbers in the running entry. The phase
 * methods compare those records with the clock and their own pass number and hand ready entries to
 * resume(). Ended entries are only marked while a pass or coroutine runs, and compact() erases
 * them afterwards, so indices and references stay valid.
 */
#include "engine/core/scheduler.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>

namespace vt {
namespace {
Scheduler* currentScheduler = nullptr;

// Built on first use. Its constructor registers it as the current scheduler, so a scheduler made
// later stacks on top of it.
Scheduler& FallbackScheduler() {
    static Scheduler fallback;
    return fallback;
}
} // namespace

// One started coroutine. Entries are held by unique_ptr, so a reference to one survives entries_
// growing when a running coroutine starts another.
struct Scheduler::Entry {
    int id;
    std::string name;
    Component* owner;
    std::shared_ptr<Lifetime> ownerLifetime;
    Task root;
    // The handle that awaited last, kept apart from root because the two need not be the same
    // coroutine.
    std::coroutine_handle<> resumePoint;
    WaitRequest wait;
    double due = 0;
    std::uint64_t framePhase = 0, fixedPhase = 0, endPhase = 0;
    bool running = false;
    bool finished = false;
};

struct Scheduler::InvokeEntry {
    Component* owner;
    std::shared_ptr<Lifetime> ownerLifetime;
    std::string operation;
    double due;
    double repeatRate;
    std::uint64_t framePhase;
    bool cancelled = false;
};

Scheduler::Scheduler() : previous_(currentScheduler) {
    currentScheduler = this;
}

// clear() comes first, so that coroutine frames are destroyed while the scheduler's members are
// still intact.
Scheduler::~Scheduler() {
    clear();
    if (currentScheduler == this) currentScheduler = previous_;
}

Scheduler& Scheduler::Current() {
    return currentScheduler ? *currentScheduler : FallbackScheduler();
}

int Scheduler::start(Component* owner, Task task, std::string name) {
    if (!task.valid() || task.done()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->name = std::move(name);
    entry->owner = owner;
    if (owner) entry->ownerLifetime = owner->lifetime();
    entry->resumePoint = task.handle();
    entry->root = std::move(task);
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    int id = e.id;
    resume(e);
    return e.finished ? 0 : id;
}

// Calls may nest, since a running coroutine can start another; the outer entry is put back
// afterwards so that its next wait is recorded on itself.
void Scheduler::resume(Entry& entry) {
    Entry* outer = running_;
    running_ = &entry;
    entry.running = true;
    // Must precede the resume: the coroutine records its next wait during that call, and resetting
    // later would erase it.
    entry.wait = {};
    entry.resumePoint.resume();
    entry.running = false;
    running_ = outer;
    if (entry.root.done()) {
        auto& promise = entry.root.handle().promise();
        if (promise.exception) {
            try {
                std::rethrow_exception(promise.exception);
            } catch (const std::exception& ex) {
                Log::Error("coroutine '" + entry.name + "' stopped: " + ex.what());
            } catch (...) {
                Log::Error("coroutine '" + entry.name + "' stopped by an unknown exception");
            }
        }
        finish(entry);
    } else if (entry.finished) {
        finish(entry); // stopped while it ran
    }
}

// Works in two steps for a running coroutine: the first call only marks it, and resume() calls
// again after it has suspended to release the frame.
void Scheduler::finish(Entry& entry) {
    entry.finished = true;
    if (entry.running) return; // the frame is destroyed once it suspends
    entry.root = Task();
    entry.wait = {};
}

bool Scheduler::suspendCurrent(std::coroutine_handle<> handle, WaitRequest request) {
    if (!running_) {
        Log::Error("a wait was awaited outside a coroutine started with StartCoroutine");
        // False makes await_suspend continue the awaiting coroutine at once, without any wait.
        return false;
    }
    Entry& e = *running_;
    e.resumePoint = handle;
    // These numbers keep the pass that is under way from resuming the wait it has just received. A
    // zero-second wait made in frame 10 is due at once, yet is skipped until frame 11.
    e.framePhase = static_cast<std::uint64_t>(Time::frameCount());
    e.fixedPhase = fixedPhases_;
    e.endPhase = endPhases_;
    if (request.kind == WaitKind::GameTime) e.due = Time::timeAsDouble() + request.seconds;
    if (request.kind == WaitKind::RealTime) e.due = Time::realtimeAsDouble() + request.seconds;
    e.wait = std::move(request);
    return true;
}

// The lifetime is tested before the raw owner pointer is used, because that pointer may dangle
// once the component is gone.
bool Scheduler::ownerCanRun(const Entry& e) const {
    if (!e.owner) return true;
    return e.ownerLifetime->alive && e.owner->gameObject().activeInHierarchy();
}

void Scheduler::stop(Component* owner, std::string_view name) {
    for (auto& e : entries_)
        if (!e->finished && e->owner == owner && e->name == name) finish(*e);
}

void Scheduler::stop(int id) {
    for (auto& e : entries_)
        if (!e->finished && e->id == id) finish(*e);
}

void Scheduler::stopAll(Component* owner) {
    for (auto& e : entries_)
        if (!e->finished && e->owner == owner) finish(*e);
}

int Scheduler::runningCount(const Component* owner) const {
    int n = 0;
    for (const auto& e : entries_)
        n += !e->finished && (!owner || e->owner == owner);
    return n;
}

// Suspended coroutines count as running too; an id whose entry has been erased gives false.
bool Scheduler::isRunning(int id) const {
    for (const auto& e : entries_)
        if (e->id == id) return !e->finished;
    return false;
}

// A negative delay counts as zero, and the call still waits for a later frame. A null owner is
// ignored.
void Scheduler::invoke(Component* owner, std::string operation, double delay, double repeatRate) {
    if (!owner) return;
    invokes_.push_back({owner, owner->lifetime(), std::move(operation),
                        Time::timeAsDouble() + std::max(0.0, delay), repeatRate,
                        static_cast<std::uint64_t>(Time::frameCount())});
}

// An empty operation matches every invoke of the owner. Entries are marked rather than erased,
// because this may be called from an operation while resumeFramePhase() is indexing the list.
void Scheduler::cancelInvokes(Component* owner, std::string_view operation) {
    for (auto& inv : invokes_)
        if (inv.owner == owner && (operation.empty() || inv.operation == operation)) inv.cancelled = true;
}

bool Scheduler::isInvoking(const Component* owner, std::string_view operation) const {
    for (const auto& inv : invokes_)
        if (!inv.cancelled && inv.owner == owner && (operation.empty() || inv.operation == operation))
            return true;
    return false;
}

void Scheduler::resumeFramePhase() {
    ++phaseDepth_;
    const auto frame = static_cast<std::uint64_t>(Time::frameCount());
    const double now = Time::timeAsDouble();
    const double realNow = Time::realtimeAsDouble();
    // Taken before the loop, so entries appended by resumed coroutines are left for a later pass.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.running || e.framePhase >= frame) continue;
        bool ready = false;
        switch (e.wait.kind) {
        case WaitKind::NextFrame:
            ready = true;
            break;
        case WaitKind::GameTime:
            ready = now >= e.due;
            break;
        case WaitKind::RealTime:
            ready = realNow >= e.due;
            break;
        case WaitKind::Until:
            // Checked before the predicate, which could otherwise run against an owner that is
            // destroyed or inactive.
            if (!ownerCanRun(e)) break;
            try {
                ready = e.wait.predicate();
            } catch (const std::exception& ex) {
                Log::Error("coroutine '" + e.name + "' stopped: its wait condition threw: " + ex.what());
                finish(e);
            }
            break;
        default:
            break;
        }
        if (!ready || e.finished) continue;
        if (!ownerCanRun(e)) {
            finish(e);
            continue;
        }
        resume(e);
    }

    const std::size_t invokeCount = invokes_.size();
    for (std::size_t i = 0; i < invokeCount; ++i) {
        if (invokes_[i].cancelled || invokes_[i].framePhase >= frame || now < invokes_[i].due) continue;
        // Only the lifetime is tested here, so unlike a coroutine, an invoke still fires for an
        // inactive owner.
        if (!invokes_[i].ownerLifetime->alive) {
            invokes_[i].cancelled = true;
            continue;
        }
        Component* owner = invokes_[i].owner;
        std::string operation = invokes_[i].operation;
        // Rescheduling counts from the due time, not from now, so late frames cause no drift: due
        // 2.0 with rate 0.5, called at 2.03, is next due at 2.5. A rate of zero or less means a
        // single call. Both updates come before the call, so the operation can cancel its own
        // repeat.
        if (invokes_[i].repeatRate > 0)
            invokes_[i].due += invokes_[i].repeatRate;
        else
            invokes_[i].cancelled = true;
        owner->CallOperation(operation); // may add invokes: no reference into invokes_ is held
    }
    --phaseDepth_;
    compact();
}

// Shared by the fixed-step and end-of-frame passes; registeredPhase selects which recorded number
// is compared with this pass.
void Scheduler::resumeWaitsOf(WaitKind kind, std::uint64_t Entry::*registeredPhase, std::uint64_t phase) {
    ++phaseDepth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.running || e.wait.kind != kind || e.*registeredPhase >= phase) continue;
        if (!ownerCanRun(e))
            finish(e);
        else
            resume(e);
    }
    --phaseDepth_;
    compact();
}

void Scheduler::resumeFixedStepPhase() {
    // The counter is raised before the pass. A wait recorded during pass 5 holds 5 and is skipped
    // by it, then resumes in pass 6.
    resumeWaitsOf(WaitKind::FixedStep, &Entry::fixedPhase, ++fixedPhases_);
}

void Scheduler::resumeEndOfFramePhase() {
    resumeWaitsOf(WaitKind::EndOfFrame, &Entry::endPhase, ++endPhases_);
}

// Does nothing inside a pass or a running coroutine, where erasing would shift the indices being
// walked or free an entry still in use.
void Scheduler::compact() {
    if (phaseDepth_ > 0 || running_) return;
    std::erase_if(entries_, [](const auto& e) { return e->finished && !e->running; });
    std::erase_if(invokes_, [](const auto& inv) { return inv.cancelled; });
}

void Scheduler::clear() {
    for (auto& e : entries_)
        finish(*e);
    // Running entries stay, since resume() still refers to them further up the stack; a later
    // compact() removes them.
    std::erase_if(entries_, [](const auto& e) { return !e->running; });
    invokes_.clear();
}

bool WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    return Scheduler::Current().suspendCurrent(h, std::move(request_));
}

WaitAwaiter Wait(double seconds) {
    return WaitAwaiter({WaitKind::GameTime, seconds, {}});
}
WaitAwaiter WaitReal(double seconds) {
    return WaitAwaiter({WaitKind::RealTime, seconds, {}});
}
WaitAwaiter NextFrame() {
    return WaitAwaiter({WaitKind::NextFrame, 0, {}});
}
WaitAwaiter NextFixedStep() {
    return WaitAwaiter({WaitKind::FixedStep, 0, {}});
}
WaitAwaiter EndOfFrame() {
    return WaitAwaiter({WaitKind::EndOfFrame, 0, {}});
}
WaitAwaiter Until(std::function<bool()> predicate) {
    return WaitAwaiter({WaitKind::Until, 0, std::move(predicate)});
}

} // namespace vt
