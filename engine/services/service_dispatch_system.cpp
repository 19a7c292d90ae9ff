#include "engine/services/service_dispatch_system.h"

#include "engine/services/main_thread_queue.h"

namespace vt {

void ServiceDispatchSystem::input() {
    MainThreadQueue::Instance().dispatch();
}

// After the platform events (-50) and the input systems (10 to 20).
VT_REGISTER_SYSTEM(ServiceDispatchSystem, 30)

} // namespace vt
