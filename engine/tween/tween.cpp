/*
 * Animates values over time. The factories build a TweenCore whose closures read the start value,
 * write the blended one and move the range between loops, and Add puts it in one static list.
 * UpdateAll walks that list and hands each running core to Advance, which waits out the delay,
 * captures the start, applies the progress and counts loops. Finish marks a core dead and runs its
 * callbacks; dead cores leave the list later, after the walk in UpdateAll. A Tween handle shares
 * the core, so it can still be asked about a tween that has ended. Nothing locks the list, so
 * calls must not overlap between threads.
 */
#include "engine/tween/tween.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vt {

// The state of one tween, shared by the active list and the handles. Once alive is false it is
// never set again, so an ended tween cannot be restarted.
struct TweenCore {
    bool alive = true;
    bool playing = true;
    bool started = false;
    bool complete = false;
    // Set for punches, which shape their own curve and need the plain time fraction.
    bool ignoresEase = false;
    float duration = 0;
    float delayLeft = 0;
    float elapsed = 0;
    // Negative means endless; otherwise SetLoops keeps it at 1 or more.
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    bool relative = false;
    // UpdateAll leaves a tween alone in the frame that made it, so the settings chained after a
    // factory are in place before its first step.
    std::int64_t createdFrame = 0;
    // Only compared by address once the tween exists, to find an object's tweens.
    const GameObject* target = nullptr;
    // When this lifetime ends, UpdateAll drops the tween without running any callback.
    std::shared_ptr<Lifetime> link;
    std::string id;
    // Runs once, just before the first apply. The start value is therefore the one found after the
    // delay, not the one at creation.
    std::function<void(TweenCore&)> capture;
    std::function<void(float)> apply;
    // Moves the range on by one loop, for LoopType::Incremental.
    std::function<void()> increment;
    std::function<void()> onComplete, onUpdate, onKill;
};

namespace {

std::vector<std::shared_ptr<TweenCore>>& Active() {
    static std::vector<std::shared_ptr<TweenCore>> active;
    return active;
}
// Raised when a core dies, so that UpdateAll scans for dead ones only when there are some.
bool& NeedsCompaction() {
    static bool needs = false;
    return needs;
}

// Logs an exception from a user callback instead of letting it escape, so one failing callback
// does not stop the other tweens of the frame. Only types derived from std::exception are caught.
void Call(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween ") + what + ": " + e.what());
    }
}

