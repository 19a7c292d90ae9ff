#pragma once

#include <string>

namespace vt {

// Posts notifications outside the game's window.
class Notifier {
public:
    virtual ~Notifier();
    virtual void post(const std::string& title, const std::string& text) = 0;
};

} // namespace vt
