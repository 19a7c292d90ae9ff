#pragma once

#include "engine/ui/graphic.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace vt {

// clang-format off
enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
// clang-format on

// One stretch of text drawn in a single style.
struct TextRun {
    std::string text;
    int fontSize = 14;
    Color color = Color::White();
    bool bold = false;
    bool italic = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits rich text into runs. Understood tags: <size=N>, <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name> (white, black, red, green, blue, yellow, grey, orange, cyan, magenta), <b>, <i>
// and their closing tags. A tag that is malformed or not closed stays in the text as written.
std::vector<TextRun> ParseRichText(std::string_view text, int fontSize, const Color& color);

// A label. `text` is kept as the game wrote it; runs() gives what is drawn.
class Text : public Graphic {
    VT_COMPONENT(Text)
public:
    void Fields(FieldVisitor& f) override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);

    std::string font = "DejaVuSans";
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool bold = false;
    bool italic = false;
    float lineSpacing = 1;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;

    // The styled runs to draw (the whole text in one run when rich text is off).
    const std::vector<TextRun>& runs() const;
    // The text without its tags.
    std::string plainText() const;

private:
    std::string text_;
    int fontSize_ = 14;
    mutable std::vector<TextRun> runs_;
    mutable std::string runsText_;
    mutable Color runsColor_;
    mutable int runsSize_ = -1;
    mutable bool runsRich_ = true;
    mutable bool runsBold_ = false;
    mutable bool runsItalic_ = false;
};

// Draws an outline around the graphic on the same object; its enabled flag switches it.
class Outline : public Component {
    VT_COMPONENT(Outline)
public:
    void Fields(FieldVisitor& f) override;
    Color effectColor{0, 0, 0, 0.5f};
    glm::vec2 effectDistance{1, -1};
};

} // namespace vt
