/*
 * Publishes an enabled component's world: the component joins a registry kept in joining order,
 * whose last entry Active() returns, and its navigation mesh becomes the active one.
 */
#include "engine/world/world_geometry.h"

#include "engine/nav/navigation_system.h"

#include <algorithm>
#include <vector>

namespace vt {
VT_REGISTER_COMPONENT(WorldGeometry)

WorldGeometry* WorldGeometry::Active() {
    const auto& enabled = InstanceRegistry<WorldGeometry, InstanceOrder::Joined>::All();
    return enabled.empty() ? nullptr : enabled.back();
}

void WorldGeometry::OnEnable() {
    registration_.join(*this);
    // The mesh is read only here, so setWorld has to come before enabling; a later call doesn't
    // activate its mesh.
    if (world_ && world_->navMesh)
        if (NavigationSystem* navigation = NavigationSystem::Current())
            navigation->setActive(world_->navMesh);
}

void WorldGeometry::OnDisable() {
    registration_.leave();
    if (world_ && world_->navMesh)
        if (NavigationSystem* navigation = NavigationSystem::Current())
            navigation->clearActive(world_->navMesh.get());
}

const LaneGraph& WorldGeometry::lanes() const {
    static const LaneGraph none;
    return world_ ? world_->lanes : none;
}

} // namespace vt
