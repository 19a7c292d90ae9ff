#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace vt {

// A coarse graph over the walkable world (the road network: junctions and the roads between
// them). Long path queries plan over it first and then let Detour search only along the chosen
// roads, instead of across the whole mesh.
struct RouteGraph {
    struct Link {
        int a = -1, b = -1;
        float length = 0;
    };
    std::vector<glm::vec3> nodes;
    std::vector<Link> links;

    bool empty() const { return links.empty(); }
    // Builds the lookup tables plan() uses; call once the nodes and links are in.
    void prepare();
    // The nodes to pass between two points, from the link nearest to each. Turns cost
    // `turnPenalty` metres each, so that of equally long routes the straightest wins. Empty when
    // both points lie on the same link or there is no route.
    std::vector<glm::vec3> plan(const glm::vec3& from, const glm::vec3& to, float turnPenalty = 30) const;

private:
    struct Projection {
        int link = -1;
        float along = 0;
        float distance = 0;
    };
    Projection nearest(const glm::vec3& p) const;

    std::vector<std::vector<int>> linksAt_; // per node
    std::vector<glm::vec3> headings_;       // per link, from a to b, flat
    // Search state, reused by every plan (main thread only).
    mutable std::vector<float> cost_;
    mutable std::vector<int> previous_;
    mutable std::vector<std::pair<float, int>> open_;
};

} // namespace vt
