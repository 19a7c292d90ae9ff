/*
 * Counts a request at once and holds the answer scripted by then until the test delivers.
 */
#include "tests/support/services/scripted_file_chooser.h"

namespace vt::test {

void ScriptedFileChooser::chooseAudioFile(std::function<void(const std::optional<std::string>&)> done) {
    ++requests_;
    held_.hold([done = std::move(done), answer = answer_] {
        if (done) done(answer);
    });
}

} // namespace vt::test
