/*
 * Holds a table from model names to functions that assemble each model out of MeshBuilder solids.
 * BuildModel() looks a name up, runs its function on a new builder and returns the mesh;
 * RegisterModels() does this for the names that the mesh library does not yet have, and
 * ModelLibrarySystem calls it when it is constructed. Builder functions sort their parts into the
 * kPaint, kDetails and kGlass sub-meshes. Sub-mesh, colour and transform carry over from one part
 * to the next, so the order of calls inside a function matters.
 */
#include "engine/meshes/model_library.h"

#include "engine/core/engine.h"
#include "engine/meshes/mesh_builder.h"
#include "engine/meshes/person_parts.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>
#include <map>

namespace vt::meshes {
namespace {

using Builder = std::function<void(MeshBuilder&)>;

// The fourth component is the opacity: the two glass colours here are clearly denser than the
// windscreen's 0.3.
const Color kClearGlass{0.25f, 0.40f, 0.52f, 0.55f};
const Color kDarkGlass{0.12f, 0.18f, 0.24f, 0.65f};
// Light enough for the driver to see the road, the rain and the wipers through.
const Color kWindscreenGlass{0.22f, 0.34f, 0.44f, 0.3f};
const Color kRubber{0.09f, 0.09f, 0.10f};
const Color kSteel{0.72f, 0.74f, 0.76f};
const Color kDarkGrey{0.22f, 0.23f, 0.25f};
const Color kHeadlight{1.0f, 0.97f, 0.80f};
const Color kTaillight{0.85f, 0.08f, 0.06f};
const Color kIndicator{1.0f, 0.55f, 0.05f};
const Color kSkin{0.93f, 0.75f, 0.60f};
const Color kWood{0.45f, 0.30f, 0.16f};
const Color kLeaf{0.22f, 0.55f, 0.20f};

// --- vehicles -------------------------------------------------------------------------------

// A twelve-metre city bus with its doors on the right: front door at z = 4.9, middle door at
// z = 0.6 (the Bus/Door model fills each opening). Axles at z = 3.9 and z = -2.9.
void BusBody(MeshBuilder& m) {
    const float hw = 1.25f, front = 6.0f, back = -6.0f;
    m.subMesh(kPaint);
    m.color(Color::White());
    // Spans y 0.45 to 1.3; the band above the windows runs from 2.6 to 3.1, and the glass and
    // pillars sit between them.
    m.box({0, 0.875f, 0}, {2 * hw, 0.85f, 12.0f});        // lower body
    m.box({0, 2.85f, 0}, {2 * hw, 0.5f, 12.0f});          // band above the windows
    // Starts at y 3.09, just under the band's top at 3.1, so the two overlap without a visible
    // seam.
    m.box({0, 3.15f, -0.3f}, {2 * hw - 0.2f, 0.12f, 10}); // roof
    m.box({0, 3.3f, -2.5f}, {1.6f, 0.3f, 2.8f});          // air conditioning pod
    // On the right these positions stay clear of the door openings, which cover z -0.025 to 1.225
    // and 4.275 to 5.525.
    for (float z : {-5.95f, -4.1f, -2.2f, -0.6f, 2.6f, 3.9f})
        for (float x : {-hw + 0.02f, hw - 0.02f})
            m.box({x, 2.0f, z}, {0.06f, 1.2f, 0.14f}); // window pillars
    // The pillar at z = 0.6 stands on the left only, as the middle door's opening is centred there
    // on the right.
    for (float z : {-4.1f, -2.2f, 0.6f, 2.6f})
        m.box({-hw + 0.02f, 2.0f, z}, {0.06f, 1.2f, 0.14f});

    m.subMesh(kDetails);
    m.color(kDarkGrey);
    m.box({0, 0.5f, front - 0.05f}, {2 * hw + 0.04f, 0.35f, 0.2f}); // bumpers
    m.box({0, 0.5f, back + 0.05f}, {2 * hw + 0.04f, 0.35f, 0.2f});
    // Stands 0.01 proud of the body on each side. Surfaces in exactly the same plane would flicker
    // against each other, so many thin parts below are offset in this way.
    m.box({0, 0.7f, 0}, {2 * hw + 0.02f, 0.12f, 12.02f}); // rubbing strip
    m.color(kRubber);
    for (float z : {3.9f, -2.9f})
        for (float x : {-hw, hw})
            m.box({x, 0.62f, z}, {0.06f, 0.55f, 1.25f}); // wheel arches
    m.color(kHeadlight);
    for (float x : {-0.85f, 0.85f})
        m.box({x, 0.85f, front + 0.01f}, {0.45f, 0.2f, 0.04f});
    m.color(kTaillight);
    for (float x : {-1.0f, 1.0f})
        m.box({x, 1.0f, back - 0.01f}, {0.3f, 0.45f, 0.04f});
    m.color(kIndicator);
    // Fits between the headlight, which ends at x = 1.075, and the body's edge at 1.25: the
    // indicator covers 1.12 to 1.24.
    for (float x : {-1.18f, 1.18f})
        m.box({x, 0.85f, front + 0.01f}, {0.12f, 0.14f, 0.04f});
    m.color({1.0f, 0.62f, 0.1f});
    m.box({0, 2.85f, front + 0.01f}, {1.7f, 0.28f, 0.04f}); // destination sign
    m.color(kSteel);
    m.box({hw + 0.05f, 2.3f, front - 0.3f}, {0.08f, 0.25f, 0.05f}); // mirrors
    m.box({-hw - 0.05f, 2.3f, front - 0.3f}, {0.08f, 0.25f, 0.05f});
    m.color(kDarkGrey);
    // The body is a solid box, so an opening is a dark panel standing 0.025 proud of its side, not
    // a hole.
    m.box({hw + 0.005f, 1.6f, 4.9f}, {0.04f, 2.6f, 1.25f}); // door openings
    m.box({hw + 0.005f, 1.6f, 0.6f}, {0.04f, 2.6f, 1.25f});

    m.subMesh(kGlass);
    m.color(kClearGlass);
    // Side panes only: a pane across the front would tint the driver's view a second time.
    for (float x : {-hw + 0.02f, hw - 0.02f})
        m.box({x, 2.0f, 0}, {0.02f, 1.2f, 11.9f}); // side windows
    m.color(kWindscreenGlass);
    // Reaches from y 1.1 to 3.0, so it covers the front from the lower body into the band.
    m.box({0, 2.05f, front - 0.02f}, {2 * hw - 0.1f, 1.9f, 0.05f}); // windscreen
    m.color(kDarkGlass);
    m.box({0, 2.15f, back + 0.02f}, {2 * hw - 0.3f, 0.9f, 0.05f}); // rear window
}

// A glass door leaf, 1.2 m wide and 2.5 m tall, hinged at its local origin (its forward edge).
void BusDoor(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color(Color::White());
    // The parts stack up to 2.5 m: this panel takes y 0 to 0.5, the glass 0.5 to 2.4 and the top
    // rail 2.4 to 2.5. The offset of -0.6 in z puts the forward edge on the origin, so turning the
    // model swings the leaf about its hinge.
    m.box({0, 0.25f, -0.6f}, {0.05f, 0.5f, 1.2f});
    m.subMesh(kDetails);
    m.color(kDarkGrey);
    m.box({0, 1.45f, -0.6f}, {0.06f, 1.9f, 0.08f}); // middle seam
    m.box({0, 2.45f, -0.6f}, {0.06f, 0.1f, 1.2f});
    m.color(kSteel);
    // One handle on each side of the middle seam, both on the +x face.
    m.box({0.06f, 1.3f, -0.3f}, {0.04f, 0.6f, 0.04f}); // handles
    m.box({0.06f, 1.3f, -0.9f}, {0.04f, 0.6f, 0.04f});
    m.subMesh(kGlass);
    m.color(kDarkGlass);
    m.box({0, 1.45f, -0.6f}, {0.03f, 1.9f, 1.15f});
}

// A wheel centred on its hub: tyre, rim and five spokes so that its turning shows.
void Wheel(MeshBuilder& m, float radius, float width) {
    m.subMesh(kPaint);
    m.color(kSteel);
    // Each layer sticks out of the tyre a little further on both sides: the rim by 0.01, the
    // spokes by 0.025 and the hub by 0.03. This keeps the inner layers visible in front of the
    // rubber.
    m.cylinder({-width * 0.5f - 0.01f, 0, 0}, radius * 0.58f, width + 0.02f, 14, 0);
    m.subMesh(kDetails);
    m.color(kRubber);
    m.cylinder({-width * 0.5f, 0, 0}, radius, width, 16, 0);
    m.color(kDarkGrey);
    m.cylinder({-width * 0.5f - 0.03f, 0, 0}, radius * 0.18f, width + 0.06f, 8, 0);
    for (int i = 0; i < 5; ++i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / 5.0f;
        glm::mat4 t = glm::rotate(glm::mat4(1.0f), a, glm::vec3(1, 0, 0));
        m.transform(t);
        // Runs from 0.18 to 0.54 of the radius, that is from the hub's edge to just within the rim
        // at 0.58. For a radius of 0.5 that is 0.09 to 0.27.
        m.box({0, radius * 0.36f, 0}, {width + 0.05f, radius * 0.36f, radius * 0.12f});
    }
    m.resetTransform();
}

// Seats, floor, dashboard and poles; the floor lies on top of the lower body, at y = 1.32.
void BusInterior(MeshBuilder& m) {
    // Lifts the whole interior by 0.9, so the heights below are relative: the floor slab at 0.40
    // to 0.44 ends up at 1.30 to 1.34, resting on the lower body's top at 1.3.
    m.transform(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.9f, 0)));
    m.subMesh(kPaint);
    m.color({0.2f, 0.35f, 0.6f}); // seat fabric
    // Rows fall at z = -5.0, -3.9, -2.8 and so on up to 2.7. The test below drops only the row at
    // 0.5, which leaves seven rows.
    for (float z = -5.0f; z < 3.5f; z += 1.1f) {
        if (std::abs(z - 0.6f) < 0.8f) continue; // the middle door's standing room
        for (float x : {-0.75f, 0.75f}) {
            if (x > 0 && z > 3.0f) continue;
            m.box({x, 0.75f, z}, {0.9f, 0.12f, 0.45f});
            // The back stands behind the cushion in z, so the seats face the front of the bus.
            m.box({x, 1.05f, z - 0.2f}, {0.9f, 0.6f, 0.08f});
        }
    }
    m.subMesh(kDetails);
    m.color({0.3f, 0.3f, 0.32f});
    m.box({0, 0.42f, 0}, {2.4f, 0.04f, 11.8f}); // floor
    m.color(kDarkGrey);
    // Covers x from -1.2 to 0, the left half, in line with the driver's seat and away from the
    // front door on the right.
    m.box({-0.6f, 1.1f, 5.55f}, {1.2f, 0.35f, 0.7f}); // dashboard
    m.color({0.15f, 0.15f, 0.18f});
    m.box({-0.6f, 0.8f, 4.6f}, {0.6f, 0.12f, 0.6f}); // driver's seat
    m.box({-0.6f, 1.2f, 4.3f}, {0.6f, 0.8f, 0.1f});
    m.color({1.0f, 0.8f, 0.1f});
    // Each pole rises from just above the floor to y 3.1 once the lift is added, which is the top
    // of the band.
    for (float z : {-3.0f, -0.8f, 2.0f})
        m.cylinder({0.35f, 0.45f, z}, 0.025f, 1.75f, 6); // grab poles
    m.color({0.05f, 0.3f, 0.1f});
    m.box({-0.35f, 1.33f, 5.5f}, {0.3f, 0.2f, 0.02f}); // dashboard screen frame
    m.resetTransform();
}

