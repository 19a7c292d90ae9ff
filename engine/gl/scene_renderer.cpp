/*
 * Turns the renderers a camera sees into OpenGL draws for one view. render picks the lamps, clears
 * the camera's rectangle and has collect fill the pending lists, which become the instances_ and
 * batches_ that both drawBatches passes read; line ribbons and particles follow as camera-facing
 * triangles. The passes depend on each other: the opaque one uploads the instance buffer the
 * blended one reads, and lines and particles take turns with lineVertices_ and lineBuffer_. These
 * vectors are working storage for a single render call. init has to succeed before the first
 * render.
 */
#include "engine/gl/scene_renderer.h"

#include "engine/anim/particle_system.h"
#include "engine/gl/shaders.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <tuple>

namespace vt::gl {
namespace {

// Drops the alpha, which the sky's three-component uniforms have no room for.
glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Sort rank of a look. Since false sorts before true, opaque looks come before blended ones, then
// plain before cut-out, then unlit before lit.
auto Order(const SceneRenderer::Look& l) {
    return std::make_tuple(l.blended, l.cutout, l.lit);
}

// With a buffer bound, glVertexAttribPointer reads its last argument as a byte offset into that
// buffer, although its type is a pointer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

// The names stay zero until init has built its four programs, so a renderer whose init failed
// deletes nothing here. Otherwise the GL context must still be current.
SceneRenderer::~SceneRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (lineBuffer_) glDeleteBuffers(1, &lineBuffer_);
    if (lineVao_) glDeleteVertexArrays(1, &lineVao_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// Needs a current GL context. Stops at the first program that fails to build and leaves build's
// message in error.
bool SceneRenderer::init(std::string& error) {
    // The string lives until the end of the full expression, so the pointer from c_str stays valid
    // for the whole of build.
    if (!lit_.build("lit", shaders::kLitVertex, shaders::LitFragment(false).c_str(), error)) return false;
    if (!cutout_.build("lit cut-out", shaders::kLitVertex, shaders::LitFragment(true).c_str(), error))
        return false;
    if (!flat_.build("flat", shaders::kFlatVertex, shaders::kFlatFragment, error)) return false;
    if (!sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineBuffer_);
    // The vertex array records which buffer is bound to GL_ARRAY_BUFFER at the moment of each
    // glVertexAttribPointer call. lineBuffer_ is therefore bound first, and a later draw needs
    // just the vertex array.
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          Offset(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(LineVertex), Offset(offsetof(LineVertex, uv)));
    glEnableVertexAttribArray(2);
    // The colour is four packed bytes. GL_TRUE normalizes them, so a byte of 255 reaches the
    // shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(LineVertex),
                          Offset(offsetof(LineVertex, color)));
    glBindVertexArray(0);
    return true;
}

// The lamps are picked first because useLit reads nearLamps_ during the batch passes, and collect
// precedes the draws because they read the lists it fills.
void SceneRenderer::render(const Camera& camera, int targetWidth, int targetHeight,
                           const SceneLighting& lighting, MeshCache& meshes, TextureCache& textures,
                           FrameStats& stats) {
    pickLamps(lighting, camera.transform().position());
    // The rectangle is in fractions of the target. Adding 0.5 before the cast rounds to the
    // nearest pixel: half of 1365 is 682.5, which becomes 683. Width and height are at least one
    // pixel, even for a tiny rectangle.
    const glm::vec4& r = camera.rect;
    const int x = static_cast<int>(r.x * static_cast<float>(targetWidth) + 0.5f);
    const int y = static_cast<int>(r.y * static_cast<float>(targetHeight) + 0.5f);
    const int w = std::max(1, static_cast<int>(r.z * static_cast<float>(targetWidth) + 0.5f));
    const int h = std::max(1, static_cast<int>(r.w * static_cast<float>(targetHeight) + 0.5f));
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box. Without it, a camera covering part
    // of the target would wipe the rest as well.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // glClear leaves the depth buffer untouched while depth writes are masked off.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
    // A skybox camera clears to its background colour too; drawSky paints over that once the
    // opaque batches are drawn.
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    // Keeps the colours already in the target, so this camera's scene is laid over them without
    // being hidden by their depth.
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    glDisable(GL_SCISSOR_TEST);
    ++stats.cameras;

    const glm::mat4 viewProjection = camera.viewProjectionMatrix();
    const glm::vec3 eye = camera.transform().position();
    collect(camera, meshes, textures, stats);
    // Opaque parts near to far, then the sky where they left the far plane free, then see-through
    // parts far to near over both.
    drawBatches(viewProjection, eye, lighting, false, stats);
    if (camera.clearFlags == CameraClearFlags::Skybox) drawSky(camera, lighting, stats);
    drawBatches(viewProjection, eye, lighting, true, stats);
    drawLines(camera, viewProjection, textures, stats);
    drawParticles(camera, viewProjection, textures, stats);
}

// Sorts what the camera sees into lines_, opaque_ and blended_, then flattens the two mesh lists
// into instances_, with batches_ describing runs of it. The batch keys point into the mesh caches
// and lines_ holds raw renderer pointers, so the results are good for the current render only.
void SceneRenderer::collect(const Camera& camera, MeshCache& meshes, TextureCache& textures,
                            FrameStats& stats) {
    white_ = textures.white();
    opaque_.clear();
    blended_.clear();
    lines_.clear();
    const Frustum frustum = camera.frustum();
    const glm::vec3 eye = camera.transform().position();
    for (Renderer* renderer : Renderer::All()) {
        const GameObject& object = renderer->gameObject();
        if (!camera.seesLayer(object.layer())) continue;
        // Counted as culled here; renderers dropped for their layer are not.
        if (!frustum.Intersects(renderer->bounds())) {
            ++stats.culled;
            continue;
        }
        if (auto* line = dynamic_cast<LineRenderer*>(renderer)) {
            lines_.push_back(line);
            continue;
        }
        auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer);
        if (!meshRenderer || !meshRenderer->mesh()) continue;
        const glm::mat4& model = renderer->transform().localToWorldMatrix();
        // Measured to the centre of the bounds, not to the object's origin, so a mesh modelled
        // away from its origin is sorted by where it appears.
        const float distance = glm::length(renderer->bounds().center - eye);
        if (meshRenderer->mergeParts) {
            collectMerged(*meshRenderer, model, distance, textures);
            continue;
        }
        // get can add entries while earlier keys already point at others. The map holds its
        // entries through unique_ptr, so its growth does not move them.
        const MeshCache::Entry* entry = meshes.get(meshRenderer->mesh().shared());
        if (!entry) continue;
        const auto& materials = meshRenderer->sharedMaterials();
        for (std::uint32_t part = 0; part < entry->parts.size(); ++part) {
            if (entry->parts[part].indexCount == 0) continue;
            // Parts and materials are matched by index. With three parts and two materials, part 2
            // has none and gets the plain white texture and white colour.
            const Material* material = part < materials.size() ? materials[part].get() : nullptr;
            add({entry, part, textureOf(material, textures),
                 LookOf(material, entry->parts[part].translucent)},
                model, material, material ? material->color() : Color::White(), distance);
        }
    }
    // Brings instances of one mesh, part and texture together, since the loop below merges
    // neighbours with equal keys. Distance comes last, so a run begins with its nearest instance,
    // and that distance becomes the batch's nearest.
    std::sort(opaque_.begin(), opaque_.end(), [](const Pending& a, const Pending& b) {
        return std::make_tuple(Order(a.key.look), a.key.mesh, a.key.part, a.key.texture, a.distance) <
               std::make_tuple(Order(b.key.look), b.key.mesh, b.key.part, b.key.texture, b.distance);
    });
    // Correct blending needs far before near, so depth order wins over batching: keys in the order
    // A, A, B, A give three batches, not two. The stable sort leaves renderers at equal distance
    // in the order of Renderer::All, so ties are not shuffled.
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const Pending& a, const Pending& b) { return a.distance > b.distance; });

    instances_.clear();
    batches_.clear();
    for (const auto* list : {&opaque_, &blended_})
        for (const Pending& p : *list) {
            // A change of key opens a new batch at the current end of instances_. Three instances
            // of A followed by two of B give A first 0 and count 3, B first 3 and count 2.
            if (batches_.empty() || !(batches_.back().key == p.key))
                batches_.push_back({p.key, instances_.size(), 0, p.distance});
            instances_.push_back(p.instance);
            ++batches_.back().count;
        }
    // Nearer opaque batches first, so that what they hide is rejected by the depth test before it
    // is shaded.
    auto firstBlended =
        std::find_if(batches_.begin(), batches_.end(), [](const Batch& b) { return b.key.look.blended; });
    // Moves batches but not instances, so first still names the right run. The look stays the
    // leading key to keep state changes few, and the sort ends at firstBlended because the blended
    // batches must keep their far-to-near order.
    std::stable_sort(batches_.begin(), firstBlended, [](const Batch& a, const Batch& b) {
        return Order(a.key.look) != Order(b.key.look) ? Order(a.key.look) < Order(b.key.look)
                                                      : a.nearest < b.nearest;
    });
}

