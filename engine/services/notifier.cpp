#include "engine/services/notifier.h"

namespace vt {

Notifier::~Notifier() = default;

} // namespace vt
