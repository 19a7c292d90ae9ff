#include "engine/io/preference_system.h"

#include "engine/io/player_prefs.h"

namespace vt {
namespace {

std::string StorePath(const Engine& engine) {
    const std::string& folder = engine.options().dataDir;
    return folder.empty() ? std::string() : folder + "/" + PreferenceSystem::kFileName;
}

} // namespace

PreferenceSystem::PreferenceSystem(Engine& engine)
    : store_(StorePath(engine)), previous_(PlayerPrefs::Bind(&store_)) {}

PreferenceSystem::~PreferenceSystem() {
    PlayerPrefs::Bind(previous_);
}

// Created before every other system, so they may read preferences when they are made.
VT_REGISTER_SYSTEM(PreferenceSystem, -1000)

} // namespace vt
