#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_event.h"

namespace vantorra {

// On a full-screen interface element: once the player has dragged on it, the main camera orbits
// `target`, turned by one finger (or two, through the pointer axes), and keeps spinning in the
// direction of the last drag while no finger moves. The wheel zooms.
//   { "type": "CameraMove", "target": "/Showroom/Turntable", "distance": 9, "minDistance": 5, "maxDistance":
//   14 }
class CameraMove : public vt::Component, public vt::PointerHandler {
    VT_COMPONENT(CameraMove)
public:
    static CameraMove* instance;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool handlesDrag() const override { return true; }
    void OnBeginDrag(const vt::PointerEventData&) override { canDrag = true; }
    void OnDrag(const vt::PointerEventData&) override { canDrag = true; }
    void OnEndDrag(const vt::PointerEventData&) override { canDrag = true; }

    vt::Ref<vt::GameObject> target;
    float distance = 10;
    float minDistance = 2;
    float maxDistance = 20;
    int cameraSpeed = 5;
    float xSpeed = 175;
    float ySpeed = 75;
    int yMinLimit = 10;
    int yMaxLimit = 80;
    float xOffset = 0;
    float yOffset = 0;
    float zOffset = 0;

    float x = 0;
    float y = 0;
    // The yaw added each frame while no finger turns the camera.
    float tempValueSign = 0;
    bool canDrag = false;

private:
    static float Spin(bool positive);
};

} // namespace vantorra
