/*
 * Connects callbacks to a notification and ties each one to the lifetime of a Connection. The
 * signal and its connections share the slots: a connection clears its slot's flag and removes it
 * from the list, while emit() walks a copy of the list and checks that flag before each call.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vt {

// Disconnects its slot when destroyed (or on disconnect()).
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    // Exchanging with null empties the source for certain, so its destructor cannot disconnect the
    // slot that has moved here.
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            disconnect_ = std::exchange(other.disconnect_, nullptr);
        }
        return *this;
    }
    ~Connection() { disconnect(); }
    void disconnect() {
        // The action is cleared before it runs, so a repeated or nested call does nothing.
        if (disconnect_) std::exchange(disconnect_, nullptr)();
    }
    bool connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

// A notification with any number of listeners. Emitting iterates a snapshot, so listeners may
// connect or disconnect (themselves or others) while it runs; a disconnected slot is not called.
template <class... Args> class Signal {
public:
    Signal() : slots_(std::make_shared<Slots>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // The result must be kept: dropping it disconnects the listener immediately.
    [[nodiscard]] Connection connect(std::function<void(Args...)> fn) {
        auto slot = std::make_shared<Slot>(Slot{std::move(fn), true});
        slots_->push_back(slot);
        // A weak reference lets the connection outlive the signal; disconnecting then only clears
        // the flag.
        std::weak_ptr<Slots> weakSlots = slots_;
        return Connection([weakSlots, slot] {
            slot->connected = false;
            if (auto slots = weakSlots.lock()) std::erase(*slots, slot);
        });
    }

    void emit(Args... args) const {
        auto snapshot = *slots_;
        for (auto& slot : snapshot)
            if (slot->connected) slot->fn(args...);
    }
    void operator()(Args... args) const { emit(args...); }

    std::size_t listenerCount() const { return slots_->size(); }
    void disconnectAll() {
        // Clearing the list alone would not reach the snapshot of an emit() in progress; the flags
        // do.
        for (auto& slot : *slots_)
            slot->connected = false;
        slots_->clear();
    }

private:
    struct Slot {
        std::function<void(Args...)> fn;
        bool connected;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;
    std::shared_ptr<Slots> slots_;
};

} // namespace vt
