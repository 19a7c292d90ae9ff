/*
 * Flattens the canvas trees into two lists, hit targets and draw entries, and serves pointer input
 * and drawing from them. The input phase lays out afresh, turns touches or the mouse into press,
 * drag and click calls on handler components, then records whether the pointers lie over the
 * interface. Both lists are in paint order, so drawing walks forwards and hit testing backwards.
 * They hold raw pointers, so a scene being unloaded must empty them. Scripted presses and taps
 * share the delivery code but keep no pointer state.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace vt {

VT_REGISTER_SYSTEM(UISystem)

namespace {
UISystem* currentSystem = nullptr;

// Calls f on the handler components of one object. A handler may add, remove or destroy
// components, so the list is copied first, with a lifetime token for each entry, instead of being
// walked live.
template <class F> void Deliver(GameObject* object, const char* name, F&& f) {
    if (!object) return;
    std::vector<std::pair<Component*, std::shared_ptr<Lifetime>>> snapshot;
    for (const auto& c : object->components())
        snapshot.emplace_back(c.get(), c->lifetime());
    for (auto& [c, life] : snapshot) {
        // The token is tested before the component is touched, because the pointer may dangle by
        // then. A component that an earlier handler switched off is passed over as well.
        if (!life->alive || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c)) World::Guarded(*c, name, [&] { f(*h); });
    }
}

// Climbs from the hit object to the nearest one with an active component that takes drags or
// presses, so a hit on a label inside a button yields the button. A null start gives null.
GameObject* FindHandler(GameObject* start, bool drag) {
    for (GameObject* o = start; o; o = o->parent())
        for (const auto& c : o->components()) {
            if (c->destroyed() || !c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (drag ? h->handlesDrag() : h->handlesPointer())) return o;
        }
    return nullptr;
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// "'path' <what>", built by appending (g++ 12 misreports prepending to a temporary string).
std::string Said(std::string_view path, std::string_view what) {
    std::string s(1, '\'');
    s.append(path).append("'");
    if (!what.empty()) s.append(" ").append(what);
    return s;
}

} // namespace

// What is remembered of one pointer between frames. The press and drag objects can differ: a
// button inside a scrolling list may take the press while the list takes the drag.
struct UISystem::PointerState {
    int id = -1;
    PointerEventData data;
    Ref<GameObject> press;
    Ref<GameObject> drag;
    bool down = false;
    bool seen = false;
};

// Each system remembers the one that was current before it and the destructor puts that one back,
// so nested systems must be destroyed in reverse order of creation.
UISystem::UISystem(Engine& engine) : engine_(engine), previous_(currentSystem) {
    currentSystem = this;
}

UISystem::~UISystem() {
    currentSystem = previous_;
}

UISystem* UISystem::Current() {
    return currentSystem;
}

void UISystem::input() {
    layoutNow();
    dispatchPointers();
    InputState& state = Input::mutableState();
    // Tested after the events went out, so the flags reflect what handlers opened, closed or moved
    // in this same frame.
    state.pointerOverUI = raycast(state.pointerPosition) != nullptr;
    state.touchesOverUI.clear();
    for (const Touch& t : state.touches)
        if (raycast(t.position)) state.touchesOverUI.push_back(t.fingerId);
}

// Held pointers are dropped without an up or end-drag event. Resetting the frame marks the layout
// as stale, so the next query rebuilds the emptied lists.
void UISystem::sceneUnloading() {
    pointerStates_.clear();
    pointerList_.clear();
    targets_.clear();
    entries_.clear();
    laidOutFrame_ = -1;
}

// Lets several queries within a frame share one layout. It is redone when the layout generation
// moved on, a new frame began or the screen changed size.
void UISystem::layoutIfNeeded() {
    if (laidOutGeneration_ != RectTransform::LayoutGeneration() || laidOutFrame_ != Time::frameCount() ||
        screenW_ != Screen::width() || screenH_ != Screen::height())
        layoutNow();
}

void UISystem::layoutNow() {
    targets_.clear();
    entries_.clear();
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::All())
        if (c->isRootCanvas()) roots.push_back(c);
    // Lower sorting orders come first, so later canvases paint over them and are hit before them.
    // Instance ids break ties: orders 5, 0, 0 with ids 2, 9, 4 are visited as ids 4, 9, 2.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->instanceId() < b->instanceId();
    });
    for (Canvas* c : roots)
        layoutCanvas(*c);
    // Read after the canvases are laid out, so an advance of the generation caused by the layout
    // itself does not make it look stale at once.
    laidOutGeneration_ = RectTransform::LayoutGeneration();
    laidOutFrame_ = Time::frameCount();
    screenW_ = Screen::width();
    screenH_ = Screen::height();
}

// Centres the canvas on the screen and lays its tree out in canvas units around its own origin. A
// size of 1280 by 720 gives a rectangle from -640 to 640 across and -360 to 360 upwards.
void UISystem::layoutCanvas(Canvas& canvas) {
    const float scale = canvas.scaleFactor();
    const glm::vec2 size = canvas.size();
    Transform& t = canvas.transform();
    const glm::vec3 centre(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f);
    // Position and scale are written only when they differ, so a canvas that has not changed
    // causes no transform writes.
    if (t.position() != centre) t.setPosition(centre);
    if (t.localScale() != glm::vec3(scale)) t.setLocalScale(glm::vec3(scale));
    const Rect rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    if (RectTransform* rt = canvas.GetComponent<RectTransform>()) rt->SetCanvasRect(rect);
    visit(canvas.gameObject(), rect, {1.0f, true, false, Rect{}, canvas.sortingOrder}, true);
}

// Walks depth first and adds an object before its children, so children paint on top. The context
// is passed by value: what an object changes reaches its descendants but not its siblings.
void UISystem::visit(GameObject& object, const Rect& parentRect, Context ctx, bool canvasRoot) {
    RectTransform* rt = object.GetComponent<RectTransform>();
    // Without an enabled RectTransform the object neither draws nor takes hits, and its children
    // are laid out against the rectangle of its parent.
    if (rt && !rt->enabled()) rt = nullptr;
    Rect own = parentRect;
    if (rt) {
        // The root already got its rectangle from layoutCanvas, so only objects below it are laid
        // out against a parent.
        if (!canvasRoot) rt->ApplyLayout(parentRect);
        own = rt->rect();
    }
    if (const CanvasGroup* g = object.GetComponent<CanvasGroup>(); g && g->enabled()) {
        // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 if the inner
        // group ignores its parents. Likewise one group that does not block turns off hits below
        // it, unless a deeper group ignores its parents.
        ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
        ctx.blocks = g->ignoreParentGroups ? g->blocksRaycasts : ctx.blocks && g->blocksRaycasts;
    }
    if (rt) {
        if (Graphic* gr = object.GetComponent<Graphic>(); gr && gr->enabled()) {
            // Both lists take the clip as it stands before this object's own mask is added, so a
            // mask cuts its children but not its own graphic.
            if (gr->raycastTarget && ctx.blocks) targets_.push_back({gr, rt, ctx.clip, ctx.clipped, true});
            entries_.push_back({gr, rt, ctx.alpha, ctx.clipped, ctx.clip, ctx.order});
        }
        if (const RectMask* m = object.GetComponent<RectMask>(); m && m->enabled()) {
            Rect r = rt->screenRect();
            // A nested mask narrows the inherited clip: 0 to 100 met by 50 to 150 leaves 50 to
            // 100.
            ctx.clip = ctx.clipped ? ctx.clip.Intersection(r) : r;
            ctx.clipped = true;
        }
    }
    for (Transform* child : object.transform().children()) {
        GameObject& go = child->gameObject();
        if (go.activeSelf()) visit(go, own, ctx, false);
    }
}

// Finds the topmost target under a screen point by walking the paint order backwards. Only
// graphics that asked for raycasts are in the list, so others let the point through.
GameObject* UISystem::raycast(glm::vec2 screen) {
    layoutIfNeeded();
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        const HitTarget& t = *it;
        // Handlers may have switched the graphic off since the layout, so its state is checked
        // again here.
        if (!t.graphic->enabled() || !t.graphic->gameObject().activeInHierarchy()) continue;
        if (t.clipped && !t.clip.Contains(screen)) continue;
        if (t.rect->ContainsScreenPoint(screen)) return &t.graphic->gameObject();
    }
    return nullptr;
}

// States are allocated one by one, so a reference stays valid when the vector grows. An entry
// stays after its pointer lifts and is used again for the same id.
UISystem::PointerState& UISystem::pointer(int id) {
    for (auto& p : pointerStates_)
        if (p->id == id) return *p;
    auto p = std::make_unique<PointerState>();
    p->id = id;
    p->data.pointerId = id;
    pointerStates_.push_back(std::move(p));
    return *pointerStates_.back();
}

// Turns this frame's input into down, move and up steps for each pointer. Touches take precedence:
// while there are some the mouse is not read, and a mouse press still held is cancelled by the
// check for unseen pointers.
void UISystem::dispatchPointers() {
    const InputState& in = Input::state();
    for (auto& p : pointerStates_)
        p->seen = false;
    auto moveTo = [](PointerState& p, glm::vec2 pos) {
        p.data.delta = pos - p.data.position;
        p.data.position = pos;
    };
    if (!in.touches.empty()) {
        for (const Touch& t : in.touches) {
            PointerState& p = pointer(t.fingerId);
            p.seen = true;
            if (t.phase == TouchPhase::Began && p.down) pointerUp(p, true); // a lift we never saw
            // A finger that is not down yet is pressed in whatever phase it shows up, unless it is
            // already lifting, in which case there is nothing to release.
            if (t.phase == TouchPhase::Began || !p.down) {
                if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
                p.data.position = t.position;
                pointerDown(p);
            } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                moveTo(p, t.position);
                pointerUp(p, t.phase == TouchPhase::Canceled);
            } else {
                moveTo(p, t.position);
                pointerMove(p);
            }
        }
    } else {
        // The mouse is kept as pointer -1. Its position is followed even while no button is down,
        // so its delta stays current.
        PointerState& p = pointer(-1);
        p.seen = true;
        if (in.buttonPressed[0]) {
            if (p.down) pointerUp(p, true);
            p.data.position = in.pointerPosition;
            pointerDown(p);
        } else if (p.down) {
            moveTo(p, in.pointerPosition);
            pointerMove(p);
        } else {
            moveTo(p, in.pointerPosition);
        }
        // Checked after the press, so a press and release that arrive in the same frame still make
        // a click.
        if (in.buttonReleased[0] && p.down) pointerUp(p, false);
    }
    // A held pointer that vanished from the input is released as cancelled: it gets its up event
    // but no click.
    for (auto& p : pointerStates_)
        if (!p->seen && p->down) pointerUp(*p, true);
    // Lists the pointers still held once the events are out, so a tap that began and ended within
    // this frame does not appear.
    pointerList_.clear();
    for (auto& p : pointerStates_)
        if (p->down) pointerList_.push_back(p->data);
}

// Starts a gesture. The press and drag objects are looked up separately from the same hit and kept
// until release, so a drag goes on reaching its object after the pointer has left it.
void UISystem::pointerDown(PointerState& p) {
    p.data.pressPosition = p.data.position;
    p.data.delta = glm::vec2(0.0f);
    p.data.dragging = false;
    GameObject* hit = raycast(p.data.position);
    p.data.hovered = hit;
    GameObject* press = FindHandler(hit, false);
    // Runs even when nothing takes the press, so a press on empty space counts as a press away
    // from the input fields.
    UnfocusInputFieldsExcept(press);
    p.press = press;
    p.drag = FindHandler(hit, true);
    p.data.pressed = press;
    p.data.clickCount = 1;
    // Set before the early return, so that a drag with no press handler, or a press on empty
    // space, is still followed until release.
    p.down = true;
    if (!press) return;
    UI::SetPressedControl(press);
    Deliver(press, "OnPointerDown", [&](PointerHandler& h) { h.OnPointerDown(p.data); });
}

// The distance is measured from where the press began, not from the last frame, so slow movement
// adds up to a drag while jitter does not. Once begun, a drag goes on even if the pointer returns
// to its start.
void UISystem::pointerMove(PointerState& p) {
    GameObject* drag = p.drag.get();
    if (!p.data.dragging && drag &&
        glm::length(p.data.position - p.data.pressPosition) >= UI::kDragThreshold) {
        p.data.dragging = true;
        Deliver(drag, "OnBeginDrag", [&](PointerHandler& h) { h.OnBeginDrag(p.data); });
    }
    // The frame that begins a drag also delivers its first movement; a pointer held still sends
    // nothing.
    if (p.data.dragging && drag && p.data.delta != glm::vec2(0.0f))
        Deliver(drag, "OnDrag", [&](PointerHandler& h) { h.OnDrag(p.data); });
}

// Ends a gesture in a fixed order: up, then click, then end of drag. The state is cleared last,
// because handlers still read the dragging flag and the pressed object from the event data.
void UISystem::pointerUp(PointerState& p, bool cancelled) {
    GameObject* press = p.press.get();
    GameObject* drag = p.drag.get();
    Deliver(press, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(p.data); });
    if (!cancelled && press) {
        GameObject* releasedOn = FindHandler(raycast(p.data.position), false);
        // A drag taken by another object, such as a list around the button, suppresses the click.
        // An object that drags itself still gets one if released over itself.
        bool dragElsewhere = p.data.dragging && drag != press;
        if (releasedOn == press && !dragElsewhere)
            Deliver(press, "OnPointerClick", [&](PointerHandler& h) { h.OnPointerClick(p.data); });
    }
    if (p.data.dragging && drag) Deliver(drag, "OnEndDrag", [&](PointerHandler& h) { h.OnEndDrag(p.data); });
    p.down = false;
    p.press.reset();
    p.drag.reset();
    p.data.dragging = false;
    p.data.pressed = nullptr;
}

PressResult UISystem::press(std::string_view path, bool down, bool up, bool click) {
    GameObject* o = engine_.world().findByPath(path);
    if (!o) return {PressResult::Status::NotFound, std::string("no object at ").append(Said(path, ""))};
    return press(*o, down, up, click);
}

// Presses a control from code without a hit test, so it works even when something covers the
// control. Handlers must sit on the object itself; parents are not searched. The checks return the
// first reason for refusal, before any event goes out.
PressResult UISystem::press(GameObject& control, bool down, bool up, bool click) {
    using S = PressResult::Status;
    GameObject* o = &control;
    const std::string path = o->path();
    if (!o->activeInHierarchy()) return {S::Inactive, Said(path, "is not active")};
    bool anyHandler = false, anyEnabled = false;
    for (const auto& c : o->components())
        if (!c->destroyed() && dynamic_cast<PointerHandler*>(c.get())) {
            anyHandler = true;
            anyEnabled = anyEnabled || c->enabled();
        }
    if (!anyHandler) return {S::NotAControl, Said(path, "is not a control")};
    if (!anyEnabled) return {S::Disabled, Said(path, "is disabled")};
    const Selectable* s = o->GetComponent<Selectable>();
    // A release on its own is let through, so a control that stopped being interactable while held
    // can still be let go.
    if (s && !s->IsInteractable() && (down || click))
        return {S::NotInteractable, Said(path, "is not interactable")};
    PointerEventData data;
    if (const RectTransform* rt = o->GetComponent<RectTransform>()) {
        layoutIfNeeded();
        // The events claim to happen at the middle of the control, since no real pointer is
        // involved.
        data.position = data.pressPosition = rt->screenRect().center();
    }
    data.pressed = data.hovered = o;
    data.clickCount = 1;
    if (down || click) {
        UnfocusInputFieldsExcept(o);
        UI::SetPressedControl(o);
    }
    if (down) Deliver(o, "OnPointerDown", [&](PointerHandler& h) { h.OnPointerDown(data); });
    if (up) Deliver(o, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(data); });
    if (click) Deliver(o, "OnPointerClick", [&](PointerHandler& h) { h.OnPointerClick(data); });
    return {S::Pressed, {}};
}

// Presses only if a pointer at the middle of the rectangle would reach this object. A child label
// in front is fine, as the search climbs to its parent; a separate panel in front gives Covered,
// and so does a middle that is clipped away.
PressResult UISystem::tap(std::string_view path) {
    using S = PressResult::Status;
    GameObject* o = engine_.world().findByPath(path);
    if (!o) return {S::NotFound, std::string("no object at ").append(Said(path, ""))};
    if (!o->activeInHierarchy()) return {S::Inactive, Said(path, "is not active")};
    const RectTransform* rt = o->GetComponent<RectTransform>();
    if (!rt) return {S::NotAControl, Said(path, "has no rectangle")};
    layoutIfNeeded();
    GameObject* taker = FindHandler(raycast(rt->screenRect().center()), false);
    if (taker != o)
        return {
            S::Covered,
            Said(path, "is covered by ").append(taker ? Said(taker->path(), "") : "nothing that takes taps")};
    return press(path, true, true, true);
}

// Builds the commands anew from the saved entries, so colours and sprites changed since the layout
// show up without a new one, while positions in the list and group alphas come from the layout.
const std::vector<UIDrawCommand>& UISystem::drawList() {
    layoutIfNeeded();
    draw_.clear();
    for (const DrawEntry& e : entries_) {
        Graphic* g = e.graphic;
        if (!g->enabled() || !g->gameObject().activeInHierarchy()) continue;
        UIDrawCommand cmd;
        cmd.graphic = g;
        cmd.corners = e.rect->screenCorners();
        cmd.screenRect = e.rect->screenRect();
        const Rect local = e.rect->rect();
        // Screen pixels per local unit along the edge from corner 0 to corner 3: 200 pixels for a
        // width of 100 gives 2. An empty width uses the transform's scale to avoid dividing by
        // zero.
        cmd.pixelScale = local.width > 0 ? glm::length(cmd.corners[3] - cmd.corners[0]) / local.width
                                         : g->transform().lossyScale().x;
        Color tint = g->color;
        // A selectable tints the graphic beside it if it names no target or names this very
        // graphic.
        if (const Selectable* s = g->GetComponent<Selectable>();
            s && (!s->targetGraphic || s->targetGraphic.get() == g))
            tint = Multiply(tint, s->stateColor());
        // A selectable higher up may name this graphic as its target. Tints multiply, so two that
        // each halve a channel leave a quarter.
        for (const Transform* t = g->transform().parent(); t; t = t->parent())
            if (const Selectable* s = t->gameObject().GetComponent<Selectable>();
                s && s->targetGraphic.get() == g)
                tint = Multiply(tint, s->stateColor());
        tint.a *= e.alpha;
        cmd.color = tint;
        cmd.clipped = e.clipped;
        cmd.clipRect = e.clip;
        cmd.canvasOrder = e.order;
        if (const auto* img = dynamic_cast<const Image*>(g)) {
            cmd.kind = UIDrawCommand::Kind::Image;
            cmd.sprite = img->sprite;
            cmd.imageType = img->type;
            cmd.fillMethod = img->fillMethod;
            cmd.fillOrigin = img->fillOrigin;
            cmd.fillClockwise = img->fillClockwise;
            cmd.fillAmount = img->fillAmount();
            cmd.preserveAspect = img->preserveAspect;
        } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
            cmd.kind = UIDrawCommand::Kind::RawImage;
            cmd.texture = raw->texture.get();
            cmd.uvRect = raw->uvRect;
        } else if (const auto* text = dynamic_cast<const Text*>(g)) {
            cmd.kind = UIDrawCommand::Kind::Text;
            cmd.runs = text->runs();
            // Runs carry colours of their own, so the group alpha has to be applied to each of
            // them as well.
            for (TextRun& r : cmd.runs)
                r.color.a *= e.alpha;
            cmd.alignment = text->alignment;
            cmd.font = text->font;
            cmd.lineSpacing = text->lineSpacing;
        }
        if (const Outline* o = g->GetComponent<Outline>(); o && o->enabled()) {
            cmd.outline = true;
            cmd.outlineColor = o->effectColor;
            cmd.outlineDistance = o->effectDistance;
        }
        draw_.push_back(std::move(cmd));
    }
    // Comes last, so the ring's commands follow all the others in the list.
    drawFocusRing();
    return draw_;
}

// A light ring inside a dark one around the focused control, over everything, so that it shows
// on light and dark panels alike.
void UISystem::drawFocusRing() {
    const RectTransform* target = FocusGroup::RingTarget();
    if (!target) return;
    const Rect r = target->screenRect();
    // Sizes are meant for a screen 720 pixels high and do not shrink below that: a height of 1440
    // gives 2, one of 480 still 1.
    const float px = std::max(1.0f, static_cast<float>(Screen::height()) / 720.0f);
    // The outset places the outer edge and the thickness grows inwards from it. The side bars fit
    // between the other two, so no corner is covered twice, which would show in a translucent
    // colour.
    auto frame = [&](float outset, float thickness, const Color& color) {
        const glm::vec2 lo = r.min() - glm::vec2(outset), hi = r.max() + glm::vec2(outset);
        const Rect bars[] = {
            Rect::FromMinMax(lo, {hi.x, lo.y + thickness}), Rect::FromMinMax({lo.x, hi.y - thickness}, hi),
            Rect::FromMinMax({lo.x, lo.y + thickness}, {lo.x + thickness, hi.y - thickness}),
            Rect::FromMinMax({hi.x - thickness, lo.y + thickness}, {hi.x, hi.y - thickness})};
        for (const Rect& b : bars) {
            UIDrawCommand cmd;
            cmd.kind = UIDrawCommand::Kind::Image;
            cmd.corners = {b.min(), glm::vec2(b.x, b.y + b.height), b.max(), glm::vec2(b.x + b.width, b.y)};
            cmd.screenRect = b;
            cmd.color = color;
            cmd.canvasOrder = std::numeric_limits<int>::max();
            draw_.push_back(std::move(cmd));
        }
    };
    // With px at 1 the dark frame covers 3 to 6 pixels outside the control and the light one 0 to
    // 3, so they meet without overlapping.
    frame(6 * px, 3 * px, {0.05f, 0.05f, 0.1f, 0.9f});
    frame(3 * px, 3 * px, {1.0f, 0.95f, 0.55f, 1.0f});
}

} // namespace vt
