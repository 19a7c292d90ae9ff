/*
 * Writes the title and text of a notification to the log, nothing more.
 */
#include "engine/services/local/local_notifier.h"

#include "engine/core/log.h"

namespace vt {

void LocalNotifier::post(const std::string& title, const std::string& text) {
    Log::Info("notification: '" + title + "': '" + text + "' would be posted here");
}

} // namespace vt
