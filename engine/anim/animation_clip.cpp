#include "engine/anim/animation_clip.h"

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/json_fields.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vt {
namespace {
std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> library;
    return library;
}
} // namespace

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
    for (const AnimationCurve& c : curves) {
        Transform* t = c.path.empty() ? &root.transform() : root.transform().Find(c.path);
        if (!t || c.keys.empty()) continue;
        glm::vec3 v = c.Evaluate(time);
        if (c.property == "localPosition")
            t->setLocalPosition(v);
        else if (c.property == "localEulerAngles")
            t->setLocalEulerAngles(v);
        else if (c.property == "localScale")
            t->setLocalScale(v);
        else if (c.property == "active") {
            bool on = v.x != 0.0f;
            if (t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
        }
    }
}

float WrapTime(float time, float length, WrapMode mode) {
    if (length <= 0) return 0;
    switch (mode) {
    case WrapMode::Loop:
        return std::fmod(std::max(time, 0.0f), length);
    case WrapMode::PingPong: {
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
    std::vector<std::pair<Component*, std::shared_ptr<Lifetime>>> targets;
    for (const auto& c : object.components())
        targets.emplace_back(c.get(), c->lifetime());
    for (auto& [c, life] : targets)
        if (life->alive && c->isActiveAndEnabled() && c->typeInfo().findOperation(operation))
            c->CallOperation(operation);
}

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
    return clip;
}

void AnimationClip::Register(std::shared_ptr<AnimationClip> clip) {
    if (clip) Library()[clip->name()] = std::move(clip);
}

void AnimationClip::ClearLibrary() {
    Library().clear();
}

} // namespace vt
