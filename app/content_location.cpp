/*
 * Chooses the folder the game's content is read from: candidates are tried in a fixed order, and
 * one counts when it has a "scenes" directory. The form without arguments asks Linux's /proc for
 * the running binary and hands it, with the paths set at build time, to the form that searches.
 */
#include "app/content_location.h"

#include <algorithm>
#include <system_error>

namespace vt {
namespace {

namespace fs = std::filesystem;

bool HoldsContent(const fs::path& folder) {
    std::error_code ignored;
    return !folder.empty() && fs::is_directory(folder / "scenes", ignored);
}

// Whether `path` lies inside `folder`, both made absolute and normal first.
bool IsInside(const fs::path& path, const fs::path& folder) {
    if (folder.empty()) return false;
    std::error_code ignored;
    const fs::path inner = fs::weakly_canonical(path, ignored);
    const fs::path outer = fs::weakly_canonical(folder, ignored);
    // Compares whole path components, so "/a/build2" is not inside "/a/build". Reaching the end of
    // `outer` means all its components matched.
    auto [outerEnd, innerAt] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return outerEnd == outer.end();
}

} // namespace

ContentPlaces ConfiguredContentPlaces() {
    return {VT_CONTENT_BESIDE_BINARY, VT_BUILD_TREE, VT_INSTALLED_CONTENT_DIR, VT_DEFAULT_CONTENT_DIR};
}

std::string FindContentFolder(const fs::path& executable, const ContentPlaces& places) {
    if (!executable.empty()) {
        const fs::path beside = (executable.parent_path() / places.besideBinary).lexically_normal();
        if (!places.besideBinary.empty() && HoldsContent(beside)) return beside.string();
        if (IsInside(executable, places.buildTree) && HoldsContent(places.checkout))
            return places.checkout.string();
    }
    if (HoldsContent(places.installed)) return places.installed.string();
    return places.checkout.string();
}

std::string FindContentFolder() {
    std::error_code error;
    // If the link can't be read, the empty path skips both places that depend on the binary.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return FindContentFolder(error ? fs::path() : executable, ConfiguredContentPlaces());
}

} // namespace vt
