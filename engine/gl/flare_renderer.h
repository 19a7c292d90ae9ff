#pragma once

#include "engine/gl/frame_stats.h"
#include "engine/gl/shader_program.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace vt {
class Camera;
}

namespace vt::gl {

struct SceneLighting;

// Lens flares over the finished picture: the sun's glare and its ghosts along the line through
// the middle of the view, and a halo round every lamp and headlight that carries a LensFlare. All
// sprites go in one additive draw; each sprite reads the scene's depth at its light source and
// fades out where something covers it.
class FlareRenderer {
public:
    FlareRenderer() = default;
    ~FlareRenderer();
    FlareRenderer(const FlareRenderer&) = delete;
    FlareRenderer& operator=(const FlareRenderer&) = delete;

    bool init(std::string& error);
    // Gathers the sprites this camera sees; true when there is anything to draw.
    bool collect(const Camera& camera, const SceneLighting& lighting);
    // Draws the gathered sprites into the bound framebuffer of the given size, testing against
    // the scene's depth texture of the same size.
    void draw(GLuint sceneDepth, int width, int height, FrameStats& stats);

    struct Sprite {
        glm::vec2 centre; // in the target, 0..1
        float size = 0;   // half height, in target heights
        glm::vec4 color;  // premultiplied strength
        float shape = 0;  // 0 soft glow, 1 ring, 2 disc
        glm::vec2 source; // where the light source is, 0..1
        float depth = 1;  // the source's depth (0..1); the scene must lie at least this far
    };
    const std::vector<Sprite>& sprites() const { return sprites_; }

private:
    void addSun(const Camera& camera, const SceneLighting& lighting);
    void addHalos(const Camera& camera);

    struct Vertex {
        glm::vec2 position;
        glm::vec2 corner;
        glm::vec4 color;
        glm::vec4 source; // xy source, z depth, w shape
    };
    ShaderProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<Sprite> sprites_;
    std::vector<Vertex> vertices_;
};

} // namespace vt::gl
