#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace vt {

// A timed continuation: a C++20 coroutine that a component starts with StartCoroutine and that
// the scheduler resumes when its wait is over. A Task may also co_await another Task, which then
// runs as part of the same continuation.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a Task runs it inside the awaiting continuation.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const {
        if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
    }

private:
    void destroy() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }
    Handle handle_;
};

enum class WaitKind { None, NextFrame, GameTime, RealTime, FixedStep, EndOfFrame, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate;
};

// Suspends the running continuation until the scheduler's condition holds.
class WaitAwaiter {
public:
    explicit WaitAwaiter(WaitRequest request) : request_(std::move(request)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}

private:
    WaitRequest request_;
};

// Game-time wait: halts while the time scale is 0. A wait shorter than a frame lasts one frame.
WaitAwaiter Wait(double seconds);
// Real-time wait: runs on whatever the time scale.
WaitAwaiter WaitReal(double seconds);
WaitAwaiter NextFrame();
// Resumes after the next physics step (its FixedUpdate, simulation and contacts).
WaitAwaiter NextFixedStep();
// Resumes after this frame is rendered.
WaitAwaiter EndOfFrame();
// Resumes on the first frame (after this one) on which the predicate holds.
WaitAwaiter Until(std::function<bool()> predicate);

} // namespace vt