// drawBatches compares the result with white_ to turn texturing off, so a part without a material
// is drawn untextured.
GLuint SceneRenderer::textureOf(const Material* material, TextureCache& textures) {
    return material ? textures.textureFor(material->mainTexture().get()) : textures.white();
}

// Packs one instance and files it by the key's blended flag. Without a material the texture offset
// is 0 and the scale 1. The colour is a separate parameter because collectMerged passes white in
// place of the material's own.
void SceneRenderer::add(const BatchKey& key, const glm::mat4& model, const Material* material, const Color& c,
                        float distance) {
    Pending p;
    p.key = key;
    std::memcpy(p.instance.model, glm::value_ptr(model), sizeof(p.instance.model));
    const glm::vec2 offset = material ? material->mainTextureOffset() : glm::vec2(0.0f);
    const glm::vec2 scale = material ? material->mainTextureScale() : glm::vec2(1.0f);
    p.instance.color[0] = c.r;
    p.instance.color[1] = c.g;
    p.instance.color[2] = c.b;
    p.instance.color[3] = c.a;
    p.instance.uvTransform[0] = offset.x;
    p.instance.uvTransform[1] = offset.y;
    p.instance.uvTransform[2] = scale.x;
    p.instance.uvTransform[3] = scale.y;
    p.distance = distance;
    (key.look.blended ? blended_ : opaque_).push_back(p);
}

