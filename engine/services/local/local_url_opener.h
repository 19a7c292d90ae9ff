#pragma once

#include "engine/services/url_opener.h"

namespace vt {

// Opens addresses with xdg-open; headless runs log the address instead.
class LocalUrlOpener final : public UrlOpener {
protected:
    bool openAllowed(const std::string& address) override;
};

} // namespace vt
