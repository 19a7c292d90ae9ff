/*
 * Plays legacy animation clips and moves the character on request. Start plays the configured
 * clip; each call of the registered operation Playthis gives one step through StepTowards, so
 * continued walking needs repeated calls. Without `des` only the clip changes.
 */
#include "game/pedestrians/test_script1.h"

#include "engine/anim/animation.h"
#include "engine/core/time.h"
#include "game/pedestrians/enable_walking.h"

namespace vantorra {

void testScript1::Fields(vt::FieldVisitor& f) {
    f("des", des);
    f("clipName", clipName);
}

void testScript1::Start() {
    if (auto* animation = GetComponent<vt::Animation>()) animation->Play(clipName);
}

void testScript1::Playthis() {
    if (auto* animation = GetComponent<vt::Animation>()) animation->CrossFade("walk");
    if (des) StepTowards(transform(), des->transform().position(), vt::Time::deltaTime());
}

VT_REGISTER_COMPONENT(testScript1,
                      [](vt::Operations<testScript1>& ops) { ops("Playthis", &testScript1::Playthis); })

} // namespace vantorra
