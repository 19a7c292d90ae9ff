#include "tests/support/engine_fixture.h"

#include "engine/meshes/world_mesh_source.h"
#include "engine/meshes/world_renderers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world/world_materials.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

class WorldRenderersTest : public EngineTest {
protected:
    // Two materials over three tiles, a triangle across a tile border (it goes by its centre),
    // one with an index out of range (left out) and a change of material within a tile.
    WorldMeshSource source(GameObject& root) {
        auto street = std::make_shared<MeshData>();
        street->material = kMaterialStreet;
        street->positions = {{1, 0, 1}, {20, 0, 1}, {1, 0, 30}, {150, 0, 5}, {175, 2, 5}, {170, 0, 9}};
        street->indices = {0, 1, 2, 3, 4, 5, 0, 1, 9};
        auto building = std::make_shared<MeshData>();
        building->material = kMaterialBuilding + 2;
        building->positions = {{160, 0, 5}, {165, 3, 5}, {162, 0, 8},  {-5, 0, -5}, {-5, 12, -5},
                               {-9, 0, -8}, {10, 0, 10}, {12, 30, 12}, {10, 0, 14}};
        building->indices = {0, 1, 2, 3, 4, 5, 6, 7, 8}; // the first in the street's last tile
        return {nullptr, &root, {street, building}};
    }
};

// Headless tiles hold no vertices but stand where the drawn ones stand: the same objects, the
// same bounds for visibility and the same materials in the same order.
TEST_F(WorldRenderersTest, UndrawnTilesKeepTheDrawnTilesBoundsAndMaterials) {
    GameObject* drawnRoot = makeObject("Drawn world");
    GameObject* undrawnRoot = makeObject("Undrawn world");
    const auto drawn = world_renderers::Add(source(*drawnRoot), true)->transform().children();
    const auto undrawn = world_renderers::Add(source(*undrawnRoot), false)->transform().children();
    ASSERT_EQ(drawn.size(), 3u);
    ASSERT_EQ(undrawn.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto* a = drawn[i]->gameObject().GetComponent<MeshRenderer>();
        const auto* b = undrawn[i]->gameObject().GetComponent<MeshRenderer>();
        SCOPED_TRACE(a->gameObject().name());
        EXPECT_EQ(a->gameObject().name(), b->gameObject().name());
        EXPECT_FALSE(a->mesh()->positions.empty());
        EXPECT_TRUE(b->mesh()->positions.empty());
        EXPECT_EQ(a->mesh()->bounds().min(), b->mesh()->bounds().min());
        EXPECT_EQ(a->mesh()->bounds().max(), b->mesh()->bounds().max());
        ASSERT_EQ(a->sharedMaterials().size(), b->sharedMaterials().size());
        for (std::size_t m = 0; m < a->sharedMaterials().size(); ++m)
            EXPECT_EQ(a->sharedMaterials()[m].get(), b->sharedMaterials()[m].get());
    }
}

} // namespace
} // namespace vt::test
