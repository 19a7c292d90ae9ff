#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace vt {
class RectTransform;
}

namespace vantorra {

// While the route preview flies, the level description shrinks to a card across the bottom of the
// screen (title, mission text, START and the key hint) and its full-screen dim clears, so the
// flight is seen. Back to the full card when the preview ends.
class PreviewCard : public vt::Component {
    VT_COMPONENT(PreviewCard)
public:
    void Fields(vt::FieldVisitor& f) override;

    void SetCompact(bool compact);
    bool compact() const { return !saved_.empty(); }

    // Scene fields: the description panel (its image is the dim) and the parts of its card.
    vt::Ref<vt::GameObject> panel;
    vt::Ref<vt::GameObject> card;
    vt::Ref<vt::GameObject> title;
    vt::Ref<vt::GameObject> missions;
    vt::Ref<vt::GameObject> okButton;
    vt::Ref<vt::GameObject> missionLabel; // hidden on the compact card
    vt::Ref<vt::GameObject> hint;         // shown on the compact card only
    // The compact card above the bottom edge: x, y of its bottom middle, width, height.
    glm::vec4 compactCard{0, 24, 1040, 150};

private:
    struct Saved {
        vt::RectTransform* rect;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
    };
    void place(vt::GameObject* object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
    void restore();

    std::vector<Saved> saved_;
    vt::Color panelColor_;
    bool labelShown_ = true;
};

} // namespace vantorra
