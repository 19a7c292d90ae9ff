#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vantorra {

// The player's music folder and the song files in it.
namespace music_folder {

// The folder named XDG_MUSIC_DIR in `configHome`/user-dirs.dirs ("$HOME/..." or an absolute
// path), else `home`/Music. `configHome` empty means `home`/.config.
std::string Find(const std::string& home, const std::string& configHome);
// From the process environment.
std::string FromEnvironment();

// A song's type: the text after the last full stop of the file name, in lower case ("" without
// one). Full stops in folder names do not count.
std::string SongType(const std::string& path);
bool IsSongType(const std::string& type);

// The song files directly in `folder` (full paths, sorted, at most `limit`); none when the
// folder cannot be read.
std::vector<std::string> ListSongs(const std::string& folder, std::size_t limit);

} // namespace music_folder
} // namespace vantorra
