/*
 * Empties the held list before running its callbacks, so that a callback can hold new
 * notifications without disturbing the loop.
 */
#include "tests/support/services/held_notifications.h"

#include <utility>

namespace vt::test {

int HeldNotifications::deliver() {
    std::vector<std::function<void()>> now = std::exchange(held_, {});
    for (auto& notification : now)
        notification();
    return static_cast<int>(now.size());
}

} // namespace vt::test
