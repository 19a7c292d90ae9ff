#include "engine/platform/launch_request.h"

namespace vt {

LaunchRequest& LaunchRequest::Current() {
    static LaunchRequest request;
    return request;
}

int LaunchRequest::SceneOfMode(int mode) {
    switch (mode) {
    case 1:
        return 3;
    case 2:
    case 3:
        return 4;
    case 4:
        return 5;
    default:
        return -1;
    }
}

} // namespace vt