// The rim lies in the xy plane and is made of 12 straight bars, each laid along a chord between
// two neighbouring points of the circle. The spokes and hub follow with the transform reset.
void SteeringWheel(MeshBuilder& m) {
    const int segments = 12;
    const float r = 0.22f;
    m.subMesh(kPaint);
    m.color(kRubber);
    for (int i = 0; i < segments; ++i) {
        float a0 = glm::two_pi<float>() * static_cast<float>(i) / segments;
        float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / segments;
        glm::vec3 p0{std::cos(a0) * r, std::sin(a0) * r, 0}, p1{std::cos(a1) * r, std::sin(a1) * r, 0};
        glm::vec3 c = (p0 + p1) * 0.5f;
        float angle = std::atan2(p1.y - p0.y, p1.x - p0.x);
        // The matrix turns the bar about its own centre first and then moves it to the chord's
        // middle; the other order would swing it around the origin.
        m.transform(glm::rotate(glm::translate(glm::mat4(1.0f), c), angle, glm::vec3(0, 0, 1)));
        // The extra 0.01 closes the corners between bars: a chord here is about 0.114 long, so a
        // bar is about 0.124.
        m.box({0, 0, 0}, {glm::length(p1 - p0) + 0.01f, 0.035f, 0.035f});
    }
    m.resetTransform();
    m.subMesh(kDetails);
    m.color(kDarkGrey);
    // A single spoke goes from the centre down to the rim, and the next bar crosses the full
    // width.
    m.box({0, -r * 0.5f, 0}, {0.04f, r, 0.03f});
    m.box({0, 0, 0}, {2 * r, 0.04f, 0.03f});
    m.cylinder({0, 0, -0.03f}, 0.06f, 0.06f, 8, 2);
}

