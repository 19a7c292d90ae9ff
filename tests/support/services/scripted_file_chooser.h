#pragma once

#include "engine/services/file_chooser.h"
#include "tests/support/services/held_notifications.h"

namespace vt::test {

// A file chooser for tests: answers the scripted path (none unless told) when the test delivers.
class ScriptedFileChooser final : public FileChooser {
public:
    void scriptAnswer(std::optional<std::string> path) { answer_ = std::move(path); }
    int requests() const { return requests_; }
    int deliver() { return held_.deliver(); }

    void chooseAudioFile(std::function<void(const std::optional<std::string>&)> done) override;

private:
    std::optional<std::string> answer_;
    HeldNotifications held_;
    int requests_ = 0;
};

} // namespace vt::test
