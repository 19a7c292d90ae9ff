#pragma once

#include "engine/core/engine.h"
#include "engine/io/preference_store.h"

namespace vt {

// Opens the preference store of the engine's data folder ("preferences.db"; in memory when the
// engine has no data folder) and binds Preferences to it while the engine lives.
class PreferenceSystem : public EngineSystem {
public:
    static constexpr const char* kFileName = "preferences.db";

    explicit PreferenceSystem(Engine& engine);
    ~PreferenceSystem() override;

    PreferenceStore& store() { return store_; }

private:
    PreferenceStore store_;
    PreferenceStore* previous_ = nullptr;
};

} // namespace vt
