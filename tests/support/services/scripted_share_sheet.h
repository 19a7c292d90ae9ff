#pragma once

#include "engine/services/share_sheet.h"

#include <string>
#include <vector>

namespace vt::test {

// A share sheet for tests: records every shared text.
class ScriptedShareSheet final : public ShareSheet {
public:
    const std::vector<std::string>& shared() const { return shared_; }
    void shareText(const std::string& text) override { shared_.push_back(text); }

private:
    std::vector<std::string> shared_;
};

} // namespace vt::test