// The Mix overloads do not clamp t, which lets Back and Elastic curves overshoot: from 0 to 10
// with t = 1.1 gives 11.
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
glm::vec2 Mix(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * t;
}
glm::vec3 Mix(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}
Color Mix(const Color& a, const Color& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
float Add(float a, float b) {
    return a + b;
}
glm::vec2 Add(const glm::vec2& a, const glm::vec2& b) {
    return a + b;
}
glm::vec3 Add(const glm::vec3& a, const glm::vec3& b) {
    return a + b;
}
Color Add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
float Sub(float a, float b) {
    return a - b;
}
glm::vec2 Sub(const glm::vec2& a, const glm::vec2& b) {
    return a - b;
}
glm::vec3 Sub(const glm::vec3& a, const glm::vec3& b) {
    return a - b;
}
Color Sub(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

// A negative duration becomes 0. With a target, the tween is linked to its lifetime from the
// start; without one it has no link until SetLink.
std::shared_ptr<TweenCore> NewCore(const GameObject* target, float duration) {
    auto core = std::make_shared<TweenCore>();
    core->duration = std::max(0.0f, duration);
    core->createdFrame = Time::frameCount();
    core->target = target;
    if (target) core->link = target->lifetime();
    return core;
}

// Builds a tween of any type that has Mix, Add and Sub above. The three closures share one Track,
// so the range that capture sets is the one apply blends and increment moves.
template <class T, class Get, class Set>
std::shared_ptr<TweenCore> ValueTween(const GameObject* target, Get get, Set set, T goal, float duration) {
    struct Track {
        Get get;
        Set set;
        T goal, start{}, end{};
    };
    auto core = NewCore(target, duration);
    auto track = std::make_shared<Track>(Track{std::move(get), std::move(set), goal});
    core->capture = [track](TweenCore& c) {
        track->start = track->get();
        // With a start of 5 and a goal of 3, a relative tween ends at 8, an absolute one at 3.
        track->end = c.relative ? Add(track->start, track->goal) : track->goal;
    };
    core->apply = [track](float e) { track->set(Mix(track->start, track->end, e)); };
    core->increment = [track] {
        // The difference must be taken before start is overwritten. A range of 0 to 10 becomes 10
        // to 20, then 20 to 30.
        T d = Sub(track->end, track->start);
        track->start = track->end;
        track->end = Add(track->end, d);
    };
    return core;
}

// Rotation tweens of the world (local = false) or local rotation.
std::shared_ptr<TweenCore> RotationTween(Transform& t, bool local, glm::vec3 euler, const glm::quat* goalQuat,
                                         float duration, RotateMode mode) {
    struct Track {
        Transform* t;
        bool local;
        RotateMode mode;
        glm::vec3 euler;
        bool hasQuat = false;
        glm::quat goalQuat{1, 0, 0, 0};
        glm::quat start{1, 0, 0, 0}, end{1, 0, 0, 0};
        glm::vec3 startEuler{0.0f}, endEuler{0.0f};
        glm::quat read() const { return local ? t->localRotation() : t->rotation(); }
        void write(const glm::quat& q) const {
            if (local)
                t->setLocalRotation(q);
            else
                t->setRotation(q);
        }
    };
    auto core = NewCore(&t.gameObject(), duration);
    auto track = std::make_shared<Track>();
    track->t = &t;
    track->local = local;
    // A quaternion goal brings no Euler angles, which the other modes work from, so it is always
    // blended directly.
    track->mode = goalQuat ? RotateMode::Fast : mode;
    track->euler = euler;
    if (goalQuat) {
        track->hasQuat = true;
        track->goalQuat = *goalQuat;
    }
    core->capture = [track](TweenCore& c) {
        track->start = track->read();
        track->startEuler = ToEulerDegrees(track->start);
        glm::quat goal = track->hasQuat ? track->goalQuat : EulerDegrees(track->euler);
        // Multiplying on the right turns about the object's own axes as they stand at the start.
        track->end = c.relative ? track->start * goal : goal;
        // The angles are summed without wrapping, so 350 plus 20 stays 370 and FastBeyond360 keeps
        // the direction of the turn.
        track->endEuler = c.relative ? track->startEuler + track->euler : track->euler;
    };
    core->apply = [track](float e) {
        switch (track->mode) {
        case RotateMode::Fast:
            // Slerp takes the shorter way round: a goal of 270 degrees from 0 turns back by 90.
            // Normalizing keeps rounding errors out of the written rotation.
            track->write(glm::normalize(glm::slerp(track->start, track->end, e)));
            break;
        case RotateMode::FastBeyond360:
            // Blending the angles themselves allows more than a full turn: 0 to 720 goes round
            // twice.
            track->write(EulerDegrees(Mix(track->startEuler, track->endEuler, e)));
            break;
        case RotateMode::WorldAxisAdd:
            // The added turn is on the left, so it is about the world's axes, or the parent's for
            // a local tween. It is worked out from the start pose each time, so no error builds
            // up.
            track->write(EulerDegrees(track->euler * e) * track->start);
            break;
        case RotateMode::LocalAxisAdd:
            // On the right, the same turn is about the object's own axes.
            track->write(track->start * EulerDegrees(track->euler * e));
            break;
        }
    };
    core->increment = [track] {
        // Both differences are needed from the old range, so they come before the ends are moved.
        glm::quat delta = track->end * glm::inverse(track->start);
        glm::vec3 deltaEuler = track->endEuler - track->startEuler;
        // The axis modes do not finish at `end`, so they go on from the pose just written, which
        // Advance has applied at full progress before calling this.
        track->start = track->mode == RotateMode::Fast ? track->end : track->read();
        track->end = delta * track->end;
        track->startEuler = track->endEuler;
        track->endEuler += deltaEuler;
    };
    return core;
}

// A swing that starts and ends at 0: `swings` half-waves under a falling envelope, the backward
// ones scaled by elasticity.
float PunchCurve(float t, int swings, float elasticity) {
    // With 4 swings, t = 0.125 gives 1 * 0.875 = 0.875 and t = 0.375 gives -0.625, which an
    // elasticity of 0.5 reduces to -0.3125.
    float wave = std::sin(glm::pi<float>() * static_cast<float>(swings) * t) * (1 - t);
    return wave < 0 ? wave * std::clamp(elasticity, 0.0f, 1.0f) : wave;
}

// Builds a tween that swings away from the captured value and comes back to it. `write` gets the
// swing's present strength and `capture` stores the value to swing around.
template <class Write>
std::shared_ptr<TweenCore> PunchTween(Transform& t, float duration, int vibrato, float elasticity,
                                      Write write, std::function<void()> capture) {
    auto core = NewCore(&t.gameObject(), duration);
    // Vibrato counts half-waves per second: 10 over 0.5 seconds makes 5. At least one is kept, as
    // zero would give no movement at all.
    int swings =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * std::max(duration, 0.0f))));
    core->ignoresEase = true;
    core->capture = [capture](TweenCore&) { capture(); };
    core->apply = [write, swings, elasticity](float p) { write(PunchCurve(p, swings, elasticity)); };
    // A punch ends where it began, so there is no range to move on.
    core->increment = [] {};
    return core;
}

