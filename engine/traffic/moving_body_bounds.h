#pragma once

#include <glm/vec3.hpp>

#include <vector>

class btRigidBody;

namespace vt {

// The boxes around the moving physics bodies (every body but the static scenery) where the physics
// world holds them now, less the bodies a caller passes over. Queries see bodies only there, so a
// ray or a box that meets none of these boxes can meet only the scenery and the bodies passed
// over: the traffic then knows a query's answer without asking the physics world.
//
// The boxes hold until the physics world moves a body: its next step, a body joining it (an
// object switched on) or its poses synced by hand. Gather them again after any of these.
class MovingBodyBounds {
public:
    // `passOver` must be sorted.
    void gather(const std::vector<const btRigidBody*>& passOver);
    void clear() { boxes_.clear(); }

    bool segmentMeetsAny(const glm::vec3& from, const glm::vec3& to) const;
    bool boxMeetsAny(const glm::vec3& min, const glm::vec3& max) const;
    std::size_t size() const { return boxes_.size(); }

    struct Box {
        glm::vec3 min, max;
    };
    // Whether the segment from `from` to `to` passes through the box (its ends included).
    static bool SegmentMeets(const Box& box, const glm::vec3& from, const glm::vec3& to);

private:
    std::vector<Box> boxes_;
    // The physics world's moving bodies at the last gathering, those passed over then, and the
    // others among them.
    std::vector<const btRigidBody*> seen_, passedOver_, others_;
};

} // namespace vt
