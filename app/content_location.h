#pragma once

#include <filesystem>
#include <string>

namespace vt {

// The places the game's content may be, in the order they are tried.
struct ContentPlaces {
    std::filesystem::path besideBinary; // relative to the binary's folder (../share/vantorra/content)
    std::filesystem::path buildTree;    // a binary inside it belongs to a checkout
    std::filesystem::path installed;    // under the configured install prefix
    std::filesystem::path checkout;     // the source tree's content/
};

// The places this build was configured with.
ContentPlaces ConfiguredContentPlaces();

// The content folder for a binary at `executable`: beside the binary when it is installed there, the
// checkout's for a binary still in its build tree (an older install under the prefix must not shadow
// the content being worked on), then the install prefix's, then the checkout's. A folder counts when
// it has scenes. With none found the checkout's is returned, and loading it reports what is missing.
std::string FindContentFolder(const std::filesystem::path& executable, const ContentPlaces& places);

// The same for the running binary.
std::string FindContentFolder();

} // namespace vt
