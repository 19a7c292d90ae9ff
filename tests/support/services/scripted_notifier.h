#pragma once

#include "engine/services/notifier.h"

#include <string>
#include <utility>
#include <vector>

namespace vt::test {

// A notifier for tests: records every notification as (title, text).
class ScriptedNotifier final : public Notifier {
public:
    const std::vector<std::pair<std::string, std::string>>& posted() const { return posted_; }
    void post(const std::string& title, const std::string& text) override {
        posted_.emplace_back(title, text);
    }

private:
    std::vector<std::pair<std::string, std::string>> posted_;
};

} // namespace vt::test
