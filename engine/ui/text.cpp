/*
 * Turns a label's marked-up text into runs of uniform style and caches them. The text passes
 * through three steps that must keep their order: Tokenize() cuts it into plain pieces and tags,
 * MatchTags() marks the tags that form pairs, and ParseRichText() walks the tokens with a stack of
 * styles. Text that fails to parse as a tag, or a tag without a partner, is kept as literal text.
 * Text::runs() repeats this work only when an input to it has changed.
 */
#include "engine/ui/text.h"

#include "engine/io/json_fields.h"

#include <cctype>
#include <optional>

namespace vt {

VT_REGISTER_COMPONENT(Text)
VT_REGISTER_COMPONENT(Outline)

namespace {

enum class TagKind { Size, Color, Bold, Italic };

struct Token {
    std::string_view source; // as written
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::Size;
    int size = 0;
    Color color;
    // Set by MatchTags(); a tag where this stays false is drawn as written, from source.
    bool matched = false;
};

std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named table[] = {
        {"white", Color::White()},       {"black", Color::Black()},       {"red", Color::Red()},
        {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
    };
    // The comparison is exact, so "Red" is not found here and ParseTag() hands it to ParseColor()
    // instead.
    for (const auto& n : table)
        if (name == n.name) return n.color;
    return std::nullopt;
}

// Fills t from the text between the angle brackets. On a false return t may be partly written,
// since closing is set before the name is checked, so the caller must drop it.
bool ParseTag(std::string_view body, Token& t) {
    if (!body.empty() && body.front() == '/') {
        t.closing = true;
        body.remove_prefix(1);
        if (body == "size")
            t.kind = TagKind::Size;
        else if (body == "color")
            t.kind = TagKind::Color;
        else if (body == "b")
            t.kind = TagKind::Bold;
        else if (body == "i")
            t.kind = TagKind::Italic;
        else
            return false;
        return true;
    }
    if (body == "b")
        t.kind = TagKind::Bold;
    else if (body == "i")
        t.kind = TagKind::Italic;
    else if (body.substr(0, 5) == "size=") {
        std::string_view digits = body.substr(5);
        // Four digits at most keep n within 9999, so the sum below cannot overflow.
        if (digits.empty() || digits.size() > 4) return false;
        int n = 0;
        for (char c : digits) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            n = n * 10 + (c - '0');
        }
        if (n <= 0) return false;
        t.kind = TagKind::Size;
        t.size = n;
    } else if (body.substr(0, 6) == "color=") {
        std::string_view value = body.substr(6);
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        Color c;
        if (auto named = NamedColor(value))
            c = *named;
        else if (!ParseColor(Json(std::string(value)), c))
            return false;
        t.kind = TagKind::Color;
        t.color = c;
    } else {
        return false;
    }
    return true;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0, i = 0;
    auto flushText = [&](std::size_t end) {
        if (end <= textStart) return;
        Token plain;
        plain.source = text.substr(textStart, end - textStart);
        tokens.push_back(plain);
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::size_t close = text.find('>', i + 1);
        std::size_t nextOpen = text.find('<', i + 1);
        Token tag;
        // A '<' that meets another '<' before its '>' is no tag: in "<<b>" the scan steps past the
        // first and then finds <b>. textStart stays put on a rejection, so the rejected character
        // ends up in the plain piece that flushText() cuts later.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close) ||
            !ParseTag(text.substr(i + 1, close - i - 1), tag)) {
            ++i;
            continue;
        }
        flushText(i);
        tag.isTag = true;
        tag.source = text.substr(i, close - i + 1);
        tokens.push_back(tag);
        i = close + 1;
        textStart = i;
    }
    flushText(text.size());
    return tokens;
}

// Pairs tags with a stack of indices. A closing tag is compared only with the innermost open one,
// so in "<b><i>x</i></b>" both pairs match, while a closing tag of another kind stays unmatched
// and leaves the stack as it was. Matched pairs are therefore properly nested, which
// ParseRichText() relies on when it pops styles.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) continue;
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }
}

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text, int fontSize, const Color& color) {
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    // The bottom entry is the label's own style. With a font size of 14, "a<size=20>b</size>c"
    // gives "a" at 14, "b" at 20 and "c" at 14 again once the size entry is popped.
    std::vector<TextRun> styles{{"", fontSize, color, false, false}};
    std::vector<TextRun> runs;
    auto append = [&](std::string_view s) {
        if (s.empty()) return;
        const TextRun& style = styles.back();
        // Neighbours of equal style join into one run, so "x<b></b>y" yields a single "xy", and a
        // literal tag does not split the text around it.
        if (!runs.empty() && runs.back().fontSize == style.fontSize && runs.back().color == style.color &&
            runs.back().bold == style.bold && runs.back().italic == style.italic) {
            runs.back().text += s;
            return;
        }
        TextRun run = style;
        run.text = std::string(s);
        runs.push_back(std::move(run));
    };
    for (const Token& t : tokens) {
        if (!t.isTag || !t.matched) {
            append(t.source);
            continue;
        }
        if (t.closing) {
            if (styles.size() > 1) styles.pop_back();
            continue;
        }
        // Copying the current style lets nested tags add up: <i> inside <b> gives bold italic.
        TextRun next = styles.back();
        switch (t.kind) {
        case TagKind::Size:
            next.fontSize = t.size;
            break;
        case TagKind::Color:
            next.color = t.color;
            break;
        case TagKind::Bold:
            next.bold = true;
            break;
        case TagKind::Italic:
            next.italic = true;
            break;
        }
        styles.push_back(next);
    }
    return runs;
}

void Text::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("text", text_);
    f("fontSize", fontSize_);
    f("font", font);
    f("alignment", alignment);
    f("richText", richText);
    f("bold", bold);
    f("italic", italic);
    f("lineSpacing", lineSpacing);
    f("bestFit", bestFit);
    f("bestFitMinSize", bestFitMinSize);
    f("bestFitMaxSize", bestFitMaxSize);
}

void Text::setText(std::string text) {
    text_ = std::move(text);
}

void Text::setFontSize(int size) {
    fontSize_ = size > 0 ? size : 1;
}

const std::vector<TextRun>& Text::runs() const {
    // Everything that shapes the runs must be compared here and stored below, or a change to it
    // would leave old runs in use. runsSize_ starts at -1, a size setFontSize() cannot set. The
    // returned reference is to the cache itself, so a later rebuild changes what the caller sees.
    if (runsSize_ == fontSize_ && runsText_ == text_ && runsColor_ == color && runsRich_ == richText &&
        runsBold_ == bold && runsItalic_ == italic)
        return runs_;
    if (richText) {
        runs_ = ParseRichText(text_, fontSize_, color);
    } else {
        runs_.clear();
        if (!text_.empty()) runs_.push_back({text_, fontSize_, color, false, false});
    }
    // The label's own flags are added to those from tags, so a bold label stays bold throughout.
    for (TextRun& r : runs_) {
        r.bold = r.bold || bold;
        r.italic = r.italic || italic;
    }
    runsText_ = text_;
    runsSize_ = fontSize_;
    runsColor_ = color;
    runsRich_ = richText;
    runsBold_ = bold;
    runsItalic_ = italic;
    return runs_;
}

// Joins the runs, so unmatched or malformed tags remain in the result, as does the whole markup
// when richText is off.
std::string Text::plainText() const {
    std::string plain;
    for (const TextRun& r : runs())
        plain += r.text;
    return plain;
}

void Outline::Fields(FieldVisitor& f) {
    f("effectColor", effectColor);
    f("effectDistance", effectDistance);
}

} // namespace vt
