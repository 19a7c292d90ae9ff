#pragma once

#include "engine/core/component.h"
#include "engine/core/instance_registry.h"
#include "engine/core/object.h"

namespace vt {
class Text;
}

namespace vantorra {

// A frame-rate readout: the unscaled frame time smoothed over about ten frames, shown as whole
// frames per second. The player switches it on in the settings (the preference "ShowFps").
class FpsDisplay : public vt::Component {
    VT_COMPONENT(FpsDisplay)
public:
    static constexpr const char* kShowKey = "ShowFps";

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void OnEnable() override { registration_.join(*this); }
    void OnDisable() override { registration_.leave(); }
    void Update() override;
    void LateUpdate() override;

    static bool Shown();
    // Stores the player's choice and shows or hides every readout at once.
    static void SetShown(bool shown);
    int framesPerSecond() const;

    vt::Ref<vt::Text> fpsText;
    float smoothedFrameTime = 0;

private:
    vt::InstanceRegistry<FpsDisplay> registration_;
};

} // namespace vantorra
