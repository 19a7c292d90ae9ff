#pragma once

#include "engine/core/component.h"

namespace vantorra {

// While its object is active, the player's bus shows rain drops (RainPartical) or snow flakes
// (SnowPartical) on its windscreen.
class WindscreenWeather : public vt::Component {
public:
    void OnEnable() override { show(true); }
    void OnDisable() override { show(false); }

protected:
    explicit WindscreenWeather(bool snow) : snow_(snow) {}

private:
    void show(bool on);
    bool snow_;
};

class RainPartical : public WindscreenWeather {
    VT_COMPONENT(RainPartical)
public:
    RainPartical() : WindscreenWeather(false) {}
};

class SnowPartical : public WindscreenWeather {
    VT_COMPONENT(SnowPartical)
public:
    SnowPartical() : WindscreenWeather(true) {}
};

} // namespace vantorra
