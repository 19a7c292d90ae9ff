#pragma once

#include "engine/io/json_fields.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vt {

enum class RoadKind { Street, Highway, Dirt };

const char* ToString(RoadKind kind);

struct RoadNode {
    std::string id;
    glm::vec3 position{0.0f};
    bool hasHeight = false; // false: the height comes from the terrain (or 0)
};

struct RoadEdge {
    std::string name; // "edges[3]", for messages
    int from = -1, to = -1;
    int lanesForward = 1;  // from -> to
    int lanesBackward = 1; // to -> from; 0 makes a one-way road
    float laneWidth = 3.5f;
    float pavement = 2.5f; // width of the pavement on each side
    float speedLimit = 50; // km/h
    RoadKind kind = RoadKind::Street;

    int laneCount() const { return lanesForward + lanesBackward; }
    float carriageway() const { return laneWidth * static_cast<float>(laneCount()); }
    float halfWidth() const { return carriageway() * 0.5f + pavement; }
};

struct BuildingDescription {
    std::vector<glm::vec2> footprint; // x, z corners in order
    float height = 10;
    int material = -1; // -1: picked from the building colours
};

struct BuildingFill {
    float lot = 20;    // target lot width along the block's long side
    float depth = 0;   // building depth; 0: half the block
    float setback = 1; // distance from the block's edge
    float gap = 2;     // between neighbouring buildings
    float minHeight = 8, maxHeight = 24;
};

struct BlockDescription {
    std::string name; // "blocks[2]"
    std::vector<glm::vec2> outline;
    float height = 0.15f; // top of the block ground above the road level 0
    bool walkable = false;
    std::vector<BuildingDescription> buildings;
    std::optional<BuildingFill> fill;
};

// Roads on terrain float this much above it, so the two surfaces never fight.
constexpr float kRoadLiftOverTerrain = 0.05f;

struct TerrainDescription {
    glm::vec2 origin{0.0f}; // x, z of the first sample
    float cellSize = 4;
    int columns = 0, rows = 0;  // cells; there are (columns + 1) x (rows + 1) samples
    std::vector<float> heights; // row by row, x fastest

    float sample(int column, int row) const {
        return heights[static_cast<std::size_t>(row * (columns + 1) + column)];
    }
    // Bilinear height at a world point (clamped to the edges).
    float heightAt(float x, float z) const;
    bool contains(float x, float z) const;
};

// The compact description of a scene's world, as written in the scene file's "world" member:
//   "seed": 7,                       buildings' heights and colours
//   "layer": 0,                      the layer of the world's colliders
//   "roads": {
//     "laneWidth": 3.5,              default for every road
//     "nodes": [ ["A", x, z], ["B", x, y, z], {"id": "C", "at": [x, z]} ],   no y: on the terrain
//     "edges": [ ["A", "B"], {"from": "A", "to": "C", "kind": "highway", "lanes": 2, "lanesBack": 2,
//                "laneWidth": 3.5, "width": 14, "pavement": 0, "speedLimit": 90} ],
//          kind street (default), highway or dirt; lanes per direction (lanesBack 0: one way);
//          width (the carriageway) overrides laneWidth; pavement on each side (street 2.5 m,
//          otherwise 0); speedLimit in km/h (street 50, highway 100, dirt 40)
//     "grid": {"origin": [x, z], "columns": 4, "rows": 4, "spacing": 80, "prefix": "",
//              ...edge settings..., "blocks": {...block settings, no rect...}}
//          nodes named <prefix>r<row>c<column>, neighbours joined, a block in every cell
//   },
//   "blocks": [ {"rect": [x0, z0, x1, z1] or "outline": [[x, z], ...], "height": 0.15,
//                "walkable": false, "buildings": [{"rect" or "outline", "height": 12, "material": 100}],
//                "fill": {"lot": 20, "depth": 0, "setback": 1, "gap": 2, "height": [8, 24]}} ],
//   "terrain": {"origin": [x, z], "cellSize": 4, "cells": [columns, rows], "base": 0,
//               "heights": [(columns + 1) x (rows + 1) numbers, row by row], "hills": {"amplitude": 5,
//               "wavelength": 100, "seed": 1}}
struct WorldDescription {
    std::uint32_t seed = 1;
    int layer = 0;
    std::vector<RoadNode> nodes;
    std::vector<RoadEdge> edges;
    std::vector<BlockDescription> blocks;
    std::optional<TerrainDescription> terrain;

    int findNode(const std::string& id) const;
    // Road level at a point: the terrain's height, or 0 without terrain.
    float groundHeight(float x, float z) const { return terrain ? terrain->heightAt(x, z) : 0.0f; }
};

// Reads a world description. Each broken element is reported as (element, message) and skipped,
// so the rest of the world still builds; the result is false when anything was reported.
using WorldErrorSink = std::function<void(const std::string& element, const std::string& message)>;
bool ParseWorldDescription(const Json& json, WorldDescription& out, const WorldErrorSink& error);

} // namespace vt
