#pragma once

#include "engine/core/component.h"

#include <string>

namespace vt {
class Text;
}

namespace vantorra {

// Tells the player on screen when the progress cannot be saved: `notice` is shown with the save
// file's notice in `noticeText` while there is one, and hidden when saving works again. It sits on
// an object that stays active (the display's root), so it keeps watching while the notice is hidden.
class SaveNotice : public vt::Component {
    VT_COMPONENT(SaveNotice)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Update() override;

    vt::Ref<vt::GameObject> notice;
    vt::Ref<vt::Text> noticeText;

private:
    std::string shown_;
};

} // namespace vantorra
