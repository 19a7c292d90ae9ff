#pragma once

#include <cstdint>
#include <string>

namespace vt {

// Size limits for the files the game reads whole. Real content files are well under a megabyte.
inline constexpr std::uintmax_t kContentFileLimit = 16u << 20;
inline constexpr std::uintmax_t kSaveFileLimit = 1u << 20;

// Reads a whole file into `text` only when it is a regular file of at most `maxBytes` bytes.
// A FIFO, device, socket or folder (also behind a symbolic link) is refused without blocking, and
// so is a file that grows past the limit while it is read. On failure `text` is left as it was and
// `error` names the file and the reason.
bool ReadRegularFile(const std::string& path, std::uintmax_t maxBytes, std::string& text, std::string& error);

} // namespace vt
