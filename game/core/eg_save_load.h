#pragma once

#include "engine/io/atomic_file.h"
#include "game/core/save_data.h"

#include <string>

namespace vantorra {

// Writes SaveData::Instance to "SavedGame.json" in the data folder, stamped with a SHA-256 hash of
// its own contents, and on loading resets the progress when the file was changed outside the game.
class EG_SaveLoad {
public:
    static constexpr const char* kFileName = "SavedGame.json";

    // Stamps the record and replaces the save file with it (crash-safe).
    static void SaveProgress();
    // Reads the save file into SaveData::Instance and checks its stamp; creates the file when there
    // is none. A file that is unreadable, not a JSON object or holds a member of the wrong type is
    // treated like a failed check: the progress is reset and the file rewritten.
    static void LoadProgress();
    // Deletes the save file if there is one.
    static void DeleteProgress();
    static std::string GetSavePath();
    // The stamp of a text: SHA-256 of its UTF-8 bytes as 64 lower-case hexadecimal digits.
    static std::string HashGenerator(const std::string& text);
    // The record the stamp covers: the live record without its stamp and without LevelPlayed. It
    // shares the other lists with the live record.
    static SaveData SaveObjectCreator();
    // The JSON text of the stamp copy, the text the stamp is computed over.
    static std::string SaveObjectJSON();

    // How the file is replaced: the benchmarks turn the disk flush off, tests interrupt it.
    static vt::ReplaceOptions& WriteOptions();
};

} // namespace vantorra
