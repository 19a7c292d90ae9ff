#pragma once

#include "engine/core/color.h"

namespace vt {

// Material (colour) ids of the meshes the world builder makes. Buildings take one of
// kBuildingColorCount colours from kMaterialBuilding on, or the id their description names.
enum WorldMaterial : int {
    kMaterialStreet = 1,
    kMaterialHighway,
    kMaterialDirt,
    kMaterialMarking,
    kMaterialPavement,
    kMaterialJunction,
    kMaterialBlock,
    kMaterialTerrain,
    kMaterialBuilding = 100,
};

constexpr int kBuildingColorCount = 6;

// The flat colour a low-poly renderer draws a world material with.
Color WorldMaterialColor(int material);

} // namespace vt
