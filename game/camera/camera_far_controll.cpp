/*
 * Applies the current quality level to an object's camera and colour grading. Start does so for
 * its own object, and the static ApplyQuality lets other code, such as Camera_Manager, do it for
 * cameras without this component.
 */
#include "game/camera/camera_far_controll.h"

#include "engine/render/camera.h"
#include "engine/render/color_grading.h"
#include "game/environment/quality_setting_script.h"

namespace vantorra {

namespace {

constexpr int kGradingAbove = 1;

} // namespace

void CameraFarControll::Start() {
    ApplyQuality(gameObject(), true);
}

void CameraFarControll::ApplyQuality(vt::GameObject& object, bool gradingOffBelow) {
    if (!QualitySettingScript::instance) return;
    const int level = QualitySettingScript::instance->QualityLevel;
    // A level for which the table gives no distance leaves the far clip as it was.
    if (auto* camera = object.GetComponent<vt::Camera>())
        if (auto far = QualitySettingScript::FarClipDistance(level)) camera->farClipPlane = *far;
    auto* grading = object.GetComponent<vt::ColorGrading>();
    if (!grading) return;
    // Level 2 switches grading on; level 1 switches it off or, without gradingOffBelow, leaves it
    // as the scene set it.
    if (level > kGradingAbove)
        grading->setEnabled(true);
    else if (gradingOffBelow)
        grading->setEnabled(false);
}

VT_REGISTER_COMPONENT(CameraFarControll)

} // namespace vantorra
