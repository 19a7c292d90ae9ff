/*
 * Holds the flattened canvas layout and the state of the pointers between frames. Laying out fills
 * targets_ for raycast and entries_ for drawList, and the values saved with it tell layoutIfNeeded
 * whether both still hold. Events from real pointers and from press or tap go to the same
 * handlers.
 */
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
    PressResult press(GameObject& control, bool down, bool up, bool click);
    PressResult tap(std::string_view path);
    // The list is rebuilt in place, so a reference kept from an earlier call shows the newest
    // contents.
    const std::vector<UIDrawCommand>& drawList();
    const std::vector<PointerEventData>& pointers() const { return pointerList_; }

    struct HitTarget {
        Graphic* graphic;
        RectTransform* rect;
        Rect clip;
        bool clipped;
        bool blocks;
    };

private:
    struct PointerState;
    struct DrawEntry {
        Graphic* graphic;
        RectTransform* rect;
        float alpha;
        bool clipped;
        Rect clip;
        int order;
    };
    // What an object hands down to its children during the layout walk. The clip rectangle has a
    // meaning only while clipped is true.
    struct Context {
        float alpha;
        bool blocks;
        bool clipped;
        Rect clip;
        int order;
    };
    void visit(GameObject& object, const Rect& parentRect, Context context, bool canvasRoot);
    PointerState& pointer(int id);
    void layoutCanvas(Canvas& canvas);
    void dispatchPointers();
    void pointerDown(PointerState& p);
    void pointerMove(PointerState& p);
    void pointerUp(PointerState& p, bool cancelled);
    void drawFocusRing();

    Engine& engine_;
    std::vector<HitTarget> targets_;
    std::vector<DrawEntry> entries_;
    std::vector<UIDrawCommand> draw_;
    // PointerState is only declared in this header, so the destructor must stay in the source
    // file, where the type is complete.
    std::vector<std::unique_ptr<PointerState>> pointerStates_;
    std::vector<PointerEventData> pointerList_;
    // These starting values stand for no layout yet, so the first query makes one.
    std::uint64_t laidOutGeneration_ = ~0ull;
    std::int64_t laidOutFrame_ = -1;
    int screenW_ = 0, screenH_ = 0;
    UISystem* previous_ = nullptr;
};

} // namespace vt
