/*
 * Reads JSON in a single forward pass and returns false for whatever it does not handle, so false
 * means "leave it to the general parser" and not necessarily "malformed". Parse builds the whole
 * value through Reader, which descends recursively with one shared cursor. ReadTopLevel runs the
 * same Reader without outputs to check the entire text, notes where the values of two keys lie,
 * and then reads only those. Both accept nothing but white space after the value.
 */
#include "engine/io/fast_json_reader.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace vt {
namespace {

// How deep the check of a top-level read goes before it leaves the text to the general parser.
constexpr int kCheckDepth = 256;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for a character that is not a hexadecimal digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Reads one value at a time from the text; every method returns false to decline. With a null
// output a value is only checked.
class Reader {
public:
    // Keeps pointers into the text without copying it, so the text must outlive the reader. It
    // need not end in a null byte, as the reads are checked against end_.
    Reader(std::string_view text, int maxDepth)
        : at_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    const char* position() const { return at_; }

    void skipSpace() {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }
    bool atEnd() const { return at_ == end_; }
    bool take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }
    // The end of the text reads as a null character, which starts no value and is no digit, so
    // callers need no end check of their own.
    char peek() const { return at_ < end_ ? *at_ : '\0'; }

    // `depth` counts the containers around the value.
    bool value(Json* out, int depth) {
        switch (peek()) {
        case '{':
            return object(out, depth);
        case '[':
            return array(out, depth);
        case '"': {
            if (!out) return string(nullptr);
            std::string text;
            if (!string(&text)) return false;
            *out = std::move(text);
            return true;
        }
        case 't':
            return literal("true", out, Json(true));
        case 'f':
            return literal("false", out, Json(false));
        case 'n':
            return literal("null", out, Json());
        default:
            // Also the way out for an unknown character or the end of the text: number finds no
            // digit and declines.
            return number(out);
        }
    }

    // A string from its opening quote; `out`, when given, receives it unescaped.
    bool string(std::string* out) {
        if (!take('"')) return false;
        for (;;) {
            // Plain ASCII is gathered into a run and appended in one go. The run stops at a quote,
            // a backslash, a control character or a byte from 0x80 up, and each of these is dealt
            // with below before the next run begins.
            const char* run = at_;
            while (at_ < end_ && static_cast<unsigned char>(*at_) >= 0x20 &&
                   static_cast<unsigned char>(*at_) < 0x80 && *at_ != '"' && *at_ != '\\')
                ++at_;
            if (out) out->append(run, static_cast<std::size_t>(at_ - run));
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                if (!escape(out)) return false;
            } else if (c >= 0x80) {
                if (!multiByte(out)) return false;
            } else {
                return false; // a control character
            }
        }
    }

