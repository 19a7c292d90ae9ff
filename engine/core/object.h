#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace vt {

// Shared between an object and every Ref to it, so a Ref can tell that its object is gone.
struct Lifetime {
    bool alive = true;
};

// Thrown when game code dereferences a reference whose object is missing or destroyed.
// The engine catches it around every component callback, logs it and goes on with the frame.
class NullReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of everything the engine owns and game code refers to: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t instanceId() const { return instanceId_; }
    bool destroyed() const { return !lifetime_->alive; }
    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

protected:
    void markDestroyed() { lifetime_->alive = false; }

private:
    std::shared_ptr<Lifetime> lifetime_;
    std::uint64_t instanceId_;
};

[[noreturn]] void ThrowNullReference(const char* typeName);

// A reference to an engine object that reads as null once the object is destroyed,
// like the references that scene fields hold.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), lifetime_(object ? object->lifetime() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return ptr_ && lifetime_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T& deref() const {
        T* p = get();
        if (!p) ThrowNullReference(typeid(T).name());
        return *p;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> lifetime_;
};

} // namespace vt
