#pragma once

#include "engine/core/component.h"

namespace vantorra {

// The screen fade: each time its object is shown, its Image turns opaque and fades out over
// `time` seconds of real time (paused play still fades); then the object hides itself, so the
// next showing fades again.
class ScreenFade : public vt::Component {
    VT_COMPONENT(ScreenFade)
public:
    void Fields(vt::FieldVisitor& f) override { f("time", time); }
    void OnEnable() override;

    float time = 1; // seconds

private:
    vt::Task FadeOut();
    void setAlpha(float alpha);
};

} // namespace vantorra
