/*
 * Turns light sources into glow, ring and disc sprites and adds them over a finished picture.
 * collect() refills the sprite list for one camera from the sun and the LensFlare components;
 * draw() expands that list into triangles and uploads them. Sprites keep the position of their
 * light source apart from their own, so the vertex shader can test the source against the scene's
 * depth and dim the whole sprite. collect() needs no GL calls, which lets the caller learn whether
 * a depth texture is needed before it draws the scene.
 */
#include "engine/gl/flare_renderer.h"

#include "engine/core/game_object.h"
#include "engine/gl/scene_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vt::gl {
namespace {

// The test runs per vertex, but the vertices of a sprite share one aSource, so it dims evenly
// rather than being cut at an edge. With three of five taps clear, seen is 0.6. A tap outside the
// target counts as covered.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition; // 0..1 in the target
layout(location = 1) in vec2 aCorner;   // -1..1 across the sprite
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aSource;   // source position, its depth, the shape
uniform sampler2D uDepth;
uniform vec2 uTexel;
out vec2 vCorner;
out vec4 vColor;
flat out float vShape;
void main() {
    // The share of five depth taps round the source that lie behind it: 0 when the scene covers it.
    float seen = 0.0;
    vec2 taps[5] = vec2[](vec2(0.0), vec2(2.0, 0.0), vec2(-2.0, 0.0), vec2(0.0, 2.0), vec2(0.0, -2.0));
    for (int i = 0; i < 5; ++i) {
        vec2 at = aSource.xy + taps[i] * uTexel;
        bool inside = all(greaterThanEqual(at, vec2(0.0))) && all(lessThanEqual(at, vec2(1.0)));
        seen += inside && texture(uDepth, at).r >= aSource.z ? 0.2 : 0.0;
    }
    vCorner = aCorner;
    vColor = aColor * seen;
    vShape = aSource.w;
    gl_Position = vec4(aPosition * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The shape arrives as a float, so it is compared halfway between the whole values. Strength is
// already in the rgb, which is why alpha plays no part in the fade.
const char* const kFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
flat in float vShape;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r >= 1.0) discard;
    float k;
    if (vShape < 0.5) k = pow(1.0 - r, 2.2);                               // soft glow
    else if (vShape < 1.5) k = smoothstep(0.7, 0.85, r) * (1.0 - smoothstep(0.85, 1.0, r)); // ring
    else k = 1.0 - smoothstep(0.75, 1.0, r);                                // disc
    fragColor = vec4(vColor.rgb * k, 1.0);
}
)";

// With a buffer bound, glVertexAttribPointer takes a byte offset in its pointer argument.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// The sun only flares when it is bright and the air is clear.
float SunStrength(const SceneLighting& lighting) {
    // Type 1 is a directional light and direction points towards it, so a negative y means a sun
    // below the horizon; it may sink slightly before the flare stops.
    if (lighting.type != 1 || lighting.direction.y < -0.02f) return 0;
    const float peak = std::max({lighting.color.r, lighting.color.g, lighting.color.b});
    // The colour already includes the intensity. A peak of 0.75 is halfway up the ramp and gives
    // 0.5; a fog density of 0.01 then multiplies by exp(-1.2), about 0.30, leaving 0.15.
    const float bright = glm::smoothstep(0.55f, 0.95f, peak);
    return bright * std::exp(-lighting.fogDensity * 120.0f);
}

// Where a clip-space point lands in the camera's part of the target.
glm::vec2 InTarget(const Camera& camera, const glm::vec2& ndc) {
    // The rect holds an origin in x, y and a size in z, w, as fractions of the target. For a right
    // half (0.5, 0, 0.5, 1), the view's centre (0,0) lands at (0.75, 0.5).
    const glm::vec4& r = camera.rect;
    return glm::vec2(r.x, r.y) + (ndc * 0.5f + 0.5f) * glm::vec2(r.z, r.w);
}

} // namespace

