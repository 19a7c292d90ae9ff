/*
 * Draws the user interface from a list of commands in one vertex buffer. Each command becomes
 * triangles in screen pixels, and neighbouring ones with the same texture, glyph mode and clipping
 * share a batch. Nothing is sorted, so the order of the commands is the order of painting. Only
 * after all commands are turned into triangles does render upload the buffer and draw the batches.
 * init has to succeed before the first render.
 */
#include "engine/gl/ui_renderer.h"

#include "engine/gl/gpu_mesh.h"
#include "engine/gl/shaders.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace vt::gl {
namespace {

constexpr float kEpsilon = 1e-6f;
constexpr float kSliceBorder = 24.0f; // canvas units of a sliced sprite's rounded edge
// The share of the sprite's texture that each border takes: 16 of the 64 pixels of a drawn shape,
// enough for its corner radius of about 11.5.
constexpr float kTextureBorder = 0.25f;

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

std::uint32_t Pack(const Color& c) {
    return PackColor(c.r, c.g, c.b, c.a);
}

// Where a ray from a point of the unit square leaves it.
glm::vec2 Exit(glm::vec2 p, float angle) {
    glm::vec2 d{std::cos(angle), std::sin(angle)};
    // Each axis gives the distance to the side that the ray faces, and the nearest side wins.
    // Directions almost parallel to a side are skipped to avoid dividing by nearly zero. From
    // (0.5, 0.5) at angle 0 the distance is 0.5 and the exit (1, 0.5).
    float t = 1e9f;
    if (d.x > kEpsilon) t = std::min(t, (1 - p.x) / d.x);
    if (d.x < -kEpsilon) t = std::min(t, -p.x / d.x);
    if (d.y > kEpsilon) t = std::min(t, (1 - p.y) / d.y);
    if (d.y < -kEpsilon) t = std::min(t, -p.y / d.y);
    return glm::clamp(p + d * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

struct RadialSetup {
    glm::vec2 pivot;
    float startDegrees;
    float totalDegrees;
};

// The pivot and the starting direction of a radial fill; clockwise fills turn towards smaller angles.
RadialSetup Radial(FillMethod method, int origin, bool clockwise) {
    // Keeps the origin a valid index for the tables below.
    origin = std::clamp(origin, 0, 3);
    // The pivot is a corner, counted from the bottom left by way of the top left. Origin 0 turns
    // from 90 down to 0 degrees when clockwise, and from 0 up to 90 otherwise; both cover the same
    // quarter.
    if (method == FillMethod::Radial90) {
        static const glm::vec2 pivots[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float cw[] = {90, 0, -90, 180}, ccw[] = {0, -90, 180, 90};
        return {pivots[origin], clockwise ? cw[origin] : ccw[origin], 90};
    }
    // The pivot is the middle of a side: bottom, left, top, right. The sweep starts along that
    // side, so half a turn covers the square.
    if (method == FillMethod::Radial180) {
        static const glm::vec2 pivots[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float cw[] = {180, 90, 0, -90}, ccw[] = {0, -90, 180, 90};
        return {pivots[origin], clockwise ? cw[origin] : ccw[origin], 180};
    }
    // Around the centre the two directions share a start: bottom, right, top or left.
    static const float start[] = {-90, 0, 90, 180};
    return {{0.5f, 0.5f}, start[origin], 360};
}

} // namespace

// The GL context that made these objects has to be current.
UiRenderer::~UiRenderer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::init(std::string& error) {
    if (!shader_.build("ui", shaders::kFlatVertex, shaders::kFlatFragment, error)) return false;
    if (!text_.ready()) {
        error = text_.error();
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set, because each pointer records
    // the buffer bound at that moment. The locations are those of kFlatVertex.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so the shader sees a colour byte of 255 as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

// Corners run bottom left, top left, top right, bottom right. The third is not read: the element
// is taken as a parallelogram, so turned and skewed ones work as well.
glm::vec2 UiRenderer::PointIn(const std::array<glm::vec2, 4>& c, glm::vec2 uv) {
    return c[0] + uv.x * (c[3] - c[0]) + uv.y * (c[1] - c[0]);
}

// Gives the filled part as a convex or pivot-centred outline in the unit square, ready for fan: a
// radial outline starts with its pivot. An amount of zero gives no points, and so no triangles.
std::vector<glm::vec2> UiRenderer::FillPolygon(FillMethod method, int origin, bool clockwise, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return {};
    if (method == FillMethod::Horizontal) {
        // Origin 1 fills from the far end: an amount of 0.3 covers 0.7 to 1.
        float a = origin == 1 ? 1 - amount : 0, b = origin == 1 ? 1 : amount;
        return {{a, 0}, {a, 1}, {b, 1}, {b, 0}};
    }
    if (method == FillMethod::Vertical) {
        float a = origin == 1 ? 1 - amount : 0, b = origin == 1 ? 1 : amount;
        return {{0, a}, {0, b}, {1, b}, {1, a}};
    }
    const RadialSetup r = Radial(method, origin, clockwise);
    // A full turn is simply the square, with no seam where start and end would meet.
    if (amount >= 1 && r.totalDegrees >= 360) return {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float dir = clockwise ? -1.0f : 1.0f;
    const float start = glm::radians(r.startDegrees), sweep = glm::radians(r.totalDegrees) * amount;
    // The boundary bends at the corners that the sector passes.
    std::vector<float> steps{0.0f};
    // Take a full radial fill from the top, clockwise, with an amount of 0.25. The sweep is 90
    // degrees and the corner (1, 1) lies 45 degrees into it, so the outline is the centre, (0.5,
    // 1), (1, 1) and (1, 0.5). Without the corner the fill would be cut off straight.
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)}) {
        glm::vec2 d = corner - r.pivot;
        // The corner that is the pivot itself has no direction.
        if (glm::length(d) < kEpsilon) continue;
        float delta = dir * (std::atan2(d.y, d.x) - start);
        // Two whole turns are added first because fmod keeps the sign of a negative value; the
        // result lies between 0 and one turn.
        delta = std::fmod(delta + 4 * glm::pi<float>(), glm::two_pi<float>());
        if (delta > kEpsilon && delta < sweep - kEpsilon) steps.push_back(delta);
    }
    steps.push_back(sweep);
    // The corners were visited in a fixed order, but the outline has to follow the sweep.
    std::sort(steps.begin(), steps.end());
    std::vector<glm::vec2> points{r.pivot};
    for (float s : steps)
        points.push_back(Exit(r.pivot, start + dir * s));
    return points;
}

// Has to run before triangle, which adds to the last batch. Only that last batch is compared:
// joining an earlier one would change what is painted on top. The clip rectangle does not matter
// between two unclipped commands.
void UiRenderer::begin(const UIDrawCommand& c, GLuint texture, bool alphaOnly) {
    if (!draws_.empty()) {
        const Draw& d = draws_.back();
        if (d.texture == texture && d.alphaOnly == alphaOnly && d.clipped == c.clipped &&
            (!c.clipped || d.clip == c.clipRect))
            return;
    }
    draws_.push_back({texture, alphaOnly, c.clipped, c.clipRect, vertices_.size(), 0});
}

void UiRenderer::triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.insert(vertices_.end(), {a, b, c});
    draws_.back().count += 3;
}

// Corners come in the order that PointIn uses, with uvMin at the bottom left. The two triangles
// share the diagonal from there to the top right.
void UiRenderer::quad(const std::array<glm::vec2, 4>& k, glm::vec2 uvMin, glm::vec2 uvMax,
                      const Color& color) {
    const std::uint32_t rgba = Pack(color);
    const Vertex bl{{k[0], 0}, {uvMin.x, uvMin.y}, rgba}, tl{{k[1], 0}, {uvMin.x, uvMax.y}, rgba};
    const Vertex tr{{k[2], 0}, {uvMax.x, uvMax.y}, rgba}, br{{k[3], 0}, {uvMax.x, uvMin.y}, rgba};
    triangle(bl, tl, tr);
    triangle(bl, tr, br);
}

// The position in the unit square is also the texture coordinate, so a partial fill cuts the
// sprite instead of squeezing it. Fewer than three points draw nothing.
void UiRenderer::fan(const UIDrawCommand& c, const std::vector<glm::vec2>& points, const Color& color) {
    const std::uint32_t rgba = Pack(color);
    auto vertex = [&](glm::vec2 uv) { return Vertex{{PointIn(c.corners, uv), 0}, uv, rgba}; };
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        triangle(vertex(points[0]), vertex(points[i]), vertex(points[i + 1]));
}

void UiRenderer::sliced(const UIDrawCommand& c, const Color& color, float border, bool plainMiddle) {
    // A least length of 1 keeps the divisions below valid for an element without size.
    const float w = std::max(glm::length(c.corners[3] - c.corners[0]), 1.0f);
    const float h = std::max(glm::length(c.corners[1] - c.corners[0]), 1.0f);
    // One border on both axes keeps the corners round on a thin bar, which becomes a capsule.
    const float b = std::min({border, w * 0.5f, h * 0.5f});
    // Borders as shares of the element: 200 by 30 pixels with a border of 24 gives b = 15, so bx =
    // 0.075 and by = 0.5. The middle row then has no height and the ends are round.
    const float bx = b / w, by = b / h;
    const float xs[] = {0, bx, 1 - bx, 1}, ys[] = {0, by, 1 - by, 1};
    const float ts[] = {0, kTextureBorder, 1 - kTextureBorder, 1};
    // Where the sprite's middle is plain, the middle pieces sample one line of it: squeezing the
    // whole middle into a few pixels would pick a blurred mipmap and draw a band across the edge.
    auto span = [&](int i) { return plainMiddle && i == 1 ? glm::vec2(0.5f) : glm::vec2(ts[i], ts[i + 1]); };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            std::array<glm::vec2, 4> k{
                PointIn(c.corners, {xs[i], ys[j]}), PointIn(c.corners, {xs[i], ys[j + 1]}),
                PointIn(c.corners, {xs[i + 1], ys[j + 1]}), PointIn(c.corners, {xs[i + 1], ys[j]})};
            const glm::vec2 u = span(i), v = span(j);
            quad(k, {u.x, v.x}, {u.y, v.y}, color);
        }
}

void UiRenderer::image(const UIDrawCommand& c, TextureCache& textures) {
    int tw = 0, th = 0;
    GLuint sprite = textures.spriteFor(c.sprite, &tw, &th);
    // Without a sprite the white texel gives a plain box in the command's colour.
    begin(c, sprite ? sprite : textures.white(), false);
    // Filled is settled first, so such an image is neither sliced nor fitted to its sprite's
    // aspect.
    if (c.imageType == ImageType::Filled) {
        fan(c, FillPolygon(c.fillMethod, c.fillOrigin, c.fillClockwise, c.fillAmount), c.color);
        return;
    }
    // These names are sliced whatever the image type says, since stretching them whole would
    // distort the round corners.
    const bool roundedShape = c.sprite == "RoundedRect" || c.sprite == "Background" ||
                              c.sprite == "UISprite" || c.sprite == "InputFieldBackground";
    if (sprite && (c.imageType == ImageType::Sliced || roundedShape)) {
        sliced(c, c.color, kSliceBorder * c.pixelScale, roundedShape);
        return;
    }
    std::array<glm::vec2, 4> k = c.corners;
    if (sprite && c.preserveAspect && tw > 0 && th > 0) {
        const float w = glm::length(c.corners[3] - c.corners[0]),
                    h = glm::length(c.corners[1] - c.corners[0]);
        // The longer side is shrunk and the rest split evenly. A square sprite in a box of 200 by
        // 100 gets size.x = 100 * 1 / 200 = 0.5 and lies between 0.25 and 0.75.
        const float spriteAspect = static_cast<float>(tw) / static_cast<float>(th);
        glm::vec2 size{1, 1};
        if (h > 0 && w / h > spriteAspect)
            size.x = h * spriteAspect / w;
        else if (w > 0)
            size.y = w / spriteAspect / h;
        const glm::vec2 lo = (glm::vec2(1.0f) - size) * 0.5f, hi = lo + size;
        k = {PointIn(c.corners, lo), PointIn(c.corners, {lo.x, hi.y}), PointIn(c.corners, hi),
             PointIn(c.corners, {hi.x, lo.y})};
    }
    quad(k, {0, 0}, {1, 1}, c.color);
}

void UiRenderer::rawImage(const UIDrawCommand& c, TextureCache& textures) {
    begin(c, textures.textureFor(c.texture), false);
    // uvRect holds the lower left corner and then the size, not two corners.
    const glm::vec4& r = c.uvRect;
    quad(c.corners, {r.x, r.y}, {r.x + r.z, r.y + r.w}, c.color);
}

void UiRenderer::label(const UIDrawCommand& c) {
    const float w = std::max(glm::length(c.corners[3] - c.corners[0]), 1.0f);
    const float h = std::max(glm::length(c.corners[1] - c.corners[0]), 1.0f);
    glyphs_.clear();
    text_.layout(BestFit(c, {w, h}), c.font, c.pixelScale, c.lineSpacing, c.alignment, {w, h}, &glyphs_);
    // Layout measures y down from the top, the element upwards from the bottom, hence 1 - y / h:
    // in a height of 100, a glyph from 10 to 30 lies between 0.7 and 0.9. Going through PointIn
    // lets text turn with its element.
    auto place = [&](const GlyphQuad& g, glm::vec2 shift, const Color& color) {
        const glm::vec2 tl = g.topLeft + shift, br = tl + g.size;
        const std::array<glm::vec2, 4> k{
            PointIn(c.corners, {tl.x / w, 1 - br.y / h}), PointIn(c.corners, {tl.x / w, 1 - tl.y / h}),
            PointIn(c.corners, {br.x / w, 1 - tl.y / h}), PointIn(c.corners, {br.x / w, 1 - br.y / h})};
        begin(c, g.texture, true);
        quad(k, {0, 0}, {1, 1}, color);
    };
    for (const GlyphQuad& g : glyphs_) {
        // Four copies shifted along the diagonals are drawn before the glyph itself, which then
        // covers their middle.
        if (c.outline) {
            // Screen y runs up, element y runs down.
            const glm::vec2 d = c.outlineDistance * c.pixelScale;
            Color oc = c.outlineColor;
            // Fading the text fades its outline too.
            oc.a *= g.color.a;
            for (glm::vec2 s :
                 {glm::vec2(d.x, -d.y), glm::vec2(-d.x, -d.y), glm::vec2(d.x, d.y), glm::vec2(-d.x, d.y)})
                place(g, s, oc);
        }
        place(g, {0, 0}, g.color);
    }
}

std::vector<TextRun> UiRenderer::BestFit(const UIDrawCommand& c, glm::vec2 box) {
    const auto* text = dynamic_cast<const Text*>(c.graphic);
    // Without a Text behind the command or a positive base size there is nothing to scale from,
    // and the runs are used as they are.
    if (!text || !text->bestFit || c.runs.empty() || text->fontSize() <= 0) return c.runs;
    // The largest base size from the text's range at which everything fits; the runs keep their
    // sizes relative to the base.
    auto scaled = [&](int size) {
        // Works on a copy. With a base of 14 tried at 10, a run of 28 becomes 28 * 10 / 14 = 20;
        // fractions are dropped.
        std::vector<TextRun> runs = c.runs;
        for (TextRun& r : runs)
            r.fontSize = std::max(1, r.fontSize * size / text->fontSize());
        return runs;
    };
    // A maximum below the minimum is raised to it, so the range is not empty. The minimum itself
    // is not measured: it is the answer when nothing larger fits.
    int lo = std::max(1, text->bestFitMinSize), hi = std::max(lo, text->bestFitMaxSize);
    while (lo < hi) {
        // Rounded up so that the search ends: with 10 and 11 left, rounding down would try 10
        // again and again. A range of 10 to 40 takes at most five layouts.
        const int mid = (lo + hi + 1) / 2;
        const glm::vec2 size =
            text_.layout(scaled(mid), c.font, c.pixelScale, c.lineSpacing, c.alignment, box, nullptr);
        if (size.x <= box.x + 0.5f && size.y <= box.y + 0.5f)
            lo = mid;
        else
            hi = mid - 1;
    }
    return scaled(lo);
}

void UiRenderer::render(const std::vector<UIDrawCommand>& commands, int screenWidth, int screenHeight,
                        TextureCache& textures, FrameStats& stats, const Graphic* hovered,
                        const Color& hoverTint) {
    vertices_.clear();
    draws_.clear();
    for (const UIDrawCommand& command : commands) {
        // Text passes even when the command is clear, as its glyphs take their colours from the
        // runs.
        if (command.color.a <= 0.001f && command.kind != UIDrawCommand::Kind::Text) continue;
        const UIDrawCommand* c = &command;
        UIDrawCommand tinted;
        if (hovered && command.graphic == hovered && command.kind != UIDrawCommand::Kind::Text) {
            // The list is const, so the tint goes on a copy, which lives until the command has
            // been drawn into the buffer.
            tinted = command;
            tinted.color = {command.color.r * hoverTint.r, command.color.g * hoverTint.g,
                            command.color.b * hoverTint.b, command.color.a * hoverTint.a};
            c = &tinted;
        }
        switch (c->kind) {
        case UIDrawCommand::Kind::Image:
            image(*c, textures);
            break;
        case UIDrawCommand::Kind::RawImage:
            rawImage(*c, textures);
            break;
        case UIDrawCommand::Kind::Text:
            label(*c);
            break;
        }
    }
    // Textures used above carry the current frame and so survive until they are drawn below.
    // Called ahead of the early return so that unused text also ages while the interface is empty.
    text_.endFrame();
    if (vertices_.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // * 1 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.use();
    // One unit is one pixel, with the origin at the bottom left. glScissor counts the same way, so
    // clip rectangles need no flip.
    shader_.set("uMatrix", glm::ortho(0.0f, static_cast<float>(screenWidth), 0.0f,
                                      static_cast<float>(screenHeight), -1.0f, 1.0f));
    shader_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // Matches neither mode, so the first batch sets the uniform.
    int alphaOnly = -1;
    for (const Draw& d : draws_) {
        // A filled image with an amount of zero opens a batch without adding triangles.
        if (d.count == 0) continue;
        if (d.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(d.clip.x)), static_cast<GLint>(std::floor(d.clip.y)),
                      static_cast<GLsizei>(std::ceil(d.clip.width)),
                      static_cast<GLsizei>(std::ceil(d.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (alphaOnly != static_cast<int>(d.alphaOnly)) {
            alphaOnly = d.alphaOnly ? 1 : 0;
            shader_.set("uAlphaOnly", alphaOnly);
        }
        glBindTexture(GL_TEXTURE_2D, d.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(d.count / 3);
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

} // namespace vt::gl