void CarBody(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color(Color::White());
    m.box({0, 0.65f, 0}, {1.8f, 0.6f, 4.3f});
    // The cabin stands on the body's top at y 0.95. It narrows from 2.4 to 1.68 in length and its
    // top shifts back 0.1, so the front slopes more than the rear: 0.46 against 0.26. The size's y
    // is 0 because the height is passed separately.
    m.taperedBox({0, 0.95f, -0.25f}, {1.7f, 0, 2.4f}, 0.55f, 0.92f, 0.7f, -0.1f);
    m.subMesh(kDetails);
    m.color(kDarkGrey);
    m.box({0, 0.45f, 2.15f}, {1.82f, 0.2f, 0.12f});
    m.box({0, 0.45f, -2.15f}, {1.82f, 0.2f, 0.12f});
    m.color(kRubber);
    // Flat dark panels at the axles stand in for wheel arches; the wheels are a model of their
    // own.
    for (float z : {1.35f, -1.35f})
        for (float x : {-0.9f, 0.9f})
            m.box({x, 0.5f, z}, {0.04f, 0.4f, 0.85f});
    m.color(kHeadlight);
    for (float x : {-0.62f, 0.62f})
        m.box({x, 0.75f, 2.16f}, {0.38f, 0.14f, 0.03f});
    m.color(kTaillight);
    for (float x : {-0.65f, 0.65f})
        m.box({x, 0.8f, -2.16f}, {0.35f, 0.14f, 0.03f});
    m.subMesh(kGlass);
    m.color(kDarkGlass);
    m.taperedBox({0, 0.96f, -0.25f}, {1.72f, 0, 2.3f}, 0.5f, 0.9f, 0.68f, -0.1f);
}

