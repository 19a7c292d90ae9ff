#pragma once

#include <string>
#include <string_view>

namespace vt {

// Opens addresses (web pages, mail drafts). Only http, https and mailto addresses get through, so
// no implementation ever sees another kind; the local one hands the address to the desktop as one
// argument, never through a shell.
class UrlOpener {
public:
    virtual ~UrlOpener();

    // Opens through the current implementation (Services::urls()).
    static bool Open(std::string_view address);

    // Refuses (with a warning) anything IsAllowed rejects; otherwise opens it.
    bool open(std::string_view address);

    static bool IsAllowed(std::string_view address);
    // Percent-encodes everything but unreserved characters, for mail subjects and bodies.
    static std::string EscapeComponent(std::string_view text);

protected:
    // Gets only addresses that IsAllowed accepts.
    virtual bool openAllowed(const std::string& address) = 0;
};

} // namespace vt
