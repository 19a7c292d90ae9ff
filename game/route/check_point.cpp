/*
 * Handles the bus's contact with one gate. Intract latches the gate, swaps its visuals, raises the
 * checkpoint count and writes one text to the counters that are present, then schedules
 * HidePartical. The count is kept in GameManager and not in the gate, so it adds up over several
 * gates.
 */
#include "game/route/check_point.h"

#include "engine/core/operation_name.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/first_mode_manager.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_rules.h"

#include <string>

namespace vantorra {

namespace {

// The counter's own wording, with the count the level's task asks for.
std::string CounterText(int count) {
    std::string text = "CHECKPOINTS " + std::to_string(count);
    if (GameManagerU* gm = GameManagerU::instance.get()) {
        const LevelRules& rules = LevelRules::For(gm->setup().mode(), gm->setup().levelNumber());
        // Without a positive task count the bare number is shown: a count of 3 reads "CHECKPOINTS
        // 3", or "CHECKPOINTS 3 / 8" when the task asks for 8.
        if (rules.taskCount > 0) text += " / " + std::to_string(rules.taskCount);
    }
    return text;
}

void Write(vt::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

} // namespace

void CheckPoint::Fields(vt::FieldVisitor& f) {
    f("sprits", sprits);
    f("partical", partical);
    f("bx", bx);
}

// Both arguments are ignored: the gate reacts the same way whatever level number or flag it is
// given.
void CheckPoint::Intract(std::int32_t, bool) {
    // The zone closes at the first contact; leaving it (or a late contact) must not count again.
    if (spent_) return;
    spent_ = true;
    SetShown(sprits, false);
    SetShown(partical, true);
    if (bx) bx->setEnabled(false);
    // Raised before the text is built, so the number shown includes this gate.
    const int count = ++GameManager::Instance().CheckpostCounter;
    const std::string text = CounterText(count);
    if (GameManagerU* gm = GameManagerU::instance.get()) {
        Write(gm->CheckpointsCounter.get(), text);
        gm->CoinTask();
    }
    if (FirstModeManager* counters = FirstModeManager::Instance.get())
        if (counters->CheckpointsCounterObj)
            Write(counters->CheckpointsCounterObj->GetComponentInChildren<vt::Text>(true), text);
    Invoke(VT_OP(CheckPoint, HidePartical), kBurstSeconds);
}

void CheckPoint::HidePartical() {
    SetShown(partical, false);
}

// HidePartical is registered under the name that Intract hands to Invoke; keep the two in step
// when renaming it.
VT_REGISTER_COMPONENT(CheckPoint,
                      [](vt::Operations<CheckPoint>& ops) { ops("HidePartical", &CheckPoint::HidePartical); })

} // namespace vantorra