// A five-metre delivery van: a tall box with a sloped bonnet; axles at z = 1.7 and z = -1.6.
void VanBody(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color(Color::White());
    m.box({0, 1.3f, -0.45f}, {1.95f, 1.7f, 4.1f});                            // load box and cabin
    // Joins the load box at z = 1.6 and stops at y 1.3; its front edge leans back from 2.5 at the
    // bottom to 2.22 at the top.
    m.taperedBox({0, 0.45f, 2.05f}, {1.95f, 0, 0.9f}, 0.85f, 1, 0.6f, -0.1f); // bonnet
    m.subMesh(kDetails);
    m.color(kDarkGrey);
    m.box({0, 0.45f, 2.5f}, {1.97f, 0.25f, 0.12f});
    m.box({0, 0.45f, -2.5f}, {1.97f, 0.25f, 0.12f});
    m.color(kRubber);
    for (float z : {1.7f, -1.6f})
        for (float x : {-0.98f, 0.98f})
            m.box({x, 0.5f, z}, {0.04f, 0.45f, 0.9f});
    m.color(kHeadlight);
    for (float x : {-0.7f, 0.7f})
        m.box({x, 0.8f, 2.47f}, {0.34f, 0.16f, 0.03f});
    m.color(kTaillight);
    for (float x : {-0.8f, 0.8f})
        m.box({x, 0.9f, -2.52f}, {0.2f, 0.35f, 0.03f});
    m.subMesh(kGlass);
    m.color(kDarkGlass);
    m.box({0, 1.65f, 1.56f}, {1.85f, 0.75f, 0.04f}); // windscreen
    // These panes stand 0.02 proud of the sides, which end at x = 0.975.
    for (float x : {-0.985f, 0.985f})
        m.box({x, 1.65f, 1.1f}, {0.02f, 0.65f, 0.8f}); // cab side windows
}

// A seven-and-a-half-metre box lorry: a cab in front of a tall load box; axles at z = 2.4 and -2.2.
void TruckBody(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color(Color::White());
    // Cab and load box meet at z = 1.75, and together they run from 3.75 to -3.65.
    m.box({0, 1.55f, 2.75f}, {2.3f, 2.2f, 2.0f}); // cab
    m.subMesh(kDetails);
    m.color({0.86f, 0.86f, 0.84f});
    // Belongs to kDetails, so the paint sub-mesh holds the cab alone.
    m.box({0, 2.0f, -0.95f}, {2.45f, 2.9f, 5.4f}); // load box
    m.color(kDarkGrey);
    m.box({0, 0.55f, 0}, {1.2f, 0.3f, 7.4f}); // chassis
    m.box({0, 0.5f, 3.75f}, {2.32f, 0.3f, 0.12f});
    m.color(kRubber);
    for (float z : {2.4f, -2.2f})
        for (float x : {-1.16f, 1.16f})
            m.box({x, 0.55f, z}, {0.05f, 0.55f, 1.1f});
    m.color(kHeadlight);
    for (float x : {-0.85f, 0.85f})
        m.box({x, 0.85f, 3.76f}, {0.36f, 0.18f, 0.03f});
    m.color(kTaillight);
    for (float x : {-1.0f, 1.0f})
        m.box({x, 0.85f, -3.67f}, {0.25f, 0.2f, 0.03f});
    m.subMesh(kGlass);
    m.color(kDarkGlass);
    m.box({0, 2.05f, 3.76f}, {2.1f, 0.9f, 0.04f}); // windscreen
}

// --- people and street furniture -------------------------------------------------------------

// A pedestrian about 1.75 m tall; the paint is the shirt.
void Person(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color(Color::White());
    // The top is scaled to 1.1, so the shoulders are 0.462 wide over a waist of 0.42.
    m.taperedBox({0, 0.85f, 0}, {0.42f, 0, 0.24f}, 0.6f, 1.1f, 1.0f); // torso
    // Sleeves end at y 0.95 and the hands reach up to 0.96, a small overlap that leaves no gap at
    // the wrist.
    for (float x : {-0.28f, 0.28f})
        m.box({x, 1.2f, 0}, {0.12f, 0.5f, 0.14f}); // sleeves
    m.subMesh(kDetails);
    m.color({0.18f, 0.22f, 0.38f}); // trousers
    for (float x : {-0.11f, 0.11f})
        m.box({x, 0.45f, 0}, {0.16f, 0.8f, 0.18f});
    m.box({0, 0.8f, 0}, {0.4f, 0.12f, 0.22f});
    m.color({0.1f, 0.08f, 0.07f}); // shoes
    for (float x : {-0.11f, 0.11f})
        m.box({x, 0.04f, 0.04f}, {0.16f, 0.08f, 0.27f});
    m.color(kSkin);
    m.box({0, 1.5f, 0}, {0.1f, 0.08f, 0.1f}); // neck
    m.sphere({0, 1.62f, 0}, {0.12f, 0.14f, 0.13f}, 8, 5);
    for (float x : {-0.28f, 0.28f})
        m.box({x, 0.88f, 0}, {0.09f, 0.16f, 0.1f}); // hands
    m.color({0.25f, 0.15f, 0.08f});                 // hair
    // A flattened ball, slightly higher than the head and set back by 0.02, so it covers the crown
    // and leaves the face bare.
    m.sphere({0, 1.69f, -0.02f}, {0.125f, 0.09f, 0.13f}, 8, 3);
}

