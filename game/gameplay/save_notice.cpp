/*
 * Compares the save system's current notice with the last one shown on every update, and touches
 * the UI only when the text differs.
 */
#include "game/gameplay/save_notice.h"

#include "engine/ui/text.h"
#include "game/core/eg_save_load.h"

namespace vantorra {

void SaveNotice::Fields(vt::FieldVisitor& f) {
    f("notice", notice);
    f("noticeText", noticeText);
}

void SaveNotice::Update() {
    const std::string& text = EG_SaveLoad::Health().notice;
    if (text == shown_ || !notice || !noticeText) return;
    // Recorded only once both references exist, so a notice is not lost before then.
    shown_ = text;
    noticeText->setText(text);
    notice->SetActive(!text.empty());
}

VT_REGISTER_COMPONENT(SaveNotice)

} // namespace vantorra
