#pragma once

#include "engine/services/notifier.h"

namespace vt {

// The desktop notification is only logged for now.
class LocalNotifier final : public Notifier {
public:
    void post(const std::string& title, const std::string& text) override;
};

} // namespace vt
