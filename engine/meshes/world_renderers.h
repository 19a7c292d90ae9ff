#pragma once

#include <string>

namespace vt {

class GameObject;
struct WorldMeshSource;

// Makes a built world visible: the scene's "World" object gets a child "Meshes" with one
// MeshRenderer per 160 m tile, whose sub-meshes are the world's materials (roads, markings,
// pavements, blocks, terrain, buildings). The materials are shared by name ("World/Street",
// "World/Marking", "World/Building3", ...) so the game can recolour or retexture them.
// Tiles let the cameras skip what lies beyond their far clip.
namespace world_renderers {
constexpr float kTileSize = 160.0f;
// Adds the renderers once; returns the "Meshes" object (the existing one if already there).
// Tiles that are not `drawn` (no window) carry their bounds and materials but no vertices.
GameObject* Add(const WorldMeshSource& world, bool drawn = true);
std::string MaterialName(int worldMaterial);
} // namespace world_renderers

} // namespace vt
