#pragma once

#include "engine/services/file_chooser.h"

namespace vt {

// The desktop has no file chooser yet: the request is logged and answered with nothing on the
// next frame.
class LocalFileChooser final : public FileChooser {
public:
    ~LocalFileChooser() override;
    void chooseAudioFile(std::function<void(const std::optional<std::string>&)> done) override;
};

} // namespace vt