// A shelter 4 m wide facing +z (the road), with a bench, a glass back and a stop sign.
void BusStopShelter(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color(Color::White());
    m.box({0, 2.55f, 0}, {4.2f, 0.12f, 1.8f}); // roof
    m.box({0, 2.44f, 0.85f}, {4.2f, 0.22f, 0.08f});
    m.subMesh(kDetails);
    m.color(kSteel);
    // Four corner posts end at y 2.5, inside the roof slab, which begins at 2.49.
    for (float x : {-2.0f, 2.0f})
        for (float z : {-0.8f, 0.8f})
            m.box({x, 1.25f, z}, {0.08f, 2.5f, 0.08f});
    m.color(kWood);
    m.box({0, 0.45f, -0.45f}, {3.2f, 0.06f, 0.45f}); // bench
    m.color(kDarkGrey);
    for (float x : {-1.4f, 1.4f})
        m.box({x, 0.22f, -0.45f}, {0.08f, 0.44f, 0.4f});
    m.color({0.9f, 0.9f, 0.85f});
    m.box({-1.99f, 1.4f, 0}, {0.04f, 1.6f, 1.2f}); // timetable panel
    m.color(kSteel);
    // Stands outside the roof, whose edge is at x = 2.1.
    m.box({2.4f, 1.5f, 0.9f}, {0.08f, 3.0f, 0.08f}); // sign post
    m.color({0.1f, 0.35f, 0.75f});
    m.box({2.4f, 2.9f, 0.9f}, {0.06f, 0.6f, 0.6f}); // sign plate
    m.color({1.0f, 0.85f, 0.1f});
    // Covers x 2.43 to 2.45 and so shows on the plate's +x face only.
    m.box({2.44f, 2.9f, 0.9f}, {0.02f, 0.3f, 0.3f});
    m.color({0.55f, 0.55f, 0.55f});
    m.box({0, 0.05f, 0}, {4.6f, 0.1f, 2.2f}); // kerb plate
    m.subMesh(kGlass);
    m.color(kClearGlass);
    // Glass closes the back and the +x end, while the timetable panel takes the -x end.
    m.box({0, 1.4f, -0.85f}, {3.9f, 2.0f, 0.04f});
    m.box({2.0f, 1.4f, 0}, {0.04f, 2.0f, 1.5f});
}

// A beam of light 30 m tall with a downward arrow near its top: seen from far away.
void BusStopMarker(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({1, 1, 1, 0.35f});
    // Without caps this is an open tube, so no disc closes the beam at the ground or at its top.
    m.cylinder({0, 0, 0}, 0.5f, 30.0f, 10, 1, false);
    m.color({1, 1, 1, 0.9f});
    m.ring({0, 0.05f, 0}, 2.6f, 3.0f, 24);
    m.subMesh(kDetails);
    m.color({1.0f, 0.85f, 0.15f});
    m.box({0, 8.0f, 0}, {0.5f, 2.0f, 0.5f});
    // Grows from 0.05 to 1.4 wide (0.05 times 28) over a height of 1.4, so it meets the shaft's
    // lower end at y 7.0.
    m.taperedBox({0, 5.6f, 0}, {0.05f, 0, 0.05f}, 1.4f, 28.0f, 28.0f); // the arrow's head, tip down
}

void ZoneArea(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({1, 1, 1, 0.18f});
    m.disc({0, 0.03f, 0}, 1.0f, 32);
}

// Its outer edge matches the radius of ZoneArea(), and it lies 0.01 higher, so the two can share
// one position without flickering.
void ZoneRing(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({1, 1, 1, 0.55f});
    m.ring({0, 0.04f, 0}, 0.9f, 1.0f, 32);
}

void Tree(MeshBuilder& m) {
    m.subMesh(kDetails);
    m.color(kWood);
    m.cylinder({0, 0, 0}, 0.18f, 2.4f, 7);
    m.subMesh(kPaint);
    m.color(kLeaf);
    // The crown's underside is at y 1.8, which hides the trunk's top at 2.4. The smaller second
    // ball is set off centre to break the round outline.
    m.sphere({0, 3.2f, 0}, {1.6f, 1.4f, 1.6f}, 8, 5);
    m.color({0.26f, 0.62f, 0.22f});
    m.sphere({0.5f, 4.0f, 0.3f}, {1.0f, 0.9f, 1.0f}, 7, 4);
}

void PineTree(MeshBuilder& m) {
    m.subMesh(kDetails);
    m.color(kWood);
    m.cylinder({0, 0, 0}, 0.15f, 1.6f, 6);
    m.subMesh(kPaint);
    m.color({0.12f, 0.40f, 0.20f});
    // The cones overlap: they cover y 1.2 to 3.6, 2.5 to 4.5 and 3.6 to 5.3, and the trunk ends
    // inside the lowest one.
    m.cone({0, 1.2f, 0}, 1.5f, 2.4f, 8);
    m.cone({0, 2.5f, 0}, 1.15f, 2.0f, 8);
    m.cone({0, 3.6f, 0}, 0.8f, 1.7f, 8);
}

void Barrel(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({0.1f, 0.35f, 0.7f});
    m.cylinder({0, 0, 0}, 0.3f, 0.9f, 12);
    m.subMesh(kDetails);
    m.color(kDarkGrey);
    // The hoops are 0.01 wider than the barrel, so they show as raised bands.
    for (float y : {0.15f, 0.7f})
        m.cylinder({0, y, 0}, 0.31f, 0.05f, 12);
}

