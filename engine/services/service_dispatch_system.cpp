#include "engine/services/service_dispatch_system.h"

#include "engine/services/main_thread_queue.h"

namespace vt {

void ServiceDispatchSystem::input() {
    MainThreadQueue::Instance().dispatch();
}

VT_REGISTER_SYSTEM(ServiceDispatchSystem)

} // namespace vt
