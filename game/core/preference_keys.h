#pragma once

#include <string>

namespace vantorra {

// Every key the game keeps in the preference store (vt::Preferences). Integers unless noted; a
// missing key reads as 0. Numbered keys are the prefix followed by the decimal number.
struct PreferenceKeys {
    // Index (from 0) of the bus the player drives.
    static constexpr const char* SelectedPlayer = "SelectedPlayer";
    // Bus shown in the store carousel.
    static constexpr const char* Ind = "Ind";
    // Traffic density, 0 up to the quality level's maximum.
    static constexpr const char* TrafficDensity = "TrafficDensity";
    // 1 after the first main-menu start.
    static constexpr const char* FirstTime = "FirstTime";
    // Float: the density the traffic-density widget shows.
    static constexpr const char* traffic = "traffic";
    // 1 once the first bus camera set-up stored the default seat position.
    static constexpr const char* first = "first";
    // Floats: the default driver-seat pitch, height and depth stored by that first set-up.
    static constexpr const char* xrotation = "xrotation";
    static constexpr const char* yaxis = "yaxis";
    static constexpr const char* zaxis = "zaxis";
    // 1 while one vehicle is held in a stop-hold zone.
    static constexpr const char* Stopping = "Stopping";
    // One-shot signal to a waiting pedestrian to walk one step; the reader sets it back to 0.
    static constexpr const char* standing = "standing";
    // Privacy consent: 1 until the notice is accepted or closed, then 0.
    static constexpr const char* declined = "declined";
    static constexpr const char* ShowTempLoadingg = "ShowTempLoadingg";
    // 1 once the splash has run (a bool stored as 0 or 1).
    static constexpr const char* IS_FIRST_TIME_NOT = "IS_FIRST_TIME_NOT";
    // 1 while a gift reward waits to be claimed.
    static constexpr const char* UnclaimAvailable = "UnclaimAvailable";
    // 1 after the first launch was reported.
    static constexpr const char* installedapp = "installedapp";
    // Ads shown and rewarded videos completed since installation.
    static constexpr const char* Interstitial_count = "Interstitial_count";
    static constexpr const char* Rewarded_count = "Rewarded_count";
    static constexpr const char* gdpr_accepted = "gdpr_accepted";
    static constexpr const char* lateArrival = "lateArrival";
    static constexpr const char* gearValue = "gearValue";

    // 1: bus n can be driven; 0: locked.
    static std::string PlayerLock(int bus);
    // 1: bus n is unlocked for one play by a rewarded video.
    static std::string TempPlayer(int bus);
    // Floats: the player's seat pitch, height and depth for bus n.
    static std::string xrotationOf(int bus);
    static std::string yaxisOf(int bus);
    static std::string zaxisOf(int bus);
};

} // namespace vantorra
