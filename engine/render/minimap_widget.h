#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/render/camera.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

#include <glm/vec2.hpp>

#include <vector>

namespace vt {

// The map of the world from above: a top-down camera draws into a render texture shown by a raw
// image, with the bus icon and the target icons placed over it. It has a small mode (a corner of
// the screen) and a full-screen mode; Toggle switches between them and reports the new state.
//
// The widget's own RectTransform takes the layout of the current mode. The map camera follows
// `player` from its own height, turning with the player's heading when rotateWithPlayer is set.
class MinimapWidget : public Component {
    VT_COMPONENT(MinimapWidget)
public:
    struct ModeLayout {
        glm::vec2 anchorMin{1, 1};
        glm::vec2 anchorMax{1, 1};
        glm::vec2 anchoredPosition{-160, -160};
        glm::vec2 sizeDelta{300, 300};
        float orthographicSize = 60; // half the world height shown by the map camera
        void Fields(FieldVisitor& f);
    };

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void LateUpdate() override;

    Ref<Camera> mapCamera;
    Ref<RawImage> mapImage;
    Ref<GameObject> player;
    std::vector<Ref<GameObject>> targets;
    Ref<RectTransform> playerIcon;
    std::vector<Ref<RectTransform>> targetIcons; // icon i marks targets[i]
    bool followPlayer = true;
    bool rotateWithPlayer = true;
    bool clampIconsToEdge = true;
    ModeLayout small;
    ModeLayout full{{0, 0}, {1, 1}, {0, 0}, {0, 0}, 150};

    bool isFullScreen() const { return full_; }
    void SetFullScreen(bool on);
    // Switches the mode and returns the new one (true: full screen).
    bool Toggle();
    Signal<bool> modeChanged;

    // Where a world point appears on the map, in the map image's own units relative to its pivot;
    // clamped to the map's edge when asked.
    glm::vec2 MapPosition(const glm::vec3& world, bool clampToEdge) const;

private:
    void applyMode();
    void followWithCamera();
    void placeIcons();
    bool full_ = false;
};

} // namespace vt
