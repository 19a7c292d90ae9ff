/*
 * Runs the passengers' remarks and the driver's replies as one timed chain. Each physics step of
 * play runs Timer down and sorts the driving into ride_; when Timer falls below zero,
 * PositiveStatement shows a line that suits the ride, while NegativeStatement can put in a
 * complaint once isNegative allows it. Both schedule CloseStatement, which hides the caption and,
 * while a feedback flag is set, schedules the reply. The reply clears the flags and schedules a
 * last close, which ends the chain.
 */
#include "game/passengers/passenger_remarks.h"

#include "engine/core/game_object.h"
#include "engine/core/operation_name.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/bus_controls.h"
#include "game/gameplay/game_manager_u.h"
#include "game/gameplay/level_rules.h"

#include <algorithm>
#include <cctype>

namespace vantorra {

namespace {

// Above this share of the bus's top speed for a few seconds the passengers feel it.
constexpr float kSpeedingShare = 0.9f;
// A bus with a top speed of 100 km/h has to stay above 90 for these three seconds without a break.
constexpr float kSpeedingSeconds = 3;
// Slowing by more than this many km/h each second, for a moment, is a hard stop.
constexpr float kHardBrakeRate = 25;
// At a physics step of 0.02 s the rate above means losing more than 0.5 km/h in each step, for
// about twenty steps in a row.
constexpr float kHardBrakeSeconds = 0.4f;
// At or below this speed braking no longer counts, so a stop from 20 km/h at 30 km/h per second
// gathers only about 0.17 s and goes unremarked.
constexpr float kHardBrakeFromKmh = 15;
// The last quarter of a timed level's clock.
constexpr float kLateShare = 0.25f;

std::string Upper(std::string text) {
    // The lambda takes unsigned char because toupper is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The line at index, or nothing for a list that is too short (a content fault the build reports).
std::string LineAt(const std::vector<std::string>& list, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return {};
    return list[static_cast<std::size_t>(index)];
}

} // namespace

// Timer is the only running state visited; the indexes, the flags and the ride are left out.
void PassengerRemarks::Fields(vt::FieldVisitor& f) {
    f("PositiveStatements", PositiveStatements);
    f("PositiveFeedback", PositiveFeedback);
    f("NegativeStatements", NegativeStatements);
    f("NegativeFeedback", NegativeFeedback);
    f("SpeedingStatements", SpeedingStatements);
    f("SpeedingFeedback", SpeedingFeedback);
    f("BrakingStatements", BrakingStatements);
    f("BrakingFeedback", BrakingFeedback);
    f("LateStatements", LateStatements);
    f("LateFeedback", LateFeedback);
    f("PositiveVoices", PositiveVoices);
    f("PositiveFeedbackVoices", PositiveFeedbackVoices);
    f("NegativeVoices", NegativeVoices);
    f("NegativeFeedbackVoices", NegativeFeedbackVoices);
    f("SpeedingVoices", SpeedingVoices);
    f("SpeedingFeedbackVoices", SpeedingFeedbackVoices);
    f("BrakingVoices", BrakingVoices);
    f("BrakingFeedbackVoices", BrakingFeedbackVoices);
    f("LateVoices", LateVoices);
    f("LateFeedbackVoices", LateFeedbackVoices);
    f("statementTxt", statementTxt);
    f("soundManager", soundManager);
    f("Timer", Timer);
}

std::string PassengerRemarks::PassengerCaption(const std::string& line) {
    return "<size=26>PASSENGERS:</size><color=#D9D9D6>" + Upper(line) + "</color>";
}

std::string PassengerRemarks::DriverCaption(const std::string& line) {
    return "<size=26>DRIVER:</size><color=#D9D9D6>" + Upper(line) + "</color>";
}

void PassengerRemarks::FixedUpdate() {
    if (!Session().StartGamePlay) return;
    Timer -= vt::Time::fixedDeltaTime();
    // Judged before the timer is checked, so this step's driving still counts for a remark that is
    // due now.
    watchDriving();
    if (Timer < 0) {
        PositiveStatement();
        Timer = kNextRemark;
    } else if (Timer < kComplaintsFrom) {
        // Timer starts at 30, so complaints open after about 15 s of play. The flag then stays set
        // until NegativeStatement uses it.
        isNegative = true;
    }
}

void PassengerRemarks::watchDriving() {
    GameManagerU* gm = GameManagerU::instance.get();
    if (!gm) return;
    const vt::GameObject* bus = gm->setup().bus();
    // While the bus is inactive lastKmh_ keeps its old value. The jump in speed on its return adds
    // at most one step to the braking time, which alone is far too short for a hard stop.
    if (!bus || !bus->activeInHierarchy()) return;
    const BusControls controls = BusControls::Of(bus);
    noteDriving(controls.speed(), controls.topSpeed(), vt::Time::fixedDeltaTime());
    // Comes last, so lateness replaces whatever noteDriving chose. From then on ride_ stays Late.
    if (runningLate()) ride_ = Ride::Late;
}

void PassengerRemarks::noteDriving(float kmh, float topSpeed, float seconds) {
    // Reversing counts by its speed alone.
    kmh = std::abs(kmh);
    if (topSpeed > 0 && kmh > topSpeed * kSpeedingShare)
        speedingSeconds_ += seconds;
    else
        speedingSeconds_ = 0;
    // A step of zero length gives no slowing instead of a division by zero.
    const float slowing = seconds > 0 ? (lastKmh_ - kmh) / seconds : 0;
    if (slowing > kHardBrakeRate && lastKmh_ > kHardBrakeFromKmh)
        brakingSeconds_ += seconds;
    else
        brakingSeconds_ = 0;
    // Stored before the early return below, so the next step compares with this one on a late ride
    // too.
    lastKmh_ = kmh;
    // Running late outweighs the rest, speeding outweighs a hard stop.
    if (ride_ == Ride::Late) return;
    // The mark outlasts the speeding itself: ride_ keeps it until the next timed remark uses it.
    if (speedingSeconds_ >= kSpeedingSeconds)
        ride_ = Ride::Speeding;
    else if (brakingSeconds_ >= kHardBrakeSeconds && ride_ == Ride::Smooth)
        ride_ = Ride::HardBraking;
}

bool PassengerRemarks::runningLate() const {
    GameManagerU* gm = GameManagerU::instance.get();
    if (!gm) return false;
    const LevelRules& rules = LevelRules::For(gm->setup().mode(), gm->setup().levelNumber());
    const bool counting =
        rules.timeLimit > 0 && rules.clock != ClockKind::Fixed && rules.clock != ClockKind::None;
    // With a limit of 120 s this is true below 30 s left, and false again once the clock reaches
    // zero.
    return counting && gm->clock().timeLeft() > 0 && gm->clock().timeLeft() < rules.timeLimit * kLateShare;
}

// Bundles a ride's lists with a pointer to its index member, so a caller advances the right index
// through next. A ride without statements of its own falls back to the praise lists.
PassengerRemarks::Lines PassengerRemarks::linesFor(Ride ride) {
    switch (ride) {
    case Ride::Speeding:
        if (!SpeedingStatements.empty())
            return {&SpeedingStatements, &SpeedingFeedback, &SpeedingVoices, &SpeedingFeedbackVoices,
                    &speedingNext_};
        break;
    case Ride::HardBraking:
        if (!BrakingStatements.empty())
            return {&BrakingStatements, &BrakingFeedback, &BrakingVoices, &BrakingFeedbackVoices,
                    &brakingNext_};
        break;
    case Ride::Late:
        if (!LateStatements.empty())
            return {&LateStatements, &LateFeedback, &LateVoices, &LateFeedbackVoices, &lateNext_};
        break;
    case Ride::Smooth:
        break;
    }
    return {&PositiveStatements, &PositiveFeedback, &PositiveVoices, &PositiveFeedbackVoices, &tempNumPos};
}

void PassengerRemarks::show(const std::string& caption, const Voices& voices, std::int32_t index) {
    // The voice list is checked on its own because it may be shorter than the text list: a missing
    // clip leaves the caption silent, and a missing text object still lets the clip play.
    if (soundManager && index >= 0 && index < static_cast<std::int32_t>(voices.size()))
        soundManager->SpeakRemark(voices[static_cast<std::size_t>(index)]);
    if (!statementTxt) return;
    statementTxt->gameObject().SetActive(true);
    statementTxt->setText(caption);
}

void PassengerRemarks::PositiveStatement() {
    // The address of the index shows whether linesFor fell back to praise. shownRide_ records the
    // lists really used, so the reply comes from the same ones even if ride_ changes before it is
    // due.
    shownRide_ = linesFor(ride_).next == &tempNumPos ? Ride::Smooth : ride_;
    // A late level stays late; the other rides start afresh with each remark.
    if (ride_ != Ride::Late) ride_ = Ride::Smooth;
    const Lines lines = linesFor(shownRide_);
    // The index is not advanced here, because the driver's reply has to read the same position.
    show(PassengerCaption(LineAt(*lines.statements, *lines.next)), *lines.voices, *lines.next);
    isPosFeedback = true;
    Invoke(VT_OP(PassengerRemarks, CloseStatement), kShowSeconds);
}

void PassengerRemarks::NegativeStatement() {
    if (!isNegative) return;
    show(PassengerCaption(LineAt(NegativeStatements, tempNum)), NegativeVoices, tempNum);
    isNegative = false;
    isFeedback = true;
    // Puts the next timed remark 42 s off; complaints stay shut for the first 27 s of that, until
    // Timer drops below 15.
    Timer = kAfterComplaint;
    Invoke(VT_OP(PassengerRemarks, CloseStatement), kShowSeconds);
}

void PassengerRemarks::CloseStatement() {
    if (statementTxt) statementTxt->gameObject().SetActive(false);
    if (isFeedback) Invoke(VT_OP(PassengerRemarks, FeedBackOnNegRemarks), kReplyDelay);
    if (isPosFeedback) Invoke(VT_OP(PassengerRemarks, FeedBackOnPosRemarks), kReplyDelay);
}

void PassengerRemarks::FeedBackOnPosRemarks() {
    const Lines lines = linesFor(shownRide_);
    show(DriverCaption(LineAt(*lines.feedback, *lines.next)), *lines.feedbackVoices, *lines.next);
    isFeedback = false;
    isPosFeedback = false;
    // The exchange is over, so the index moves on: with three statements 2 goes back to 0, and an
    // empty list keeps 0 rather than taking a remainder by zero.
    const auto count = static_cast<std::int32_t>(lines.statements->size());
    *lines.next = count > 0 ? (*lines.next + 1) % count : 0;
    Invoke(VT_OP(PassengerRemarks, CloseStatement), kShowSeconds);
}

void PassengerRemarks::FeedBackOnNegRemarks() {
    show(DriverCaption(LineAt(NegativeFeedback, tempNum)), NegativeFeedbackVoices, tempNum);
    isFeedback = false;
    isPosFeedback = false;
    // The statements set the cycle, so a reply list has to match them position by position.
    const auto count = static_cast<std::int32_t>(NegativeStatements.size());
    tempNum = count > 0 ? (tempNum + 1) % count : 0;
    Invoke(VT_OP(PassengerRemarks, CloseStatement), kShowSeconds);
}

void PassengerRemarks::HideCaption() {
    // Cancelled first, since a reply still pending would bring the caption back.
    CancelInvoke();
    if (soundManager) soundManager->StopRemark();
    if (statementTxt) statementTxt->gameObject().SetActive(false);
}

VT_REGISTER_COMPONENT(PassengerRemarks, [](vt::Operations<PassengerRemarks>& ops) {
    ops("PositiveStatement", &PassengerRemarks::PositiveStatement);
    ops("NegativeStatement", &PassengerRemarks::NegativeStatement);
    ops("CloseStatement", &PassengerRemarks::CloseStatement);
    ops("FeedBackOnPosRemarks", &PassengerRemarks::FeedBackOnPosRemarks);
    ops("FeedBackOnNegRemarks", &PassengerRemarks::FeedBackOnNegRemarks);
})

} // namespace vantorra
