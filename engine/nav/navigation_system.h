#pragma once

#include "engine/core/engine.h"

#include <memory>
#include <vector>

namespace vt {

class NavMeshAgent;
class NavMeshData;

// Holds the navigation mesh of the loaded world and moves the agents on it once per frame,
// after Update and the frame's continuations (Detour's crowd steers them around each other).
class NavigationSystem : public EngineSystem {
public:
    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem() override;
    static NavigationSystem* Current();

    void update() override;

    NavMeshData* active() const { return active_.get(); }
    void setActive(std::shared_ptr<NavMeshData> mesh);
    void clearActive(const NavMeshData* mesh);

    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);

private:
    void detachAll();

    std::shared_ptr<NavMeshData> active_;
    std::vector<NavMeshAgent*> agents_;
    NavigationSystem* previous_ = nullptr;
};

} // namespace vt
