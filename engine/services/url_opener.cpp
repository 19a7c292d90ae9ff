/*
 * Checks an address against a list of schemes before an implementation may open it. The static
 * Open goes to the installed service, whose open() runs the check and then calls the virtual
 * openAllowed().
 */
#include "engine/services/url_opener.h"

#include "engine/core/log.h"
#include "engine/services/services.h"

#include <cctype>

namespace vt {

UrlOpener::~UrlOpener() = default;

bool UrlOpener::Open(std::string_view address) {
    return Services::urls().open(address);
}

bool UrlOpener::open(std::string_view address) {
    std::string text(address);
    if (!IsAllowed(text)) {
        Log::Warning("refusing to open '" + text + "': only http, https and mailto addresses are opened");
        return false;
    }
    return openAllowed(text);
}

bool UrlOpener::IsAllowed(std::string_view address) {
    for (std::string_view scheme : {"https://", "http://", "mailto:"})
        if (address.size() > scheme.size() && address.substr(0, scheme.size()) == scheme) {
            for (char c : address)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
            return true;
        }
    return false;
}

std::string UrlOpener::EscapeComponent(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are read as unsigned: a negative char would be invalid for isalnum and would index
    // outside the digits. "&" is 0x26 and becomes "%26".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace vt
