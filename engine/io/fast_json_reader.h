#pragma once

#include "engine/io/json_fields.h"

#include <string>
#include <string_view>

namespace vt {

// A quick reader for the plain JSON the game's content is written in. It vouches only for what
// it fully understands and gives the same document the general parser gives; on anything else
// (an error, a lone surrogate escape, a number out of a double's range, nesting past the limit,
// a byte-order mark) it declines and the caller parses with the general parser, which reports
// errors in its own words.
class FastJsonReader {
public:
    // The document, as Json::parse builds it; false (and `out` unspecified) when it declines.
    static bool Parse(std::string_view text, Json& out, int maxDepth);

    // Checks the whole text without building it and keeps the values of two top-level members,
    // as a parsed document would have them (a later duplicate wins; null when absent). False, with
    // both left as they were, when it declines or when the text is not one JSON object.
    static bool ReadTopLevel(std::string_view text, std::string_view firstKey, Json& first,
                             std::string_view secondKey, Json& second);
};

} // namespace vt
