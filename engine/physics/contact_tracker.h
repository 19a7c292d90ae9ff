#pragma once

#include "engine/physics/collision.h"

#include <cstdint>
#include <vector>

class btDispatcher;
class btPersistentManifold;

namespace vt {

class Collider;

// Turns Bullet's contact manifolds into enter, stay and exit calls, once per collider pair and
// transition. Touching pairs are gathered after each step and compared with the previous step's;
// a collider that leaves the simulation ends its pairs at once (exit calls included), so nothing
// is delivered for a collider that no longer exists.
class ContactTracker {
public:
    // Points closer than this count as touching (a small skin keeps resting contacts stable).
    static constexpr float kContactOffset = 0.01f;

    void gather(btDispatcher& dispatcher);
    void dispatch();
    void endPairsOf(const Collider& collider);
    void clear();

    std::size_t activePairCount() const { return active_.size(); }
    bool touching(const Collider& a, const Collider& b) const;

private:
    struct Pair {
        std::uint64_t keyA = 0, keyB = 0; // instance ids, keyA < keyB
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
    };
    struct Touch {
        Pair pair;
        const btPersistentManifold* manifold = nullptr;
        int point = 0;
        bool aIsBody0 = true;
    };
    enum class Kind { Enter, Stay, Exit };

    static bool less(const Pair& x, const Pair& y);
    bool isActive(const Pair& p) const;
    void deliver(Kind kind, const Pair& pair);
    Collision describe(const Collider& self, const Collider& other, bool selfIsA, std::size_t firstTouch,
                       std::size_t endTouch) const;

    struct Event {
        Kind kind;
        Pair pair;
        Collision forA, forB; // solid enters only
    };

    std::vector<Pair> active_;   // sorted
    std::vector<Touch> touches_; // this step's, sorted by pair
    // Kept between steps for their storage: a step's comparison allocates nothing once warm.
    std::vector<Pair> next_;
    std::vector<Event> events_;
};

} // namespace vt
