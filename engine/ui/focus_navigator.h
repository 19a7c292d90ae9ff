#pragma once

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"

#include <glm/vec2.hpp>

#include <vector>

namespace vt {

class FocusGroup;
class GameObject;
class RectTransform;
class Selectable;

// Works the topmost active FocusGroup with keys and a game controller: finds the group, moves the
// focus, presses the focused control or the cancel button, and takes the keys it used from the
// game. Runs in the input phase before the input actions, so that no action sees those keys.
class FocusNavigator : public EngineSystem {
public:
    explicit FocusNavigator(Engine&);
    ~FocusNavigator() override;
    static FocusNavigator* Current();

    void input() override;
    void sceneUnloading() override;

    FocusGroup* activeGroup() const;
    GameObject* focused() const;
    void setFocus(GameObject* control);
    RectTransform* ringTarget() const;

    struct Place {
        Selectable* control;
        Rect rect; // on screen
    };
    // The control a move from `from` in `direction` (right or up positive) lands on: the nearest
    // lying that way, off-line distance counting double; null when none lies that way.
    static Selectable* Nearest(const Rect& from, glm::ivec2 direction, const std::vector<Place>& places);
    // The active group among the live ones: the one drawn last.
    static FocusGroup* Topmost();

private:
    glm::ivec2 takeDirection();
    bool takeSubmit();
    bool takeCancel();
    void move(glm::ivec2 direction);
    bool stepValue(glm::ivec2 direction);
    void press(GameObject& control);
    Selectable* focusedControl() const;

    FocusNavigator* previous_ = nullptr;
    Ref<FocusGroup> group_;
    Ref<Selectable> focus_;
    bool ringVisible_ = false;
    glm::ivec2 stick_{0};
    glm::ivec2 held_{0};
    float nextRepeat_ = 0;
};

} // namespace vt
