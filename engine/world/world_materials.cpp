/*
 * Maps a material id to a flat colour: a switch covers the named surfaces, a repeating palette the
 * building ids.
 */
#include "engine/world/world_materials.h"

namespace vt {

Color WorldMaterialColor(int material) {
    switch (material) {
    case kMaterialStreet:
        return {0.30f, 0.30f, 0.32f};
    case kMaterialHighway:
        return {0.24f, 0.24f, 0.26f};
    case kMaterialDirt:
        return {0.55f, 0.43f, 0.28f};
    case kMaterialMarking:
        return {0.95f, 0.95f, 0.90f};
    case kMaterialPavement:
        return {0.68f, 0.66f, 0.62f};
    case kMaterialJunction:
        return {0.32f, 0.32f, 0.34f};
    case kMaterialBlock:
        return {0.36f, 0.55f, 0.30f};
    case kMaterialTerrain:
        return {0.42f, 0.58f, 0.32f};
    default:
        break;
    }
    static constexpr Color buildings[kBuildingColorCount] = {
        {0.80f, 0.74f, 0.62f}, {0.70f, 0.45f, 0.38f}, {0.62f, 0.66f, 0.72f},
        {0.85f, 0.82f, 0.78f}, {0.55f, 0.58f, 0.52f}, {0.76f, 0.62f, 0.45f},
    };
    // The palette repeats every six ids: 107 gives 7 % 6 = 1, the second colour. Unnamed ids below
    // 100, such as 0 or 50, end up white.
    if (material >= kMaterialBuilding)
        return buildings[static_cast<unsigned>(material - kMaterialBuilding) % kBuildingColorCount];
    return Color::White();
}

} // namespace vt