// Queues a renderer by its joined mesh, where the key's part is the index of a merged group. The
// merged entry contains an ordinary MeshCache::Entry, so sorting, batching and drawing need no
// special case for it.
void SceneRenderer::collectMerged(const MeshRenderer& renderer, const glm::mat4& model, float distance,
                                  TextureCache& textures) {
    // Scratch list of raw pointers, rebuilt per call in material order; null materials keep their
    // place so the indices still line up.
    mergedMaterials_.clear();
    for (const auto& material : renderer.sharedMaterials())
        mergedMaterials_.push_back(material.get());
    const MergedMeshCache::Entry* entry = merged_.get(renderer.mesh().shared(), mergedMaterials_, textures);
    if (!entry) return;
    // The materials' colours are in the vertices already.
    for (std::uint32_t part = 0; part < entry->groups.size(); ++part) {
        const MergedMeshCache::Group& group = entry->groups[part];
        add({&entry->mesh, part, textureOf(group.material, textures), group.look}, model, group.material,
            Color::White(), distance);
    }
}

// Colours and numbers come from the skybox material where it has the property, otherwise from the
// fallbacks below, so a sky is drawn even when no skybox is set.
void SceneRenderer::drawSky(const Camera& camera, const SceneLighting& lighting, FrameStats& stats) {
    const Material* sky = RenderSettings::skybox().get();
    auto colorOr = [&](const char* name, const Color& fallback) {
        return sky && sky->HasProperty(name) ? sky->GetColor(name) : fallback;
    };
    auto floatOr = [&](const char* name, float fallback) {
        return sky && sky->HasProperty(name) ? sky->GetFloat(name) : fallback;
    };
    sky_.use();
    sky_.set("uInverseViewProjection", glm::inverse(camera.viewProjectionMatrix()));
    sky_.set("uCameraPosition", camera.transform().position());
    sky_.set("uZenith", Rgb(colorOr("_SkyColor", {0.22f, 0.45f, 0.82f})));
    sky_.set("uHorizon", Rgb(colorOr("_HorizonColor", {0.78f, 0.87f, 0.95f})));
    sky_.set("uGround", Rgb(colorOr("_GroundColor", {0.42f, 0.40f, 0.37f})));
    // Only a directional light, type 1, shows as a sun; otherwise the sun colour is black. Its
    // channels are capped at 1, so (1.4, 1.2, 0.9) becomes (1, 1, 0.9).
    sky_.set("uSunDirection", lighting.type == 1 ? lighting.direction : glm::vec3(0.3f, 0.8f, 0.5f));
    sky_.set("uSunColor", lighting.type == 1 ? glm::min(lighting.color, glm::vec3(1.0f)) : glm::vec3(0.0f));
    sky_.set("uSunSize", floatOr("_SunSize", 0.0025f));
    sky_.set("uTint", colorOr("_Tint", {0.5f, 0.5f, 0.5f, 1}).vec());
    sky_.set("uExposure", floatOr("_Exposure", 1.0f));
    glEnable(GL_DEPTH_TEST);
    // A cleared depth buffer holds the far plane by default. A sky lying exactly there passes with
    // GL_LEQUAL, while GL_LESS would reject it. Depth writes are off, so the sky leaves the
    // scene's depth as it was.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // A core profile context needs a vertex array bound to draw. This one has no attributes
    // enabled, so the vertex shader has to place the three vertices by itself.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    ++stats.triangles;
}

