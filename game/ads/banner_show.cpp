/*
 * Reacts to tagged colliders entering a trigger: a player or AI bus gets its marker's renderer
 * switched on, and the player's first entry also asks the ad front for the banner.
 */
#include "game/ads/banner_show.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/ads/ads_manager.h"

namespace vantorra {

void BannerShow::Fields(vt::FieldVisitor& f) {
    f("markerName", markerName);
}

void BannerShow::OnTriggerEnter(vt::Collider& other) {
    const bool player = other.CompareTag("Player");
    if (!player && !other.CompareTag("AI")) return;
    // The collider may sit on a child, so its rigid body, when there is one, leads to the bus.
    vt::GameObject& bus =
        other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    if (player) {
        // Later player entries stop here, before the marker step too.
        if (showBanner) return;
        showBanner = true;
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowBannerAd();
    }
    showMarkerOf(bus);
}

void BannerShow::showMarkerOf(vt::GameObject& bus) const {
    vt::Transform* marker = bus.transform().Find(markerName);
    if (!marker) return;
    if (auto* renderer = marker->gameObject().GetComponent<vt::Renderer>()) renderer->setEnabled(true);
}

VT_REGISTER_COMPONENT(BannerShow)

} // namespace vantorra
