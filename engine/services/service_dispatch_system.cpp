/*
 * Runs the queued service notifications at each input step, then advances the ads by unscaled
 * time. Analytics and attribution are flushed when a scene unloads and when the system is
 * destroyed.
 */
#include "engine/services/service_dispatch_system.h"

#include "engine/core/time.h"
#include "engine/services/main_thread_queue.h"
#include "engine/services/services.h"

namespace vt {

namespace {

void FlushRecords() {
    Services::analytics().flush();
    Services::attribution().flush();
}

} // namespace

ServiceDispatchSystem::~ServiceDispatchSystem() {
    FlushRecords();
}

void ServiceDispatchSystem::input() {
    MainThreadQueue::Instance().dispatch();
    Services::ads().advance(Time::unscaledDeltaTime());
}

void ServiceDispatchSystem::sceneUnloading() {
    FlushRecords();
}

VT_REGISTER_SYSTEM(ServiceDispatchSystem)

} // namespace vt