// Uniform values belong to a single program, so lit_ and cutout_ each need this call. use comes
// first because set writes to the program currently in use.
void SceneRenderer::useLit(ShaderProgram& program, const glm::mat4& viewProjection, const glm::vec3& eye,
                           const SceneLighting& lighting) {
    program.use();
    program.set("uViewProjection", viewProjection);
    program.set("uTexture", 0);
    program.set("uLightType", lighting.type);
    program.set("uLightDirection", lighting.direction);
    program.set("uLightPosition", lighting.position);
    program.set("uLightRange", lighting.range);
    program.set("uLightColor", lighting.color);
    program.set("uAmbient", lighting.ambient);
    program.set("uCameraPosition", eye);
    program.set("uFogColor", lighting.fogColor);
    program.set("uFogDensity", lighting.fogDensity);
    program.set("uWindowLights", lighting.windowLights);
    program.set("uLampCount", static_cast<int>(nearLamps_.size()));
    // The index digits are formatted once, on first use. Entry 3 yields uLamps[3] and
    // uLampColors[3].
    static const std::array<std::string, shaders::kMaxLamps> kLampNames = [] {
        std::array<std::string, shaders::kMaxLamps> names;
        for (int i = 0; i < shaders::kMaxLamps; ++i)
            names[static_cast<std::size_t>(i)] = std::to_string(i);
        return names;
    }();
    // pickLamps has capped the list at kMaxLamps, which keeps i inside kLampNames. Array elements
    // from uLampCount on are not written here, so they can hold values of an earlier call.
    for (std::size_t i = 0; i < nearLamps_.size(); ++i) {
        const auto& lamp = nearLamps_[i];
        program.set(("uLamps[" + kLampNames[i] + "]").c_str(), glm::vec4(lamp.position, lamp.range));
        program.set(("uLampColors[" + kLampNames[i] + "]").c_str(), lamp.color);
    }
}

// A lamp of range 30 is kept up to 280 units from the eye and dropped beyond that. If no more than
// kMaxLamps remain, they keep the order of lighting.lamps.
void SceneRenderer::pickLamps(const SceneLighting& lighting, const glm::vec3& eye) {
    nearLamps_.clear();
    for (const auto& lamp : lighting.lamps) {
        // A lamp whose light cannot reach anything within the view distance that matters is skipped.
        if (glm::distance(lamp.position, eye) > lamp.range + 250.0f) continue;
        nearLamps_.push_back(lamp);
    }
    const auto byDistance = [&](const SceneLighting::Lamp& a, const SceneLighting::Lamp& b) {
        return glm::distance(a.position, eye) < glm::distance(b.position, eye);
    };
    // Sorting just the front is enough, because resize then cuts off the farther lamps. The choice
    // goes by distance alone, not by range or brightness.
    if (nearLamps_.size() > static_cast<std::size_t>(shaders::kMaxLamps)) {
        std::partial_sort(nearLamps_.begin(), nearLamps_.begin() + shaders::kMaxLamps, nearLamps_.end(),
                          byDistance);
        nearLamps_.resize(shaders::kMaxLamps);
    }
}

