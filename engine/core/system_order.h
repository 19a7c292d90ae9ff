#pragma once

#include <iterator>
#include <string_view>

namespace vt {

// One engine system's place in the frame and the reason for it.
struct SystemSlot {
    std::string_view name;
    std::string_view why;
};

// Every engine system, in the order the engine creates them and calls them within each phase of a
// frame (input, physics step, update, render, scene unloading); they are destroyed in reverse.
// A system takes its place from here (VT_REGISTER_SYSTEM(Type), Engine::addSystem): a new system
// is one more line, saying why it runs where it does.
inline constexpr SystemSlot kSystemOrder[] = {
    {"PreferenceSystem", "made first: the other systems may read preferences while they are made"},
    {"PlatformEventSystem", "input, first: the window's events go into the input feed before it is read"},
    {"WorldRendererSystem", "input: a world spawned last frame gets its renderers before this frame draws"},
    {"InputSystem", "input: turns the fed events into this frame's input state"},
    {"FocusNavigator",
     "input: works the topmost focus group and takes the keys it uses before the actions read them"},
    {"InputActionSystem", "input: the actions and their axes, from the finished state, before the UI"},
    {"UISystem", "input: pointer events once the state is final, so Update knows what they hit"},
    {"ServiceDispatchSystem",
     "input, after the UI: the platform services' notifications reach the game before Update, then the ad "
     "mediation's clock advances; at scene unloading the recorded events are written"},
    {"PhysicsWorld", "physics step: simulates after FixedUpdate, then delivers the contacts"},
    {"NavigationSystem", "update: moves the agents towards the destinations set in Update"},
    {"AnimationSystem", "update: animators, clips and particles after Update, before LateUpdate's cameras"},
    {"TweenSystem", "update: after the animations, so a tween has the last word on a value"},
    {"SequencerSystem", "update: the cut-scene's clips after the tweens"},
    {"RenderSystem", "made before the model library: it empties the mesh library when an engine starts"},
    {"ModelLibrarySystem", "made after the render system, which would empty the models it registers"},
    {"VisibilitySystem", "render: after LateUpdate settled the cameras; raises became visible or invisible"},
    {"AudioSystem", "render: after every call this frame that may play or stop a sound"},
    {"GlRenderSystem", "render, last: draws the finished frame; the window backend adds it"},
};

// The place of a system in kSystemOrder, or -1 when it is not listed.
constexpr int SystemPlace(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(kSystemOrder)); ++i)
        if (kSystemOrder[i].name == name) return i;
    return -1;
}

// A system's name, checked against kSystemOrder when the program is compiled.
struct ListedSystem {
    consteval ListedSystem(const char* systemName) : name(systemName), place(SystemPlace(systemName)) {
        if (place < 0) throw "the system needs its line in kSystemOrder (engine/core/system_order.h)";
    }
    const char* name;
    int place;
};

} // namespace vt
