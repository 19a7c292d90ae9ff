#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "game/passengers/iintractable.h"

#include <string>

namespace vt {
class MeshRenderer;
class ParticleSystem;
class Text;
} // namespace vt

namespace vantorra {

// A credit station beside the road: a touch pays `credits` coins, opens the reward multiplier and
// puts the station out of use for `totalTime` seconds of game time, counting down on its display.
class PickCredits : public vt::Component, public Iintractable {
    VT_COMPONENT(PickCredits)
public:
    static constexpr float kMultiplierDelay = 0.5f;
    // Real seconds the "collected" notice stays up.
    static constexpr float kNoticeSeconds = 3.0f;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void Intract(std::int32_t levelnumber, bool b) override;
    void OpenMultiplier();

    // Whole hours, minutes and seconds, two digits each at least: 75.4 s reads "00:01:15".
    static std::string CountdownText(float seconds);

    vt::Color enableColor{0.2f, 0.85f, 0.3f, 1};
    vt::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    vt::Ref<vt::MeshRenderer> meshRendrer;
    int credits = 500;
    int totalTime = 90;
    vt::Ref<vt::Text> tx;
    vt::Ref<vt::GameObject> canvas;
    vt::Ref<vt::ParticleSystem> partical;

    bool timedelasy = false;
    float timeRemaining = 0;

private:
    void setColor(const vt::Color& color);
    void setColliderOn(bool on);
    void rearm();
    vt::Task HideNoticeLater(vt::Ref<vt::GameObject> notice);
};

} // namespace vantorra