// Opaque batches precede blended ones in batches_, so a pass is one contiguous run that ends where
// the flag changes. A frame with blended instances alone still uploads them in the opaque call,
// which then returns for lack of batches.
void SceneRenderer::drawBatches(const glm::mat4& viewProjection, const glm::vec3& eye,
                                const SceneLighting& lighting, bool blended, FrameStats& stats) {
    if (!blended && !instances_.empty()) { // the opaque pass comes first and uploads for both
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                     instances_.data(), GL_STREAM_DRAW);
    }
    auto first = std::find_if(batches_.begin(), batches_.end(),
                              [&](const Batch& b) { return b.key.look.blended == blended; });
    if (first == batches_.end()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    Look current{false, true, true}; // matches no real look, so the first batch sets the state
    GLuint boundTexture = 0;
    for (auto it = first; it != batches_.end() && it->key.look.blended == blended; ++it) {
        const Batch& batch = *it;
        const Look& look = batch.key.look;
        if (!(look == current)) {
            if (look.cutout != current.cutout || current.blended) {
                useLit(look.cutout ? cutout_ : lit_, viewProjection, eye, lighting);
                // uTextured is stored per program, so after a switch the texture counts as
                // unbound, which makes the block below set the uniform again.
                boundTexture = 0;
            }
            (look.cutout ? cutout_ : lit_).set("uWindows", look.windows ? 1 : 0);
            // See-through parts are tested against the opaque depth but do not write their own, so
            // they cannot cut holes into one another.
            if (look.blended) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            (look.cutout ? cutout_ : lit_).set("uLit", look.lit ? 1.0f : 0.0f);
            current = look;
        }
        if (batch.key.texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, batch.key.texture);
            (look.cutout ? cutout_ : lit_).set("uTextured", batch.key.texture != white_ ? 1 : 0);
            boundTexture = batch.key.texture;
        }
        const MeshCache::Part& part = batch.key.mesh->parts[batch.key.part];
        batch.key.mesh->gpu.bind();
        // The instance attributes start at the batch's byte offset, so instance 0 of this draw
        // reads instances_[batch.first].
        batch.key.mesh->gpu.bindInstances(instanceBuffer_, batch.first * sizeof(InstanceData));
        batch.key.mesh->gpu.drawInstanced(part.firstIndex, part.indexCount, batch.count);
        ++stats.drawCalls;
        stats.instances += batch.count;
        // A part of 36 indices drawn for 10 instances counts as 12 times 10, or 120 triangles.
        stats.triangles += static_cast<int>(part.indexCount / 3) * batch.count;
    }
    // drawSky does not set the blend state itself, so it relies on blending being off after the
    // opaque pass.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Builds a ribbon that faces the eye: two edge points per line point, joined by two triangles per
// segment. Fewer than two points give nothing, which also keeps count - 1 below from being zero.
void SceneRenderer::appendLine(const LineRenderer& line, const glm::vec3& eye) {
    const auto& points = line.positions();
    const std::size_t n = points.size();
    if (n < 2) return;
    const glm::mat4& toWorld = line.transform().localToWorldMatrix();
    std::vector<glm::vec3> world(n);
    for (std::size_t i = 0; i < n; ++i)
        world[i] = line.useWorldSpace ? points[i] : glm::vec3(toWorld * glm::vec4(points[i], 1.0f));
    // Repeating the first point closes the ring with an ordinary segment: four points become five,
    // giving four segments.
    if (line.loop) world.push_back(world.front());
    const std::size_t count = world.size();
    const Material* material = line.sharedMaterial();
    const Color tint = material ? material->color() : Color::White();

    std::vector<glm::vec3> left(count), right(count);
    std::vector<std::uint32_t> colors(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The direction runs from the previous point to the next, which smooths the corners; at
        // the ends the point itself stands in for the missing neighbour. It vanishes for
        // coinciding points or a line that doubles back, as in A, B, A, and normalizing it would
        // then divide by zero.
        glm::vec3 tangent = world[std::min(i + 1, count - 1)] - world[i > 0 ? i - 1 : 0];
        if (glm::length(tangent) < 1e-6f) tangent = {0, 0, 1};
        // Perpendicular to both the line and the view ray, so the width is seen face on. The
        // product vanishes when the eye looks along the line; the up axis then replaces the ray,
        // and for a vertical line the x axis is used outright.
        glm::vec3 side = glm::cross(glm::normalize(tangent), eye - world[i]);
        if (glm::length(side) < 1e-6f) side = glm::cross(glm::normalize(tangent), glm::vec3(0, 1, 0));
        if (glm::length(side) < 1e-6f) side = {1, 0, 0};
        // Progress goes by point index, not by length: with five points, the second has t 0.25
        // however far apart they are.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        const glm::vec3 half = glm::normalize(side) * (line.widthAt(t) * 0.5f);
        left[i] = world[i] - half;
        right[i] = world[i] + half;
        const Color c = Lerp(line.startColor, line.endColor, t);
        colors[i] = PackColor(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
    }
    // Both triangles share the diagonal from a to d. Three points give two segments and thus 12
    // vertices.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const LineVertex a{left[i], {0, 0}, colors[i]}, b{right[i], {1, 0}, colors[i]};
        const LineVertex c{left[i + 1], {0, 1}, colors[i + 1]}, d{right[i + 1], {1, 1}, colors[i + 1]};
        lineVertices_.insert(lineVertices_.end(), {a, b, d, a, d, c});
    }
}