// A pole with an arm over the road and a three-lamp head; the lamps are TrafficLight/Lamp objects
// placed at y = 5.3, 5.0 and 4.7, z = 0.14, x = 3.2 (red, amber, green from the top).
void TrafficLight(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({0.25f, 0.27f, 0.25f});
    m.cylinder({0, 0, 0}, 0.09f, 5.8f, 8);
    m.box({1.6f, 5.7f, 0}, {3.3f, 0.1f, 0.1f});
    m.box({3.2f, 5.0f, 0}, {0.38f, 1.0f, 0.25f});
    m.subMesh(kDetails);
    m.color({0.1f, 0.1f, 0.1f});
    // Lists the same heights as the lamps, with a visor 0.1 above each lamp's centre; moving a
    // lamp means changing both.
    for (float y : {5.3f, 5.0f, 4.7f})
        m.box({3.2f, y + 0.1f, 0.16f}, {0.3f, 0.04f, 0.1f}); // visors
    m.color({0.6f, 0.6f, 0.55f});
    m.box({0, 0.05f, 0}, {0.4f, 0.1f, 0.4f});
}

void TrafficLamp(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color(Color::White());
    // Centred on its own origin, 0.04 thick. Placed at z = 0.14 it covers 0.12 to 0.16 and so
    // sticks out of the head's front at 0.125.
    m.cylinder({0, 0, -0.02f}, 0.11f, 0.04f, 10, 2);
}

// A coin standing on its edge, facing +z, centred 1 m above the ground.
void Coin(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({1.0f, 0.8f, 0.15f});
    m.cylinder({0, 1.0f, -0.06f}, 0.5f, 0.12f, 16, 2);
    m.subMesh(kDetails);
    m.color({0.95f, 0.65f, 0.05f});
    // Thicker than the coin by 0.015 on either face, so the inner disc shows from both sides.
    m.cylinder({0, 1.0f, -0.075f}, 0.32f, 0.15f, 16, 2);
}

void FuelPump(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({0.85f, 0.15f, 0.12f});
    m.box({0, 0.95f, 0}, {0.9f, 1.9f, 0.5f});
    m.subMesh(kDetails);
    m.color(Color::White());
    m.box({0, 2.0f, 0}, {1.0f, 0.2f, 0.6f});
    m.color({0.05f, 0.15f, 0.1f});
    // Sits on the cabinet's front at z = 0.25 and reaches 0.27; the bright strip after it reaches
    // 0.275 and so stays in front.
    m.box({0, 1.45f, 0.26f}, {0.6f, 0.35f, 0.02f}); // display
    m.color({0.2f, 0.9f, 0.4f});
    m.box({0, 1.45f, 0.27f}, {0.45f, 0.12f, 0.01f});
    m.color(kRubber);
    m.box({0.5f, 1.0f, 0.1f}, {0.05f, 0.9f, 0.05f}); // hose
    m.color(kDarkGrey);
    m.box({0.5f, 1.5f, 0.15f}, {0.12f, 0.25f, 0.12f}); // nozzle
    m.color({0.6f, 0.6f, 0.6f});
    m.box({0, 0.05f, 0}, {1.3f, 0.1f, 0.9f});
}

void FuelCan(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({0.8f, 0.1f, 0.08f});
    m.box({0, 0.3f, 0}, {0.2f, 0.5f, 0.38f});
    m.subMesh(kDetails);
    m.color(kDarkGrey);
    m.box({0, 0.6f, -0.08f}, {0.05f, 0.08f, 0.2f});
    m.color({0.9f, 0.8f, 0.1f});
    // The spout starts on the can's top at y 0.55, at the opposite end from the handle.
    m.cylinder({0, 0.55f, 0.12f}, 0.04f, 0.12f, 6);
}

void TrafficCone(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({1.0f, 0.45f, 0.05f});
    m.cone({0, 0.04f, 0}, 0.22f, 0.7f, 10);
    m.subMesh(kDetails);
    m.color(Color::White());
    // The cone narrows from about 0.13 at the band's lower edge to 0.10 at its upper edge, so a
    // straight open tube of 0.13 stays visible around it.
    m.cylinder({0, 0.32f, 0}, 0.13f, 0.1f, 10, 1, false);
    m.color(kDarkGrey);
    m.box({0, 0.02f, 0}, {0.5f, 0.04f, 0.5f});
}

// A striped bar across 3 m on two legs.
void Barrier(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({0.85f, 0.1f, 0.1f});
    // Even steps are red paint and odd ones white details. Six stripes of 0.5, centred from -1.25
    // to 1.25, cover x -1.5 to 1.5 without a gap.
    for (int i = 0; i < 6; i += 2)
        m.box({-1.25f + 0.5f * static_cast<float>(i), 0.9f, 0}, {0.5f, 0.25f, 0.08f});
    m.subMesh(kDetails);
    m.color(Color::White());
    for (int i = 1; i < 6; i += 2)
        m.box({-1.25f + 0.5f * static_cast<float>(i), 0.9f, 0}, {0.5f, 0.25f, 0.08f});
    m.color(kDarkGrey);
    for (float x : {-1.3f, 1.3f}) {
        m.box({x, 0.45f, 0}, {0.08f, 0.9f, 0.08f});
        m.box({x, 0.03f, 0}, {0.1f, 0.06f, 0.6f});
    }
}

// A boom barrier's housing with the rest for the arm's tip 3.2 m across; the arm turns on the
// housing's top.
void BarrierPost(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({0.95f, 0.75f, 0.1f});
    m.box({0, 0.5f, 0}, {0.34f, 1.0f, 0.34f});
    m.subMesh(kDetails);
    m.color(kDarkGrey);
    m.box({0, 0.03f, 0}, {0.5f, 0.06f, 0.5f});
    // The rest's post and its small pad stand where the lowered arm passes at x = 3.2.
    m.box({3.2f, 0.42f, 0}, {0.08f, 0.84f, 0.08f});
    m.box({3.2f, 0.86f, 0}, {0.2f, 0.05f, 0.1f});
}

