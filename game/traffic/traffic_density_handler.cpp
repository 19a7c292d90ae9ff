#include "game/traffic/traffic_density_handler.h"

#include "engine/io/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string>

namespace vantorra {

void TrafficDensityHandler::Fields(vt::FieldVisitor& f) {
    f("fillImg", fillImg);
    f("PercentageTxt", PercentageTxt);
    f("Percentage", Percentage);
}

void TrafficDensityHandler::OnEnable() {
    Percentage = kLowest;
    if (fillImg) fillImg->setFillAmount(0.3f);
    // The opening display value is 2, as the widget has always written it.
    vt::Preferences::SetFloat(kDisplayKey, 2);
    if (PercentageTxt) PercentageTxt->setText(std::to_string(Percentage) + "%");
}

// The steps count on the whole percentage, so that repeated tenths of the bar cannot drift past 100.
void TrafficDensityHandler::Plus() {
    if (Percentage >= kHighest) return;
    Percentage += kStep;
    show();
}

void TrafficDensityHandler::Minus() {
    if (Percentage <= kLowest) return;
    Percentage -= kStep;
    show();
}

void TrafficDensityHandler::show() {
    const float fill = static_cast<float>(Percentage) / 100.0f;
    if (fillImg) fillImg->setFillAmount(fill);
    vt::Preferences::SetFloat(kDisplayKey, fill * 10);
    if (PercentageTxt) PercentageTxt->setText(std::to_string(Percentage) + "%");
}

VT_REGISTER_COMPONENT(TrafficDensityHandler, [](vt::Operations<TrafficDensityHandler>& ops) {
    ops("Plus", &TrafficDensityHandler::Plus);
    ops("Minus", &TrafficDensityHandler::Minus);
})

} // namespace vantorra