// Adds a square of two triangles per particle, spanned by the camera's right and up axes. In local
// space the transform moves the centre only, so its scale does not change a particle's size.
void SceneRenderer::appendParticles(const ParticleSystem& system, const glm::vec3& right,
                                    const glm::vec3& up) {
    const bool local = system.simulationSpace == ParticleSpace::Local;
    const glm::mat4& toWorld = system.transform().localToWorldMatrix();
    for (const Particle& p : system.particles()) {
        const glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        // Particles fade out over the last fifth of their lives.
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 0;
        // At 0.8 of its life a particle still has its full alpha, at 0.9 half of it, and at the
        // end none. With a lifetime of zero, life is 0 and the particle does not fade.
        const float fade = std::clamp((1.0f - life) * 5.0f, 0.0f, 1.0f);
        const std::uint32_t c = PackColor(p.color.r, p.color.g, p.color.b, p.color.a * fade);
        const LineVertex a{centre - r - u, {0, 0}, c}, b{centre - r + u, {0, 1}, c};
        const LineVertex d{centre + r + u, {1, 1}, c}, e{centre + r - u, {1, 0}, c};
        lineVertices_.insert(lineVertices_.end(), {a, b, d, a, d, e});
    }
}

// Particle systems are filtered by activity and layer but not by the view volume. Clearing
// lineVertices_ is possible here because drawLines has already uploaded its contents.
void SceneRenderer::drawParticles(const Camera& camera, const glm::mat4& viewProjection,
                                  TextureCache& textures, FrameStats& stats) {
    lineVertices_.clear();
    const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
    for (const ParticleSystem* system : ParticleSystem::All()) {
        if (system->particles().empty() || !system->isActiveAndEnabled()) continue;
        if (!camera.seesLayer(system->gameObject().layer())) continue;
        appendParticles(*system, right, up);
    }
    if (lineVertices_.empty()) return;
    // Falls back to the plain white texture when there is no handle for the sprite.
    const GLuint dot = textures.spriteFor("Circle");
    drawLineVertices(viewProjection, dot ? dot : textures.white(), true, false, stats);
}

// Takes the lines that collect kept, in the order of Renderer::All; they are not sorted by
// distance.
void SceneRenderer::drawLines(const Camera& camera, const glm::mat4& viewProjection, TextureCache& textures,
                              FrameStats& stats) {
    if (lines_.empty()) return;
    lineVertices_.clear();
    const glm::vec3 eye = camera.transform().position();
    for (const LineRenderer* line : lines_)
        appendLine(*line, eye);
    if (lineVertices_.empty()) return;
    drawLineVertices(viewProjection, textures.white(), false, true, stats);
}

// Draws the gathered camera-facing triangles (line ribbons or particle dots) blended over the
// scene without writing depth. Lines lie on the road, so they are pulled towards the camera to
// keep them from flickering in it.
void SceneRenderer::drawLineVertices(const glm::mat4& viewProjection, GLuint texture, bool alphaOnly,
                                     bool pullTowardsCamera, FrameStats& stats) {
    // glBufferData gives the buffer a new data store, so the particles can follow the lines
    // through the same buffer within one render.
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(LineVertex)),
                 lineVertices_.data(), GL_STREAM_DRAW);
    flat_.use();
    flat_.set("uMatrix", viewProjection);
    flat_.set("uTexture", 0);
    flat_.set("uAlphaOnly", alphaOnly ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Negative offsets lower the depth used in the test, so a ribbon lying in a surface wins
    // against it. The offset is switched off after the draw because it would shift later filled
    // triangles too.
    if (pullTowardsCamera) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-2.0f, -4.0f);
    }
    glBindVertexArray(lineVao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices_.size()));
    glBindVertexArray(0);
    if (pullTowardsCamera) glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(lineVertices_.size() / 3);
}

} // namespace vt::gl
