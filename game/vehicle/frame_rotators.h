#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

namespace vantorra {

// Props that turn by a fixed angle each frame about their own axes.
class FrameRotator : public vt::Component {
public:
    void Update() override;

protected:
    virtual glm::vec3 turnPerFrame() const = 0; // degrees about x, y and z
};

// A display turntable: 0.3 degrees about y each frame.
class RotateBus : public FrameRotator {
    VT_COMPONENT(RotateBus)
protected:
    glm::vec3 turnPerFrame() const override { return {0, 0.3f, 0}; }
};

// A disc or dial: 0.3 degrees about z each frame.
class RotateLayer : public FrameRotator {
    VT_COMPONENT(RotateLayer)
protected:
    glm::vec3 turnPerFrame() const override { return {0, 0, 0.3f}; }
};

// A fast spinner (a fan, a propeller): 5 degrees about x each frame.
class rot : public FrameRotator {
    VT_COMPONENT(rot)
protected:
    glm::vec3 turnPerFrame() const override { return {5, 0, 0}; }
};

// Turns by the set degrees per frame about each axis.
class csRotate : public FrameRotator {
    VT_COMPONENT(csRotate)
public:
    void Fields(vt::FieldVisitor& f) override;

    float XRotateSpeed = 0, YRotateSpeed = 0, ZRotateSpeed = 0;

protected:
    glm::vec3 turnPerFrame() const override { return {XRotateSpeed, YRotateSpeed, ZRotateSpeed}; }
};

} // namespace vantorra
