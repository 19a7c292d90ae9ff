/*
 * Turns named decibel settings into a linear gain and keeps loaded mixers in a process-wide
 * library. A parameter leads through exposed_ to a group; setting it changes that group's current
 * level, while the authored level stays behind for ClearFloat. GroupGain reads the current levels,
 * so a change is heard the next time a source asks for its gain. FindAsset looks in the library
 * before it reads a file.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/io/json_fields.h"

#include <cmath>

namespace vt {
namespace {
std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>> library;
    return library;
}
} // namespace

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    AddGroup("Master");
}

void AudioMixer::AddGroup(std::string name, std::string parent, float decibels) {
    // Both levels start equal. Adding a name again replaces the whole group, parent and authored
    // level included.
    groups_[std::move(name)] = {std::move(parent), decibels, decibels};
}

void AudioMixer::Expose(std::string parameter, std::string group) {
    exposed_[std::move(parameter)] = std::move(group);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    groups_[it->second].decibels = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    auto g = groups_.find(it->second);
    // Expose does not check its group, so a parameter can point at one that was never added; it
    // then reads as 0 dB.
    decibels = g == groups_.end() ? 0.0f : g->second.decibels;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    Group& g = groups_[it->second];
    // The authored level is untouched by SetFloat, so any number of changes is undone at once.
    g.decibels = g.authored;
    return true;
}

bool AudioMixer::HasGroup(std::string_view group) const {
    return groups_.count(group) != 0;
}

float AudioMixer::GroupGain(std::string_view group) const {
    float gain = 1;
    std::string_view current = group;
    // The walk multiplies gains up to a group without a parent, or stops at an unknown name with
    // the gain so far. A group at -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01. The
    // depth limit ends a cycle of parents.
    for (int depth = 0; depth < 32 && !current.empty(); ++depth) {
        auto it = groups_.find(current);
        if (it == groups_.end()) break;
        gain *= DecibelsToLinear(it->second.decibels);
        current = it->second.parent;
    }
    return gain;
}

float AudioMixer::DecibelsToLinear(float decibels) {
    // NaN counts as silence, so it cannot spread through the product in GroupGain.
    if (std::isnan(decibels) || decibels <= kSilentDecibels) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::LinearToDecibels(float linear) {
    // The logarithm has no finite value at 0; minus infinity converts back to a gain of 0.
    return linear <= 0 ? -INFINITY : 20.0f * std::log10(linear);
}

std::shared_ptr<AudioMixer> AudioMixer::FindAsset(std::string_view name, std::string& error) {
    auto& lib = Library();
    // A mixer given to Register under this name is found here and hides the file. Failures are not
    // stored, so a later call reads the file again.
    if (auto it = lib.find(name); it != lib.end()) return it->second;
    const std::string file = Resources::PathOf("mixers/" + std::string(name) + ".json");
    std::string text, parseError;
    Json json;
    if (!Resources::ReadText(file, text)) {
        error = "no audio mixer named '" + std::string(name) + "' (" + file + ")";
        return nullptr;
    }
    if (!ParseJson(text, json, parseError) || !json.is_object()) {
        error = file + ": " + (parseError.empty() ? std::string("a mixer must be an object") : parseError);
        return nullptr;
    }
    auto mixer = std::make_shared<AudioMixer>(std::string(name));
    if (auto groups = json.find("groups"); groups != json.end() && groups->is_array()) {
        for (const Json& g : *groups) {
            if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) {
                Log::Error(file + ": a group needs a name");
                continue;
            }
            mixer->AddGroup(g["name"].get<std::string>(), g.value("parent", std::string()),
                            g.value("volume", 0.0f));
        }
    }
    if (auto exposed = json.find("exposed"); exposed != json.end() && exposed->is_object()) {
        for (auto it = exposed->begin(); it != exposed->end(); ++it) {
            // Groups are read before this loop because a parameter is accepted only if its group
            // exists by now. A bad entry is logged and skipped, and the rest of the mixer still
            // loads.
            if (!it.value().is_string() || !mixer->HasGroup(it.value().get<std::string>())) {
                Log::Error(file + ": exposed parameter '" + it.key() + "' names no group");
                continue;
            }
            mixer->Expose(it.key(), it.value().get<std::string>());
        }
    }
    lib.emplace(std::string(name), mixer);
    return mixer;
}

void AudioMixer::Register(std::shared_ptr<AudioMixer> mixer) {
    // std::move only casts here: the pointer is emptied inside the assignment, after name() has
    // been read for the key.
    if (mixer) Library()[mixer->name()] = std::move(mixer);
}

void AudioMixer::ClearLibrary() {
    Library().clear();
}

} // namespace vt
