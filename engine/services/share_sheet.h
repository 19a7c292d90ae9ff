#pragma once

#include <string>

namespace vt {

// Offers a text to the player's other applications; what they do with it is not reported.
class ShareSheet {
public:
    virtual ~ShareSheet();
    virtual void shareText(const std::string& text) = 0;
};

} // namespace vt
