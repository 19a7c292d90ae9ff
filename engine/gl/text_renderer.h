#pragma once

#include "engine/gl/gl_texture.h"
#include "engine/ui/text.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace vt::gl {

// A piece of text laid out in the element's own pixels: x to the right and y down from the
// element's top-left corner.
struct GlyphQuad {
    GLuint texture = 0;
    glm::vec2 topLeft{0.0f};
    glm::vec2 size{0.0f};
    Color color;
};

// Turns styled text runs into textured quads. Fonts are the DejaVu family (content/fonts/<name>.ttf
// first, then the system's copy); each distinct piece of text is rendered once by SDL2_ttf and
// kept while it is drawn. Lines break at '\n' and between words that would pass the width.
class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    // Lays the runs out in a box and returns the size they take (the widest line, the height of
    // all lines); without `out` it only measures.
    glm::vec2 layout(const std::vector<TextRun>& runs, const std::string& font, float pixelScale,
                     float lineSpacing, TextAnchor alignment, glm::vec2 boxSize, std::vector<GlyphQuad>* out);
    // Drops pieces that were not drawn for a while.
    void endFrame();
    std::size_t cachedPieces() const { return pieces_.size(); }
    std::size_t gpuBytes() const;

    // Where a font of that name and style is read from ("" when none can be found).
    static std::string FontFile(const std::string& name, bool bold, bool italic);

private:
    struct Piece {
        std::unique_ptr<GlTexture> texture;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };
    TTF_Font* font(const std::string& file, int pixelSize);
    // FontFile, remembered (it looks at the disk).
    const std::string& fontFile(const std::string& name, bool bold, bool italic);
    const Piece* piece(TTF_Font* font, const std::string& fontKey, const std::string& text);

    bool ready_ = false;
    std::string error_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Piece> pieces_;
    std::map<std::string, bool> warnedFonts_;
    std::map<std::string, std::string> fontFiles_;
    std::int64_t frame_ = 0;
};

} // namespace vt::gl
