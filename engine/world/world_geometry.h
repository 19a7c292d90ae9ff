#pragma once

#include "engine/core/component.h"
#include "engine/core/instance_registry.h"
#include "engine/world/world_builder.h"

#include <memory>

namespace vt {

// Holds what a scene's world description was built into (meshes for drawing, the traffic lanes,
// the navigation mesh) on the scene's "World" object. While enabled its navigation mesh is the
// one NavMesh queries and agents use.
class WorldGeometry : public Component {
    VT_COMPONENT(WorldGeometry)
public:
    // The world of the most recently enabled geometry, or null.
    static WorldGeometry* Active();

    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<BuiltWorld>& world() const { return world_; }
    void setWorld(std::shared_ptr<BuiltWorld> world) { world_ = std::move(world); }
    const LaneGraph& lanes() const;

private:
    std::shared_ptr<BuiltWorld> world_;
    InstanceRegistry<WorldGeometry, InstanceOrder::Joined> registration_;
};

} // namespace vt
