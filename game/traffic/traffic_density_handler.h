#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <cstdint>

namespace vt {
class Image;
class Text;
} // namespace vt

namespace vantorra {

// A percentage widget from 30 % to 100 % in steps of 10 that opens at 30 % every time; it writes
// the display value "traffic" and leaves the traffic itself alone.
class TrafficDensityHandler : public vt::Component {
    VT_COMPONENT(TrafficDensityHandler)
public:
    void Fields(vt::FieldVisitor& f) override;
    void OnEnable() override;

    void Plus();
    void Minus();

    static constexpr std::int32_t kLowest = 30;
    static constexpr std::int32_t kHighest = 100;
    static constexpr std::int32_t kStep = 10;
    static constexpr const char* kDisplayKey = "traffic";

    vt::Ref<vt::Image> fillImg;
    vt::Ref<vt::Text> PercentageTxt;
    std::int32_t Percentage = kLowest;

private:
    // The bar, the text and the display value for Percentage.
    void show();
};

} // namespace vantorra
