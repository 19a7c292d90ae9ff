/*
 * Plays a stop scene as one timed coroutine. Start picks the bus model, writes the caption and
 * launches Sequence, which sounds the horn, pulls the bus in, brakes, opens the doors, sends the
 * passengers off one at a time and closes the doors. End decides the direction throughout: which
 * passenger list walks, which paths they take and whether there are fireworks. The creating stop
 * must therefore set End and stopTitle before Start runs.
 */
#include "game/passengers/cutsen_manager.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/operation_name.h"
#include "engine/io/preferences.h"
#include "engine/path/path_mover.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/preference_keys.h"
#include "game/core/save_data.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"
#include "game/passengers/bus_paths.h"

namespace vantorra {

namespace {

// Share of the player's sound setting given to audioSource1: a setting of 0.5 gives a volume of
// 0.15.
constexpr float kAmbientShare = 0.3f;

std::string Passengers(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what;
}

} // namespace

// Leaves out a group of zero and the separator that would go with it: 2 and 1 give "2 boarding, 1
// alighting", 0 and 3 give "3 alighting", and 0 and 0 give "no passengers". An empty title drops
// the leading part too.
std::string StopCaption(const std::string& stopTitle, std::size_t boarding, std::size_t alighting) {
    std::string who;
    if (boarding) who = Passengers(boarding, "boarding");
    if (alighting) who += (who.empty() ? "" : ", ") + Passengers(alighting, "alighting");
    if (who.empty()) who = "no passengers";
    return stopTitle.empty() ? who : stopTitle + " \u00B7 " + who;
}

void Cutsen_Manager::Fields(vt::FieldVisitor& f) {
    f("allBuses", allBuses);
    f("fireWork", fireWork);
    f("BusBrakAnimation", BusBrakAnimation);
    f("DoorAnimation", DoorAnimation);
    f("passengerInBus", passengerInBus);
    f("passengerOutBus", passengerOutBus);
    f("doorOpenSound", doorOpenSound);
    f("horn", horn);
    f("fireworkSound", fireworkSound);
    f("breakSound", breakSound);
    f("busSound", busSound);
    f("audioSource", audioSource);
    f("audioSource1", audioSource1);
    f("End", End);
    f("caption", caption);
}

void Cutsen_Manager::Start() {
    if (audioSource1) audioSource1->volume = kAmbientShare * Progress().GameSounds;
    GameManagerU* controller = GameManagerU::instance.get();
    if (controller) controller->controls().turnOffCruise();
    // A test run takes its bus from the controller, a normal one from the stored selection. The
    // same index picks the model, its brake animator and its door animator, so those three lists
    // must keep the same order.
    activeBus = controller && controller->test ? controller->testBuses
                                               : vt::Preferences::GetInt(PreferenceKeys::SelectedPlayer);
    // Without a model the error is logged and the scene still plays, but paths then finds no
    // walking paths.
    if (vt::GameObject* model = At(allBuses, activeBus))
        model->SetActive(true);
    else
        vt::Log::Error("Cutsen_Manager " + gameObject().path() + ": allBuses has no bus " +
                       std::to_string(activeBus));
    showCaption();
    StartCoroutine(Sequence(), VT_OP(Cutsen_Manager, Sequence));
    // Boarding passengers are shown from the start, as they wait at the stop; alighting ones are
    // shown one by one in Sequence.
    if (!End)
        for (const auto& passenger : passengerInBus)
            if (passenger) passenger->gameObject().SetActive(true);
}

// Only the passengers who move in this visit count: the queue boards at a normal stop, the
// passengers aboard alight at the last.
void Cutsen_Manager::showCaption() {
    if (!caption) return;
    // The caption's canvas lies in the scene under the turned stop: it faces the screen unturned.
    for (vt::Transform* t = &caption->transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<vt::Canvas>()) {
            // glm takes w first, so this is the identity rotation. Only the nearest canvas above
            // the text is turned.
            t->setRotation(glm::quat(1, 0, 0, 0));
            break;
        }
    // One of the two counts is 0 on every call. They are list sizes, so an empty slot in a list
    // counts as a passenger.
    caption->setText(
        StopCaption(stopTitle, End ? 0 : passengerInBus.size(), End ? passengerOutBus.size() : 0));
}

// The caption's box goes with its text.
void Cutsen_Manager::hideCaption() {
    if (!caption) return;
    // A caption without a parent hides just itself.
    vt::Transform* box = caption->transform().parent();
    (box ? box->gameObject() : caption->gameObject()).SetActive(false);
}

void Cutsen_Manager::play(const vt::Asset<vt::AudioClip>& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

vt::Animator* Cutsen_Manager::brakeAnimator() const {
    return At(BusBrakAnimation, activeBus);
}

vt::Animator* Cutsen_Manager::doorAnimator() const {
    return At(DoorAnimation, activeBus);
}

// Returns a copy of the active model's list, or an empty one when the model or its Bus_Paths is
// missing.
std::vector<vt::Ref<vt::GameObject>> Cutsen_Manager::paths(bool in) const {
    vt::GameObject* model = At(allBuses, activeBus);
    const Bus_Paths* busPaths = model ? model->GetComponentInChildren<Bus_Paths>(true) : nullptr;
    if (!busPaths) return {};
    return in ? busPaths->InPaths : busPaths->OutPaths;
}

// A missing path is logged, but the passenger is still told to move and its walking animation
// still starts.
void Cutsen_Manager::walk(vt::PathMover& passenger, const vt::Ref<vt::GameObject>& path) {
    if (path)
        passenger.SetPath(*path);
    else
        vt::Log::Error("Cutsen_Manager " + gameObject().path() + ": no walking path for passenger " +
                       passenger.gameObject().name());
    passenger.StartMoving();
    if (auto* animator = passenger.gameObject().GetComponentInChildren<vt::Animator>(true))
        animator->SetBool("walk", true);
}

void Cutsen_Manager::startFireworks() {
    if (fireWork) fireWork->SetActive(true);
    play(fireworkSound);
}

// The doors open after 1.8 + 2.1 + 2.0 = 5.9 seconds. Each passenger slot adds 1.5, and the doors
// close 7 after the last, so two passengers give 5.9 + 3.0 + 7.0 = 15.9 seconds.
vt::Task Cutsen_Manager::Sequence() {
    if (audioSource) audioSource->volume = Progress().GameSounds;
    play(horn);
    co_await vt::Wait(kHornWait);

    if (vt::Animator* pullIn = brakeAnimator()) pullIn->SetTrigger("side");
    co_await vt::Wait(kPullInWait);

    if (vt::Animator* brake = brakeAnimator()) brake->SetTrigger("Brake");
    play(breakSound);
    co_await vt::Wait(kBrakeWait);

    if (vt::Animator* doors = doorAnimator()) doors->setEnabled(true);
    play(doorOpenSound);
    const auto& walkers = End ? passengerOutBus : passengerInBus;
    const auto walkPaths = paths(!End);
    // With nobody to alight the loop below does not run, so the fireworks have to start here.
    if (walkers.empty() && End) startFireworks();
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        co_await vt::Wait(kPassengerWait);
        vt::PathMover* passenger = walkers[i].get();
        // An empty slot still takes its 1.5 seconds and keeps its index, so later passengers stay
        // matched to their own paths.
        if (!passenger) continue;
        if (End) passenger->gameObject().SetActive(true);
        walk(*passenger, i < walkPaths.size() ? walkPaths[i] : vt::Ref<vt::GameObject>());
        // The fireworks go off with the last passenger out: of three, the one at i = 2, 4.5
        // seconds after the doors open.
        if (End && i + 1 == walkers.size()) startFireworks();
    }
    co_await vt::Wait(kDoorsOpenWait);

    // Enabling the animator opened the doors; despite its name, this flag is what closes them.
    if (vt::Animator* doors = doorAnimator()) doors->SetBool("DoorOpenLeft", true);
    play(doorOpenSound);
    hideCaption();
    sequenceDone_ = true;
}

VT_REGISTER_COMPONENT(Cutsen_Manager)

} // namespace vantorra