private:
    bool object(Json* out, int depth) {
        // Limits the recursion, and with it the use of the stack. With a limit of 1, [1] is read,
        // but in [[1]] the inner array arrives with depth 1 and is declined. A limit of 0 admits
        // scalars only.
        if (depth >= maxDepth_) return false;
        ++at_;
        Json::object_t* members = nullptr;
        if (out) {
            *out = Json::object();
            members = &out->get_ref<Json::object_t&>();
        }
        skipSpace();
        // The empty object is settled before the loop, so inside it a member must follow each
        // comma: {"a":1,} is declined because no string starts at the brace.
        if (take('}')) return true;
        std::string key;
        for (;;) {
            key.clear();
            if (!string(out ? &key : nullptr)) return false;
            skipSpace();
            if (!take(':')) return false;
            skipSpace();
            // As the general parser does: a repeated key keeps its place and takes the last value.
            if (!value(members ? &(*members)[key] : nullptr, depth + 1)) return false;
            skipSpace();
            if (take('}')) return true;
            if (!take(',')) return false;
            skipSpace();
        }
    }

    bool array(Json* out, int depth) {
        if (depth >= maxDepth_) return false;
        ++at_;
        Json::array_t* elements = nullptr;
        if (out) {
            *out = Json::array();
            elements = &out->get_ref<Json::array_t&>();
        }
        skipSpace();
        if (take(']')) return true;
        for (;;) {
            // The element is created first and filled in place. The pointer to it holds while the
            // value is read, because nothing more is added to this array until then.
            if (elements) elements->emplace_back();
            if (!value(elements ? &elements->back() : nullptr, depth + 1)) return false;
            skipSpace();
            if (take(']')) return true;
            if (!take(',')) return false;
            skipSpace();
        }
    }

    bool literal(std::string_view word, Json* out, Json value) {
        // The length is compared first, so that a text cut off inside the word is not read past
        // its end. Whatever follows the word is the caller's to judge: in "truex" the x is left
        // over and fails there.
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        if (out) *out = std::move(value);
        return true;
    }

    bool digits() {
        if (!IsDigit(peek())) return false;
        while (IsDigit(peek()))
            ++at_;
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? as integers or doubles, typed as the general
    // parser types them: unsigned when not negative, signed when negative, a double when either
    // does not hold it or the number has a fraction or an exponent.
    bool number(Json* out) {
        const char* start = at_;
        const bool negative = take('-');
        if (take('0')) {
            // A zero may not be followed by another digit, so 01 is declined.
            if (IsDigit(peek())) return false;
        } else if (!digits()) {
            return false;
        }
        bool integral = true;
        if (take('.')) {
            integral = false;
            if (!digits()) return false;
        }
        if (peek() == 'e' || peek() == 'E') {
            integral = false;
            ++at_;
            // Takes at most one sign: the minus is tried only when there was no plus.
            if (!take('+')) take('-');
            if (!digits()) return false;
        }
        // The syntax has been checked in full by now, but the range has not: a check without
        // output accepts 1e999, which a read into a double declines.
        if (!out) return true;
        // An integer that does not fit its integer type leaves this block without returning and is
        // read again as a double below. So 7 is stored as unsigned, -7 as signed, and a whole
        // number of thirty digits as a double.
        if (integral) {
            if (negative) {
                Json::number_integer_t v = 0;
                if (std::from_chars(start, at_, v).ec == std::errc{}) {
                    *out = v;
                    return true;
                }
            } else {
                Json::number_unsigned_t v = 0;
                if (std::from_chars(start, at_, v).ec == std::errc{}) {
                    *out = v;
                    return true;
                }
            }
        }
        double v = 0;
        const auto read = std::from_chars(start, at_, v);
        if (read.ec != std::errc{} || read.ptr != at_) return false; // out of range: left to the parser
        *out = v;
        return true;
    }

    bool escape(std::string* out) {
        ++at_; // the backslash
        if (at_ == end_) return false;
        const char c = *at_++;
        char plain = 0;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            plain = c;
            break;
        case 'b':
            plain = '\b';
            break;
        case 'f':
            plain = '\f';
            break;
        case 'n':
            plain = '\n';
            break;
        case 'r':
            plain = '\r';
            break;
        case 't':
            plain = '\t';
            break;
        case 'u': {
            if (end_ - at_ < 4) return false;
            std::uint32_t code = 0;
            for (int i = 0; i < 4; ++i) {
                const int h = HexValue(*at_++);
                if (h < 0) return false;
                // Each digit shifts the earlier ones up by four bits: 00e9 goes through 0, 0 and
                // 0xE to 0xE9.
                code = code << 4 | static_cast<std::uint32_t>(h);
            }
            if (code >= 0xD800 && code <= 0xDFFF) return false; // surrogates: left to the parser
            if (out) AppendUtf8(code, *out);
            return true;
        }
        default:
            return false;
        }
        if (out) *out += plain;
        return true;
    }

    // One well-formed UTF-8 sequence of two to four bytes, copied as it is.
    bool multiByte(std::string* out) {
        // Past the end this gives 0, which lies outside the ranges tested below, so a sequence cut
        // off by the end of the text is declined.
        const auto byte = [&](std::ptrdiff_t i) {
            return at_ + i < end_ ? static_cast<unsigned char>(at_[i]) : 0u;
        };
        const unsigned lead = byte(0);
        // The range allowed for the second byte, narrowed below for four lead bytes. After E0 and
        // F0 a lower byte would encode a character in more bytes than it needs, after ED a higher
        // one would give a surrogate, and after F4 a code above U+10FFFF. Lead bytes C0 and C1 are
        // left out because they could only start overlong forms.
        unsigned low = 0x80, high = 0xBF;
        int length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        const unsigned second = byte(1);
        if (second < low || second > high) return false;
        for (int i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        if (out) out->append(at_, static_cast<std::size_t>(length));
        at_ += length;
        return true;
    }

    const char* at_;
    const char* end_;
    int maxDepth_;
};

} // namespace

