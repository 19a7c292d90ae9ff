/*
 * Writes a shared text to the info log instead of offering it.
 */
#include "engine/services/local/local_share_sheet.h"

#include "engine/core/log.h"

namespace vt {

void LocalShareSheet::shareText(const std::string& text) {
    Log::Info("share: '" + text + "' would be offered to other applications here");
}

} // namespace vt
