#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"

#include <string>
#include <vector>

namespace vt {
class Text;
}

namespace vantorra {

class SoundManager;

// Passenger remarks and driver replies in a caption line, on the gameplay controller's object.
// Every so often a passenger comments on the ride (praise for a smooth one; a word about speeding,
// hard braking or running late when the ride was so); after a while without a remark, hitting a
// hazard brings a complaint. Each remark shows for 6.5 s and the driver's reply follows 0.6 s after
// it closes. Each list is used in order, so a list of two or more never repeats a line back to back.
// Every line has a spoken clip in the voice list of the same name, spoken through the sound manager.
class PassengerRemarks : public vt::Component {
    VT_COMPONENT(PassengerRemarks)
public:
    static constexpr float kFirstRemark = 30;
    static constexpr float kNextRemark = 25;
    static constexpr float kComplaintsFrom = 15;
    static constexpr float kAfterComplaint = 42;
    static constexpr float kShowSeconds = 6.5f;
    static constexpr float kReplyDelay = 0.6f;

    // How the bus has been driven since the last timed remark.
    enum class Ride { Smooth, Speeding, HardBraking, Late };

    void Fields(vt::FieldVisitor& f) override;
    void FixedUpdate() override;

    void PositiveStatement();
    void NegativeStatement();
    void CloseStatement();
    void FeedBackOnPosRemarks();
    void FeedBackOnNegRemarks();
    // The level has ended: no caption stays on screen.
    void HideCaption();

    static std::string PassengerCaption(const std::string& line);
    static std::string DriverCaption(const std::string& line);

    Ride ride() const { return ride_; }
    // The ride's remark when it was not smooth: the driving seen in one physics step.
    void noteDriving(float kmh, float topSpeed, float seconds);

    std::vector<std::string> PositiveStatements;
    std::vector<std::string> PositiveFeedback;
    std::vector<std::string> NegativeStatements;
    std::vector<std::string> NegativeFeedback;
    std::vector<std::string> SpeedingStatements;
    std::vector<std::string> SpeedingFeedback;
    std::vector<std::string> BrakingStatements;
    std::vector<std::string> BrakingFeedback;
    std::vector<std::string> LateStatements;
    std::vector<std::string> LateFeedback;
    // The spoken lines, parallel to the text lists above.
    using Voices = std::vector<vt::Asset<vt::AudioClip>>;
    Voices PositiveVoices, PositiveFeedbackVoices, NegativeVoices, NegativeFeedbackVoices, SpeedingVoices,
        SpeedingFeedbackVoices, BrakingVoices, BrakingFeedbackVoices, LateVoices, LateFeedbackVoices;
    vt::Ref<vt::Text> statementTxt;
    // Speaks the lines.
    vt::Ref<SoundManager> soundManager;
    float Timer = kFirstRemark;
    bool isNegative = false;
    std::int32_t tempNum = 0;
    std::int32_t tempNumPos = 0;
    bool isFeedback = false;
    bool isPosFeedback = false;

private:
    struct Lines {
        const std::vector<std::string>* statements;
        const std::vector<std::string>* feedback;
        const Voices* voices;
        const Voices* feedbackVoices;
        std::int32_t* next;
    };
    Lines linesFor(Ride ride);
    void show(const std::string& caption, const Voices& voices, std::int32_t index);
    void watchDriving();
    bool runningLate() const;

    // The list the pending praise-slot reply belongs to, and the per-ride indexes.
    Ride shownRide_ = Ride::Smooth;
    Ride ride_ = Ride::Smooth;
    std::int32_t speedingNext_ = 0;
    std::int32_t brakingNext_ = 0;
    std::int32_t lateNext_ = 0;
    float speedingSeconds_ = 0;
    float brakingSeconds_ = 0;
    float lastKmh_ = 0;
};

} // namespace vantorra