// The progress of the loop now running, from its time fraction.
float Progress(const TweenCore& c, float fraction) {
    // Odd loops of a yoyo run the same curve in reverse: a quarter of the way into the second loop
    // reads the curve at 0.75.
    bool backwards = c.loopType == LoopType::Yoyo && (c.loopsDone % 2 == 1);
    float p = backwards ? 1 - fraction : fraction;
    return c.ignoresEase ? p : EaseValue(c.ease, p);
}

// The common end of completed and killed tweens; onKill runs for both, onComplete only for the
// first. The core is marked dead before the callbacks, so one that kills this same tween finds it
// ended and does not finish it twice.
void Finish(TweenCore& c, bool callComplete) {
    c.alive = false;
    c.complete = callComplete;
    NeedsCompaction() = true;
    if (callComplete) Call(c.onComplete, "completion");
    Call(c.onKill, "kill callback");
}

// Jumps to the end of the current loop (or of the last loop) and completes.
void CompleteNow(TweenCore& c) {
    if (!c.alive) return;
    // A tween still waiting or not yet stepped has no range, so it is captured here before the end
    // is applied.
    if (!c.started) {
        c.started = true;
        if (c.capture) c.capture(c);
    }
    // The number of the last loop decides which end a yoyo stops at: with 2 loops this is 1, a
    // backward loop, so the value returns to its start. An endless yoyo ends in the loop it is in.
    if (c.loops >= 0 && c.loopType == LoopType::Yoyo) c.loopsDone = c.loops - 1;
    if (c.apply) c.apply(Progress(c, 1));
    Finish(c, true);
}

// Moves one tween on by dt, which may cover the end of the delay and several loops.
void Advance(TweenCore& c, float dt) {
    if (c.delayLeft > 0) {
        c.delayLeft -= dt;
        if (c.delayLeft > 0) return;
        // The time left over after the delay goes to the tween: a delay of 0.1 with a step of 0.25
        // leaves 0.15.
        dt = -c.delayLeft;
        c.delayLeft = 0;
    }
    if (!c.started) {
        c.started = true;
        if (c.capture) c.capture(c);
    }
    c.elapsed += dt;
    // Each pass handles one loop. With a duration of 0.5 and 1.25 elapsed, two loops end and the
    // third is applied at half way. The limit bounds the work of one step when the duration is
    // tiny; the time not used stays in elapsed.
    for (int guard = 0; guard < 1000; ++guard) {
        if (c.duration > 0 && c.elapsed < c.duration) {
            if (c.apply) c.apply(Progress(c, c.elapsed / c.duration));
            break;
        }
        // Applies the exact end before the loop is counted, since counting may change a yoyo's
        // direction and increment moves the range.
        if (c.apply) c.apply(Progress(c, 1));
        if (c.loops >= 0 && c.loopsDone + 1 >= c.loops) {
            ++c.loopsDone;
            Finish(c, true);
            // The step that completes a tween leaves here, so it runs the completion and kill
            // callbacks but not onUpdate.
            return;
        }
        ++c.loopsDone;
        if (c.loopType == LoopType::Incremental && c.increment) c.increment();
        if (c.duration <= 0) {
            c.elapsed = 0;
            break; // an endless zero-length tween loops once per frame
        }
        c.elapsed -= c.duration;
        if (c.loopType == LoopType::Restart && c.apply) c.apply(Progress(c, 0));
    }
    Call(c.onUpdate, "update callback");
}

} // namespace

