#pragma once

#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <string>
#include <vector>

namespace vt {
class AudioSource;
class InputField;
class Text;
} // namespace vt

namespace vantorra {

// The radio's own song: the player picks a music file (typed into the path field or chosen from
// the files of the music folder), it is loaded through a local file address and played in a loop.
// Only the chosen file is read; a file that cannot be read or decoded is reported on screen and in
// the log.
class OpenFile : public vt::Component {
    VT_COMPONENT(OpenFile)
public:
    static vt::SingleInstance<OpenFile> instance;
    static constexpr std::size_t kListedSongs = 5;

    void Fields(vt::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Checks the chosen file's type, then loads it.
    void FileSelect();
    // Loads the chosen file without checking its type.
    void LoadSong();
    // Shows or hides the song panel; showing it lists the music folder again.
    void OpenSongs();
    // Puts listed song `index` into the path field.
    void ChooseSong(int index);
    // Stops the song and forgets it (a radio channel takes over).
    void StopSong();
    // Lists the songs of `folder` on the panel's rows.
    void ListFolder(const std::string& folder);

    std::string path;
    std::string extension;
    vt::Ref<vt::GameObject> musicAnalysis;
    vt::AudioSource* song = nullptr;
    std::string songName;
    float length = 0;

    vt::Ref<vt::GameObject> SongPanel;
    vt::Ref<vt::InputField> pathField;
    vt::Ref<vt::Text> status;
    std::vector<vt::Ref<vt::GameObject>> songRows;
    std::vector<std::string> listed;

private:
    void report(const std::string& message, bool fault);
    void takeFieldPath();
    bool playing_ = false;
};

} // namespace vantorra
