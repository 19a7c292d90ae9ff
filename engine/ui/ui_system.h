#pragma once

#include "engine/core/engine.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui.h"

#include <memory>
#include <vector>

namespace vt {

class Canvas;
class Graphic;
class RectTransform;

// Lays out every canvas, hit-tests the pointers of this frame's input state and delivers the
// pointer events (in the input phase, after the input backend), and records whether the pointer
// is over the user interface into the input state.
class UISystem : public EngineSystem {
public:
    explicit UISystem(Engine& engine);
    ~UISystem() override;
    static UISystem* Current();

    void input() override;
    void sceneUnloading() override;

    void layoutIfNeeded();
    void layoutNow();
    GameObject* raycast(glm::vec2 screen);
    PressResult press(std::string_view path, bool down, bool up, bool click);
    PressResult tap(std::string_view path);
    const std::vector<UIDrawCommand>& drawList();
    const std::vector<PointerEventData>& pointers() const { return pointerList_; }

    GameObject* pressedControl() const;
    void setPressedControl(GameObject* control);
    const UICallContext& currentCall() const;
    void pushCall(const UICallContext& context);
    void popCall();

    struct HitTarget {
        Graphic* graphic;
        RectTransform* rect;
        Rect clip;
        bool clipped;
        bool blocks;
    };

private:
    struct PointerState;
    void layoutCanvas(Canvas& canvas);
    void layoutChildren(GameObject& object, const Rect& parentRect, float alpha, bool blocks, bool clipped,
                        const Rect& clip, int order, bool collectDraw);
    void dispatchPointers();
    void pointerDown(PointerState& p);
    void pointerMove(PointerState& p);
    void pointerUp(PointerState& p, bool cancelled);
    void unfocusInputFieldsExcept(GameObject* keep);

    Engine& engine_;
    std::vector<HitTarget> targets_;
    std::vector<UIDrawCommand> draw_;
    std::vector<std::unique_ptr<PointerState>> pointerStates_;
    std::vector<PointerEventData> pointerList_;
    std::uint64_t laidOutGeneration_ = ~0ull;
    std::int64_t laidOutFrame_ = -1;
    int screenW_ = 0, screenH_ = 0;
    bool drawValid_ = false;
    Ref<GameObject> pressedControl_;
    std::vector<UICallContext> calls_;
    UISystem* previous_ = nullptr;
};

} // namespace vt