Tween Tween::Add(std::shared_ptr<TweenCore> core) {
    Active().push_back(core);
    return Tween(std::move(core));
}

// Factories -------------------------------------------------------------------------------------

Tween Tween::Move(Transform& t, const glm::vec3& to, float d) {
    Transform* p = &t;
    return Add(ValueTween(
        &t.gameObject(), [p] { return p->position(); }, [p](const glm::vec3& v) { p->setPosition(v); }, to,
        d));
}

namespace {
// Tweens one axis, numbered 0 to 2. Each write reads the whole position again and replaces only
// its own axis, so tweens on X and Y of one object can run together.
template <int Axis, bool Local> std::shared_ptr<TweenCore> AxisMove(Transform& t, float to, float d) {
    Transform* p = &t;
    auto read = [p] { return Local ? p->localPosition() : p->position(); };
    return ValueTween(
        &t.gameObject(), [read] { return read()[Axis]; },
        [p, read](float v) {
            glm::vec3 pos = read();
            pos[Axis] = v;
            if (Local)
                p->setLocalPosition(pos);
            else
                p->setPosition(pos);
        },
        to, d);
}
} // namespace

Tween Tween::MoveX(Transform& t, float to, float d) {
    return Add(AxisMove<0, false>(t, to, d));
}
Tween Tween::MoveY(Transform& t, float to, float d) {
    return Add(AxisMove<1, false>(t, to, d));
}
Tween Tween::MoveZ(Transform& t, float to, float d) {
    return Add(AxisMove<2, false>(t, to, d));
}
Tween Tween::LocalMoveX(Transform& t, float to, float d) {
    return Add(AxisMove<0, true>(t, to, d));
}
Tween Tween::LocalMoveY(Transform& t, float to, float d) {
    return Add(AxisMove<1, true>(t, to, d));
}
Tween Tween::LocalMoveZ(Transform& t, float to, float d) {
    return Add(AxisMove<2, true>(t, to, d));
}

Tween Tween::LocalMove(Transform& t, const glm::vec3& to, float d) {
    Transform* p = &t;
    return Add(ValueTween(
        &t.gameObject(), [p] { return p->localPosition(); },
        [p](const glm::vec3& v) { p->setLocalPosition(v); }, to, d));
}

Tween Tween::Rotate(Transform& t, const glm::vec3& euler, float d, RotateMode mode) {
    return Add(RotationTween(t, false, euler, nullptr, d, mode));
}
Tween Tween::LocalRotate(Transform& t, const glm::vec3& euler, float d, RotateMode mode) {
    return Add(RotationTween(t, true, euler, nullptr, d, mode));
}
Tween Tween::Rotate(Transform& t, const glm::quat& to, float d) {
    // The zero angles only fill the parameter; the goal is the quaternion.
    return Add(RotationTween(t, false, glm::vec3(0.0f), &to, d, RotateMode::Fast));
}
Tween Tween::LocalRotate(Transform& t, const glm::quat& to, float d) {
    return Add(RotationTween(t, true, glm::vec3(0.0f), &to, d, RotateMode::Fast));
}

Tween Tween::Scale(Transform& t, const glm::vec3& to, float d) {
    Transform* p = &t;
    return Add(ValueTween(
        &t.gameObject(), [p] { return p->localScale(); }, [p](const glm::vec3& v) { p->setLocalScale(v); },
        to, d));
}

Tween Tween::Scale(Transform& t, float to, float d) {
    return Scale(t, glm::vec3(to), d);
}

Tween Tween::PunchRotation(Transform& t, const glm::vec3& punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    // Shared by the two closures below: the second stores the rotation when the tween starts, the
    // first swings around it.
    auto start = std::make_shared<glm::quat>(1, 0, 0, 0);
    return Add(PunchTween(
        t, d, vibrato, elasticity,
        [p, start, punch](float k) { p->setLocalRotation(*start * EulerDegrees(punch * k)); },
        [p, start] { *start = p->localRotation(); }));
}

