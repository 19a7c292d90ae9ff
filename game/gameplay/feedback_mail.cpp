/*
 * Builds the link that opens a feedback mail, escaping subject and body separately so that the
 * "?", "&" and "=" between them keep their meaning.
 */
#include "game/gameplay/feedback_mail.h"

#include "engine/services/url_opener.h"

namespace vantorra {

std::string MyEscapeURL(std::string_view text) {
    std::string escaped = vt::UrlOpener::EscapeComponent(text);
    // The search may resume at the same place because the inserted text holds no plus: "a+b"
    // becomes "a%20b".
    for (std::size_t at = escaped.find('+'); at != std::string::npos; at = escaped.find('+', at))
        escaped.replace(at, 1, "%20");
    return escaped;
}

std::string FeedbackMailLink(std::string_view address, std::string_view deviceModel,
                             std::string_view operatingSystem) {
    std::string body =
        "Please Enter your message here\n\n\n\n________\n\nPlease Do Not Modify This\n\nModel: ";
    body += deviceModel;
    body += "\n\nOS: ";
    body += operatingSystem;
    body += "\n\n________";
    return "mailto:" + std::string(address) + "?subject=" + MyEscapeURL("FEEDBACK/SUGGESTION") +
           "&body=" + MyEscapeURL(body);
}

} // namespace vantorra
