#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace vantorra {

// A displayed bus's wheel pulling up: each time it is enabled it spins fast for 1.4 s, slowly until
// 2.2 s, then plays the brake sound on its object, nods the body and disables itself. Enabling one
// direction stops the other at once. WheelRotation1 rolls forward, WheelRotation2 in reverse.
class WheelSpinDown : public vt::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float speed = 0; // degrees per second about the wheel's x axis

    static constexpr float kFastSeconds = 1.4f;
    static constexpr float kStopSeconds = 2.2f;

protected:
    explicit WheelSpinDown(float direction) : direction_(direction) {}
    virtual void stopOpposite() = 0;
    virtual void nod() = 0;

private:
    vt::Task spinDown();
    float direction_;
    bool finishing_ = false;
};

class WheelRotation1 : public WheelSpinDown {
    VT_COMPONENT(WheelRotation1)
public:
    WheelRotation1() : WheelSpinDown(1) {}
    void Fields(vt::FieldVisitor& f) override;

protected:
    void stopOpposite() override;
    void nod() override;
};

class WheelRotation2 : public WheelSpinDown {
    VT_COMPONENT(WheelRotation2)
public:
    WheelRotation2() : WheelSpinDown(-1) {}
    void Fields(vt::FieldVisitor& f) override;

protected:
    void stopOpposite() override;
    void nod() override;
};

} // namespace vantorra
