#pragma once

#include "engine/core/component.h"
#include "game/camera/follow_math.h"

#include <glm/vec3.hpp>

#include <vector>

namespace vantorra {

// A camera held at one of several offsets from a target (the offset in use is `currentCam`),
// looking at it or sharing its rotation.
class MyCameraController : public vt::Component {
    VT_COMPONENT(MyCameraController)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Update() override;

    vt::Ref<vt::GameObject> target;
    std::vector<glm::vec3> offsetPosition;
    int currentCam = 0;
    follow::Space offsetPositionSpace = follow::Space::Self;
    bool lookAt = true;
    bool LockRotation = false;

private:
    int reportedIndex_ = -1;
};

} // namespace vantorra
