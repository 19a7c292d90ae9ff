/*
 * Writes the live record as JSON stamped with a hash, and sorts out on loading what the file
 * turned out to be. SaveProgress and LoadProgress both get the hash from SaveObjectJSON, so the
 * check repeats the computation made when saving. A missing file leads to a first save, an
 * unreadable one to a blocked run, an invalid one to a move aside, and a wrong stamp to a reset.
 * The outcome is kept in one shared SaveHealth, whose `blocked` flag stops SaveProgress before it
 * writes.
 */
#include "game/core/eg_save_load.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/json_fields.h"
#include "engine/io/sha256.h"
#include "game/core/save_file_reader.h"

#include <filesystem>

namespace vantorra {
namespace {

// Creates a default record on first use, so saving and loading work before anything else has made
// one.
SaveData& LiveRecord() {
    if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
    return *SaveData::Instance;
}

// Saving and checking must lay the text out identically, so both go through here.
std::string Serialize(SaveData& record) {
    // Changing the indent or the list layout changes the hashed text: files saved earlier would
    // then fail the stamp check and have their progress reset.
    return vt::ToPrettyString(vt::ToJson(record), 4, vt::ScalarLists::OnOneLine);
}

SaveHealth& MutableHealth() {
    static SaveHealth health;
    return health;
}

constexpr const char* kCannotSaveNotice = "Your progress cannot be saved: the save file cannot be read.";
constexpr const char* kSaveFailedNotice = "Your progress could not be saved.";

// Takes a text that was read as the record over the live one. Returns false with the reason when it
// is not a valid record.
bool InstallRecord(const std::string& text, std::string& reason) {
    vt::Json json;
    // The depth is measured on the raw text, so that one nested too deeply never reaches the
    // parser.
    if (JsonNestingDepth(text) > kMaxSaveNesting) {
        reason = "it nests deeper than " + std::to_string(kMaxSaveNesting) + " levels";
        return false;
    }
    if (!vt::ParseJson(text, json, reason)) return false;
    vt::FieldReadReport report = vt::OverwriteFromJson(json, LiveRecord(), /*reportUnknown=*/false);
    if (report.ok()) return true;
    reason = report.errors.front();
    // Three errors give the first one followed by "(and 2 more)".
    if (report.errors.size() > 1) reason += " (and " + std::to_string(report.errors.size() - 1) + " more)";
    return false;
}

// Nothing is written for the rest of the run, so whatever is there survives.
void KeepUnreadableFile(const std::string& path, const std::string& reason) {
    SaveHealth& health = MutableHealth();
    health.blocked = true;
    health.notice = kCannotSaveNotice;
    vt::Log::Warning("The save file '" + path + "' cannot be read (" + reason +
                     "); it is left as it is, and progress is not saved in this run");
}

// The file is kept under another name, and a new record starts in its place.
void SetDamagedFileAside(const std::string& path, const std::string& reason) {
    std::string error;
    const std::string aside = MoveDamagedSaveAside(path, error);
    // The damaged file is still in place when the move fails, so saving is blocked rather than
    // allowed to replace it.
    if (aside.empty()) {
        KeepUnreadableFile(path, "it is not a valid record (" + reason + ") and " + error);
        return;
    }
    vt::Log::Warning("The save file '" + path + "' is not a valid record (" + reason + "); moved it to '" +
                     aside + "' and started new progress");
    // The failed read may have filled some fields already, so the defaults come from a new record.
    SaveData::Instance = std::make_shared<SaveData>();
    EG_SaveLoad::SaveProgress();
}

void ResetProgress() {
    SaveData::Instance = std::make_shared<SaveData>();
    EG_SaveLoad::DeleteProgress();
    EG_SaveLoad::SaveProgress();
    vt::Log::Warning("Save file modification detected, Resetting your progress !");
}

} // namespace

const SaveHealth& EG_SaveLoad::Health() {
    return MutableHealth();
}

void EG_SaveLoad::ResetHealth() {
    MutableHealth() = {};
}

vt::ReplaceOptions& EG_SaveLoad::WriteOptions() {
    static vt::ReplaceOptions options;
    return options;
}

std::string EG_SaveLoad::GetSavePath() {
    return (std::filesystem::path(vt::Application::persistentDataPath()) / kFileName).string();
}

std::string EG_SaveLoad::HashGenerator(const std::string& text) {
    return vt::Sha256Hex(text);
}

SaveData EG_SaveLoad::SaveObjectCreator() {
    SaveData copy = LiveRecord();
    copy.hashOfSaveData.clear();
    // The copy shares its lists with the live record, so it is given a new list; clearing the
    // shared one would empty the player's own.
    copy.LevelPlayed = SaveData::NewList();
    return copy;
}

std::string EG_SaveLoad::SaveObjectJSON() {
    SaveData copy = SaveObjectCreator();
    return Serialize(copy);
}

void EG_SaveLoad::SaveProgress() {
    SaveData& record = LiveRecord();
    record.hashOfSaveData = HashGenerator(SaveObjectJSON());
    const std::string path = GetSavePath();
    SaveHealth& health = MutableHealth();
    if (health.blocked) {
        // The notice set when the file was found unreadable stays as it is.
        health.failed = true;
        return;
    }
    std::string error;
    // The added newline does not affect the stamp, which is checked against the record serialized
    // again and not against the file's text.
    if (vt::ReplaceFile(path, Serialize(record) + "\n", error, WriteOptions())) {
        // Only the notice is cleared: `failed` stays set after a later success, until ResetHealth.
        health.notice.clear();
        return;
    }
    health.failed = true;
    health.notice = kSaveFailedNotice;
    vt::Log::Error("The progress could not be saved: " + error);
}

void EG_SaveLoad::LoadProgress() {
    const std::string path = GetSavePath();
    MutableHealth().blocked = false;
    vt::RemoveLeftoverTemporaries(path);

    std::string text, reason;
    switch (ReadSaveFileText(path, text, reason)) {
    case SaveFileState::Missing:
        vt::Log::Info("New Game Creation Successful --> " + path);
        SaveProgress();
        return;
    case SaveFileState::Unreadable:
        KeepUnreadableFile(path, reason);
        return;
    case SaveFileState::Read:
        break;
    }
    // A reason given along with a Read state already marks the text as damaged, and InstallRecord
    // is then not tried. The stamp is compared only once a record has been installed.
    if (!reason.empty() || !InstallRecord(text, reason))
        SetDamagedFileAside(path, reason);
    else if (HashGenerator(SaveObjectJSON()) != LiveRecord().hashOfSaveData)
        ResetProgress();
    vt::Log::Info("Game Load Successful --> " + path);
}

void EG_SaveLoad::DeleteProgress() {
    const std::string path = GetSavePath();
    std::error_code ec;
    // `remove` returns false without an error when there is no file, which counts as success here.
    if (std::filesystem::remove(path, ec) || !ec) return;
    vt::Log::Error("The save file '" + path + "' could not be deleted: " + ec.message());
}

} // namespace vantorra
