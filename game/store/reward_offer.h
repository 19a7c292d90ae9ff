#pragma once

#include "engine/core/object.h"

#include <functional>
#include <string>

namespace vt {
class GameObject;
}

namespace vantorra::reward_offer {

// The faces of an offer button, by child index.
enum Face { kNormal = 0, kWaiting = 1, kUnavailable = 2, kGranted = 3 };

// Shows or hides the face children 0 to 2 of an offer button.
void SetFaces(const vt::Ref<vt::GameObject>& button, bool normal, bool waiting, bool unavailable);
void SetFace(const vt::Ref<vt::GameObject>& button, Face face, bool shown);
// The text of a face, if it has one.
void SetFaceText(const vt::Ref<vt::GameObject>& button, Face face, const std::string& text);
void SetPressable(const vt::Ref<vt::GameObject>& button, bool pressable);

// Asks the ad-consent question through the shared pop-up (centred) and runs `agreed` on yes.
// Without the pop-up service the press itself counts as agreeing.
void AskConsent(std::function<void()> agreed);
// The two-try rewarded video through the ad front; without a front nothing happens.
void ShowVideo(std::function<void()> grant, std::function<void()> waiting, std::function<void()> failed);
// The "CONGRATULATION !" message with one of the pop-up's pictures, centred.
void Congratulate(const std::string& description, int picture);

// An operation of `owner` that runs only while the owner lives.
template <class T> std::function<void()> Call(T& owner, void (T::*operation)()) {
    vt::Ref<T> ref(&owner);
    return [ref, operation] {
        if (ref) (ref.get()->*operation)();
    };
}

} // namespace vantorra::reward_offer
