/*
 * Turns styled runs into quads that each show one pre-rendered stretch of text. The layout
 * measures words with SDL_ttf, breaks them into lines and then, if quads are wanted, fetches a
 * texture for each stretch of one run on a line. Font paths, open fonts and rendered stretches are
 * kept in separate maps, so repeated text costs little. A frame counter marks when a stretch was
 * last asked for; endFrame advances it and drops the old ones, and a quad's texture id is good
 * only while its stretch is kept.
 */
#include "engine/gl/text_renderer.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace vt::gl {
namespace {

constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu/";
// Counted in endFrame calls, not in time: about five seconds at 60 frames a second.
constexpr std::int64_t kKeepFrames = 300;

// Tokens point into the caller's runs, so those must stay put during layout. The run pointer also
// tells later which neighbours may be joined. A line break has no text and no width.
struct Token {
    std::string text;
    const TextRun* run;
    TTF_Font* font;
    std::string fontKey;
    int width = 0;
    bool newline = false;
    bool space = false;
};

// A line break is not a space here, since layout treats it on its own. Bytes of multi-byte UTF-8
// characters do not match either, so a character is not cut in two.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// After a failed start ready_ stays false, and layout answers with a zero size instead of calling
// SDL_ttf.
TextRenderer::TextRenderer() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error_ = std::string("the font engine did not start: ") + TTF_GetError();
        return;
    }
    ready_ = true;
}

TextRenderer::~TextRenderer() {
    pieces_.clear();
    // Fonts that could not be opened are stored as null. The others have to be closed while
    // SDL_ttf is still running, so before TTF_Quit.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

// Tries the styled file in the content folder, then in the system folder, then the plain file in
// the same order. A styled system font therefore wins over a plain one of our own.
std::string TextRenderer::FontFile(const std::string& name, bool bold, bool italic) {
    std::string base = name.empty() ? "DejaVuSans" : name;
    // The serif faces of the family are named Italic, the sans ones Oblique.
    const bool serif = base.find("Serif") != std::string::npos;
    std::string style;
    if (bold && italic)
        style = serif ? "-BoldItalic" : "-BoldOblique";
    else if (bold)
        style = "-Bold";
    else if (italic)
        style = serif ? "-Italic" : "-Oblique";
    for (const std::string& candidate : {base + style, base}) {
        std::string own = Resources::PathOf("fonts/" + candidate + ".ttf");
        if (std::filesystem::exists(own)) return own;
        std::string system = kSystemFontFolder + candidate + ".ttf";
        if (std::filesystem::exists(system)) return system;
    }
    // An unknown family falls back to the default sans one. The test ends the recursion: when that
    // is missing too, the result is empty.
    if (base != "DejaVuSans") return FontFile("DejaVuSans", bold, italic);
    return {};
}

// An empty result is remembered as well, so a font file added while the program runs is not
// noticed for a name already asked for. The reference stays valid because map entries do not move.
const std::string& TextRenderer::fontFile(const std::string& name, bool bold, bool italic) {
    const std::string key = name + (bold ? "+b" : "") + (italic ? "+i" : "");
    auto it = fontFiles_.find(key);
    if (it == fontFiles_.end()) it = fontFiles_.emplace(key, FontFile(name, bold, italic)).first;
    return it->second;
}

// A failure is stored as null, so each file and size is tried once, and the warning comes once per
// file whatever the number of sizes.
TTF_Font* TextRenderer::font(const std::string& file, int pixelSize) {
    auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!f && !warnedFonts_[file]) {
        warnedFonts_[file] = true;
        Log::Warning("font '" + file + "' cannot be opened: " + TTF_GetError() + "; its texts are not drawn");
    }
    fonts_[key] = f;
    return f;
}

const TextRenderer::Piece* TextRenderer::piece(TTF_Font* f, const std::string& fontKey,
                                               const std::string& text) {
    // The text holds no line break, as layout splits there, so '\n' separates the two parts
    // without doubt. The font key already contains the file and the pixel size.
    const std::string key = fontKey + '\n' + text;
    auto [it, inserted] = pieces_.try_emplace(key);
    Piece& p = it->second;
    p.lastUsed = frame_;
    // An entry without a texture is a stretch that failed to render; it is not tried again while
    // it stays in the cache.
    if (!inserted) return p.texture ? &p : nullptr;
    // Rendered in white, so one texture serves every colour: the tint comes from the vertices.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    // Rows are packed for the upload, with the bottom row first like every other picture.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(src + static_cast<std::size_t>(y) * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4,
                    pixels.data() + static_cast<std::size_t>(rgba->h - 1 - y) * rgba->w * 4);
    p.texture = std::make_unique<GlTexture>();
    p.texture->upload(rgba->w, rgba->h, pixels.data(), false, false);
    p.width = rgba->w;
    p.height = rgba->h;
    SDL_FreeSurface(rgba);
    return &p;
}

