/*
 * Holds one shared copy of the local services' settings, filled from a JSON file at the first
 * Get() and kept until Reload() or Set(). Load() starts from the defaults and lays the file's
 * fields over them, so it returns usable settings even when reading fails.
 */
#include "engine/services/local/local_service_settings.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/io/json_fields.h"

#include <optional>

namespace vt {

void HouseAdSettings::Fields(FieldVisitor& f) {
    f("seed", seed);
    f("fillRate", fillRate);
    f("initialiseSeconds", initialiseSeconds);
    f("loadSeconds", loadSeconds);
    f("failFirstLoads", failFirstLoads);
    f("interstitialCapSeconds", interstitialCapSeconds);
    f("closeDelaySeconds", closeDelaySeconds);
    f("headlessCloseSeconds", headlessCloseSeconds);
    f("rewardedSeconds", rewardedSeconds);
    f("bannerRefreshSeconds", bannerRefreshSeconds);
    f("interstitialRevenue", interstitialRevenue);
    f("rewardedRevenue", rewardedRevenue);
    f("bannerRevenue", bannerRevenue);
    f("interstitials", interstitials);
    f("rewarded", rewarded);
    f("banners", banners);
}

namespace {

// Empty means not loaded yet, or dropped by Reload().
std::optional<LocalServiceSettings>& Current() {
    static std::optional<LocalServiceSettings> settings;
    return settings;
}

LocalServiceSettings Load() {
    LocalServiceSettings settings;
    const std::string file = Resources::PathOf(LocalServiceSettings::kFile);
    std::string text, error;
    Json root;
    if (!Resources::ReadText(file, text, error) || !ParseJson(text, root, error) || !root.is_object()) {
        // An empty error here means the text was valid JSON but not an object.
        Log::Warning(file + ": " + (error.empty() ? "not an object" : error) +
                     "; the local services keep their defaults");
        return settings;
    }
    root.erase("_doc");
    // Notes are removed from the root and these sections before the fields are read. The
    // contains() test comes first because indexing a missing section would add it as null.
    for (const char* section : {"ads", "recording", "review"})
        if (root.contains(section) && root[section].is_object()) root[section].erase("_doc");
    FieldReadReport report = OverwriteFromJson(root, settings);
    for (const auto& problem : report.errors)
        Log::Warning(file + ": " + problem);
    return settings;
}

} // namespace

const LocalServiceSettings& LocalServiceSettings::Get() {
    // A failed load is kept too, so its warning is not repeated at every call.
    if (!Current()) Current() = Load();
    return *Current();
}

// A reference from an earlier Get() must not be used after this.
void LocalServiceSettings::Reload() {
    Current().reset();
}

void LocalServiceSettings::Set(const LocalServiceSettings& settings) {
    Current() = settings;
}

} // namespace vt
