/*
 * Finds the player's music folder and lists the playable files in it. FromEnvironment feeds the
 * environment's values to Find, which reads the user directory settings and falls back to a fixed
 * folder name. ListSongs filters a folder through SongType and IsSongType. Problems come back as
 * empty results.
 */
#include "game/audio/music_folder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vantorra::music_folder {

namespace {

std::string Env(const char* name) {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The quoted value of `XDG_MUSIC_DIR="..."`, with $HOME expanded; "" when the line is not there.
std::string MusicDirFrom(std::ifstream& dirs, const std::string& home) {
    const std::string key = "XDG_MUSIC_DIR=";
    std::string line;
    while (std::getline(dirs, line)) {
        // rfind with position 0 tests for a prefix, so commented or indented lines do not match.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home "/home/u", the value "$HOME/Songs" loses its first five characters and becomes
        // "/home/u/Songs".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // An empty or relative value is passed over and the search goes on with the next line.
        if (!value.empty() && value.front() == '/') return value;
    }
    return "";
}

} // namespace

std::string Find(const std::string& home, const std::string& configHome) {
    const std::string config = configHome.empty() ? home + "/.config" : configHome;
    std::ifstream dirs(config + "/user-dirs.dirs");
    if (dirs) {
        std::string found = MusicDirFrom(dirs, home);
        if (!found.empty()) return found;
    }
    return home + "/Music";
}

std::string FromEnvironment() {
    return Find(Env("HOME"), Env("XDG_CONFIG_HOME"));
}

std::string SongType(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    std::string type = name.substr(dot + 1);
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type;
}

bool IsSongType(const std::string& type) {
    return type == "mp3" || type == "wav" || type == "ogg";
}

std::vector<std::string> ListSongs(const std::string& folder, std::size_t limit) {
    std::vector<std::string> songs;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so an entry whose type cannot be read is skipped without ending the
        // loop.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string path = it->path().string();
        if (IsSongType(SongType(path))) songs.push_back(path);
    }
    // Directory order is unspecified; sorting before the cut makes the limit keep the same first
    // names each time.
    std::sort(songs.begin(), songs.end());
    if (songs.size() > limit) songs.resize(limit);
    return songs;
}

} // namespace vantorra::music_folder
