#pragma once

#include <string>
#include <string_view>

namespace vantorra {

// URL escaping for the feedback mail: every character but the unreserved ones percent-encoded,
// spaces as "%20".
std::string MyEscapeURL(std::string_view text);

// The "mailto:" address of a feedback mail with the device's model and system in its body.
std::string FeedbackMailLink(std::string_view address, std::string_view deviceModel,
                             std::string_view operatingSystem);

} // namespace vantorra
