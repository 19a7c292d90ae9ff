#pragma once

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "game/camera/bus_explosion.h"
#include "game/camera/seat_memory.h"

#include <glm/vec3.hpp>

#include <vector>

namespace vt {
class Camera;
class MeshRenderer;
class VehicleController;
} // namespace vt

namespace vantorra {

// The camera rig of a bus, on the bus template's root. It holds the bus's ordered camera list (the
// scene's chase camera first, then two driver's-seat views, further exterior views and the orbit
// view last) and steps through it; in a driver's-seat view it shows the interior details and runs
// the dashboard screen (the minimap, or the rear view while reversing). It restores the seat the
// player set for this bus, stages the bus's destruction, and switches the wipers.
class Camera_Manager : public vt::Component {
    VT_COMPONENT(Camera_Manager)
public:
    // The 1-based number of the active camera, shared by every rig: 0 before the first switch.
    static int camera_NO;

    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void LateUpdate() override;

    // The HUD's camera button: the next camera a tenth of a second later.
    void switch_camera();
    void delaycameraswitch();
    // A mine went off under the bus: the explosion, then the failure panel.
    void ExplodeBus();
    // Sets the wiper animator's bool "on".
    void BusViper(bool on);
    // Deactivates every camera of the list.
    void OffPlayerCamera();
    // Only the active camera of the list on, rendering the level (after a stop scene).
    void showActiveCamera();
    // The seat limits and the seat position stored for this bus.
    void AutoSetValue();

    // The camera number after `number` in a list of `count`: 1, 2, ..., count, 1, ...
    static int NextCameraNumber(int number, int count);
    // Numbers 2 and 3 are the two driver's-seat views.
    static bool IsDriverSeatView(int number) { return number == 2 || number == 3; }

    int cameraCount() const { return static_cast<int>(player_Cameras.size()); }
    vt::GameObject* cameraObject(int index) const;

    // --- Scene fields ---
    std::vector<vt::Ref<vt::GameObject>> player_Cameras;
    // The dashboard screen, whose material shows `minimap` or `backView`.
    vt::Ref<vt::MeshRenderer> rawImage;
    vt::Asset<vt::Texture> minimap;
    vt::Asset<vt::Texture> backView;
    vt::Ref<vt::GameObject> backViewCamera;
    // The bus marker over the map on the dashboard screen.
    vt::Ref<vt::GameObject> playerIcon;
    vt::Ref<vt::GameObject> DriverSeat;
    vt::Ref<vt::GameObject> dummyrotation;
    bool Autoset = true;
    std::vector<vt::Ref<vt::GameObject>> buseBody;
    std::vector<vt::Ref<vt::GameObject>> BusParts;
    vt::Ref<vt::GameObject> viper;
    // The race-position display of this bus, shown only in the race.
    vt::Ref<vt::GameObject> positionmanager;
    // The race intro (its countdown), activated at start in the race mode.
    vt::Ref<vt::GameObject> startcam;
    vt::Ref<vt::GameObject> confeti;
    vt::Ref<vt::GameObject> navPoint;
    // The windscreen rain drops and snow, which the weather switches on.
    vt::Ref<vt::GameObject> RainPartical_;
    vt::Ref<vt::GameObject> snowParticals;
    float difference = 0.01f;

    // --- State ---
    int currentCam = 0;
    bool Inercam = false;
    glm::vec3 DefaultPosition{0.0f};
    float ymin = 0, ymax = 0, zmin = 0, zmax = 0;
    float xRotateMin = 0, xRotateMax = 0;
    vt::Ref<vt::GameObject> camera1;
    vt::Ref<vt::GameObject> camera2;

private:
    void takeMainCamera();
    void Onstart();
    void showInteriorDetails(bool shown);
    void showMinimapOnDashboard();
    void updateDashboardScreen();
    void setDashboardPicture(const vt::Asset<vt::Texture>& picture, bool marker);
    void activateOnly(int index);

    SeatMemory seatMemory_{*this};
    BusExplosion explosion_{*this};
    vt::Ref<vt::VehicleController> vehicle_;
};

} // namespace vantorra
