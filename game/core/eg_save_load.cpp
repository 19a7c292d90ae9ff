#include "game/core/eg_save_load.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/json_fields.h"
#include "engine/io/sha256.h"
#include "engine/io/text_file.h"

#include <filesystem>

namespace vantorra {
namespace {

SaveData& LiveRecord() {
    if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
    return *SaveData::Instance;
}

// Saving and checking must lay the text out identically, so both go through here.
std::string Serialize(SaveData& record) {
    return vt::ToPrettyString(vt::ToJson(record), 4, vt::ScalarLists::OnOneLine);
}

// Reads the save file over the live record. Returns false with the reason when the file cannot be
// taken as a record at all.
bool ReadSaveFile(const std::string& path, std::string& reason) {
    std::string text;
    vt::Json json;
    if (!vt::ReadTextFile(path, text, reason)) return false;
    if (!vt::ParseJson(text, json, reason)) return false;
    vt::FieldReadReport report = vt::OverwriteFromJson(json, LiveRecord(), /*reportUnknown=*/false);
    if (report.ok()) return true;
    reason = report.errors.front();
    if (report.errors.size() > 1) reason += " (and " + std::to_string(report.errors.size() - 1) + " more)";
    return false;
}

void ResetProgress() {
    SaveData::Instance = std::make_shared<SaveData>();
    EG_SaveLoad::DeleteProgress();
    EG_SaveLoad::SaveProgress();
    vt::Log::Warning("Save file modification detected, Resetting your progress !");
}

} // namespace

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
    std::string error;
    if (!vt::ReplaceFile(path, Serialize(record) + "\n", error, WriteOptions()))
        vt::Log::Error("The progress could not be saved: " + error);
}

void EG_SaveLoad::LoadProgress() {
    const std::string path = GetSavePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        vt::Log::Info("New Game Creation Successful --> " + path);
        SaveProgress();
        return;
    }

    std::string reason;
    if (!ReadSaveFile(path, reason)) {
        vt::Log::Warning("The save file '" + path + "' is damaged: " + reason);
        ResetProgress();
    } else if (HashGenerator(SaveObjectJSON()) != LiveRecord().hashOfSaveData) {
        ResetProgress();
    }
    vt::Log::Info("Game Load Successful --> " + path);
}

void EG_SaveLoad::DeleteProgress() {
    const std::string path = GetSavePath();
    std::error_code ec;
    if (std::filesystem::remove(path, ec) || !ec) return;
    vt::Log::Error("The save file '" + path + "' could not be deleted: " + ec.message());
}

} // namespace vantorra
