#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// Opens addresses (web pages, mail drafts) with the desktop's handler. Only http, https and
// mailto addresses are opened, and the address reaches the handler as one argument, never
// through a shell. Headless runs and tests record the address instead of opening it.
class UrlOpener {
public:
    static bool Open(std::string_view address);

    // Replaces how addresses are opened (tests, headless runs); an empty function restores xdg-open.
    using Handler = std::function<bool(const std::string&)>;
    static void SetHandler(Handler handler);

    static bool IsAllowed(std::string_view address);
    // Percent-encodes everything but unreserved characters, for mail subjects and bodies.
    static std::string EscapeComponent(std::string_view text);
};

// Records opened addresses while it lives.
class UrlOpenerRecorder {
public:
    UrlOpenerRecorder();
    ~UrlOpenerRecorder();
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

} // namespace vt
