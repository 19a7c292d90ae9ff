/*
 * Turns keyframed curves into property changes on an object tree and keeps a library of clips by
 * name. Sampling first makes sure the bindings still fit the clip, root and hierarchy, then
 * evaluates each curve and writes the value to its bound transform. The library loads a clip from
 * its JSON file on first request, and its generation counter tells holders when to look a name up
 * again.
 */
#include "engine/anim/animation_clip.h"

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/json_fields.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vt {
namespace {
std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> library;
    return library;
}

std::uint64_t libraryGeneration = 1;

enum class Property { Position, EulerAngles, Scale, Active, Other };

Property PropertyOf(const std::string& name) {
    if (name == "localPosition") return Property::Position;
    if (name == "localEulerAngles") return Property::EulerAngles;
    if (name == "localScale") return Property::Scale;
    if (name == "active") return Property::Active;
    return Property::Other;
}

// Whether the object and everything below it only draw: renderers without visibility listeners.
bool OnlyDraws(const Transform& t) {
    const GameObject& object = t.gameObject();
    if (object.hasVisibilityListener()) return false;
    for (const auto& c : object.components())
        if (!dynamic_cast<const Renderer*>(c.get())) return false;
    for (const Transform* child : t.children())
        if (!OnlyDraws(*child)) return false;
    return true;
}

bool Bound(const AnimationClip& clip, const GameObject& root, const AnimationClip::Bindings& b) {
    // The curve count catches curves added or removed since binding. Component changes matter just
    // with skipUndrawnPoses, because then undrawn depends on what OnlyDraws found.
    return b.clip == &clip && b.root == &root && b.hierarchy == Transform::HierarchyGeneration() &&
           b.targets.size() == clip.curves.size() &&
           (!b.skipUndrawnPoses || b.components == GameObject::ComponentsGeneration());
}

void Bind(const AnimationClip& clip, GameObject& root, AnimationClip::Bindings& b) {
    b.clip = &clip;
    b.root = &root;
    b.hierarchy = Transform::HierarchyGeneration();
    b.components = GameObject::ComponentsGeneration();
    b.targets.clear();
    b.undrawn.clear();
    for (const AnimationCurve& c : clip.curves) {
        Transform* t = c.path.empty() ? &root.transform() : root.transform().Find(c.path);
        // A null target is stored too, so that targets and undrawn keep the index of their curve.
        b.targets.push_back(t);
        b.undrawn.push_back(b.skipUndrawnPoses && t && PropertyOf(c.property) != Property::Active &&
                            OnlyDraws(*t));
    }
}
} // namespace

// Expects keys in ascending time. Times outside them hold the first or last value; between them
// the value is linear: from 0 at 0 s to 90 at 1.2 s, time 0.4 gives t = 1/3 and so 30.
glm::vec3 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey &a = keys[i - 1], &b = keys[i];
        if (time > b.time) continue;
        if (property == "active") return a.value;
        float span = b.time - a.time;
        float t = span > 0 ? (time - a.time) / span : 1.0f;
        return a.value + (b.value - a.value) * t;
    }
    return keys.back().value;
}

void AnimationClip::Sample(GameObject& root, float time) const {
    // Fresh bindings mean that paths are looked up again on each call and that undrawn poses are
    // written too.
    Bindings once;
    Sample(root, time, once);
}

void AnimationClip::Sample(GameObject& root, float time, Bindings& b) const {
    for (std::size_t i = 0; i < curves.size(); ++i) {
        // Setting "active" may run game code that changes the hierarchy: checked before each curve.
        if (!Bound(*this, root, b)) Bind(*this, root, b);
        const AnimationCurve& c = curves[i];
        Transform* t = b.targets[i];
        // A curve without keys leaves its property alone instead of writing the zero that Evaluate
        // would return.
        if (!t || c.keys.empty() || b.undrawn[i]) continue;
        glm::vec3 v = c.Evaluate(time);
        switch (PropertyOf(c.property)) {
        case Property::Position:
            t->setLocalPosition(v);
            break;
        case Property::EulerAngles:
            t->setLocalEulerAngles(v);
            break;
        case Property::Scale:
            t->setLocalScale(v);
            break;
        case Property::Active:
            // SetActive is called just on a change, so a steady curve does not repeat the
            // activation each frame.
            if (bool on = v.x != 0.0f; t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
            break;
        case Property::Other:
            break;
        }
    }
}

float WrapTime(float time, float length, WrapMode mode) {
    // Also keeps fmod below from dividing by zero.
    if (length <= 0) return 0;
    switch (mode) {
    case WrapMode::Loop:
        // Length 2 and time 5 give 1; a time of exactly one length gives 0.
        return std::fmod(std::max(time, 0.0f), length);
    case WrapMode::PingPong: {
        // One cycle runs there and back: with length 2, time 3 gives 4 - 3 = 1, on the way back.
        float cycle = std::fmod(std::max(time, 0.0f), 2 * length);
        return cycle <= length ? cycle : 2 * length - cycle;
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
        return std::clamp(time, 0.0f, length);
    }
    return time;
}

void SendOperation(GameObject& object, const std::string& operation) {
    if (operation.empty()) return;
    // Operations may add or destroy components, so the list is taken with each lifetime before the
    // first call, and alive is tested before the pointer is used.
    std::vector<std::pair<Component*, std::shared_ptr<Lifetime>>> targets;
    for (const auto& c : object.components())
        targets.emplace_back(c.get(), c->lifetime());
    for (auto& [c, life] : targets)
        if (life->alive && c->isActiveAndEnabled() && c->typeInfo().findOperation(operation))
            c->CallOperation(operation);
}

// Returns the cached clip or loads it. A missing or unparsable file sets error and returns null
// without caching, so the next call tries the file again. Errors in single fields are logged and
// the clip is still kept.
std::shared_ptr<AnimationClip> AnimationClip::FindAsset(std::string_view name, std::string& error) {
    auto& lib = Library();
    if (auto it = lib.find(name); it != lib.end()) return it->second;
    std::string file = Resources::PathOf("animations/" + std::string(name) + ".json");
    std::string text, parseError;
    Json json;
    if (!Resources::ReadText(file, text)) {
        error = "no animation clip named '" + std::string(name) + "' (" + file + ")";
        return nullptr;
    }
    if (!ParseJson(text, json, parseError)) {
        error = file + ": " + parseError;
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>(std::string(name));
    FieldReadReport report = OverwriteFromJson(json, *clip);
    for (const auto& e : report.errors)
        Log::Error(file + ": " + e);
    lib.emplace(std::string(name), clip);
    ++libraryGeneration;
    return clip;
}

void AnimationClip::Register(std::shared_ptr<AnimationClip> clip) {
    // Replaces a clip of the same name; holders of the old one keep it alive until they look the
    // name up again.
    if (clip) Library()[clip->name()] = std::move(clip);
    ++libraryGeneration;
}

void AnimationClip::ClearLibrary() {
    Library().clear();
    ++libraryGeneration;
}

std::uint64_t AnimationClip::LibraryGeneration() {
    return libraryGeneration;
}

} // namespace vt
