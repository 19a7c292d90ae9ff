#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <cstddef>

namespace vt {

// The one instance of a component type that the run or a scene has, which other code reaches as
// `Type::instance`. It reads like the Ref it holds: null once the instance is destroyed.
//   static SingleInstance<ClickSound> instance;
//   void ClickSound::Awake() { if (!instance.keepFirstForRun(*this)) return; ... }
template <class T> class SingleInstance {
public:
    // One per run: the first claimant stays the instance; a later one destroys its own object and
    // gets false, so its Awake can stop there.
    bool keepFirst(T& self) {
        if (ref_ && ref_.get() != &self) {
            GameObject::Destroy(&self.gameObject());
            return false;
        }
        ref_ = &self;
        return true;
    }
    // The same, and the instance's object is kept across scene loads.
    bool keepFirstForRun(T& self) {
        if (!keepFirst(self)) return false;
        GameObject::DontDestroyOnLoad(&self.gameObject());
        return true;
    }
    // One per scene: the latest claimant is the instance.
    void claim(T& self) { ref_ = &self; }
    // From OnDestroy: forgets `self` if it is the instance, so that it reads null already while the
    // rest of its destruction runs.
    void release(const T& self) {
        if (ref_.get() == &self) ref_.reset();
    }
    void reset() { ref_.reset(); }
    SingleInstance& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    T* get() const { return ref_.get(); }
    explicit operator bool() const { return static_cast<bool>(ref_); }
    T* operator->() const { return ref_.operator->(); }
    T& operator*() const { return *ref_; }
    friend bool operator==(const SingleInstance& a, const T* b) { return a.get() == b; }

private:
    Ref<T> ref_;
};

} // namespace vt
