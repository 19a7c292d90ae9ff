#pragma once

#include "engine/core/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace vt {
class AudioSource;
}

namespace vantorra {

class GameManagerU;
struct LevelRules;

// One stop of a level's chain. Driving the player's bus into the stop's box trigger zone hands
// over to the stop scene (CutSceen) for `duration` seconds of game time; then the bus is put back
// at `busPosition` and `nextStop` is armed, or, at the last stop (`EndPoint`), the level completes.
class BusStop : public vt::Component {
    VT_COMPONENT(BusStop)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void OnTriggerEnter(vt::Collider& other) override;

    // Hides the controller's incomplete-task panel.
    void DisablePanel();
    // City level 19: the brake pedal stops working for the rest of the level.
    void BrakesFailed();
    // Completes the level at the end of the last stop scene.
    void CompleteLevell();

    // Served: the stop scene has started (its zone no longer fires).
    bool serving() const { return serving_; }

    vt::Ref<vt::GameObject> nextStop;
    vt::Ref<vt::GameObject> picPoint;
    std::string CutSceen; // template path of the stop scene
    vt::Ref<vt::GameObject> camera;
    vt::Ref<vt::AudioSource> ScreamSounds;
    // Where the GPS line and the objective route lead (its world position).
    vt::Ref<vt::GameObject> navmeshPoint;
    // Where the bus is put when the stop scene ends (its world position and rotation).
    vt::Ref<vt::GameObject> busPosition;
    int duration = 12;
    bool EndPoint = false;
    // The stop's name as the stop scene's caption shows it ("Stop 2, Elm Street").
    std::string title;

    // --- Run-time state ---
    vt::Ref<vt::GameObject> tempcutsceen;
    int currentModeSelected = 0;
    vt::Ref<GameManagerU> gameManager;

private:
    static bool IsPlayer(const vt::Collider& other);
    const LevelRules* lastStopRules() const;
    glm::vec3 targetPoint() const;
    glm::quat targetRotation() const;
    void arriveAtLastStop();
    void serve();
    void hideDrivingView();
    void startScreams();
    vt::Task StopEnd();
    void endNormalStop();

    bool serving_ = false;
};

} // namespace vantorra
