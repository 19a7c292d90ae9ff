#pragma once

#include "engine/core/object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vt {

// What becomes of the list's order when an instance leaves it.
enum class InstanceOrder {
    // The last instance moves into the leaver's place: leaving is cheap; the order is not kept.
    Unordered,
    // The others keep their places: the list stays in the order of joining, the newest last.
    Joined,
};

// Every enabled instance of one component type, for the systems that visit them all. The component
// holds a registration, joins in OnEnable and leaves in OnDisable (and at the latest when it is
// destroyed):
//   InstanceRegistry<Camera> registration_;
//   void Camera::OnEnable() { registration_.join(*this); }
//   void Camera::OnDisable() { registration_.leave(); }
// A visit that may enable, disable or destroy instances iterates ForEachLive's snapshot.
template <class T, InstanceOrder Order = InstanceOrder::Unordered> class InstanceRegistry {
public:
    InstanceRegistry() = default;
    InstanceRegistry(const InstanceRegistry&) = delete;
    InstanceRegistry& operator=(const InstanceRegistry&) = delete;
    ~InstanceRegistry() { leave(); }

    // Adds the instance at the end; false when it is in the list already.
    bool join(T& instance) {
        if (joined()) return false;
        Lists& l = lists();
        index_ = static_cast<std::ptrdiff_t>(l.instances.size());
        l.instances.push_back(&instance);
        l.registrations.push_back(this);
        ++l.generation;
        return true;
    }

    void leave() {
        if (!joined()) return;
        Lists& l = lists();
        const auto at = static_cast<std::size_t>(index_);
        if constexpr (Order == InstanceOrder::Unordered) {
            l.instances[at] = l.instances.back();
            l.registrations[at] = l.registrations.back();
            l.registrations[at]->index_ = index_;
            l.instances.pop_back();
            l.registrations.pop_back();
        } else {
            l.instances.erase(l.instances.begin() + index_);
            l.registrations.erase(l.registrations.begin() + index_);
            for (std::size_t i = at; i < l.registrations.size(); ++i)
                l.registrations[i]->index_ = static_cast<std::ptrdiff_t>(i);
        }
        index_ = -1;
        ++l.generation;
    }

    bool joined() const { return index_ >= 0; }

    static const std::vector<T*>& All() { return lists().instances; }
    // Bumped whenever an instance joins or leaves (the order of All may change with it).
    static std::uint64_t Generation() { return lists().generation; }

    // Calls f(T&) for each instance of a snapshot taken first, skipping any that was destroyed or
    // is no longer active and enabled when its turn comes; instances that join meanwhile wait for
    // the next visit.
    template <class F> static void ForEachLive(F&& f) {
        const std::vector<T*>& all = All();
        std::vector<std::pair<T*, std::shared_ptr<Lifetime>>> snapshot;
        snapshot.reserve(all.size());
        for (T* instance : all)
            snapshot.emplace_back(instance, instance->lifetime());
        for (auto& [instance, life] : snapshot)
            if (life->alive && instance->isActiveAndEnabled()) f(*instance);
    }

private:
    struct Lists {
        std::vector<T*> instances;
        std::vector<InstanceRegistry*> registrations; // side by side with instances
        std::uint64_t generation = 0;
    };
    static Lists& lists() {
        static Lists l;
        return l;
    }

    std::ptrdiff_t index_ = -1; // place in the lists; -1 while not joined
};

} // namespace vt