Tween Tween::PunchScale(Transform& t, const glm::vec3& punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    auto start = std::make_shared<glm::vec3>(1.0f);
    // The punch is added to the scale, not multiplied: a scale of 1 with a punch of 0.5 at
    // strength 0.875 gives 1.4375.
    return Add(PunchTween(
        t, d, vibrato, elasticity, [p, start, punch](float k) { p->setLocalScale(*start + punch * k); },
        [p, start] { *start = p->localScale(); }));
}

Tween Tween::AnchorPos(RectTransform& r, const glm::vec2& to, float d) {
    RectTransform* p = &r;
    return Add(ValueTween(
        &r.gameObject(), [p] { return p->anchoredPosition(); },
        [p](const glm::vec2& v) { p->setAnchoredPosition(v); }, to, d));
}

Tween Tween::AnchorPosX(RectTransform& r, float to, float d) {
    RectTransform* p = &r;
    return Add(ValueTween(
        &r.gameObject(), [p] { return p->anchoredPosition().x; },
        [p](float v) {
            // Takes y as it is now, so a tween of the other axis is not undone.
            p->setAnchoredPosition({v, p->anchoredPosition().y});
        },
        to, d));
}

Tween Tween::AnchorPosY(RectTransform& r, float to, float d) {
    RectTransform* p = &r;
    return Add(ValueTween(
        &r.gameObject(), [p] { return p->anchoredPosition().y; },
        [p](float v) {
            p->setAnchoredPosition({p->anchoredPosition().x, v});
        },
        to, d));
}

Tween Tween::Fill(Image& image, float to, float d) {
    Image* p = &image;
    return Add(ValueTween(
        &image.gameObject(), [p] { return p->fillAmount(); }, [p](float v) { p->setFillAmount(v); }, to, d));
}

Tween Tween::Fade(Graphic& graphic, float alpha, float d) {
    Graphic* p = &graphic;
    // Touches the alpha alone, while ColorTo writes all four channels; run together on one
    // graphic, they both set the alpha.
    return Add(ValueTween(
        &graphic.gameObject(), [p] { return p->color.a; }, [p](float v) { p->color.a = v; }, alpha, d));
}

Tween Tween::ColorTo(Graphic& graphic, const Color& to, float d) {
    Graphic* p = &graphic;
    return Add(ValueTween(
        &graphic.gameObject(), [p] { return p->color; }, [p](const Color& c) { p->color = c; }, to, d));
}

// Has no target, so Kill, Pause and Play by object do not find it, and no lifetime stops it unless
// SetLink gives it one.
Tween Tween::Float(float from, float to, float d, std::function<void(float)> set) {
    return Add(ValueTween(
        nullptr, [from] { return from; }, std::move(set), to, d));
}

Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return Add(ValueTween(nullptr, std::move(get), std::move(set), to, d));
}

// A tween with nothing to apply: its duration is the wait and its completion calls `done`. Even 0
// seconds waits for a later frame, and killing it without completing drops the call.
Tween Tween::Delay(float seconds, std::function<void()> done) {
    auto core = NewCore(nullptr, seconds);
    core->onComplete = std::move(done);
    return Add(core);
}

// Settings --------------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Ignored once the tween has started, as Advance would otherwise hold it still in the middle
    // of its run.
    if (core_ && !core_->started) core_->delayLeft = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Any negative count means endless, and 0 is raised to 1.
        core_->loops = loops < 0 ? -1 : std::max(1, loops);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    // Capture has already used this by the time the tween has started, so a later change is
    // ignored.
    if (core_ && !core_->started) core_->relative = relative;
    return *this;
}
Tween& Tween::SetUpdate(bool realTime) {
    if (core_) core_->realTime = realTime;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}
Tween& Tween::SetLink(const GameObject& object) {
    if (core_) core_->link = object.lifetime();
    return *this;
}
Tween& Tween::SetLink(const Component& component) {
    if (core_) core_->link = component.lifetime();
    return *this;
}

// Control ---------------------------------------------------------------------------------------

void Tween::Pause() {
    if (core_) core_->playing = false;
}
void Tween::Play() {
    if (core_) core_->playing = true;
}
void Tween::TogglePause() {
    if (core_) core_->playing = !core_->playing;
}
void Tween::Kill(bool complete) {
    // Killing an ended tween does nothing, so its callbacks do not run again.
    if (!core_ || !core_->alive) return;
    if (complete)
        CompleteNow(*core_);
    else
        Finish(*core_, false);
}
void Tween::Complete() {
    Kill(true);
}

