/*
 * Moves the description card between its full layout and a compact one. SetCompact(true) passes
 * each part through place, which records the old rectangle before changing it, and
 * SetCompact(false) puts the records back. The saved list doubles as the state: compact() is true
 * while it holds anything.
 */
#include "game/route/preview_card.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/scene_helpers.h"

namespace vantorra {

namespace {
constexpr float kInset = 24; // from the card's edges to its contents
constexpr float kTitleHeight = 46;
constexpr glm::vec2 kButton{220, 72};
constexpr float kHintHeight = 26;
} // namespace

void PreviewCard::Fields(vt::FieldVisitor& f) {
    f("panel", panel);
    f("card", card);
    f("title", title);
    f("missions", missions);
    f("okButton", okButton);
    f("missionLabel", missionLabel);
    f("hint", hint);
    f("compactCard", compactCard);
}

void PreviewCard::place(vt::GameObject* object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                        glm::vec2 size) {
    if (!object) return;
    auto* rect = object->GetComponent<vt::RectTransform>();
    if (!rect) return;
    saved_.push_back({rect, rect->anchorMin(), rect->anchorMax(), rect->pivot(), rect->anchoredPosition(),
                      rect->sizeDelta()});
    // With both anchors on one point the size delta is the part's actual size, not a margin around
    // a stretched one.
    rect->setAnchors(anchor, anchor);
    rect->setPivot(pivot);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(size);
}

void PreviewCard::SetCompact(bool compact) {
    // Repeating a state does nothing; otherwise a second compact call would save the compact
    // layout as the one to restore.
    if (compact == this->compact()) return;
    if (!compact) {
        restore();
        return;
    }
    const glm::vec2 cardSize(compactCard.z, compactCard.w);
    place(card.get(), {0.5f, 0}, {0.5f, 0}, {compactCard.x, compactCard.y}, cardSize);
    if (saved_.empty()) return; // no card to shrink
    // Title and mission text on the left, START on the right with the key hint under it.
    const float textWidth = cardSize.x - kButton.x - 3 * kInset;
    // With a card of 1040 by 150 the text is 1040 - 220 - 72 = 748 wide, and the missions get 150
    // - 46 - 18 = 86 of height.
    place(title.get(), {0, 1}, {0, 1}, {kInset, -10}, {textWidth, kTitleHeight});
    place(missions.get(), {0, 0}, {0, 0}, {kInset, 8}, {textWidth, cardSize.y - kTitleHeight - 18});
    // Raised by half the hint's height, 13, to leave room below it.
    place(okButton.get(), {1, 0.5f}, {1, 0.5f}, {-kInset, kHintHeight / 2}, kButton);
    if (panel)
        if (auto* dim = panel->GetComponent<vt::Image>()) {
            panelColor_ = dim->color;
            dim->color.a = 0;
        }
    // Remembered because the label may already be hidden, and restore must not reveal it then.
    labelShown_ = IsShowing(missionLabel);
    SetShown(missionLabel, false);
    SetShown(hint, true);
}

void PreviewCard::restore() {
    for (const Saved& s : saved_) {
        s.rect->setAnchors(s.anchorMin, s.anchorMax);
        s.rect->setPivot(s.pivot);
        s.rect->setAnchoredPosition(s.position);
        s.rect->setSizeDelta(s.size);
    }
    saved_.clear();
    if (panel)
        if (auto* dim = panel->GetComponent<vt::Image>()) dim->color = panelColor_;
    SetShown(missionLabel, labelShown_);
    SetShown(hint, false);
}

VT_REGISTER_COMPONENT(PreviewCard)

} // namespace vantorra