FlareRenderer::~FlareRenderer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool FlareRenderer::init(std::string& error) {
    if (!program_.build("lens flares", kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    // The vertex array remembers buffer_ for each attribute, so draw() can refill the same buffer
    // and bind just the array.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, source)));
    glBindVertexArray(0);
    return true;
}

bool FlareRenderer::collect(const Camera& camera, const SceneLighting& lighting) {
    // Cleared before the early return, so an orthographic camera does not leave the previous
    // camera's sprites to be drawn.
    sprites_.clear();
    if (camera.orthographic) return false;
    addSun(camera, lighting);
    addHalos(camera);
    return !sprites_.empty();
}

void FlareRenderer::addSun(const Camera& camera, const SceneLighting& lighting) {
    const float strength = SunStrength(lighting);
    if (strength <= 0.01f) return;
    // The sun is a direction: project it as a point at infinity.
    const glm::vec4 clip = camera.viewProjectionMatrix() * glm::vec4(lighting.direction, 0.0f);
    // A w of zero or less means the sun is beside or behind the camera; dividing by it would
    // mirror the sun into view or give infinity.
    if (clip.w <= 0) return;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // The larger axis decides, so the fade follows the rectangular border of the view. It begins
    // at 0.75, is half done at 0.925 and ends at 1.1, a little outside, which avoids a sudden cut
    // as the camera turns.
    const float edge = std::max(std::abs(ndc.x), std::abs(ndc.y));
    const float onScreen = 1.0f - glm::smoothstep(0.75f, 1.1f, edge);
    if (onScreen <= 0) return;
    const float k = strength * onScreen;
    const glm::vec2 sun = InTarget(camera, ndc);
    const glm::vec2 middle = InTarget(camera, glm::vec2(0.0f));
    // Capped at 1 because intensity can push the colour higher; brightness already counts through
    // strength.
    const glm::vec3 tint = glm::min(lighting.color, glm::vec3(1.0f));
    const float depth = 1.0f - 1e-6f; // nothing drawn there but the sky
    sprites_.push_back({sun, 0.30f, glm::vec4(tint * 0.30f * k, 1), 0, sun, depth});
    sprites_.push_back(
        {sun, 0.07f, glm::vec4(glm::mix(tint, glm::vec3(1.0f), 0.6f) * 0.55f * k, 1), 0, sun, depth});
    // Ghosts of the lens: along the line from the sun through the middle of the view and beyond.
    struct Ghost {
        // along is the position on the line: 0 is the sun, 1 the middle of the view, and larger
        // values lie on the far side.
        float along, size, strength;
        float shape;
        glm::vec3 hue;
    };
    static constexpr Ghost kGhosts[] = {
        {0.55f, 0.030f, 0.16f, 2, {1.0f, 0.85f, 0.6f}},
        {1.25f, 0.085f, 0.07f, 1, {0.6f, 0.85f, 1.0f}},
        {1.55f, 0.045f, 0.11f, 2, {0.75f, 1.0f, 0.7f}},
        {2.05f, 0.140f, 0.05f, 1, {1.0f, 0.7f, 0.55f}},
    };
    for (const Ghost& g : kGhosts) {
        // With the sun at (0.8, 0.7) and the middle at (0.5, 0.5), along = 1.55 gives (0.335,
        // 0.39).
        const glm::vec2 at = sun + (middle - sun) * g.along;
        // The source stays the sun, not the ghost's own place, so all the ghosts go out together
        // when something covers the sun.
        sprites_.push_back({at, g.size, glm::vec4(tint * g.hue * g.strength * k, 1), g.shape, sun, depth});
    }
}

void FlareRenderer::addHalos(const Camera& camera) {
    const glm::mat4 viewProjection = camera.viewProjectionMatrix();
    // The vertical scale of the projection: it turns a height at a given clip w into normalised
    // device units.
    const float focal = camera.projectionMatrix()[1][1];
    const glm::vec3 eye = camera.transform().position();
    for (const LensFlare* flare : LensFlare::All()) {
        if (!flare->shownNow()) continue;
        if (!camera.seesLayer(flare->gameObject().layer())) continue;
        const glm::vec3 at = flare->transform().position();
        const float distance = glm::distance(at, eye);
        // Nothing beyond the far clip is drawn, so a lamp there has no post to stand on.
        const float reach = std::min(flare->fadeDistance, camera.farClipPlane);
        // The near test also keeps distance above zero for the division below, given a positive
        // near plane.
        if (distance > reach || distance < camera.nearClipPlane) continue;
        const glm::vec4 clip = viewProjection * glm::vec4(at, 1.0f);
        if (clip.w <= camera.nearClipPlane) continue;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        if (std::abs(ndc.x) > 1.05f || std::abs(ndc.y) > 1.05f) continue;
        // The source counts as seen when the scene lies no nearer than a little in front of it, so
        // the lamp's own head does not hide it.
        const float allowance = std::min(0.4f + 0.01f * distance, distance * 0.5f);
        // Moves the tested point towards the eye. At distance 30 the allowance is 0.7; at 0.5 it
        // is capped at 0.25, half the way, so the point stays in front of the eye.
        const glm::vec4 probe = viewProjection * glm::vec4(at + (eye - at) / distance * allowance, 1.0f);
        // Maps device depth from -1..1 to the 0..1 range stored in the depth texture, so the
        // shader can compare them directly.
        const float depth = std::clamp(probe.z / probe.w * 0.5f + 0.5f, 0.0f, 1.0f);
        // Device height spans 2 units, hence the 0.5. A size of 1 with focal 1.73 at w = 20 gives
        // about 0.043 of a full-height view. The limits keep distant lamps visible and near ones
        // from filling the screen.
        const float size = std::clamp(flare->size * focal / clip.w * 0.5f * camera.rect.w, 0.004f, 0.12f);
        // Full strength up to 60% of the reach, then down to zero at its end: with a reach of 100,
        // a lamp at 80 has 0.5. It therefore does not pop when the distance test drops it.
        const float fade = 1.0f - glm::smoothstep(reach * 0.6f, reach, distance);
        const float k = std::clamp(flare->brightness, 0.0f, 1.0f) * fade;
        const glm::vec3 c(flare->color.r, flare->color.g, flare->color.b);
        const glm::vec2 centre = InTarget(camera, ndc);
        // A wide glow in the lamp's colour, then a smaller core mixed halfway to white.
        sprites_.push_back({centre, size, glm::vec4(c * 0.45f * k, 1), 0, centre, depth});
        sprites_.push_back({centre, size * 0.3f, glm::vec4(glm::mix(c, glm::vec3(1.0f), 0.5f) * 0.5f * k, 1),
                            0, centre, depth});
    }
}

void FlareRenderer::draw(GLuint sceneDepth, int width, int height, FrameStats& stats) {
    if (sprites_.empty() || width <= 0 || height <= 0) return;
    vertices_.clear();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (const Sprite& s : sprites_) {
        // Size is in target heights but x runs in target widths, so dividing by the aspect keeps
        // sprites round: at 1920x1080, 0.1 becomes about 0.056 across.
        const glm::vec2 half(s.size / aspect, s.size);
        const glm::vec4 source(s.source, s.depth, s.shape);
        auto corner = [&](float x, float y) {
            return Vertex{s.centre + half * glm::vec2(x, y), {x, y}, s.color, source};
        };
        vertices_.insert(vertices_.end(), {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, -1),
                                           corner(1, 1), corner(-1, 1)});
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The whole buffer is specified anew on each draw, so it fits however many sprites were
    // gathered.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    program_.use();
    program_.set("uDepth", 0);
    program_.set("uTexel", glm::vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneDepth);
    glViewport(0, 0, width, height);
    // The depth test is off because the quads lie at a fixed depth and the vertex shader has
    // already judged visibility.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Light is added to the picture, so a faded sprite with black rgb leaves the colour underneath
    // unchanged.
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Puts back the usual alpha blend function, which would otherwise stay additive for whoever
    // enables blending next.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(vertices_.size() / 3);
}

} // namespace vt::gl