// The barrier's arm: red and white stripes from its pivot along +x.
void BarrierArm(MeshBuilder& m) {
    for (int i = 0; i < 7; ++i) {
        // Switching the sub-mesh with each stripe puts four red ones in the paint and three white
        // ones in the details.
        m.subMesh(i % 2 == 0 ? kPaint : kDetails);
        m.color(i % 2 == 0 ? Color{0.85f, 0.1f, 0.1f} : Color::White());
        // Stripes follow each other from x = 0.1 to 3.32, so the arm reaches just past its rest at
        // 3.2.
        m.box({0.1f + 0.46f * (static_cast<float>(i) + 0.5f), 0, 0}, {0.46f, 0.14f, 0.08f});
    }
}

void Landmine(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({0.3f, 0.33f, 0.2f});
    m.cylinder({0, 0, 0}, 0.35f, 0.1f, 12);
    m.subMesh(kDetails);
    m.color({0.85f, 0.05f, 0.05f});
    // The button starts on the body's top at y 0.1.
    m.cylinder({0, 0.1f, 0}, 0.08f, 0.05f, 8);
}

// A gate of two posts and a banner spanning 10 m.
void Gate(MeshBuilder& m, const Color& banner, bool checkers) {
    m.subMesh(kPaint);
    m.color(banner);
    m.box({0, 5.2f, 0}, {10.4f, 0.8f, 0.2f});
    m.subMesh(kDetails);
    m.color(kSteel);
    for (float x : {-5.2f, 5.2f})
        m.box({x, 2.8f, 0}, {0.3f, 5.6f, 0.3f});
    if (!checkers) return;
    // 26 columns of 0.4 cover the banner's 10.4 width, and two rows cover its height from 4.8 to
    // 5.6. Only the black squares are built, on the +z face; the banner's own colour shows between
    // them.
    for (int i = 0; i < 26; ++i)
        for (int row = 0; row < 2; ++row)
            if ((i + row) % 2 == 0) {
                m.color(Color::Black());
                m.box({-5.0f + 0.4f * static_cast<float>(i), 5.0f + 0.4f * static_cast<float>(row), 0.11f},
                      {0.4f, 0.4f, 0.02f});
            }
}

void Gift(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({0.6f, 0.15f, 0.75f});
    m.box({0, 0.3f, 0}, {0.6f, 0.6f, 0.6f});
    m.subMesh(kDetails);
    m.color({1.0f, 0.85f, 0.2f});
    // The two ribbons cross over the box and stand 0.01 proud of its sides.
    m.box({0, 0.3f, 0}, {0.62f, 0.62f, 0.12f});
    m.box({0, 0.3f, 0}, {0.12f, 0.62f, 0.62f});
    m.box({0, 0.66f, 0}, {0.3f, 0.1f, 0.1f});
}

void Lamppost(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({0.3f, 0.32f, 0.35f});
    m.cylinder({0, 0, 0}, 0.08f, 6.0f, 8);
    m.box({0.6f, 6.0f, 0}, {1.3f, 0.08f, 0.08f});
    m.subMesh(kDetails);
    m.color(kDarkGrey);
    m.box({1.2f, 5.9f, 0}, {0.5f, 0.12f, 0.25f});
    m.color({1.0f, 0.95f, 0.75f});
    // The bright panel hangs directly under the lamp head, whose underside is at y 5.84.
    m.box({1.2f, 5.83f, 0}, {0.4f, 0.02f, 0.18f});
}

void Bench(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color(kWood);
    m.box({0, 0.45f, 0}, {1.8f, 0.06f, 0.45f});
    // The backrest is at the -z edge, so a sitter faces +z.
    m.box({0, 0.8f, -0.2f}, {1.8f, 0.4f, 0.05f});
    m.subMesh(kDetails);
    m.color(kDarkGrey);
    for (float x : {-0.8f, 0.8f})
        m.box({x, 0.22f, 0}, {0.06f, 0.44f, 0.4f});
}

// A round sign on a pole showing a speed limit: white face with a red rim, facing +z.
void SpeedSign(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({0.85f, 0.1f, 0.1f});
    m.cylinder({0, 2.4f, -0.02f}, 0.4f, 0.04f, 16, 2);
    m.subMesh(kDetails);
    m.color(Color::White());
    // Smaller than the red disc by 0.09, which leaves the rim, and thick enough to stand 0.03 in
    // front of it.
    m.cylinder({0, 2.4f, -0.03f}, 0.31f, 0.08f, 16, 2);
    m.color(Color::Black());
    // The digits are two plain black bars, set slightly in front of the white face at z = 0.05.
    m.box({-0.1f, 2.4f, 0.06f}, {0.06f, 0.3f, 0.01f});
    m.box({0.08f, 2.4f, 0.06f}, {0.16f, 0.3f, 0.01f});
    m.color(kSteel);
    m.cylinder({0, 0, -0.08f}, 0.04f, 2.1f, 6);
}

