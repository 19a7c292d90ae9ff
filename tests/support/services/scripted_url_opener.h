#pragma once

#include "engine/services/url_opener.h"

#include <string>
#include <vector>

namespace vt::test {

// An address opener for tests: records every address that passed the opener's rules and answers
// as scripted (opened unless told otherwise).
class ScriptedUrlOpener final : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }
    void scriptAnswer(bool opens) { opens_ = opens; }

protected:
    bool openAllowed(const std::string& address) override {
        opened_.push_back(address);
        return opens_;
    }

private:
    std::vector<std::string> opened_;
    bool opens_ = true;
};

} // namespace vt::test
