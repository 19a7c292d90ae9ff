/*
 * Eases a level list's scrollbar toward the last selected level each time the component is
 * enabled. OnEnable puts the bar at 0 and starts a coroutine that looks up the target for the
 * current mode and closes part of the gap at each step. It ends when the player presses the screen
 * or when the steps add up to more than 1.
 */
#include "game/menu/scroll_chk.h"

#include "engine/input/input.h"
#include "engine/ui/scrollbar.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"

namespace vantorra {

namespace {

// The scroll position that brings a band of levels into view: levels up to `last` go to `target`.
struct Band {
    int last;
    float target;
};

// Five levels fit the city list's view, four the shorter lists'.
const Band kCityBands[] = {{4, 0.0f}, {8, 0.2055609f}, {12, 0.4746687f}, {16, 0.7459538f}, {20, 1.0f}};
const Band kShortBands[] = {{3, 0.0f}, {6, 0.4047826f}, {10, 1.0f}};

// Takes the first band whose last level is not below the given one, so bands must be in ascending
// order. Level 5 passes the city's 4 and lands in the band up to 8, giving 0.2055609; in the
// shorter lists it falls in the band up to 6. Negative levels and those beyond the last band have
// no target.
template <std::size_t N> std::optional<float> InBands(const Band (&bands)[N], int level) {
    if (level < 0) return std::nullopt;
    for (const Band& band : bands)
        if (level <= band.last) return band.target;
    return std::nullopt;
}

bool ScreenPressed() {
    if (vt::Input::GetPointerButtonDown(0)) return true;
    // Only touches that have just begun count, so a finger already resting on the screen does not
    // stop the scroll.
    for (int i = 0; i < vt::Input::touchCount(); ++i)
        if (vt::Input::GetTouch(i).phase == vt::TouchPhase::Began) return true;
    return false;
}

} // namespace

void ScrollChk::Fields(vt::FieldVisitor& f) {
    f("scrollerPremium", scrollerPremium);
    f("count", count);
}

std::optional<float> ScrollChk::Target(int mode, int lastSelectedLevel) {
    const std::optional<Mode> which = ModeOf(mode);
    if (!which) return std::nullopt;
    return *which == Mode::City ? InBands(kCityBands, lastSelectedLevel)
                                : InBands(kShortBands, lastSelectedLevel);
}

void ScrollChk::OnEnable() {
    if (scrollerPremium) scrollerPremium->setValue(0);
    StartCoroutine(ScrollToSelected(), "ScrollToSelected");
}

vt::Task ScrollChk::ScrollToSelected() {
    co_await vt::Wait(0.1);
    while (true) {
        if (ScreenPressed()) co_return;
        // Read anew each round, so a mode change during the scroll redirects it.
        const int mode = Session().CurrentModeSelected;
        const std::optional<Mode> which = ModeOf(mode);
        const std::optional<float> target =
            which ? Target(mode, Progress().LastSelectedLevelOf(*which)) : std::nullopt;
        if (target && scrollerPremium) {
            const float v = scrollerPremium->value();
            // Covers a tenth of the remaining distance, so the movement slows as it nears: from 0
            // toward 1 it goes 0.1, 0.19, 0.271.
            scrollerPremium->setValue(v + (*target - v) * 0.1f);
        }
        // Adds up nominal step lengths, not measured time, and is set back to 0 when the limit is
        // passed.
        count += kStep;
        if (count > 1) {
            count = 0;
            co_return;
        }
        co_await vt::Wait(kStep);
    }
}

VT_REGISTER_COMPONENT(ScrollChk)

} // namespace vantorra
