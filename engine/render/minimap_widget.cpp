/*
 * Runs a minimap made of a map camera, an image and icons, in a small and a full-screen layout.
 * Mode changes go through SetFullScreen(), which has applyMode() set the widget's rectangle and
 * the camera's zoom together. Each LateUpdate() moves the camera over the player and then places
 * the icons by projecting world positions through it. Camera, player and icons may be unset; the
 * step that needs a missing one is left out.
 */
#include "engine/render/minimap_widget.h"

#include <glm/common.hpp>

namespace vt {

VT_REGISTER_COMPONENT(MinimapWidget, [](Operations<MinimapWidget>& ops) {
    ops("Toggle", [](MinimapWidget& m) { m.Toggle(); });
    ops("ShowFull", [](MinimapWidget& m) { m.SetFullScreen(true); });
    ops("ShowSmall", [](MinimapWidget& m) { m.SetFullScreen(false); });
})

void MinimapWidget::ModeLayout::Fields(FieldVisitor& f) {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
    f("orthographicSize", orthographicSize);
}

void MinimapWidget::Fields(FieldVisitor& f) {
    f("mapCamera", mapCamera);
    f("mapImage", mapImage);
    f("player", player);
    f("targets", targets);
    f("playerIcon", playerIcon);
    f("targetIcons", targetIcons);
    f("followPlayer", followPlayer);
    f("rotateWithPlayer", rotateWithPlayer);
    f("clampIconsToEdge", clampIconsToEdge);
    f("small", small);
    f("full", full);
}

void MinimapWidget::Start() {
    // SetFullScreen() does nothing when the mode stays the same, so the starting layout has to be
    // applied here.
    applyMode();
    // A texture already set on the image wins over the camera's target.
    if (Camera* cam = mapCamera.get(); cam && mapImage && !mapImage->texture && cam->targetTexture)
        mapImage->texture = cam->targetTexture;
}

void MinimapWidget::SetFullScreen(bool on) {
    if (on == full_) return;
    full_ = on;
    applyMode();
    // Sent after the layout is in place, so listeners see the new mode; asking for the current
    // mode sends nothing.
    modeChanged.emit(full_);
}

bool MinimapWidget::Toggle() {
    SetFullScreen(!full_);
    return full_;
}

void MinimapWidget::applyMode() {
    const ModeLayout& m = full_ ? full : small;
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        rt->setAnchors(m.anchorMin, m.anchorMax);
        rt->setAnchoredPosition(m.anchoredPosition);
        rt->setSizeDelta(m.sizeDelta);
    }
    if (Camera* cam = mapCamera.get()) {
        cam->orthographic = true;
        cam->orthographicSize = m.orthographicSize;
    }
}

void MinimapWidget::LateUpdate() {
    // Must come before placeIcons(), which would otherwise project through the camera's place from
    // the frame before.
    followWithCamera();
    placeIcons();
}

void MinimapWidget::followWithCamera() {
    Camera* cam = mapCamera.get();
    GameObject* p = player.get();
    if (!cam || !p || !followPlayer) return;
    const glm::vec3 at = p->transform().position();
    Transform& ct = cam->transform();
    // Takes over only x and z, so the camera keeps the height it was given.
    ct.setPosition({at.x, ct.position().y, at.z});
    const float heading = rotateWithPlayer ? p->transform().eulerAngles().y : 0.0f;
    // A pitch of 90 turns the view straight down; the heading then spins the map with the player.
    ct.setRotation(EulerDegrees({90, heading, 0}));
}

glm::vec2 MinimapWidget::MapPosition(const glm::vec3& world, bool clampToEdge) const {
    const Camera* cam = mapCamera.get();
    const RectTransform* area =
        mapImage ? mapImage->GetComponent<RectTransform>() : GetComponent<RectTransform>();
    if (!cam || !area) return glm::vec2(0.0f);
    glm::vec2 v(cam->WorldToViewportPoint(world));
    if (clampToEdge) v = glm::clamp(v, glm::vec2(0.0f), glm::vec2(1.0f));
    // Scales the 0 to 1 viewport point into the rectangle: (0.25, 0.5) in one from (-100, -100)
    // with size 200 x 200 gives (-50, 0).
    const Rect r = area->rect();
    return r.min() + v * r.size();
}

void MinimapWidget::placeIcons() {
    const Camera* cam = mapCamera.get();
    if (!cam) return;
    auto place = [&](RectTransform* icon, const GameObject* target) {
        if (!icon || !target) return;
        glm::vec2 v(cam->WorldToViewportPoint(target->transform().position()));
        // A target off the map at (1.3, 0.5) is held at (1, 0.5), on the edge.
        if (clampIconsToEdge) v = glm::clamp(v, glm::vec2(0.0f), glm::vec2(1.0f));
        // Both anchors on one point with no offset tie the icon to a fraction of the area, so no
        // pixel sizes are needed.
        icon->setAnchors(v, v);
        icon->setAnchoredPosition(glm::vec2(0.0f));
    };
    if (GameObject* p = player.get()) {
        place(playerIcon.get(), p);
        if (RectTransform* icon = playerIcon.get()) {
            // With a turning map the bus points up; otherwise the icon turns with the bus.
            float heading = rotateWithPlayer ? 0.0f : p->transform().eulerAngles().y;
            icon->transform().setLocalEulerAngles({0, 0, -heading});
        }
    }
    // Icons and targets pair up by index; the surplus of the longer list is left as it is.
    for (std::size_t i = 0; i < targetIcons.size() && i < targets.size(); ++i)
        place(targetIcons[i].get(), targets[i].get());
}

} // namespace vt
