#include "game/gameplay/media_adapters.h"

#include "engine/core/component.h"

#include <map>
#include <string>

namespace vantorra {
namespace {

// The bools of an object's animator, kept until the engine's animator takes them.
class AnimatorBools : public vt::Component {
    VT_COMPONENT(AnimatorBools)
public:
    std::map<std::string, bool, std::less<>> values;
};

VT_REGISTER_COMPONENT(AnimatorBools)

struct ListenerState {
    float volume = 1;
    bool paused = false;
};

ListenerState& Listener() {
    static ListenerState state;
    return state;
}

} // namespace

namespace media {

void SetAnimatorBool(vt::GameObject* object, std::string_view name, bool value) {
    if (!object) return;
    auto* bools = object->GetComponent<AnimatorBools>();
    if (!bools) bools = object->AddComponent<AnimatorBools>();
    bools->values[std::string(name)] = value;
}

bool GetAnimatorBool(const vt::GameObject* object, std::string_view name) {
    if (!object) return false;
    auto* bools = object->GetComponent<AnimatorBools>();
    if (!bools) return false;
    auto it = bools->values.find(name);
    return it != bools->values.end() && it->second;
}

void SetListenerVolume(float volume) {
    Listener().volume = volume;
}
float ListenerVolume() {
    return Listener().volume;
}
void SetListenerPaused(bool paused) {
    Listener().paused = paused;
}
bool ListenerPaused() {
    return Listener().paused;
}
void SetMinimapFullScreen(vt::GameObject*, bool) {}

void ResetListener() {
    Listener() = {};
}

} // namespace media
} // namespace vantorra
