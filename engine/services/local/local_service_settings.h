#pragma once

#include "engine/core/reflection.h"

#include <string>
#include <vector>

namespace vt {

// One house ad: a card that promotes another part of the game.
struct HouseAdText {
    std::string title;
    std::string text;
    void Fields(FieldVisitor& f) {
        f("title", title);
        f("text", text);
    }
};

// How the local ad mediation behaves, like an ad network's dashboard settings.
struct HouseAdSettings {
    int seed = 1;
    float fillRate = 1;               // chance that a load finds an ad
    float initialiseSeconds = 0.5f;   // real time until the mediation is ready
    float loadSeconds = 1;            // real time a load takes
    int failFirstLoads = 0;           // this many first interstitial and rewarded loads fail ("NetworkError")
    float interstitialCapSeconds = 0; // seconds of play between two interstitials
    float closeDelaySeconds = 3;      // before an interstitial's close button shows
    float headlessCloseSeconds = 4;   // a headless run closes an interstitial itself after this
    float rewardedSeconds = 5;        // the length of a rewarded clip
    float bannerRefreshSeconds = 30;  // real time between two loads of a shown banner
    double interstitialRevenue = 0;   // US dollars per impression, per format
    double rewardedRevenue = 0;
    double bannerRevenue = 0;
    std::vector<HouseAdText> interstitials;
    std::vector<HouseAdText> rewarded;
    std::vector<HouseAdText> banners;
    void Fields(FieldVisitor& f);
};

// The local analytics and attribution.
struct RecordingSettings {
    bool record = true;   // off: events are dropped, no file is written
    int flushLines = 512; // lines waiting before they are written between scene loads
    void Fields(FieldVisitor& f) {
        f("record", record);
        f("flushLines", flushLines);
    }
};

// The local review service.
struct ReviewSettings {
    std::string storePage; // opened once, when the first review flow is launched
    void Fields(FieldVisitor& f) { f("storePage", storePage); }
};

// The settings of the desktop's local services, read once from content/services/local.json; a
// missing or broken file keeps the defaults above, with a warning naming it.
struct LocalServiceSettings {
    HouseAdSettings ads;
    RecordingSettings recording;
    ReviewSettings review;
    void Fields(FieldVisitor& f) {
        f("ads", ads);
        f("recording", recording);
        f("review", review);
    }

    static constexpr const char* kFile = "services/local.json";
    static const LocalServiceSettings& Get();
    // Reads the file again at the next Get() (tests, a new content root).
    static void Reload();
    // Settings for tests; Reload() goes back to the file.
    static void Set(const LocalServiceSettings& settings);
};

} // namespace vt
