/*
 * Answers a request for an audio file with no choice, through the main thread queue; the
 * destructor cancels answers still waiting, so their callbacks are not called.
 */
#include "engine/services/local/local_file_chooser.h"

#include "engine/core/log.h"
#include "engine/services/main_thread_queue.h"

namespace vt {

LocalFileChooser::~LocalFileChooser() {
    MainThreadQueue::Instance().cancel(this);
}

void LocalFileChooser::chooseAudioFile(std::function<void(const std::optional<std::string>&)> done) {
    Log::Info("file chooser: the player would be asked for an audio file here; none chosen");
    MainThreadQueue::Instance().post(this, [done = std::move(done)] {
        if (done) done(std::nullopt);
    });
}

} // namespace vt
