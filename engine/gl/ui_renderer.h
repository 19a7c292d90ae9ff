#pragma once

#include "engine/gl/frame_stats.h"
#include "engine/gl/shader_program.h"
#include "engine/gl/text_renderer.h"
#include "engine/gl/texture_cache.h"
#include "engine/ui/ui_draw_list.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>
#include <vector>

namespace vt::gl {

// Draws the user interface's draw list over the scene: images (simple, sliced, tiled, filled
// horizontally, vertically or radially, aspect kept), raw images (render textures), texts with
// their outlines, each clipped to its mask. Consecutive elements that share a texture and clip are
// one draw.
class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool init(std::string& error);
    // `hovered` (if any) is the graphic of the control under the mouse, drawn with `hoverTint`.
    void render(const std::vector<UIDrawCommand>& commands, int screenWidth, int screenHeight,
                TextureCache& textures, FrameStats& stats, const Graphic* hovered = nullptr,
                const Color& hoverTint = Color::White());
    TextRenderer& text() { return text_; }

    // A point of an element given by its corners (bottom-left, top-left, top-right, bottom-right)
    // at (u, v) across it, u to the right and v up.
    static glm::vec2 PointIn(const std::array<glm::vec2, 4>& corners, glm::vec2 uv);
    // The outline of the part of a unit square that a filled image shows, as a fan around its
    // first point (empty when nothing shows). Points are in the square's (u, v).
    static std::vector<glm::vec2> FillPolygon(FillMethod method, int origin, bool clockwise, float amount);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        std::uint32_t color;
    };
    struct Draw {
        GLuint texture;
        bool alphaOnly;
        bool clipped;
        Rect clip;
        std::size_t first;
        std::size_t count;
    };

    void image(const UIDrawCommand& c, TextureCache& textures);
    void rawImage(const UIDrawCommand& c, TextureCache& textures);
    void label(const UIDrawCommand& c);
    // The runs of a text, resized to fit its box when the text asks for the best fit.
    std::vector<TextRun> BestFit(const UIDrawCommand& c, glm::vec2 box);
    void begin(const UIDrawCommand& c, GLuint texture, bool alphaOnly);
    void quad(const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax, const Color& color);
    void sliced(const UIDrawCommand& c, const Color& color, float border, bool plainMiddle);
    void fan(const UIDrawCommand& c, const std::vector<glm::vec2>& points, const Color& color);
    void triangle(const Vertex& a, const Vertex& b, const Vertex& c);

    ShaderProgram shader_;
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Draw> draws_;
    std::vector<GlyphQuad> glyphs_;
    TextRenderer text_;
};

} // namespace vt::gl
