/*
 * Delegates to ReadRegularFile(), passing kContentFileLimit as the limit and returning its result
 * unchanged.
 */
#include "engine/io/text_file.h"

#include "engine/io/bounded_file.h"

namespace vt {

bool ReadTextFile(const std::string& path, std::string& out, std::string& error) {
    return ReadRegularFile(path, kContentFileLimit, out, error);
}

} // namespace vt