glm::vec2 TextRenderer::layout(const std::vector<TextRun>& runs, const std::string& fontName,
                               float pixelScale, float lineSpacing, TextAnchor alignment, glm::vec2 box,
                               std::vector<GlyphQuad>* out) {
    if (!ready_) return glm::vec2(0.0f);
    // Split into words, spaces and line breaks, each with the font of its run.
    std::vector<Token> tokens;
    int lineHeight = 0;
    for (const TextRun& run : runs) {
        // A run of size 14 at a scale of 1.5 opens the font at 21 pixels; tiny scales stop at 1.
        const int px =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(run.fontSize) * pixelScale)));
        const std::string& file = fontFile(fontName, run.bold, run.italic);
        TTF_Font* f = font(file, px);
        if (!f) continue;
        // The tallest font of all runs sets the height of every line, not just of the lines it
        // appears on.
        lineHeight = std::max(lineHeight, TTF_FontLineSkip(f));
        const std::string fontKey = file + "@" + std::to_string(px);
        std::size_t i = 0;
        const std::string& s = run.text;
        while (i < s.size()) {
            Token t{{}, &run, f, fontKey};
            if (s[i] == '\n') {
                t.newline = true;
                ++i;
            } else {
                const bool space = IsSpace(s[i]);
                std::size_t j = i;
                // Takes the longest stretch of one sort: "ab  c" becomes "ab", two spaces and "c".
                while (j < s.size() && s[j] != '\n' && IsSpace(s[j]) == space)
                    ++j;
                t.text = s.substr(i, j - i);
                t.space = space;
                i = j;
                int w = 0, h = 0;
                TTF_SizeUTF8(f, t.text.c_str(), &w, &h);
                t.width = w;
            }
            tokens.push_back(std::move(t));
        }
    }
    if (tokens.empty()) return glm::vec2(0.0f);
    if (lineHeight == 0) lineHeight = 1;

    // Break into lines that fit the width (a single long word stays whole).
    std::vector<std::vector<const Token*>> lines(1);
    std::vector<int> widths(1, 0);
    for (const Token& t : tokens) {
        if (t.newline) {
            lines.emplace_back();
            widths.push_back(0);
            continue;
        }
        // The width test applies only once the line has some width, so an overlong word cannot
        // cause endless empty lines. Half a pixel of slack absorbs rounding. With a box of 100, a
        // line of 80 and a word of 30, 110 is over 100.5 and the word moves down.
        if (!t.space && widths.back() > 0 && static_cast<float>(widths.back() + t.width) > box.x + 0.5f) {
            // Spaces at the break are taken off the finished line, or centred and right-aligned
            // text would sit too far left.
            while (!lines.back().empty() && lines.back().back()->space) {
                widths.back() -= lines.back().back()->width;
                lines.back().pop_back();
            }
            lines.emplace_back();
            widths.push_back(0);
        }
        if (t.space && lines.back().empty() && lines.size() > 1) continue; // no leading space after a wrap
        lines.back().push_back(&t);
        widths.back() += t.width;
    }

    const float step = static_cast<float>(lineHeight) * lineSpacing;
    // Spacing counts between lines but not after the last: three lines of 20 at a spacing of 1.5
    // take 2 * 30 + 20 = 80.
    const float total = step * static_cast<float>(lines.size() - 1) + static_cast<float>(lineHeight);
    const glm::vec2 size{static_cast<float>(*std::max_element(widths.begin(), widths.end())), total};
    // Measuring ends here, before any text is rendered or uploaded, which keeps trial layouts
    // cheap.
    if (!out) return size;
    // The anchor is read as a 3 by 3 grid, row by row from the top left: 5 gives column 2 and row
    // 1, so right and middle.
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float y = row == 0 ? 0.0f : row == 1 ? (box.y - total) * 0.5f : box.y - total;
    for (std::size_t l = 0; l < lines.size(); ++l, y += step) {
        const float w = static_cast<float>(widths[l]);
        float x = column == 0 ? 0.0f : column == 1 ? (box.x - w) * 0.5f : box.x - w;
        // Neighbouring tokens of one run become one piece of text.
        const auto& line = lines[l];
        for (std::size_t i = 0; i < line.size();) {
            std::size_t j = i;
            std::string text;
            int width = 0;
            while (j < line.size() && line[j]->run == line[i]->run) {
                text += line[j]->text;
                width += line[j]->width;
                ++j;
            }
            // A blank stretch gets no quad but still moves x along.
            const bool blank = std::all_of(text.begin(), text.end(), IsSpace);
            if (!blank) {
                if (const Piece* p = piece(line[i]->font, line[i]->fontKey, text)) {
                    // Pieces of different sizes on one line share its baseline.
                    const float baseline = static_cast<float>(lineHeight - TTF_FontLineSkip(line[i]->font));
                    out->push_back({p->texture->id(),
                                    {x, y + baseline},
                                    {static_cast<float>(p->width), static_cast<float>(p->height)},
                                    line[i]->run->color});
                }
            }
            x += static_cast<float>(width);
            i = j;
        }
    }
    return size;
}

void TextRenderer::endFrame() {
    ++frame_;
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        // A stretch asked for in every frame has an age of 1 here. One left alone goes when its
        // age reaches 301.
        if (frame_ - it->second.lastUsed > kKeepFrames)
            it = pieces_.erase(it);
        else
            ++it;
    }
}

// Worked out from the sizes at 4 bytes a pixel; failed stretches have size zero and add nothing.
std::size_t TextRenderer::gpuBytes() const {
    std::size_t total = 0;
    for (const auto& [key, p] : pieces_)
        total += static_cast<std::size_t>(p.width) * p.height * 4;
    return total;
}

} // namespace vt::gl