// A chevron arrow pointing along +z, 1 m long.
void Arrow(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color(Color::White());
    m.box({0, 0, -0.2f}, {0.3f, 0.12f, 0.6f});
    // The head runs from z = 0.1, where the shaft ends, to the tip at 0.5; the shaft begins at
    // -0.5.
    const glm::vec3 tip{0, 0, 0.5f}, l{-0.4f, 0, 0.1f}, r{0.4f, 0, 0.1f};
    const glm::vec3 up{0, 0.06f, 0};
    // Has to lie within the head, between z 0.1 and 0.5, because the five faces below take their
    // outward direction from it.
    const glm::vec3 inside{0, 0, 0.25f};
    m.triangle(tip + up, l + up, r + up, inside);
    m.triangle(tip - up, r - up, l - up, inside);
    m.quad(tip - up, tip + up, l + up, l - up, inside);
    m.quad(tip - up, r - up, r + up, tip + up, inside);
    m.quad(l - up, l + up, r + up, r - up, inside);
}

void Hydrant(MeshBuilder& m) {
    m.subMesh(kPaint);
    m.color({0.85f, 0.12f, 0.1f});
    m.cylinder({0, 0, 0}, 0.14f, 0.65f, 8);
    // The ball is centred on the cylinder's top, so its lower half is hidden and the upper half
    // forms a dome.
    m.sphere({0, 0.65f, 0}, {0.14f, 0.1f, 0.14f}, 8, 3);
    m.subMesh(kDetails);
    m.color(kSteel);
    // One bar through the whole body makes both outlets, each sticking out by 0.06.
    m.cylinder({-0.2f, 0.42f, 0}, 0.05f, 0.4f, 6, 0);
}

// The transparent comparator std::less<> lets find() take a string_view without building a
// std::string. The table is made on the first call and shared afterwards; a model added here is
// also listed and registered.
const std::map<std::string, Builder, std::less<>>& Builders() {
    static const std::map<std::string, Builder, std::less<>> builders{
        {"Bus/Body", BusBody},
        {"Bus/Door", BusDoor},
        {"Bus/Wheel", [](MeshBuilder& m) { Wheel(m, 0.5f, 0.32f); }},
        {"Bus/Interior", BusInterior},
        {"Bus/SteeringWheel", SteeringWheel},
        {"Car/Body", CarBody},
        {"Car/Wheel", [](MeshBuilder& m) { Wheel(m, 0.33f, 0.22f); }},
        {"Van/Body", VanBody},
        {"Truck/Body", TruckBody},
        {"Truck/Wheel", [](MeshBuilder& m) { Wheel(m, 0.48f, 0.3f); }},
        {"Person", Person},
        {"Person/Torso", PersonTorso},
        {"Person/Head", PersonHead},
        {"Person/Arm", PersonArm},
        {"Person/Leg", PersonLeg},
        {"Sign/Exclamation", ExclamationMark},
        {"BusStop/Shelter", BusStopShelter},
        {"BusStop/Marker", BusStopMarker},
        {"Zone/Area", ZoneArea},
        {"Zone/Ring", ZoneRing},
        {"Tree", Tree},
        {"Tree/Pine", PineTree},
        {"Barrel", Barrel},
        {"TrafficLight", TrafficLight},
        {"TrafficLight/Lamp", TrafficLamp},
        {"Coin", Coin},
        {"FuelPump", FuelPump},
        {"FuelCan", FuelCan},
        {"Cone", TrafficCone},
        {"Barrier", Barrier},
        {"Barrier/Post", BarrierPost},
        {"Barrier/Arm", BarrierArm},
        {"Landmine", Landmine},
        {"Checkpoint",
         [](MeshBuilder& m) {
             Gate(m, {0.1f, 0.7f, 0.95f, 1}, false);
         }},
        {"FinishGate", [](MeshBuilder& m) { Gate(m, Color::White(), true); }},
        {"Gift", Gift},
        {"Lamppost", Lamppost},
        {"Bench", Bench},
        {"SpeedSign", SpeedSign},
        {"Arrow", Arrow},
        {"Hydrant", Hydrant},
    };
    return builders;
}

} // namespace

// Names come out in the map's sorted order, not in the order of the table. The list is built once,
// and callers share the same vector.
const std::vector<std::string>& ModelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& [name, builder] : Builders())
            list.push_back(name);
        return list;
    }();
    return names;
}

// Each call builds a new mesh that carries the model's name; an unknown name gives null.
std::shared_ptr<Mesh> BuildModel(std::string_view name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) return nullptr;
    MeshBuilder builder{std::string(name)};
    it->second(builder);
    return builder.build();
}

void RegisterModels() {
    for (const auto& name : ModelNames()) {
        std::string error;
        // Names the library already finds are skipped, so calling this again does not rebuild or
        // replace them. A miss is expected here, which is why the error text is dropped.
        // BuildModel() cannot return null, since the names come from its own table.
        if (!Mesh::FindAsset(name, error)) Mesh::Register(BuildModel(name));
    }
}

} // namespace vt::meshes

namespace vt {
namespace {

// Makes the models known to every engine, headless runs included (their boxes drive visibility);
// created after the render system, which empties the mesh library when an engine starts.
class ModelLibrarySystem : public EngineSystem {
public:
    // The constructor does all the work. The engine argument is there for the system's
    // registration and is not used.
    explicit ModelLibrarySystem(Engine&) { meshes::RegisterModels(); }
};

} // namespace

VT_REGISTER_SYSTEM(ModelLibrarySystem)

} // namespace vt
