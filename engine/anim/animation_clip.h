#pragma once

#include "engine/core/reflection.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class GameObject;
class Transform;

enum class WrapMode { Once = 0, Loop = 1, PingPong = 2, ClampForever = 3 };

// One key of a curve: a value at a time (seconds).
struct AnimationKey {
    float time = 0;
    glm::vec3 value{0.0f};
    void Fields(FieldVisitor& f) {
        f("time", time);
        f("value", value);
    }
};

// A property of the animated object or of a child (by path) changed over time. Properties:
// "localPosition", "localEulerAngles", "localScale" (linear between keys) and "active"
// (value.x != 0, stepped).
struct AnimationCurve {
    std::string path;
    std::string property;
    std::vector<AnimationKey> keys;
    void Fields(FieldVisitor& f) {
        f("path", path);
        f("property", property);
        f("keys", keys);
    }
    glm::vec3 Evaluate(float time) const;
};

// An operation called by name on the components of the animated object when the clip passes a time.
struct AnimationEvent {
    float time = 0;
    std::string operation;
    void Fields(FieldVisitor& f) {
        f("time", time);
        f("operation", operation);
    }
};

// Keyframed motion, named in content (content/animations/<name>.json):
//   { "length": 1.2, "wrapMode": 0, "curves": [ { "path": "Door", "property": "localEulerAngles",
//     "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1.2, "value": [0, 90, 0] } ] } ],
//     "events": [ { "time": 1.2, "operation": "DoorOpened" } ] }
class AnimationClip {
public:
    static constexpr const char* kAssetKind = "AnimationClip";

    explicit AnimationClip(std::string name = "Clip", float clipLength = 1)
        : length(clipLength), name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    float length = 1;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    void Fields(FieldVisitor& f) {
        f("length", length);
        f("wrapMode", wrapMode);
        f("curves", curves);
        f("events", events);
    }

    // Where each curve of one clip lands under one root, looked up once and kept while the
    // hierarchy stays the same (an animator samples the same clip on the same object every frame).
    struct Bindings {
        // When nothing draws, poses of objects that only draw need not be written (see Sample).
        bool skipUndrawnPoses = false;
        const AnimationClip* clip = nullptr;
        const GameObject* root = nullptr;
        std::uint64_t hierarchy = 0, components = 0;
        std::vector<Transform*> targets; // per curve; null where the path finds nothing
        std::vector<bool> undrawn;       // per curve: a pose of an object that only draws, skipped
    };

    // Sets the animated properties on `root` and its children for a time within the clip.
    void Sample(GameObject& root, float time) const;
    // With bindings.skipUndrawnPoses, a position, rotation or scale curve whose target and
    // everything below it hold nothing but renderers that nobody asks about their visibility is
    // left alone: its only effect would be on the picture. Activation curves always apply.
    void Sample(GameObject& root, float time, Bindings& bindings) const;

    static std::shared_ptr<AnimationClip> FindAsset(std::string_view name, std::string& error);
    static void Register(std::shared_ptr<AnimationClip> clip);
    static void ClearLibrary();
    // Bumped whenever a name may find another clip than before (registered, cleared).
    static std::uint64_t LibraryGeneration();

private:
    std::string name_;
};

// The time within a clip for a time since it started, by wrap mode.
float WrapTime(float time, float length, WrapMode mode);

// Calls `operation` on every enabled component of the object that has it (animation events).
void SendOperation(GameObject& object, const std::string& operation);

} // namespace vt
