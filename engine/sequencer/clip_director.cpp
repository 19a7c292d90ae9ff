/*
 * Plays timed clips on text, graphics and the global time scale, and calls markers along the way.
 * Play stores the elements' own values, Advance moves the time, fires markers and calls Evaluate,
 * and Stop puts the stored values back. Evaluate works from the current time and the stored
 * values, not from what it wrote before, so the time can jump either way. Stored values are
 * matched to tracks by index, so the order of tracks must not change during a run.
 */
#include "engine/sequencer/clip_director.h"

#include "engine/content/name_check.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace vt {

VT_REGISTER_COMPONENT(ClipDirector)

namespace {

Color Scaled(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}
Color Sum(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// Weighted blend of the active clips with the element's own value making up weights below 1.
template <class T, class Clip, class Value, class Mul, class Add>
T Blend(const std::vector<Clip>& clips, float time, const T& original, Value value, Mul mul, Add add,
        float& total) {
    total = 0;
    T sum = mul(original, 0.0f);
    for (const Clip& c : clips) {
        float w = c.timing.WeightAt(time);
        if (w <= 0) continue;
        total += w;
        sum = add(sum, mul(value(c), w));
    }
    // A clip of 20 at weight 0.25 over an original of 10 gives 5 + 7.5 = 12.5. Weights adding up
    // to 1 or more leave the original out and are normalised: 20 and 40 at weight 1 each give 60 /
    // 2 = 30.
    if (total <= 0) return original;
    if (total >= 1) return mul(sum, 1 / total);
    return add(sum, mul(original, 1 - total));
}

} // namespace

// The end is exclusive, so a clip no longer counts at the moment the next one starts. The smaller
// ramp wins: with start 2, duration 4, easeIn 1, easeOut 2 and weight 1, time 2.5 gives 0.5 from
// the ease-in and time 5 gives 0.5 from the ease-out.
float ClipTiming::WeightAt(float time) const {
    if (duration <= 0 || time < start || time >= end()) return 0;
    float u = time - start;
    float in = easeIn > 0 ? std::min(1.0f, u / easeIn) : 1.0f;
    float out = easeOut > 0 ? std::min(1.0f, (duration - u) / easeOut) : 1.0f;
    return std::max(0.0f, weight * std::min(in, out));
}

void ClipDirector::Fields(FieldVisitor& f) {
    f("textTracks", textTracks);
    f("faderTracks", faderTracks);
    f("dilationTracks", dilationTracks);
    f("markers", markers);
    f("onFinished", onFinished);
    f("duration", duration);
    f("playOnAwake", playOnAwake);
    f("wrap", wrap);
    f("updateMode", updateMode);
}

void ClipDirector::CheckNames(NameCheck& check) const {
    for (std::size_t i = 0; i < markers.size(); ++i)
        check.call("markers[" + std::to_string(i) + "]", markers[i].call);
    check.calls("onFinished", onFinished);
}

void ClipDirector::Start() {
    // Play would resume a paused director, so one that was paused before Start is left as it is.
    if (playOnAwake && state_ == DirectorState::Stopped) Play();
}

void ClipDirector::OnEnable() {
    registration_.join(*this);
}

void ClipDirector::OnDisable() {
    registration_.leave();
    if (state_ != DirectorState::Stopped) Stop();
}

double ClipDirector::length() const {
    // A positive duration overrides the content. Otherwise the latest clip end or marker counts:
    // clips ending at 3 and 5 with a marker at 6 give 6.
    if (duration > 0) return duration;
    double end = 0;
    for (const auto& t : textTracks)
        for (const auto& c : t.clips)
            end = std::max(end, static_cast<double>(c.timing.end()));
    for (const auto& t : faderTracks)
        for (const auto& c : t.clips)
            end = std::max(end, static_cast<double>(c.timing.end()));
    for (const auto& t : dilationTracks)
        for (const auto& c : t.clips)
            end = std::max(end, static_cast<double>(c.timing.end()));
    for (const auto& m : markers)
        end = std::max(end, static_cast<double>(m.time));
    return end;
}

// Unbound tracks get a placeholder entry, which keeps entry i on track i.
void ClipDirector::captureOriginals() {
    textOriginals_.clear();
    for (const auto& t : textTracks) {
        const Text* text = t.binding.get();
        textOriginals_.push_back(text ? TextOriginal{text->text(), text->color, text->fontSize()}
                                      : TextOriginal{});
    }
    faderOriginals_.clear();
    for (const auto& t : faderTracks)
        faderOriginals_.push_back(t.binding ? t.binding->color : Color::Clear());
}

void ClipDirector::restoreOriginals() {
    for (std::size_t i = 0; i < textTracks.size() && i < textOriginals_.size(); ++i)
        if (Text* text = textTracks[i].binding.get()) {
            text->setText(textOriginals_[i].text);
            text->color = textOriginals_[i].color;
            text->setFontSize(textOriginals_[i].fontSize);
        }
    for (std::size_t i = 0; i < faderTracks.size() && i < faderOriginals_.size(); ++i)
        if (Graphic* g = faderTracks[i].binding.get()) g->color = faderOriginals_[i];
    if (dilating_) {
        Time::setTimeScale(1);
        dilating_ = false;
    }
}

void ClipDirector::Play() {
    // Resuming must not capture again: the elements may show blended values, which would then be
    // taken for originals.
    if (state_ == DirectorState::Paused) {
        state_ = DirectorState::Playing;
        return;
    }
    if (state_ == DirectorState::Playing) return;
    captureOriginals();
    time_ = 0;
    ended_ = false;
    state_ = DirectorState::Playing;
    // fireMarkers leaves out its lower bound, so -1 is passed to include a marker at time 0.
    fireMarkers(-1, 0);
    Evaluate();
}

void ClipDirector::Pause() {
    if (state_ == DirectorState::Playing) state_ = DirectorState::Paused;
}

void ClipDirector::Resume() {
    if (state_ == DirectorState::Paused) state_ = DirectorState::Playing;
}

void ClipDirector::Stop() {
    if (state_ == DirectorState::Stopped) return;
    state_ = DirectorState::Stopped;
    restoreOriginals();
    time_ = 0;
}

void ClipDirector::SetTime(double seconds) {
    time_ = std::clamp(seconds, 0.0, std::max(0.0, length()));
    if (state_ != DirectorState::Stopped) Evaluate();
}

void ClipDirector::Evaluate() {
    const float t = static_cast<float>(time_);
    auto mulColor = [](const Color& c, float k) { return Scaled(c, k); };
    auto addColor = [](const Color& a, const Color& b) { return Sum(a, b); };
    auto mulFloat = [](float v, float k) { return v * k; };
    auto addFloat = [](float a, float b) { return a + b; };
    for (std::size_t i = 0; i < textTracks.size() && i < textOriginals_.size(); ++i) {
        Text* text = textTracks[i].binding.get();
        if (!text) continue;
        const auto& clips = textTracks[i].clips;
        const TextOriginal& original = textOriginals_[i];
        float total = 0;
        Color c = Blend(
            clips, t, original.color, [](const TextSwitcherClip& k) { return k.color; }, mulColor, addColor,
            total);
        float size = Blend(
            clips, t, static_cast<float>(original.fontSize),
            [](const TextSwitcherClip& k) { return static_cast<float>(k.fontSize); }, mulFloat, addFloat,
            total);
        // Text cannot be blended, so the clip with the greatest weight supplies it; on a tie the
        // later one in the list wins.
        const TextSwitcherClip* strongest = nullptr;
        float best = 0;
        for (const TextSwitcherClip& k : clips)
            if (float w = k.timing.WeightAt(t); w > 0 && w >= best) {
                best = w;
                strongest = &k;
            }
        text->color = c;
        text->setFontSize(static_cast<int>(std::lround(size)));
        text->setText(strongest ? strongest->text : original.text);
    }
    for (std::size_t i = 0; i < faderTracks.size() && i < faderOriginals_.size(); ++i) {
        Graphic* g = faderTracks[i].binding.get();
        if (!g) continue;
        float total = 0;
        g->color = Blend(
            faderTracks[i].clips, t, faderOriginals_[i], [](const ScreenFaderClip& k) { return k.color; },
            mulColor, addColor, total);
    }
    bool anyDilation = false;
    float scale = 1;
    // Clips within a track blend over a normal speed of 1, so 0.2 at weight 0.5 gives 0.6. Tracks
    // do not blend with each other: the last one with an active clip decides.
    for (const TimeDilationTrack& track : dilationTracks) {
        float total = 0;
        float s = Blend(
            track.clips, t, 1.0f, [](const TimeDilationClip& k) { return k.timeScale; }, mulFloat, addFloat,
            total);
        if (total > 0) {
            anyDilation = true;
            scale = s;
        }
    }
    if (anyDilation) {
        Time::setTimeScale(std::max(0.0f, scale));
        dilating_ = true;
    } else if (dilating_) {
        Time::setTimeScale(1);
        dilating_ = false;
    }
}

void ClipDirector::fireMarkers(double from, double to) {
    for (const SequenceMarker& m : markers) {
        // Steps share their end points: going 0.9 to 1.0 and then 1.0 to 1.1, a marker at 1.0
        // fires in the first step only. Markers run in list order, not by time.
        if (m.time > from && m.time <= to) {
            UIEvent event;
            event.calls.push_back(m.call);
            event.Invoke({&gameObject(), {}, m.time, {}});
        }
    }
}

void ClipDirector::reachEnd() {
    // In a wrap mode that neither loops nor stops, Advance gets here on each step past the end;
    // the flag lets the calls go out once.
    if (ended_) return;
    ended_ = true;
    // A listener may destroy this director, so its fields are read again only if it is still
    // alive.
    auto life = lifetime();
    finished.emit();
    if (!life->alive) return;
    UIEvent event;
    event.calls = onFinished;
    event.Invoke({&gameObject(), {}, 0, {}});
}

void ClipDirector::Advance(double dt) {
    if (state_ != DirectorState::Playing) return;
    const double end = length();
    const double before = time_;
    time_ += dt;
    // Subtracting a length of 0 would never end the loop below, so an empty sequence takes the
    // path without looping.
    if (wrap == DirectorWrap::Loop && end > 0) {
        while (time_ >= end) {
            fireMarkers(before, end);
            time_ -= end;
            fireMarkers(-1, time_);
        }
        if (time_ > before || before >= end) fireMarkers(before, time_);
        Evaluate();
        return;
    }
    // Capped at the end, so that markers placed beyond an explicit duration do not fire.
    fireMarkers(before, std::min(time_, end));
    if (state_ != DirectorState::Playing) return; // a marker stopped it
    if (time_ < end) {
        Evaluate();
        return;
    }
    time_ = end;
    Evaluate();
    // Stopped before the finish calls go out, so that a listener calling Play starts a new run
    // that is not stopped right after.
    if (wrap == DirectorWrap::None) Stop();
    reachEnd();
}

} // namespace vt
