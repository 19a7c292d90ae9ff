#pragma once

#include "engine/core/component.h"

namespace vantorra {

// A loading screen's spinner. On the splash it also counts down to the main menu and carries the
// privacy notice, whose answer it keeps in the preference "declined".
class loadingImage : public vt::Component {
    VT_COMPONENT(loadingImage)
public:
    vt::Ref<vt::GameObject> wheel;
    // Only the splash's copy counts down and changes the scene.
    bool is_splash_scene = false;
    float MaxTime = 7;
    float ActiveTime = 0;
    bool lastCall = false;
    // The notice, shown on the splash until it is answered.
    vt::Ref<vt::GameObject> privacyPanel;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void FixedUpdate() override;

    void OnAcceptClicked();
    void ClosePrivacyPanel();
};

} // namespace vantorra
