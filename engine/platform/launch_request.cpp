/*
 * Holds the one process-wide launch request, created on first use.
 */
#include "engine/platform/launch_request.h"

namespace vt {

LaunchRequest& LaunchRequest::Current() {
    static LaunchRequest request;
    return request;
}

} // namespace vt
