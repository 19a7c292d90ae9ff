#pragma once

#include "engine/services/share_sheet.h"

namespace vt {

// The desktop has no share sheet: the text is logged.
class LocalShareSheet final : public ShareSheet {
public:
    void shareText(const std::string& text) override;
};

} // namespace vt
