/*
 * Checks what the renderer draws from: generated meshes, the choice of drawing mode, font files
 * and sprite shapes. Meshes are built in memory and tested by their geometry, that is by normals,
 * winding, bounds and sub-meshes. The model tests go through the whole list of names, so a newly
 * added model is covered without a change here. Fonts are looked up as files, and sprite shapes
 * are judged by the alpha of single pixels.
 */
#include "engine/gl/scene_renderer.h"
#include "engine/gl/text_renderer.h"
#include "engine/gl/texture_cache.h"
#include "engine/meshes/mesh_builder.h"
#include "engine/meshes/model_library.h"
#include "engine/render/material.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vt {
namespace {

// Every face of a closed solid faces away from the solid's centre.
void ExpectOutwardNormals(const Mesh& m, glm::vec3 centre) {
    // Three indices make one triangle; the bound i + 2 keeps an incomplete group at the end from
    // being read.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                        c = m.positions[m.indices[i + 2]];
        const glm::vec3 face = (a + b + c) / 3.0f;
        // The line from the solid's centre to the middle of the face points outwards, so a
        // positive dot product means the normal does too. This needs a centre inside a convex
        // solid.
        EXPECT_GT(glm::dot(m.normals[m.indices[i]], face - centre), 0) << "triangle " << i / 3;
        // Winding and normal agree.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), m.normals[m.indices[i]]), 0) << "triangle " << i / 3;
    }
}

TEST(MeshBuilder, SolidsFaceOutwardsAndKeepTheirSubMeshes) {
    meshes::MeshBuilder b("solids");
    // Centre (0, 1, 0) and full size 2, so the box reaches 1 to each side: y runs from 0 to 2.
    b.box({0, 1, 0}, {2, 2, 2});
    auto box = b.build();
    ExpectOutwardNormals(*box, {0, 1, 0});
    EXPECT_EQ(box->bounds().min(), glm::vec3(-1, 0, -1));
    EXPECT_EQ(box->bounds().max(), glm::vec3(1, 2, 1));

    meshes::MeshBuilder c("round");
    c.cylinder({0, 0, 0}, 1, 2, 12, 0);
    // Switches to part 2 without using part 1. Part 1 must still exist, with no indices, because
    // parts are looked up by their fixed number.
    c.subMesh(2);
    c.sphere({5, 0, 0}, {1, 1, 1}, 8, 5);
    auto round = c.build();
    ASSERT_EQ(round->subMeshes.size(), 3u);
    EXPECT_GT(round->subMeshes[0].indexCount, 0u);
    EXPECT_EQ(round->subMeshes[1].indexCount, 0u);
    EXPECT_NEAR(round->bounds().min().x, 0, 1e-5f) << "a cylinder laid along x starts at its base";
    // The ball's centre is at x = 5 and its radius is 1, so 6 is the ideal edge; its few segments
    // may fall just short of it.
    EXPECT_NEAR(round->bounds().max().x, 6, 0.06f) << "a low-poly ball is a little smaller than its radius";
}

TEST(ModelLibrary, EveryModelBuildsAndUnknownNamesGiveNothing) {
    for (const std::string& name : meshes::ModelNames()) {
        auto mesh = meshes::BuildModel(name);
        ASSERT_TRUE(mesh) << name;
        EXPECT_EQ(mesh->name(), name);
        EXPECT_FALSE(mesh->indices.empty()) << name;
        // Colours and normals run parallel to the positions, so one index must serve all three
        // lists.
        EXPECT_EQ(mesh->colors.size(), mesh->positions.size()) << name;
        EXPECT_EQ(mesh->normals.size(), mesh->positions.size()) << name;
        // An index past the end would make the drawing read outside the vertex data, so the test
        // stops at the first one.
        for (std::uint32_t i : mesh->indices)
            ASSERT_LT(i, mesh->positions.size()) << name;
        EXPECT_GT(mesh->subMeshes.at(meshes::kPaint).indexCount, 0u) << name << " has a paint part";
    }
    EXPECT_FALSE(meshes::BuildModel("Spaceship"));
}

TEST(ModelLibrary, TheBusHasCityBusProportionsAndSeeThroughGlass) {
    auto bus = meshes::BuildModel("Bus/Body");
    const glm::vec3 size = bus->bounds().size();
    // The bus stands lengthwise along z, with its width along x and its height along y.
    EXPECT_NEAR(size.z, 12.0f, 0.5f);
    EXPECT_NEAR(size.x, 2.6f, 0.3f);
    EXPECT_NEAR(bus->bounds().max().y, 3.45f, 0.2f);
    const auto& glass = bus->subMeshes.at(meshes::kGlass);
    ASSERT_GT(glass.indexCount, 0u);
    // firstIndex is a place in the index list, and the entry there gives the vertex whose colour
    // is wanted. An alpha below 1 makes the glass see-through.
    EXPECT_LT(bus->colors[bus->indices[glass.firstIndex]].a, 1.0f);

    auto wheel = meshes::BuildModel("Bus/Wheel");
    EXPECT_NEAR(wheel->bounds().center.y, 0, 1e-4f) << "wheels turn about their centre";
    EXPECT_NEAR(wheel->bounds().extents.y, 0.5f, 0.01f);
    EXPECT_LT(wheel->bounds().extents.x, 0.25f) << "the axle runs along x";
}

class ModelsInTheEngine : public test::EngineTest {};

TEST_F(ModelsInTheEngine, ScenesCanNameEveryModel) {
    for (const std::string& name : meshes::ModelNames()) {
        // Filled in by the lookup, so that a failure shows the reason next to the name.
        std::string error;
        EXPECT_TRUE(Mesh::FindAsset(name, error)) << name << ": " << error;
    }
}

