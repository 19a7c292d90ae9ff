/*
 * These tests follow a song from the player's music folder to the audio source. The first group
 * checks the path helpers alone, with temporary folders: which names count as songs, where the
 * folder is found and what is listed. The second group puts a file path into the component, calls
 * FileSelect and looks at the source, the status text and the log, both for a real sound and for
 * files that cannot be used.
 */
#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "game/audio/music_folder.h"
#include "game/audio/open_file.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vantorra::test {
namespace {

namespace fs = std::filesystem;

// Missing parent folders are created first, since opening the stream would not create them. An
// existing file is replaced, and the temporary stream is closed at the end of the statement, so
// the bytes can be read on the next line.
void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(MusicFolderTest, TheSongTypeIsTheFileNamesLastPartInAnyCase) {
    struct Case {
        const char* path;
        bool song;
    };
    // The dotted names show that only what follows the last dot of the file name counts:
    // my.song.mp3 is a song, while /music.d/song has no type, because its dot belongs to the
    // folder. A bare mp3 is a name without a type.
    for (Case c :
         {Case{"/music/song.mp3", true}, Case{"/music/my.song.mp3", true}, Case{"/music/song.MP3", true},
          Case{"/home/a/My.Music/song.ogg", true}, Case{"/music/song.wav", true},
          Case{"/music/song.flac", false}, Case{"/music.d/song", false}, Case{"/music/mp3", false}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(music_folder::IsSongType(music_folder::SongType(c.path)), c.song);
    }
}

// The second argument is the configuration folder, and an empty one falls back to .config under
// the given home. $HOME in the file is replaced by the home passed in, not the one of the running
// process. The Music and Tunes folders are never created here, so a result does not imply that the
// folder exists.
TEST(MusicFolderTest, TheMusicFolderComesFromTheUserDirectoriesElseHomeMusic) {
    vt::test::TempFolder home;
    EXPECT_EQ(music_folder::Find(home.path(), ""), home.path() + "/Music");
    Write(home.file(".config/user-dirs.dirs"), "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                               "XDG_MUSIC_DIR=\"$HOME/Tunes\"\n");
    EXPECT_EQ(music_folder::Find(home.path(), ""), home.path() + "/Tunes");
    Write(home.file("cfg/user-dirs.dirs"), "XDG_MUSIC_DIR=\"/srv/songs\"\n");
    EXPECT_EQ(music_folder::Find(home.path(), home.file("cfg")), "/srv/songs");
}

TEST(MusicFolderTest, OnlySongFilesAreListedSortedAndUpToTheLimit) {
    vt::test::TempFolder folder;
    for (const char* name : {"c.ogg", "a.mp3", "b.WAV", "notes.txt", "d.ogg"})
        Write(folder.file(name), "x");
    // A folder with a song's name must be skipped. It would sort between a.mp3 and b.WAV and so
    // take a place within the limit of 3. Of the four real songs, d.ogg is the one cut off, which
    // requires sorting before cutting.
    fs::create_directories(folder.file("album.mp3"));
    const auto songs = music_folder::ListSongs(folder.path(), 3);
    ASSERT_EQ(songs.size(), 3u);
    EXPECT_EQ(songs[0], folder.file("a.mp3"));
    EXPECT_EQ(songs[1], folder.file("b.WAV"));
    EXPECT_EQ(songs[2], folder.file("c.ogg"));
    EXPECT_TRUE(music_folder::ListSongs(folder.file("missing"), 3).empty());
}

class OpenFileTest : public GameTest {
protected:
    // One object holds both the audio source and the component, and the references are set before
    // the first frame runs. Play on awake is off, so any sound heard later was started by
    // FileSelect.
    OpenFileTest() : GameTest(VT_TEST_DATA_DIR "/content") {
        vt::GameObject* holder = makeObject("MySong");
        player = holder->AddComponent<vt::AudioSource>();
        player->playOnAwake = false;
        status = makeObject("Status")->AddComponent<vt::Text>();
        openFile = holder->AddComponent<OpenFile>();
        openFile->musicAnalysis = holder;
        openFile->status = status;
        step();
    }
    vt::AudioSource* player = nullptr;
    vt::Text* status = nullptr;
    OpenFile* openFile = nullptr;
};

TEST_F(OpenFileTest, AChosenSongInADottedFolderPlaysAtOnceAndStartsAgainWhenItEnds) {
    const std::string song = data_.file("My.Music/tone.OGG");
    fs::create_directories(fs::path(song).parent_path());
    fs::copy_file(VT_TEST_DATA_DIR "/audio/tone.ogg", song);
    openFile->path = song;
    openFile->FileSelect();
    ASSERT_TRUE(player->isPlaying()) << status->text();
    EXPECT_NEAR(openFile->length, 0.75, 1e-3);
    // The sound lasts 0.75 s and the two runs add up to 0.9 s, so it has passed its end once. A
    // position below 0.5 s then tells a restart from a first play that simply went on.
    runFor(0.7);
    runFor(0.2);
    EXPECT_TRUE(player->isPlaying()) << "started again after its end";
    EXPECT_LT(player->time(), 0.5f);
}

TEST_F(OpenFileTest, AWrongTypeADamagedOrAMissingFileIsReportedAndNothingPlays) {
    Write(data_.file("broken.ogg"), "this is not a sound");
    Write(data_.file("notes.txt"), "la la la");
    struct Case {
        std::string path;
        const char* shown;
    };
    for (const Case& c :
         {Case{data_.file("notes.txt"), "Not a song file"}, Case{data_.file("broken.ogg"), "Cannot play"},
          Case{data_.file("gone.mp3"), "Cannot read"}, Case{"relative/song.mp3", "Cannot read"},
          Case{"/dev/zero.wav", "Cannot read"}}) {
        SCOPED_TRACE(c.path);
        // The status text carries over from case to case, and the last three expect the same
        // words. Clearing the log makes each case prove that it reported its own error.
        log_.clear();
        openFile->path = c.path;
        openFile->FileSelect();
        step(2);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_NE(status->text().find(c.shown), std::string::npos) << status->text();
        EXPECT_TRUE(log().contains(vt::LogLevel::Error, c.shown));
    }
}

} // namespace
} // namespace vantorra::test
