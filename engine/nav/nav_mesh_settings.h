#pragma once

#include <string>

namespace vt {

// How the navigation mesh is rasterised and which agent it is made for.
struct NavMeshSettings {
    float cellSize = 0.5f;   // metres per cell across
    float cellHeight = 0.2f; // metres per cell up
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentMaxClimb = 0.45f; // kerbs are 0.15 m
    float agentMaxSlope = 45;    // degrees
    int tileSize = 256;          // cells per tile side (large tiles: fewer polygons to search)
    float regionMinSize = 8;     // cells (square root of the area)
    float regionMergeSize = 20;
    float edgeMaxLength = 0; // metres; 0 leaves long edges whole
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6; // cells
    float detailSampleMaxError = 1; // cells
    int threads = 0;                // tiles built at once; 0: one per core (the result is the same)

    // Everything that changes the result, for the cache key.
    std::string key() const;
};

} // namespace vt
