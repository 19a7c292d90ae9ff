/*
 * Picks the data folder from the override, then XDG_DATA_HOME, then HOME, creates it, and returns
 * it as an absolute path.
 */
#include "engine/io/data_folder.h"

#include <cstdlib>
#include <filesystem>

namespace vt {

std::string ResolveDataFolder(const std::string& override, std::string& error) {
    std::filesystem::path folder;
    if (!override.empty()) {
        folder = override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        // Only an absolute XDG_DATA_HOME gets here; an empty or relative one falls through to
        // HOME.
        folder = std::filesystem::path(xdg) / "vantorra";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".local" / "share" / "vantorra";
    } else {
        error = "neither XDG_DATA_HOME nor HOME is set; pass --data-dir";
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        error = "cannot create the data folder '" + folder.string() +
                "': " + (ec ? ec.message() : "not a folder");
        return {};
    }
    // Absolute, so a later change of the working directory does not alter which folder is meant.
    return std::filesystem::absolute(folder).lexically_normal().string();
}

} // namespace vt
