#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vt {

// Asks the player for a file on the machine.
class FileChooser {
public:
    virtual ~FileChooser();
    // The full path of the chosen audio file, or nothing when the player chose none; the answer
    // arrives on the main thread.
    virtual void chooseAudioFile(std::function<void(const std::optional<std::string>&)> done) = 0;
};

} // namespace vt
