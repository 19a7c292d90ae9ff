/*
 * Forwards static calls to one process-wide store pointer, which Bind() swaps but does not own.
 * Reads use the bound store or quietly return the fallback, while writes go through StoreFor(),
 * which logs a warning when nothing is bound. A bound store has to stay alive until another
 * pointer takes its place.
 */
#include "engine/io/preferences.h"

#include "engine/core/log.h"
#include "engine/io/preference_store.h"

namespace vt {
namespace {

PreferenceStore* boundStore = nullptr;

// Returns null after the warning, so callers test the result before they write.
PreferenceStore* StoreFor(std::string_view operation, std::string_view key) {
    if (!boundStore)
        Log::Warning("Preferences::" + std::string(operation) + "('" + std::string(key) +
                     "') without a preference store; ignored");
    return boundStore;
}

} // namespace

PreferenceStore* Preferences::Bind(PreferenceStore* store) {
    // Handing back the old pointer lets the caller restore it later; nested bindings must be
    // undone in reverse order.
    PreferenceStore* previous = boundStore;
    boundStore = store;
    return previous;
}

PreferenceStore* Preferences::Store() {
    return boundStore;
}

int Preferences::GetInt(std::string_view key, int fallback) {
    return boundStore ? boundStore->getInt(key, fallback) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return boundStore ? boundStore->getFloat(key, fallback) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return boundStore ? boundStore->getString(key, fallback) : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) {
    return boundStore && boundStore->hasKey(key);
}

void Preferences::SetInt(std::string_view key, int value) {
    if (auto* store = StoreFor("SetInt", key)) store->setInt(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (auto* store = StoreFor("SetFloat", key)) store->setFloat(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    if (auto* store = StoreFor("SetString", key)) store->setString(key, value);
}

void Preferences::DeleteKey(std::string_view key) {
    if (auto* store = StoreFor("DeleteKey", key)) store->deleteKey(key);
}

void Preferences::DeleteAll() {
    if (auto* store = StoreFor("DeleteAll", {})) store->deleteAll();
}

void Preferences::Save() {
    // With no store there is nothing to save, so this stays silent, unlike the writes.
    if (boundStore) boundStore->flush();
}

} // namespace vt
