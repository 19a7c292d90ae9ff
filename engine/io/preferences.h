#pragma once

#include <string>
#include <string_view>

namespace vt {

class PreferenceStore;

// The game's preference store, reached from anywhere: Preferences::GetInt("SelectedPlayer").
// It is bound to the store of the running engine's data folder. With no store bound, reads give
// the fallback and writes are dropped with a warning.
class Preferences {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store to disk now.
    static void Save();

    // Makes `store` the one the operations use; returns the one bound before (may be null).
    static PreferenceStore* Bind(PreferenceStore* store);
    static PreferenceStore* Store();
};

} // namespace vt
