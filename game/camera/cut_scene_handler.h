#pragma once

#include "game/camera/cut_scene_handler_base.h"

namespace vantorra {

// The story cut-scene before the first city level. Its own sequence ends it (a marker calling
// CutSceneEnd); the skip button appears after 5 s of game time and cuts it short.
//   { "type": "CutSceneHandler", "LoadingPanel": "/Canvas/Loading", "SkipBtn": "/Canvas/SkipButton" }
class CutSceneHandler : public CutSceneHandlerBase {
    VT_COMPONENT(CutSceneHandler)
public:
    static constexpr double kSkipAfterSeconds = 5;
    static constexpr float kSkipLoadDelay = 1;

    void Fields(vt::FieldVisitor& f) override;
    // Hides the React banner and subscribes nothing, so the base's timed end does not run.
    void OnEnable() override;
    void Initialize() override;
    // Shows the loading panel and loads the city a second later.
    void SkipLevel();
    // Loads the city mode's scene and shows the banner; later calls do nothing.
    void CutSceneEnd() override;

    vt::Ref<vt::GameObject> LoadingPanel;
    vt::Ref<vt::GameObject> SkipBtn;

private:
    vt::Task ShowSkipButton();
    bool ending_ = false;
};

} // namespace vantorra
