/*
 * Opens an engine's store and binds it on construction, then rebinds the previous store in the
 * destructor body, while store_ still exists, so Preferences keeps no pointer to it.
 */
#include "engine/io/preference_system.h"

#include "engine/io/preferences.h"

namespace vt {
namespace {

std::string StorePath(const Engine& engine) {
    const std::string& folder = engine.options().dataDir;
    return folder.empty() ? std::string() : folder + "/" + PreferenceSystem::kFileName;
}

} // namespace

PreferenceSystem::PreferenceSystem(Engine& engine)
    : store_(StorePath(engine)), previous_(Preferences::Bind(&store_)) {}

PreferenceSystem::~PreferenceSystem() {
    Preferences::Bind(previous_);
}

VT_REGISTER_SYSTEM(PreferenceSystem)

} // namespace vt
