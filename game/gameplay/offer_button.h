#pragma once

#include "engine/core/object.h"

namespace vt {
class GameObject;
}

namespace vantorra {

// The button of a rewarded offer, which shows the offer's state by its children: 0 the normal face,
// 1 waiting for a video, 2 no video available, 3 granted. A missing button or face is skipped.
class OfferButton {
public:
    enum Face { kNormal = 0, kLoading = 1, kUnavailable = 2, kDone = 3 };

    void set(vt::GameObject* button) { button_ = button; }
    vt::GameObject* get() const { return button_.get(); }

    void setFace(int face, bool shown);
    // Faces 0 to 2 as given; face 3 is left as it is.
    void setFaces(bool normal, bool loading, bool unavailable);
    void setInteractable(bool on);

private:
    vt::Ref<vt::GameObject> button_;
};

} // namespace vantorra
