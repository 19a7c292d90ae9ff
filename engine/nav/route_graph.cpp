/*
 * Plans a route over a graph of links, charging for length and for turns. prepare() builds the
 * link lists and headings, and has to run again after nodes or links change. plan() projects both
 * points onto their nearest links, searches between those links and returns only the nodes where
 * the route bends.
 */
#include "engine/nav/route_graph.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <functional>
#include <limits>

namespace vt {

void RouteGraph::prepare() {
    linksAt_.assign(nodes.size(), {});
    headings_.clear();
    for (std::size_t i = 0; i < links.size(); ++i) {
        // Listed at both of its nodes, so a link can be travelled either way.
        linksAt_[static_cast<std::size_t>(links[i].a)].push_back(static_cast<int>(i));
        linksAt_[static_cast<std::size_t>(links[i].b)].push_back(static_cast<int>(i));
        glm::vec3 d =
            nodes[static_cast<std::size_t>(links[i].b)] - nodes[static_cast<std::size_t>(links[i].a)];
        d.y = 0;
        float l = glm::length(d);
        // A link without horizontal length gets a zero heading, and going onto or off it then
        // always counts as a turn.
        headings_.push_back(l > 0 ? d / l : glm::vec3(0.0f));
    }
    // Two entries per link, one for each direction of travel.
    cost_.assign(links.size() * 2, 0);
    previous_.assign(links.size() * 2, -1);
}

// `distance` is squared, which is enough for comparing. `along` is scaled to the link's stated
// length: a quarter of the way along a link of length 80 gives 20.
RouteGraph::Projection RouteGraph::nearest(const glm::vec3& p) const {
    Projection best{-1, 0, std::numeric_limits<float>::max()};
    for (std::size_t i = 0; i < links.size(); ++i) {
        const Link& l = links[i];
        glm::vec3 a = nodes[static_cast<std::size_t>(l.a)], d = nodes[static_cast<std::size_t>(l.b)] - a;
        float l2 = glm::dot(d, d);
        float t = l2 > 0 ? std::clamp(glm::dot(p - a, d) / l2, 0.0f, 1.0f) : 0;
        glm::vec3 q = a + d * t - p;
        float dist = glm::dot(q, q);
        if (dist < best.distance) best = {static_cast<int>(i), t * l.length, dist};
    }
    return best;
}

std::vector<glm::vec3> RouteGraph::plan(const glm::vec3& from, const glm::vec3& to, float turnPenalty) const {
    // Differing sizes mean prepare() has not run for these nodes.
    if (links.empty() || linksAt_.size() != nodes.size()) return {};
    const Projection start = nearest(from), goal = nearest(to);
    if (start.link < 0 || goal.link < 0 || start.link == goal.link) return {};

    // Dijkstra over states (link, arrived at its node b?) = 2 * link + (b ? 1 : 0), so that turns
    // can be charged.
    auto nodeOf = [&](int s) {
        // State 7 is link 3 travelled towards its node b.
        const Link& l = links[static_cast<std::size_t>(s / 2)];
        return s % 2 ? l.b : l.a;
    };
    auto arriving = [&](int s) {
        return headings_[static_cast<std::size_t>(s / 2)] * (s % 2 ? 1.0f : -1.0f);
    };
    // previous_ needs no reset: relax writes it whenever it lowers a cost, and only reached states
    // are followed back.
    std::fill(cost_.begin(), cost_.end(), std::numeric_limits<float>::max());
    open_.clear();
    // `from` is the preceding state here, not the starting point. A state that gets cheaper is
    // pushed again, and its older entry stays in the heap.
    auto relax = [&](int state, float c, int from) {
        if (c >= cost_[static_cast<std::size_t>(state)]) return;
        cost_[static_cast<std::size_t>(state)] = c;
        previous_[static_cast<std::size_t>(state)] = from;
        open_.push_back({c, state});
        std::push_heap(open_.begin(), open_.end(), std::greater<>());
    };
    const Link& s = links[static_cast<std::size_t>(start.link)];
    relax(start.link * 2 + 0, start.along, -1);            // back along the link to its node a
    relax(start.link * 2 + 1, s.length - start.along, -1); // on to its node b
    const Link& g = links[static_cast<std::size_t>(goal.link)];
    float best = std::numeric_limits<float>::max();
    int bestState = -1;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), std::greater<>());
        auto [c, state] = open_.back();
        open_.pop_back();
        // Skips entries outdated by a cheaper push, and those that can no longer beat the best
        // route.
        if (c > cost_[static_cast<std::size_t>(state)] || c >= best) continue;
        const int node = nodeOf(state);
        if (node == g.a || node == g.b) {
            // The goal lies partway along its link: with length 100 and `along` 30, 30 remain from
            // node a and 70 from node b.
            float rest = node == g.a ? goal.along : g.length - goal.along;
            if (c + rest < best) {
                best = c + rest;
                bestState = state;
            }
        }
        const glm::vec3 in = arriving(state);
        for (int linkIndex : linksAt_[static_cast<std::size_t>(node)]) {
            // No turning back along the link just travelled.
            if (linkIndex == state / 2) continue;
            const Link& next = links[static_cast<std::size_t>(linkIndex)];
            const bool towardsB = next.a == node;
            const glm::vec3 out = headings_[static_cast<std::size_t>(linkIndex)] * (towardsB ? 1.0f : -1.0f);
            // Directions more than about 18 degrees apart count as a turn. With the default
            // penalty, a link of 50 then costs 80.
            const bool turn = glm::dot(in, out) < 0.95f;
            relax(linkIndex * 2 + (towardsB ? 1 : 0), c + next.length + (turn ? turnPenalty : 0), state);
        }
    }
    if (bestState < 0) return {};
    std::vector<int> chain;
    // Runs from the goal back to a first state, whose predecessor is -1.
    for (int st = bestState; st >= 0; st = previous_[static_cast<std::size_t>(st)])
        chain.push_back(nodeOf(st));
    std::reverse(chain.begin(), chain.end());
    // Only the nodes where the route turns matter to the search along it.
    std::vector<glm::vec3> result;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const glm::vec3& p = nodes[static_cast<std::size_t>(chain[i])];
        glm::vec3 before = i == 0 ? from : nodes[static_cast<std::size_t>(chain[i - 1])];
        glm::vec3 after = i + 1 == chain.size() ? to : nodes[static_cast<std::size_t>(chain[i + 1])];
        glm::vec3 a = p - before, b = after - p;
        a.y = b.y = 0;
        // Drops nodes where the direction changes by less than about 8 degrees. Nearly coincident
        // points are tested first, since normalizing a zero vector gives NaN.
        if (glm::length(a) < 1e-3f || glm::length(b) < 1e-3f ||
            glm::dot(glm::normalize(a), glm::normalize(b)) < 0.99f)
            result.push_back(p);
    }
    // Empty as well when the whole route is straight; calculatePath then searches the mesh
    // directly.
    return result;
}

} // namespace vt
