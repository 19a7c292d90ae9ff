#pragma once

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

#include <string>

namespace vt {
class Camera;
class GameObject;
class Text;
} // namespace vt

namespace vantorra {

class GameManagerU;

// The heads-up display of a level: the five main panels and which of them is up, the driving view
// (controls, minimap, main camera) that stop scenes and level ends hide, the camera that renders
// the level and its far clip, the screen fade, the coin total and the short notices.
class GameplayHud {
public:
    explicit GameplayHud(GameManagerU& gm) : gm_(gm) {}

    // Takes the scene's camera as the one that renders the level.
    void awake();

    // Shows each of the gameplay, pause, description, completion and failure panels as asked.
    void setActivePanel(bool gamePlay, bool pause, bool levelDescription, bool levelComplete,
                        bool levelFailed);
    bool isGamePlay() const { return isGamePlay_; }
    bool isPause() const { return isPause_; }
    bool isLevelDescription() const { return isLevelDescription_; }
    bool completionShowing() const;
    bool failureShowing() const;

    // Only the gameplay panel, with the controls, the coin total, time running and no banner.
    void showGameplay();
    // The description panel; a tenth of a second later the scene behind it is no longer drawn.
    void showLevelDescription();
    // The far clip of the active camera so short that nothing behind a panel is drawn.
    void hideSceneBehindPanel();
    // The far clip that the quality level asks for.
    void setFarClipByQuality();
    // Completion: a black screen behind the panels.
    void coverWithBlack();

    vt::Camera* activeCamera() const;
    // A stop scene renders the level through its own camera.
    void setActiveCamera(vt::Camera* camera);

    void setControlsShown(bool shown);
    void setMinimapShown(bool shown);
    bool minimapShowing() const;
    // The minimap's picture inside its canvas.
    void setMinimapImageShown(bool shown);
    void toggleMinimap();
    // A full-screen minimap back to its corner size.
    void setMinimapSmall();
    // The controls, the minimap and the main camera: hidden while a stop scene runs; shown again
    // with the bus's active camera.
    void hideDrivingView();
    void showDrivingView();
    void setMainCameraEnabled(bool enabled);
    // The seats of the bus interior in or out of the main camera's view.
    void setChairsShown(bool shown);
    // The camera-movement panel toggled; opening it closes the radio panel.
    void toggleCameraMovement();

    // Starts the screen fade; with seconds, its fade takes that long.
    void showFade();
    void showFade(float seconds);
    void refreshCoinTotal();
    // The coin total counts from what it shows to the balance over half a second.
    void animateCoinTotal();
    // The fare animation, then the new coin total 1.22 s of real time later.
    void showFareAmount();
    void setIncompleteTaskShown(bool shown);
    // The brake-failure notice for 4 s of real time.
    void showBrakeFailure();
    // Shows an object and hides it again after the seconds of game or real time.
    void flash(const vt::Ref<vt::GameObject>& object, float seconds, bool realTime, const char* name = "");

private:
    vt::Task ShowForSeconds(vt::Ref<vt::GameObject> object, float seconds, bool realTime);
    vt::Task ShowTotalAfterFare();
    vt::Camera* mainCamera() const;

    GameManagerU& gm_;
    vt::Ref<vt::Camera> activeCamera_;
    bool isGamePlay_ = false;
    bool isPause_ = false;
    bool isLevelDescription_ = false;
};

} // namespace vantorra
