/*
 * Forwards static preference calls to whichever PreferenceStore is bound, through one pointer
 * shared by the whole process. Bind must come first for anything to be kept: until then reads
 * return their fallback silently, while sets and deletes log a warning and do nothing.
 */
#include "engine/io/player_prefs.h"

#include "engine/core/log.h"
#include "engine/io/preference_store.h"

namespace vt {
namespace {

// Not owned: nothing here deletes it, so the store's owner must unbind it before destroying it.
PreferenceStore* boundStore = nullptr;

// Used by the calls that change something, since losing a write deserves a warning. Callers must
// still test the result for null.
PreferenceStore* StoreFor(std::string_view operation, std::string_view key) {
    if (!boundStore)
        Log::Warning("PlayerPrefs::" + std::string(operation) + "('" + std::string(key) +
                     "') without a preference store; ignored");
    return boundStore;
}

} // namespace

// Returning the earlier store lets a caller put it back later; passing null unbinds.
PreferenceStore* PlayerPrefs::Bind(PreferenceStore* store) {
    PreferenceStore* previous = boundStore;
    boundStore = store;
    return previous;
}

PreferenceStore* PlayerPrefs::Store() {
    return boundStore;
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    return boundStore ? boundStore->getInt(key, fallback) : fallback;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    return boundStore ? boundStore->getFloat(key, fallback) : fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return boundStore ? boundStore->getString(key, fallback) : std::string(fallback);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return boundStore && boundStore->hasKey(key);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (auto* store = StoreFor("SetInt", key)) store->setInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (auto* store = StoreFor("SetFloat", key)) store->setFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (auto* store = StoreFor("SetString", key)) store->setString(key, value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (auto* store = StoreFor("DeleteKey", key)) store->deleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (auto* store = StoreFor("DeleteAll", {})) store->deleteAll();
}

void PlayerPrefs::Save() {
    if (boundStore) boundStore->flush();
}

} // namespace vt
