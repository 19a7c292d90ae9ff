/*
 * Sets up the traffic once in Start, then watches the bus in FixedUpdate. Start takes the bus from
 * the gameplay controller, and everything later depends on that reference: without it no traffic
 * is initialised or cleared. The vehicle count is settled before InitializeTraffic passes it on,
 * and clearing comes after, because it needs the traffic system to be there.
 */
#include "game/traffic/traffic_component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/preferences.h"
#include "engine/traffic/traffic_system.h"
#include "game/core/mode.h"
#include "game/core/preference_keys.h"
#include "game/gameplay/game_manager_u.h"
#include "game/traffic/traffic_density_default.h"

#include <algorithm>
#include <string>

namespace vantorra {

void TrafficComponent::Fields(vt::FieldVisitor& f) {
    f("nrOfVehicles", nrOfVehicles);
    f("vehiclePool", vehiclePool);
    f("minDistanceToAdd", minDistanceToAdd);
    f("distanceToRemove", distanceToRemove);
    f("yellowLightTime", yellowLightTime);
    f("greenLightTime", greenLightTime);
    f("trafficSystem", trafficSystem);
}

int TrafficComponent::VehicleCount(int mode, bool testSetUp, int sceneValue, int density) {
    const auto played = ModeOf(mode);
    // The mode outranks the other inputs: highway and race ignore both the scene's value and the
    // stored density. Elsewhere a negative number becomes 0, so a density of -3 gives no vehicles.
    if (played == Mode::Highway) return kHighwayVehicles;
    if (played == Mode::Race) return 0;
    return std::max(0, testSetUp ? sceneValue : density);
}

vt::TrafficSystem* TrafficComponent::system() {
    // The system is looked up or added on first use, then kept in the field for ClearTrafic to
    // use.
    if (!trafficSystem) {
        trafficSystem = GetComponent<vt::TrafficSystem>();
        if (!trafficSystem) trafficSystem = gameObject().AddComponent<vt::TrafficSystem>();
    }
    return trafficSystem.get();
}

// Before any Start, so that the pause menu's slider reads the default on a first start too.
void TrafficComponent::Awake() {
    EnsureTrafficDensityDefault();
}

void TrafficComponent::Start() {
    GameManagerU* gm = GameManagerU::instance.get();
    if (!gm) {
        vt::Log::Warning("TrafficComponent on '" + gameObject().path() +
                         "': no gameplay controller; no traffic");
        return;
    }
    player = gm->setup().bus();
    // The field is both input and result: the scene's value is read as an argument before the
    // count to use replaces it.
    nrOfVehicles = VehicleCount(gm->setup().mode(), gm->setup().isTestSetUp(), nrOfVehicles,
                                vt::Preferences::GetInt(PreferenceKeys::TrafficDensity));
    vt::Log::Info("traffic: " + std::to_string(nrOfVehicles) + " vehicles");
    InitializeTraffic();
    ClearTrafic();
}

void TrafficComponent::InitializeTraffic() {
    if (!player) {
        vt::Log::Warning("TrafficComponent on '" + gameObject().path() +
                         "': field 'player': no bus; no traffic");
        return;
    }
    system()->Initialize(player.get(), nrOfVehicles, vehiclePool.get(), minDistanceToAdd, distanceToRemove,
                         greenLightTime, yellowLightTime);
}

void TrafficComponent::FixedUpdate() {
    if (!player) return;
    const bool shown = player->activeInHierarchy();
    // Only the change from hidden to shown clears, not each step with a visible bus. As busShown_
    // starts out true, a bus visible from the start is not cleared for again here.
    if (shown && !busShown_) ClearTrafic();
    busShown_ = shown;
}

void TrafficComponent::ClearTrafic() {
    if (!player || !trafficSystem) return;
    trafficSystem->ClearTrafficInRadius(player->transform().position(), kClearRadius);
}

VT_REGISTER_COMPONENT(TrafficComponent, [](vt::Operations<TrafficComponent>& ops) {
    ops("ClearTrafic", &TrafficComponent::ClearTrafic);
    ops("InitializeTraffic", &TrafficComponent::InitializeTraffic);
})

} // namespace vantorra
