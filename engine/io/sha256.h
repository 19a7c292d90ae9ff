#pragma once

#include <string>
#include <string_view>

namespace vt {

// SHA-256 over the bytes of `text` (UTF-8), as 64 lower-case hexadecimal digits in digest order
// (empty, with an error logged, if the crypto library fails).
std::string Sha256Hex(std::string_view text);

} // namespace vt
