#pragma once

#include "engine/core/component.h"

namespace vt {
class Text;
}

namespace vantorra {

// The HUD's camera button: switches the camera of the player's bus, once by itself shortly after
// the level starts (which selects camera 1), and shows the number of the active camera.
class SwithCamras : public vt::Component {
    VT_COMPONENT(SwithCamras)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void LateUpdate() override;

    void switch_Camera();

    // Shows the session's currentCamera.
    vt::Ref<vt::Text> cameraNumber;

private:
    int shown_ = -1;
};

} // namespace vantorra
