#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/instance_registry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// The play state of one clip of an Animation.
struct AnimationState {
    std::shared_ptr<AnimationClip> clip;
    std::string name;
    float time = 0;
    float speed = 1;
    float weight = 0;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Once;
    float targetWeight = 0;
    float fadeRate = 0;           // weight per second towards targetWeight
    std::int64_t startFrame = -1; // a clip started during a frame counts from the next one
    float length() const { return clip ? clip->length : 0; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
};

// Plays clips by name on its object; CrossFade blends from the playing clips into another.
//   { "type": "Animation", "clip": "Idle", "clips": ["Idle", "walk"], "playAutomatically": true }
class Animation : public Component {
    VT_COMPONENT(Animation)
public:
    void Fields(FieldVisitor& f) override;
    void CheckNames(NameCheck& check) const override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Animation() override;

    // Plays the named clip (the default clip when empty) from its start, stopping the others.
    bool Play(std::string_view name = {});
    // Fades the named clip in over fadeLength seconds and the others out.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    AnimationState* GetState(std::string_view name);
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
    int clipCount() const { return static_cast<int>(states_.size()); }

    Asset<AnimationClip> clip;
    std::vector<Asset<AnimationClip>> clips;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Once; // for clips whose own wrap mode is Once

    // Advances and applies the playing clips; called by the animation system.
    void Advance(float deltaTime);
    // The enabled instances.
    using Instances = InstanceRegistry<Animation>;
    static const std::vector<Animation*>& All() { return Instances::All(); }

private:
    void sample();
    std::vector<AnimationState> states_;
    Instances registration_;
};

} // namespace vt
