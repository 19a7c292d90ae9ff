#pragma once

#include "engine/io/atomic_file.h"
#include "game/core/save_data.h"

#include <string>

namespace vantorra {

// How saving fares in this run, for the player's notice and the exit status.
struct SaveHealth {
    // The save file is there but cannot be read: it is left as it is and never written over.
    bool blocked = false;
    // A save of this run was not written (failed or blocked).
    bool failed = false;
    // What to tell the player on screen; empty while the progress is being saved.
    std::string notice;
};

// Writes SaveData::Instance to "SavedGame.json" in the data folder, stamped with a SHA-256 hash of
// its own contents, and on loading resets the progress when the file was changed outside the game.
class EG_SaveLoad {
public:
    static constexpr const char* kFileName = "SavedGame.json";

    // Stamps the record and replaces the save file with it (crash-safe).
    static void SaveProgress();
    // Reads the save file into SaveData::Instance and checks its stamp; creates the file when there
    // is none. A file that cannot be read at all is left untouched and saving stops for the run (the
    // defaults play on in memory); one that reads but is not a valid record is moved aside as
    // "SavedGame.json.damaged-<date>" and the defaults are written; a failed stamp check resets the
    // progress. Temporaries a crashed save left behind are cleared first.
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

    static const SaveHealth& Health();
    // Forgets the outcome of earlier loads and saves (a new run, or a test).
    static void ResetHealth();

    // How the file is replaced: the benchmarks turn the disk flush off, tests interrupt it.
    static vt::ReplaceOptions& WriteOptions();
};

} // namespace vantorra
