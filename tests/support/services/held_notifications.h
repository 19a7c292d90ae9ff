#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace vt::test {

// The notifications a scripted service holds until its test delivers them.
class HeldNotifications {
public:
    void hold(std::function<void()> notification) { held_.push_back(std::move(notification)); }
    // Delivers, in order, what was held before the call; what they cause waits for the next
    // delivery, as it would wait for the next frame. Returns how many were delivered.
    int deliver();
    std::size_t count() const { return held_.size(); }

private:
    std::vector<std::function<void()>> held_;
};

} // namespace vt::test
