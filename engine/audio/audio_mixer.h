#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// Volume groups in a tree, with parameters exposed by name for the game to set in decibels.
// Defined in content/mixers/<name>.json:
//   { "groups": [ { "name": "Master" }, { "name": "Music", "parent": "Master", "volume": 0 } ],
//     "exposed": { "MusicVol": "Music" } }
// A group's gain is its own volume times its parents'; 0 dB is unchanged, -80 dB or less silent.
class AudioMixer {
public:
    static constexpr const char* kAssetKind = "AudioMixer";
    static constexpr float kSilentDecibels = -80.0f;

    explicit AudioMixer(std::string name);
    const std::string& name() const { return name_; }

    void AddGroup(std::string name, std::string parent = {}, float decibels = 0);
    void Expose(std::string parameter, std::string group);

    // False (and nothing changes) when no parameter of that name is exposed.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    // Puts the parameter back to the group's volume from content.
    bool ClearFloat(std::string_view parameter);

    bool HasGroup(std::string_view group) const;
    // The linear gain of a group, parents included; 1 for an unknown group.
    float GroupGain(std::string_view group) const;

    static float DecibelsToLinear(float decibels);
    static float LinearToDecibels(float linear);

    static std::shared_ptr<AudioMixer> FindAsset(std::string_view name, std::string& error);
    static void Register(std::shared_ptr<AudioMixer> mixer);
    static void ClearLibrary();

private:
    struct Group {
        std::string parent;
        float decibels = 0;
        float authored = 0;
    };
    std::string name_;
    std::map<std::string, Group, std::less<>> groups_;
    std::map<std::string, std::string, std::less<>> exposed_;
};

} // namespace vt
