#include "engine/world/world_geometry.h"

#include "engine/nav/navigation_system.h"

#include <algorithm>
#include <vector>

namespace vt {
namespace {
std::vector<WorldGeometry*>& Enabled() {
    static std::vector<WorldGeometry*> enabled;
    return enabled;
}
} // namespace

VT_REGISTER_COMPONENT(WorldGeometry)

WorldGeometry* WorldGeometry::Active() {
    return Enabled().empty() ? nullptr : Enabled().back();
}

void WorldGeometry::OnEnable() {
    Enabled().push_back(this);
    if (world_ && world_->navMesh)
        if (NavigationSystem* navigation = NavigationSystem::Current())
            navigation->setActive(world_->navMesh);
}

void WorldGeometry::OnDisable() {
    std::erase(Enabled(), this);
    if (world_ && world_->navMesh)
        if (NavigationSystem* navigation = NavigationSystem::Current())
            navigation->clearActive(world_->navMesh.get());
}

const LaneGraph& WorldGeometry::lanes() const {
    static const LaneGraph none;
    return world_ ? world_->lanes : none;
}

} // namespace vt
