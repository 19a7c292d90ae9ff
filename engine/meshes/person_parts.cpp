/*
 * Each function appends one model to the caller's MeshBuilder, setting the sub-mesh and the colour
 * before the boxes and spheres that take them.
 */
#include "engine/meshes/person_parts.h"

#include "engine/meshes/mesh_builder.h"
#include "engine/meshes/model_library.h"

namespace vt::meshes {

namespace {

const Color kSkinTone{0.93f, 0.75f, 0.60f};
const Color kShoe{0.1f, 0.08f, 0.07f};

} // namespace

void PersonTorso(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color(Color::White());
    m.taperedBox({0, 0.85f, 0}, {0.42f, 0, 0.24f}, 0.6f, 1.1f, 1.0f);
    m.box({0, 0.82f, 0}, {0.4f, 0.1f, 0.22f}); // belt line
    m.subMesh(kDetails);
    m.color(kSkinTone);
    m.box({0, 1.49f, 0}, {0.1f, 0.06f, 0.1f}); // neck
}

void PersonHead(MeshBuilder& m) {
    m.subMesh(kDetails);
    m.color(kSkinTone);
    m.box({0, 0.02f, 0}, {0.1f, 0.06f, 0.1f});
    m.sphere({0, 0.13f, 0}, {0.12f, 0.14f, 0.13f}, 8, 5);
    m.color({0.15f, 0.1f, 0.08f});
    for (float x : {-0.045f, 0.045f})
        m.box({x, 0.15f, 0.125f}, {0.03f, 0.025f, 0.01f}); // eyes
    m.subMesh(kPaint);
    m.color(Color::White()); // hair
    // Radii slightly above the skull's bring the hair to y = 0.29 against 0.27, while the shift
    // back by 0.02 keeps its front at z = 0.115, behind the eyes.
    m.sphere({0, 0.2f, -0.02f}, {0.128f, 0.09f, 0.135f}, 8, 3);
}

void PersonArm(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color(Color::White());
    m.box({0, -0.24f, 0}, {0.11f, 0.5f, 0.13f});
    m.subMesh(kDetails);
    m.color(kSkinTone);
    m.box({0, -0.56f, 0}, {0.09f, 0.15f, 0.1f});
}

void PersonLeg(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color(Color::White());
    m.box({0, -0.4f, 0}, {0.16f, 0.8f, 0.18f});
    m.subMesh(kDetails);
    m.color(kShoe);
    // The sole ends at y = -0.85, so a hip at 0.85, where the torso's base lies, puts it on the
    // ground.
    m.box({0, -0.81f, 0.04f}, {0.16f, 0.08f, 0.27f});
}

void ExclamationMark(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color(Color::White());
    // Starts 0.08 above the dot's top at y = 0.14, which leaves the gap.
    m.taperedBox({0, 0.22f, 0}, {0.1f, 0, 0.1f}, 0.5f, 1.6f, 1.6f);
    m.box({0, 0.07f, 0}, {0.15f, 0.14f, 0.15f});
}

} // namespace vt::meshes
