#pragma once

#include "engine/core/color.h"
#include "engine/tween/ease.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vt {

class Transform;
class RectTransform;
class Image;
class Graphic;
class GameObject;
class Component;
struct TweenCore;

enum class LoopType {
    Restart,     // each loop starts again from the start value
    Yoyo,        // every other loop runs backwards
    Incremental, // each loop continues from where the last one ended
};

enum class RotateMode {
    Fast,          // the shortest turn to the goal
    FastBeyond360, // through the Euler angles as given, so 360 is a full turn
    WorldAxisAdd,  // adds the angles about the world axes to the rotation at the start
    LocalAxisAdd,  // adds the angles about the object's own axes
};

// A value changed over time, by a handle:
//   Tween::Move(bus, target, 2).SetEase(Ease::Linear).OnComplete([&] { ... });
//   auto drain = Tween::Fill(bar, 0, 5).SetEase(Ease::Linear);   drain.Pause(); drain.Play();
// - The start value is taken when the tween starts (after its delay); with SetRelative the goal is
//   added to it.
// - Game-time tweens (the default) halt while the time scale is 0; SetUpdate(true) runs a tween
//   in real time.
// - A tween's clock starts with the frame after the one that created it.
// - Kill() stops a tween where it is, without its completion call; Complete() jumps to the end
//   and makes the call. A tween whose target object is destroyed ends silently.
// - Defaults: ease OutQuad, one loop, game time, no delay.
class Tween {
public:
    Tween() = default;

    // Positions (world and local), whole or per axis.
    static Tween Move(Transform& t, const glm::vec3& to, float duration);
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween MoveZ(Transform& t, float to, float duration);
    static Tween LocalMove(Transform& t, const glm::vec3& to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration);
    static Tween LocalMoveY(Transform& t, float to, float duration);
    static Tween LocalMoveZ(Transform& t, float to, float duration);
    // Rotations to Euler angles in degrees, or to a rotation.
    static Tween Rotate(Transform& t, const glm::vec3& euler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, const glm::vec3& euler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform& t, const glm::quat& to, float duration);
    static Tween LocalRotate(Transform& t, const glm::quat& to, float duration);
    static Tween Scale(Transform& t, const glm::vec3& to, float duration);
    static Tween Scale(Transform& t, float to, float duration);
    // A shake of the local rotation by `punch` degrees that settles back where it started:
    // about vibrato swings per second, backward swings scaled by elasticity (0..1).
    static Tween PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    // User-interface values.
    static Tween AnchorPos(RectTransform& r, const glm::vec2& to, float duration);
    static Tween AnchorPosX(RectTransform& r, float to, float duration);
    static Tween AnchorPosY(RectTransform& r, float to, float duration);
    static Tween Fill(Image& image, float to, float duration);
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween ColorTo(Graphic& graphic, const Color& to, float duration);
    // Any float: from a value to another, handing each step to `set`; or from what `get` reads.
    static Tween Float(float from, float to, float duration, std::function<void(float)> set);
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    // Nothing but a wait, then the completion call.
    static Tween Delay(float seconds, std::function<void()> done);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops -1: for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetRelative(bool relative = true);
    // true: real time (runs on while the game is frozen).
    Tween& SetUpdate(bool realTime);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);
    Tween& SetId(std::string id);
    // Ends the tween silently when this object (or component) is destroyed.
    Tween& SetLink(const GameObject& object);
    Tween& SetLink(const Component& component);

    void Pause();
    void Play();
    void TogglePause();
    // Stops where it is; with complete, jumps to the end first and calls the completion.
    void Kill(bool complete = false);
    void Complete();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration() const;
    // Seconds into the current loop (not counting the delay).
    float Elapsed() const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }

    // By target object (the object whose transform, rectangle or image a tween changes) or id.
    static int Kill(const GameObject& target, bool complete = false);
    static int Kill(const Transform& target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Pause(const GameObject& target);
    static int Play(const GameObject& target);
    static bool IsTweening(const GameObject& target);
    static void KillAll(bool complete = false);
    // Drops every tween without any call (a new engine, shutdown).
    static void Reset();
    static int ActiveCount();

    // Advances every tween; called by the tween system once per frame.
    static void UpdateAll(float gameDelta, float realDelta);

private:
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    static Tween Add(std::shared_ptr<TweenCore> core);
    std::shared_ptr<TweenCore> core_;
};

} // namespace vt
