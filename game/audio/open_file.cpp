/*
 * Lets the player choose a music file and loops it in place of the radio. OpenSongs lists the
 * music folder on the panel's rows, ChooseSong copies a listed path into the field, and FileSelect
 * or LoadSong loads whatever the field holds. Update restarts the loaded song while playing_ is
 * set. Radio and song exclude each other: LoadSong tells the sound manager to stop its channel,
 * and tuning a channel calls StopSong.
 */
#include "game/audio/open_file.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/audio/music_folder.h"
#include "game/audio/sound_manager.h"
#include "game/core/scene_helpers.h"
#include "game/gameplay/game_manager_u.h"

#include <filesystem>

namespace vantorra {

vt::SingleInstance<OpenFile> OpenFile::instance;

void OpenFile::Fields(vt::FieldVisitor& f) {
    f("path", path);
    f("musicAnalysis", musicAnalysis);
    f("SongPanel", SongPanel);
    f("pathField", pathField);
    f("status", status);
    f("songRows", songRows);
}

void OpenFile::Awake() {
    instance.claim(*this);
}

void OpenFile::OnDestroy() {
    instance.release(*this);
}

void OpenFile::Start() {
    // Stays null without a music object; the methods that use the player test for that.
    song = musicAnalysis ? musicAnalysis->GetComponent<vt::AudioSource>() : nullptr;
}

void OpenFile::Update() {
    // A loaded song starts at once and again whenever it ends.
    if (playing_ && song && song->clip && !song->isPlaying()) song->Play();
}

void OpenFile::report(const std::string& message, bool fault) {
    if (fault)
        vt::Log::Error("OpenFile: " + message);
    else
        vt::Log::Info("OpenFile: " + message);
    if (status) status->setText(message);
}

void OpenFile::takeFieldPath() {
    // Typed text replaces path, while an empty field leaves the earlier path in force.
    if (pathField && !pathField->text().empty()) path = pathField->text();
}

void OpenFile::FileSelect() {
    takeFieldPath();
    vt::Log::Info(path);
    extension = music_folder::SongType(path);
    vt::Log::Info(extension);
    if (!music_folder::IsSongType(extension)) {
        report("Not a song file: choose an mp3, wav or ogg file", true);
        return;
    }
    vt::Log::Info("You have selected the correct file type congrats");
    LoadSong();
}

void OpenFile::LoadSong() {
    takeFieldPath();
    // With an error code, a missing or unreadable file makes the check false instead of throwing.
    std::error_code ec;
    // Only a regular file is opened: a device or a pipe would never finish reading.
    if (path.empty() || path.front() != '/' || !std::filesystem::is_regular_file(path, ec)) {
        report("Cannot read " + (path.empty() ? std::string("an empty path") : path), true);
        return;
    }
    std::string error;
    // Loading comes before anything is stopped, so a file that fails to decode leaves the current
    // song or channel playing.
    auto clip = vt::AudioClip::LoadFromUrl("file://" + path, error);
    if (!clip) {
        report("Cannot play " + std::filesystem::path(path).filename().string() + ": " + error, true);
        return;
    }
    songName = clip->name();
    length = clip->length();
    vt::Log::Info("Song Name: " + songName);
    vt::Log::Info("Song Length: " + std::to_string(length));
    if (!song) {
        report("No player for the song", true);
        return;
    }
    // The song takes the radio's place.
    if (GameManagerU* gm = GameManagerU::instance.get())
        if (gm->SoundsManager)
            gm->SoundsManager->PlayingSong(std::filesystem::path(path).filename().string());
    song->Stop();
    song->clip = vt::Asset<vt::AudioClip>(clip);
    song->Play();
    playing_ = true;
    report("Playing " + std::filesystem::path(path).filename().string(), false);
}

void OpenFile::OpenSongs() {
    const bool show = !IsShowing(SongPanel);
    SetShown(SongPanel, show);
    if (show) {
        // The folder is read again at each opening, so files added since then appear.
        ListFolder(music_folder::FromEnvironment());
        if (GameManagerU* gm = GameManagerU::instance.get())
            if (gm->SoundsManager) SetShown(gm->SoundsManager->RadioPanel, false);
    }
    Click();
}

void OpenFile::ListFolder(const std::string& folder) {
    // The limit is the smaller of kListedSongs and the row count: three rows give at most three
    // songs. Song i therefore belongs to row i, which is the index ChooseSong expects.
    listed = music_folder::ListSongs(folder, std::min(kListedSongs, songRows.size()));
    for (std::size_t i = 0; i < songRows.size(); ++i) {
        vt::GameObject* row = songRows[i].get();
        if (!row) continue;
        // Rows beyond the last song are hidden, so a shorter list leaves no old names on show.
        row->SetActive(i < listed.size());
        if (i >= listed.size()) continue;
        if (auto* label = row->GetComponentInChildren<vt::Text>())
            label->setText(std::filesystem::path(listed[i]).filename().string());
    }
    if (listed.empty()) report("No songs in " + folder + ": type a file's full path", false);
}

void OpenFile::ChooseSong(int index) {
    // Rejects a row number that has no song in the current list.
    if (index < 0 || index >= static_cast<int>(listed.size())) return;
    path = listed[static_cast<std::size_t>(index)];
    // The field must change along with path, because takeFieldPath would otherwise bring back the
    // older text on loading. Nothing is loaded yet.
    if (pathField) pathField->setText(path);
    Click();
}

void OpenFile::StopSong() {
    // Without clearing this, Update would start the song again on the next frame.
    playing_ = false;
    if (song) song->Stop();
}

VT_REGISTER_COMPONENT(OpenFile, [](vt::Operations<OpenFile>& ops) {
    ops("FileSelect", &OpenFile::FileSelect);
    ops("LoadSong", &OpenFile::LoadSong);
    ops("OpenSongs", &OpenFile::OpenSongs);
    ops("StopSong", &OpenFile::StopSong);
    ops("ChooseSong", [](OpenFile& o) { o.ChooseSong(vt::UI::CurrentCall().argumentInt()); });
})

} // namespace vantorra
