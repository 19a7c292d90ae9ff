#pragma once

#include <cstddef>
#include <string>

namespace vantorra {

// What reading the save file found.
enum class SaveFileState {
    Missing,    // there is no file: a first start
    Unreadable, // something is there that cannot be read (permissions, a folder or device, I/O)
    Read,       // the text was read; it may still not be a valid record
};

// The largest save file taken as one: a real record is a few kilobytes.
constexpr std::size_t kMaxSaveFileBytes = 1 << 20;
// The deepest JSON nesting taken as a record: a record is an object of flat lists.
constexpr int kMaxSaveNesting = 16;

// Reads the save file without following it into anything but a regular file and without waiting on
// a pipe. `reason` says what went wrong; a regular file above kMaxSaveFileBytes is Read with no
// text and a reason, so that it is taken as a damaged record (moved aside, not lost).
SaveFileState ReadSaveFileText(const std::string& path, std::string& text, std::string& reason);

// How deeply arrays and objects nest in a JSON text, counted without parsing it.
int JsonNestingDepth(const std::string& text);

// Moves a damaged save file aside as "<path>.damaged-<date>" (a free name, never over another
// file). Returns the new name, or empty with `error` set.
std::string MoveDamagedSaveAside(const std::string& path, std::string& error);

} // namespace vantorra