bool Tween::IsActive() const {
    return core_ && core_->alive;
}
bool Tween::IsPlaying() const {
    return IsActive() && core_->playing;
}
// Tells a completed tween from one killed early, and still answers after the core has left the
// list.
bool Tween::IsComplete() const {
    return core_ && core_->complete;
}
float Tween::Duration() const {
    return core_ ? core_->duration : 0;
}
// The time into the present loop, since Advance takes off the duration of each loop that is
// followed by another; the delay is not included.
float Tween::Elapsed() const {
    return core_ ? core_->elapsed : 0;
}
int Tween::CompletedLoops() const {
    return core_ ? core_->loopsDone : 0;
}

namespace {
// Runs the action on each live match and returns how many there were. Whether a tween is alive is
// tested just before its turn, because a callback of an earlier one may have ended it.
template <class Match> int ForMatching(Match match, const std::function<void(TweenCore&)>& action) {
    int n = 0;
    // Completion calls may start or kill tweens: act on a snapshot.
    std::vector<std::shared_ptr<TweenCore>> snapshot = Active();
    for (auto& c : snapshot)
        if (c->alive && match(*c)) {
            action(*c);
            ++n;
        }
    return n;
}
void KillCore(TweenCore& c, bool complete) {
    if (complete)
        CompleteNow(c);
    else
        Finish(c, false);
}
} // namespace

// Matches the object given to the factory, whichever of its components is being tweened; SetLink
// does not change this.
int Tween::Kill(const GameObject& target, bool complete) {
    return ForMatching([&](const TweenCore& c) { return c.target == &target; },
                       [&](TweenCore& c) { KillCore(c, complete); });
}
int Tween::Kill(const Transform& target, bool complete) {
    return Kill(target.gameObject(), complete);
}
int Tween::Kill(std::string_view id, bool complete) {
    return ForMatching([&](const TweenCore& c) { return c.id == id; },
                       [&](TweenCore& c) { KillCore(c, complete); });
}
int Tween::Pause(const GameObject& target) {
    return ForMatching([&](const TweenCore& c) { return c.target == &target; },
                       [](TweenCore& c) { c.playing = false; });
}
int Tween::Play(const GameObject& target) {
    return ForMatching([&](const TweenCore& c) { return c.target == &target; },
                       [](TweenCore& c) { c.playing = true; });
}
// Paused and delayed tweens count too.
bool Tween::IsTweening(const GameObject& target) {
    for (const auto& c : Active())
        if (c->alive && c->target == &target) return true;
    return false;
}
void Tween::KillAll(bool complete) {
    ForMatching([](const TweenCore&) { return true; }, [&](TweenCore& c) { KillCore(c, complete); });
    Active().clear();
}
// Drops everything without running callbacks. The flags are cleared first because handles may
// still hold the cores and must see them as ended.
void Tween::Reset() {
    for (auto& c : Active())
        c->alive = false;
    Active().clear();
    NeedsCompaction() = false;
}

int Tween::ActiveCount() {
    int n = 0;
    for (const auto& c : Active())
        n += c->alive;
    return n;
}

// Gives each tween one step. Cores that die during the walk stay in the list until it is over, so
// the indices hold.
void Tween::UpdateAll(float gameDelta, float realDelta) {
    auto& active = Active();
    const std::int64_t frame = Time::frameCount();
    // Tweens started by callbacks join the list and wait for the next frame.
    for (std::size_t i = 0, n = active.size(); i < n; ++i) {
        // Points at the core rather than the list's entry, as a callback that starts a tween may
        // move the entries to new storage.
        TweenCore* c = active[i].get();
        if (!c->alive) continue;
        // Tested before the pause, so that paused tweens of a destroyed object are dropped as
        // well.
        if (c->link && !c->link->alive) {
            c->alive = false; // the target is gone: no calls into it
            NeedsCompaction() = true;
            continue;
        }
        if (!c->playing || c->createdFrame == frame) continue;
        Advance(*c, c->realTime ? realDelta : gameDelta);
    }
    if (NeedsCompaction()) {
        // Also removes the tweens that were killed between two calls.
        std::erase_if(active, [](const std::shared_ptr<TweenCore>& c) { return !c->alive; });
        NeedsCompaction() = false;
    }
}

} // namespace vt
