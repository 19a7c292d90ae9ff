/*
 * Checks the easing curves and the tweens built on them: progress over fixed frames, early
 * endings, frozen time, loops, delays and UI goals. The fixture tests start a tween, advance a
 * known number of 0.1 s frames and compare the target with a value worked out from duration and
 * ease. Several setters and callbacks capture test locals by reference, so a tween must have ended
 * before such a local goes out of scope. TweenWaiter adds coroutines that wait in game time and in
 * real time beside the tweens.
 */
#include "tests/support/engine_fixture.h"

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <gmock/gmock.h>

namespace vt::test {
namespace {

TEST(Ease, CurvesAtSampleTimes) {
    struct Case {
        Ease ease;
        float at25, at50, at75;
    };
    // The expected values follow from the curve formulas: InQuad at 0.25 is 0.25 squared, 0.0625,
    // and OutQuad is its mirror, 1 - 0.75 squared = 0.4375. OutBack passes 1 on its way and comes
    // back, hence 1.087698 at the halfway time.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
        {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
        {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
        {Ease::OutBack, 0.817410f, 1.087698f, 1.064137f},
        {Ease::InOutSine, 0.146447f, 0.5f, 0.853553f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(EaseName(k.ease));
        EXPECT_NEAR(EaseValue(k.ease, 0.25f), k.at25, 1e-5);
        EXPECT_NEAR(EaseValue(k.ease, 0.5f), k.at50, 1e-5);
        EXPECT_NEAR(EaseValue(k.ease, 0.75f), k.at75, 1e-5);
    }
    // Walks the enum by number, so it relies on the eases being numbered from 0 without gaps and
    // on InOutBounce being the last. An ease added after it would go unchecked here until the
    // bound is moved.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(EaseName(static_cast<Ease>(e)));
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0), 0, 1e-5);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1), 1, 1e-5);
    }
}

class TweenWaiter : public Component {
    VT_COMPONENT(TweenWaiter)
public:
    bool gameDone = false, realDone = false;
    Task GameWait() {
        co_await Wait(0.5);
        gameDone = true;
    }
    Task RealWait() {
        co_await WaitReal(0.5);
        realDone = true;
    }
};
VT_REGISTER_COMPONENT(TweenWaiter)

class TweenTest : public EngineTest {
protected:
    // Frames of 0.1 s keep the sample times round. A tween made between frames starts with the
    // next one; one made during a frame starts with the frame after.
    void frames(int n) { step(n, 0.1); }
};