TEST(SceneLook, MaterialsAndTranslucentPartsDecideHowAPartIsDrawn) {
    using Look = gl::SceneRenderer::Look;
    auto look = [](const char* shader, Color color, bool translucent) {
        Material m("m", shader);
        m.setColor(color);
        return gl::SceneRenderer::LookOf(&m, translucent);
    };
    const Color opaque = Color::White(), faded{1, 1, 1, 0.5f};
    // The first flag is off only for the unlit shader. The second is set by a translucent part, a
    // faded colour or a transparent shader. The third belongs to the cutout shader, which keeps
    // the second off even with a faded colour on a translucent part.
    EXPECT_EQ(look("Standard", opaque, false), (Look{true, false, false}));
    EXPECT_EQ(look("Standard", opaque, true), (Look{true, true, false}));
    EXPECT_EQ(look("Standard", faded, false), (Look{true, true, false}));
    EXPECT_EQ(look("Unlit/Color", opaque, false), (Look{false, false, false}));
    EXPECT_EQ(look("Legacy Shaders/Transparent/Diffuse", opaque, false), (Look{true, true, false}));
    EXPECT_EQ(look("Transparent/Cutout/Diffuse", faded, true), (Look{true, false, true}));
    // Without a material a part is drawn like an opaque Standard one, and the part's own
    // translucency still counts.
    EXPECT_EQ(gl::SceneRenderer::LookOf(nullptr, false), (Look{true, false, false}));
    EXPECT_EQ(gl::SceneRenderer::LookOf(nullptr, true), (Look{true, true, false}));
}

TEST(Fonts, TheDejaVuFamilyIsFoundWithItsStylesAndUnknownFontsFallBack) {
    // The expected names depend on fonts installed on the machine, so the test is skipped where
    // they are absent.
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
        GTEST_SKIP() << "no fonts";
    EXPECT_EQ(std::filesystem::path(gl::TextRenderer::FontFile("DejaVuSans", false, false)).filename(),
              "DejaVuSans.ttf");
    EXPECT_EQ(std::filesystem::path(gl::TextRenderer::FontFile("DejaVuSans", true, true)).filename(),
              "DejaVuSans-BoldOblique.ttf");
    EXPECT_EQ(std::filesystem::path(gl::TextRenderer::FontFile("DejaVuSerif", false, true)).filename(),
              "DejaVuSerif-Italic.ttf");
    // An unknown family falls back to DejaVu Sans but keeps the style asked for, here bold.
    EXPECT_EQ(std::filesystem::path(gl::TextRenderer::FontFile("Arial", true, false)).filename(),
              "DejaVuSans-Bold.ttf");
}

TEST(SpriteShapes, ShapesAreOpaqueInsideAndClearOutside) {
    auto alpha = [](const std::vector<std::uint8_t>& p, int size, int x, int y) {
        // Four bytes per pixel, row after row, with alpha as the fourth: pixel (16, 16) of a
        // 32-pixel image is at (16 * 32 + 16) * 4 + 3 = 2115.
        return p[(static_cast<std::size_t>(y) * size + x) * 4 + 3];
    };
    auto circle = gl::DrawSpriteShape("Circle", 32);
    ASSERT_EQ(circle.size(), 32u * 32 * 4);
    EXPECT_EQ(alpha(circle, 32, 16, 16), 255);
    EXPECT_EQ(alpha(circle, 32, 0, 0), 0);
    auto rounded = gl::DrawSpriteShape("RoundedRect", 32);
    EXPECT_EQ(alpha(rounded, 32, 16, 1), 255) << "edges are filled";
    EXPECT_EQ(alpha(rounded, 32, 0, 0), 0) << "corners are round";
    // An unknown name gives an empty result rather than a blank image, so callers can tell the two
    // apart.
    EXPECT_TRUE(gl::DrawSpriteShape("NoSuchShape", 32).empty());
}

TEST(SpriteShapes, IconsHaveTheirHolesAndPoints) {
    // Pixels of 64-pixel icons, rows counted from the bottom.
    struct Probe {
        const char* shape;
        int x, y;
        bool covered;
        const char* where;
    };
    // The points lie well inside or outside an outline, because alpha must be exactly 255 or 0 and
    // a partly covered edge pixel would fail.
    const Probe probes[] = {
        {"Play", 20, 32, true, "the triangle's middle"},
        {"Play", 8, 32, false, "left of its back"},
        {"Play", 58, 58, false, "beside its point"},
        {"Padlock", 17, 22, true, "the body"},
        {"Padlock", 32, 22, false, "the keyhole"},
        {"Padlock", 32, 52, true, "the shackle's top"},
        {"Padlock", 32, 42, false, "inside the shackle"},
        {"Coin", 32, 32, true, "the face"},
        {"Coin", 53, 32, false, "the groove round the face"},
        {"Coin", 2, 2, false, "outside"},
    };
    for (const Probe& p : probes) {
        const auto pixels = gl::DrawSpriteShape(p.shape, 64);
        // Stops the test before a wrongly sized image is read out of bounds below.
        ASSERT_EQ(pixels.size(), 64u * 64 * 4) << p.shape;
        const int alpha = pixels[(static_cast<std::size_t>(p.y) * 64 + p.x) * 4 + 3];
        EXPECT_EQ(alpha, p.covered ? 255 : 0) << p.shape << ": " << p.where;
    }
}

} // namespace
} // namespace vt
