#pragma once

#include "engine/gl/frame_stats.h"
#include "engine/gl/gpu_mesh.h"
#include "engine/gl/material_look.h"
#include "engine/gl/merged_mesh_cache.h"
#include "engine/gl/mesh_cache.h"
#include "engine/gl/shader_program.h"
#include "engine/gl/texture_cache.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace vt {
class Camera;
class Material;
class MeshRenderer;
class LineRenderer;
class ParticleSystem;
} // namespace vt

namespace vt::gl {

// The one light of the scene and the ambient light, gathered once per frame.
struct SceneLighting {
    int type = 0;                          // 0 none, 1 directional, 2 point or spot
    glm::vec3 direction{0.3f, 0.8f, 0.5f}; // towards the light
    glm::vec3 position{0.0f};
    glm::vec3 color{0.0f};
    float range = 10;
    glm::vec3 ambient{0.5f};
    glm::vec3 fogColor{0.5f};
    float fogDensity = 0;
    // The other point lights (street lamps, headlights): position, range and colour.
    struct Lamp {
        glm::vec3 position;
        float range;
        glm::vec3 color;
    };
    std::vector<Lamp> lamps;
    float windowLights = 0;
};

// Draws the 3D scene as one camera sees it: clear or sky, then the meshes grouped into instanced
// batches (one draw per mesh part, texture and look; static scenery with its parts joined by look),
// see-through parts back to front, and the line renderers. Renderers outside the camera's view
// volume (its far clip plane included) and on layers outside its culling mask are skipped.
class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(std::string& error);
    // Forgets the joined copies of meshes that no longer exist.
    void sweep() { merged_.sweep(); }
    std::size_t gpuBytes() const { return merged_.gpuBytes(); }
    // Draws into the bound framebuffer of the given size.
    void render(const Camera& camera, int targetWidth, int targetHeight, const SceneLighting& lighting,
                MeshCache& meshes, TextureCache& textures, FrameStats& stats);

    using Look = MaterialLook;
    static Look LookOf(const Material* material, bool translucentPart) {
        return MaterialLook::Of(material, translucentPart);
    }

private:
    struct BatchKey {
        const MeshCache::Entry* mesh;
        std::uint32_t part;
        GLuint texture;
        Look look;
        friend bool operator==(const BatchKey&, const BatchKey&) = default;
    };
    struct Batch {
        BatchKey key;
        std::size_t first = 0; // into instances_
        int count = 0;
        float nearest = 0; // distance of its nearest instance
    };
    struct Pending {
        BatchKey key;
        InstanceData instance;
        float distance = 0;
    };

    void collect(const Camera& camera, MeshCache& meshes, TextureCache& textures, FrameStats& stats);
    void collectMerged(const MeshRenderer& renderer, const glm::mat4& model, float distance,
                       TextureCache& textures);
    static GLuint textureOf(const Material* material, TextureCache& textures);
    void add(const BatchKey& key, const glm::mat4& model, const Material* material, const Color& color,
             float distance);
    // The lamps nearest the eye, as many as the shader takes.
    void pickLamps(const SceneLighting& lighting, const glm::vec3& eye);
    void drawSky(const Camera& camera, const SceneLighting& lighting, FrameStats& stats);
    // The opaque batches, or the see-through ones.
    void drawBatches(const glm::mat4& viewProjection, const glm::vec3& eye, const SceneLighting& lighting,
                     bool blended, FrameStats& stats);
    void useLit(ShaderProgram& program, const glm::mat4& viewProjection, const glm::vec3& eye,
                const SceneLighting& lighting);
    void drawLines(const Camera& camera, const glm::mat4& viewProjection, TextureCache& textures,
                   FrameStats& stats);
    void appendLine(const LineRenderer& line, const glm::vec3& eye);
    // Particles are small camera-facing dots, all systems in one draw.
    void drawLineVertices(const glm::mat4& viewProjection, GLuint texture, bool alphaOnly,
                          bool pullTowardsCamera, FrameStats& stats);
    void drawParticles(const Camera& camera, const glm::mat4& viewProjection, TextureCache& textures,
                       FrameStats& stats);
    void appendParticles(const ParticleSystem& system, const glm::vec3& right, const glm::vec3& up);

    ShaderProgram lit_, cutout_, flat_, sky_;
    MergedMeshCache merged_;
    std::vector<const Material*> mergedMaterials_;
    GLuint instanceBuffer_ = 0;
    GLuint white_ = 0; // the plain texture: not sampled
    GLuint emptyVao_ = 0;
    GLuint lineVao_ = 0, lineBuffer_ = 0;
    std::vector<Pending> opaque_, blended_;
    std::vector<InstanceData> instances_;
    std::vector<Batch> batches_;
    struct LineVertex {
        glm::vec3 position;
        glm::vec2 uv;
        std::uint32_t color;
    };
    std::vector<LineVertex> lineVertices_;
    std::vector<const LineRenderer*> lines_;
    std::vector<SceneLighting::Lamp> nearLamps_;
};

} // namespace vt::gl