TEST_F(TweenTest, TweensFollowTheirEase) {
    GameObject* bus = makeObject("Bus");
    for (Ease ease :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InCubic, Ease::OutBack, Ease::InOutSine}) {
        SCOPED_TRACE(EaseName(ease));
        // The bus is shared by all the eases, so it goes back to the origin first; a move starts
        // from wherever the object stands.
        bus->transform().setPosition(glm::vec3(0.0f));
        Tween::Move(bus->transform(), {10, 0, 0}, 1).SetEase(ease);
        frames(3);
        // Three frames are 0.3 of the one-second move: x is 3 for Linear and 0.9 for InQuad.
        EXPECT_NEAR(bus->transform().position().x, 10 * EaseValue(ease, 0.3f), 1e-3);
        frames(3);
        EXPECT_NEAR(bus->transform().position().x, 10 * EaseValue(ease, 0.6f), 1e-3);
        frames(4);
        EXPECT_FLOAT_EQ(bus->transform().position().x, 10);
        // No tween may be left over, or it would write to the same transform during the next ease.
        EXPECT_EQ(Tween::ActiveCount(), 0);
    }
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    GameObject* a = makeObject("A");
    GameObject* b = makeObject("B");
    int completions = 0;
    Tween killed =
        Tween::LocalMoveY(a->transform(), 4, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tween completed =
        Tween::LocalMoveY(b->transform(), 4, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Halfway through a linear move to 4 both objects stand at 2. Kill leaves A there and skips
    // the callback, while Complete puts B at 4 and runs it, so the shared counter ends at 1.
    frames(5);
    killed.Kill();
    completed.Complete();
    EXPECT_NEAR(a->transform().localPosition().y, 2, 1e-4);
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, 4);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(killed.IsComplete());
    EXPECT_TRUE(completed.IsComplete());
    frames(10);
    EXPECT_NEAR(a->transform().localPosition().y, 2, 1e-4);
    EXPECT_EQ(completions, 1);

    // By target, and a tween whose object is destroyed ends without its call.
    Tween::Scale(a->transform(), 3, 1).OnComplete([&] { ++completions; });
    // The result is the number of tweens stopped. The earlier move on A was killed already and
    // does not count again.
    EXPECT_EQ(Tween::Kill(*a), 1);
    Tween::Scale(b->transform(), 3, 1).OnComplete([&] { ++completions; });
    GameObject::Destroy(b);
    // Two seconds is twice the tween's length, so a completion call that was merely late would
    // show up as well.
    frames(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, RealTimeTweensAndWaitsRunWhileTheGameIsFrozen) {
    float gameValue = 0, realValue = 0;
    Tween::Float(0, 1, 0.5f, [&](float v) { gameValue = v; }).SetEase(Ease::Linear);
    Tween::Float(0, 1, 0.5f, [&](float v) { realValue = v; }).SetEase(Ease::Linear).SetUpdate(true);

    auto* w = makeObject("W")->AddComponent<TweenWaiter>();
    w->StartCoroutine(w->GameWait());
    w->StartCoroutine(w->RealWait());

    // Time stops before the first frame, so the game-time tween gets no progress at all. The 0.8 s
    // of real frames are enough for both half-second real-time waits, and 0.6 s after the restart
    // finish the game-time pair.
    Time::setTimeScale(0);
    frames(8);
    EXPECT_FLOAT_EQ(gameValue, 0);
    EXPECT_FLOAT_EQ(realValue, 1);
    EXPECT_FALSE(w->gameDone);
    EXPECT_TRUE(w->realDone);
    Time::setTimeScale(1);
    frames(6);
    EXPECT_FLOAT_EQ(gameValue, 1);
    EXPECT_TRUE(w->gameDone);
}

TEST_F(TweenTest, LoopsDelaysPauseAndRelativeGoals) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float expected;
    };
    const Case cases[] = {
        {"restart", 2, LoopType::Restart, 1},
        {"yoyo back home", 2, LoopType::Yoyo, 0},
        {"incremental", 3, LoopType::Incremental, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        float v = 0;
        Tween::To([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(k.loops, k.type);
        // A loop of 0.5 s takes five frames. The incremental case adds 1 on each of its three
        // rounds and ends at 3, while the second yoyo round returns to 0.
        frames(5 * k.loops);
        EXPECT_NEAR(v, k.expected, 1e-4);
        EXPECT_EQ(Tween::ActiveCount(), 0);
    }

    // Delay: the start value is taken when the delay ends; relative goals add to it.
    GameObject* seat = makeObject("Seat");
    Tween seatMove =
        Tween::LocalMoveY(seat->transform(), 0.5f, 0.5f).SetRelative().SetDelay(0.25f).SetEase(Ease::Linear);
    // After 0.2 s the 0.25 s delay is still running, so the seat's new height of 1 becomes the
    // start. Two more frames reach 0.4 s, which is 0.15 s into the move: 1 + 0.5 * 0.15 / 0.5 =
    // 1.15. The paused frames add nothing, and the last four pass the end at 1.5.
    frames(2);
    seat->transform().setLocalPosition({0, 1, 0});
    EXPECT_EQ(seatMove.Elapsed(), 0);
    frames(2);
    seatMove.Pause();
    frames(5);
    EXPECT_NEAR(seat->transform().localPosition().y, 1.15f, 1e-4);
    seatMove.Play();
    frames(4);
    EXPECT_FLOAT_EQ(seat->transform().localPosition().y, 1.5f);

    // For ever: still running after many rounds.
    Tween spin = Tween::Rotate(seat->transform(), {0, 0, 360}, 2.5f, RotateMode::WorldAxisAdd)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
    // Nine seconds hold 3.6 turns of 2.5 s, so three loops are complete and the fourth is under
    // way.
    frames(90);
    EXPECT_TRUE(spin.IsActive());
    EXPECT_EQ(spin.CompletedLoops(), 3);
}

TEST_F(TweenTest, PunchRotationSwingsAndSettlesAndUiTweensReachTheirGoals) {
    GameObject* icon = makeObject("Icon");
    Tween punch = Tween::PunchRotation(icon->transform(), {0, 0, 10}, 3, 2, 2);
    frames(4);
    EXPECT_GT(std::abs(icon->transform().localEulerAngles().z), 1.0f);
    // The total is now 3.1 s, just past the punch's three seconds, and the rotation must be back
    // where it began.
    frames(27);
    EXPECT_FALSE(punch.IsActive());
    EXPECT_NEAR(glm::angle(icon->transform().localRotation()), 0, 1e-4);

    GameObject* canvas = makeObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* holder = makeObject("Holder", canvas);
    auto* rt = holder->AddComponent<RectTransform>();
    auto* bar = holder->AddComponent<Image>();
    Tween::AnchorPos(*rt, {1.1f, 0.9f}, 0.3f);
    // The goal of -2 lies below the fill range, so the amount stops at 0.
    Tween::Fill(*bar, -2, 0.3f).SetEase(Ease::Linear);
    frames(4);
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(1.1f, 0.9f));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
}

} // namespace
} // namespace vt::test
