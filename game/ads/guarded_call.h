#pragma once

#include "engine/core/object.h"

#include <functional>

namespace vantorra {

// An operation of a component as a callable that does nothing once the component is gone. The ad
// front calls an offer's operations up to 5 s after the offer asked, when a scene load may have
// destroyed the offering component; the callable then returns without touching it.
template <class T> std::function<void()> GuardedCall(T& owner, void (T::*operation)()) {
    return [ref = vt::Ref<T>(&owner), operation] {
        if (T* live = ref.get()) (live->*operation)();
    };
}

} // namespace vantorra
