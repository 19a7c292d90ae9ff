#pragma once

#include "engine/core/component.h"
#include "engine/core/instance_registry.h"
#include "engine/ui/rect.h"

#include <glm/vec2.hpp>

#include <vector>

namespace vt {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// The root of an on-screen user interface. It covers the screen; with ScaleWithScreenSize its
// units are those of the reference resolution, scaled to the screen by width, height or a blend
// of both (matchWidthOrHeight 0: width, 1: height). Canvases draw in ascending sortingOrder.
class Canvas : public Component {
    VT_COMPONENT(Canvas)
public:
    ~Canvas() override;
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas size in its own units.
    glm::vec2 size() const;
    bool isRootCanvas() const;

    // Enabled canvases of active objects.
    using Instances = InstanceRegistry<Canvas>;
    static const std::vector<Canvas*>& All() { return Instances::All(); }

private:
    Instances registration_;
};

// Fades and locks a whole subtree: its alpha multiplies the colours below it; a group that is not
// interactable makes every control below it refuse presses; one that does not block raycasts lets
// the pointer through.
class CanvasGroup : public Component {
    VT_COMPONENT(CanvasGroup)
public:
    void Fields(FieldVisitor& f) override;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Clips the drawing and the pointer hits of everything below it to its own rectangle.
class RectMask : public Component {
    VT_COMPONENT(RectMask)
public:
    void Fields(FieldVisitor&) override {}
};

} // namespace vt
