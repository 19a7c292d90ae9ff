/*
 * Plays two scrolling strips that settle on random slots. OnEnable clears the last results and
 * starts one coroutine for the avatar and one for the name; each waits, scrolls its strip and lets
 * settleOne pick a slot. Both use the same delays, so they settle together about 2.2 s after the
 * screen is shown, and the name coroutine then raises the flare.
 */
#include "game/race/random_ai_finder_new.h"

#include "engine/core/game_object.h"
#include "engine/core/operation_name.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"

namespace vantorra {

namespace {

void Scroll(vt::RectTransform* strip, float x, float seconds) {
    if (strip)
        vt::Tween::AnchorPosX(*strip, x, seconds)
            .SetEase(vt::Ease::Linear)
            .SetUpdate(true)
            .SetLink(strip->gameObject());
}

} // namespace

void RandomAIFinderNew::Fields(vt::FieldVisitor& f) {
    f("AIPlayers", AIPlayers);
    f("PlayerToactivate", PlayerToactivate);
    f("PlayerNametoActivate", PlayerNametoActivate);
    f("AINames", AINames);
    f("Names", Names);
    f("PlayerName", PlayerName);
    f("PlayerAvatar", PlayerAvatar);
    f("Flare", Flare);
}

void RandomAIFinderNew::OnEnable() {
    // Cleared at each showing so that the accessors do not report the previous draw while the
    // strips are still moving.
    chosenAvatar_ = chosenName_ = -1;
    SetShown(Flare, false);
    StartCoroutine(AvatarSequence(), VT_OP(RandomAIFinderNew, AvatarSequence));
    StartCoroutine(NameSequence(), VT_OP(RandomAIFinderNew, NameSequence));
    const SaveData& record = Progress();
    if (PlayerName) PlayerName->setText(record.PlayerName);
    if (vt::GameObject* avatar = At(PlayerAvatar, record.PlayerAvatar)) avatar->SetActive(true);
}

// Returns the index of the slot drawn, or -1 when there is no holder or it has no children.
int RandomAIFinderNew::settleOne(vt::RectTransform* holder, float restX) {
    if (!holder) return -1;
    vt::Transform& slots = holder->gameObject().transform();
    for (int i = 0; i < slots.childCount(); ++i)
        slots.GetChild(i)->gameObject().SetActive(false);
    // Limits the draw to slots that exist: 6 children give a count of 6, 12 give 9. Zero has to
    // leave before the draw, as there would be no child to fetch.
    const int count = std::min(kChoices, slots.childCount());
    if (count == 0) return -1;
    const int chosen = vt::Random::Range(0, count);
    vt::GameObject& slot = slots.GetChild(chosen)->gameObject();
    if (auto* rect = slot.GetComponent<vt::RectTransform>())
        vt::Tween::AnchorPosX(*rect, restX, kSettleSeconds)
            .SetEase(vt::Ease::Linear)
            .SetUpdate(true)
            .SetLink(slot);
    slot.SetActive(true);
    return chosen;
}

vt::Task RandomAIFinderNew::AvatarSequence() {
    co_await vt::WaitReal(kStartDelay);
    Scroll(AIPlayers.get(), kScrollEndX, kScrollSeconds);
    co_await vt::WaitReal(kScrollSeconds);
    chosenAvatar_ = settleOne(PlayerToactivate.get(), kAvatarRestX);
}

vt::Task RandomAIFinderNew::NameSequence() {
    co_await vt::WaitReal(kStartDelay);
    Scroll(AINames.get(), kScrollEndX, kScrollSeconds);
    co_await vt::WaitReal(kScrollSeconds);
    chosenName_ = settleOne(PlayerNametoActivate.get(), kNameRestX);
    // Unlike the waits above, this one follows the game clock, so a stopped clock holds back the
    // flare but not the strips.
    co_await vt::Wait(kFlareDelay);
    SetShown(Flare, true);
}

VT_REGISTER_COMPONENT(RandomAIFinderNew)

} // namespace vantorra