// Values are written into out as they are read, so after a false return it may hold part of the
// document.
bool FastJsonReader::Parse(std::string_view text, Json& out, int maxDepth) {
    Reader reader(text, maxDepth);
    reader.skipSpace();
    if (!reader.value(&out, 0)) return false;
    reader.skipSpace();
    return reader.atEnd();
}

// Fetches the values of two members of a top-level object without building the rest. With the keys
// "a" and "b", {"a":7,"b":[1,2]} gives 7 and an empty array. A key that is absent gives null, and
// a text that is not an object is declined.
bool FastJsonReader::ReadTopLevel(std::string_view text, std::string_view firstKey, Json& first,
                                  std::string_view secondKey, Json& second) {
    Reader reader(text, kCheckDepth);
    // Views into the text, not copies; an empty optional means the key has not been seen.
    std::optional<std::string_view> firstText, secondText;
    reader.skipSpace();
    if (!reader.take('{')) return false;
    reader.skipSpace();
    if (!reader.take('}')) {
        std::string key;
        for (;;) {
            key.clear();
            const char* keyStart = reader.position();
            if (!reader.string(&key)) return false;
            // A key written with escapes may read as one of ours: left to the parser.
            if (static_cast<std::size_t>(reader.position() - keyStart) != key.size() + 2) return false;
            reader.skipSpace();
            if (!reader.take(':')) return false;
            reader.skipSpace();
            const char* valueStart = reader.position();
            // A null output makes this a check only. The depth starts at 1 because the value
            // already lies inside the top-level object.
            if (!reader.value(nullptr, 1)) return false;
            const std::string_view valueText(valueStart,
                                             static_cast<std::size_t>(reader.position() - valueStart));
            // A later member with the same key overwrites the earlier view, so the last one
            // counts, as it does in Parse.
            if (key == firstKey) firstText = valueText;
            if (key == secondKey) secondText = valueText;
            reader.skipSpace();
            if (reader.take('}')) break;
            if (!reader.take(',')) return false;
            reader.skipSpace();
        }
    }
    reader.skipSpace();
    if (!reader.atEnd()) return false;
    // A container's kind is all a caller learns of it; scalars are read in full.
    const auto read = [](const std::optional<std::string_view>& valueText, Json& value) {
        value = Json();
        if (!valueText) return true;
        // The view is not empty, since a value that passed the check has at least one character,
        // and its first character tells its kind.
        if (valueText->front() == '{')
            value = Json::object();
        else if (valueText->front() == '[')
            value = Json::array();
        else
            return Parse(*valueText, value, 0);
        return true;
    };
    // Read into locals first, so that first and second keep their old contents unless both values
    // succeed.
    Json firstValue, secondValue;
    if (!read(firstText, firstValue) || !read(secondText, secondValue)) return false;
    first = std::move(firstValue);
    second = std::move(secondValue);
    return true;
}

} // namespace vt
