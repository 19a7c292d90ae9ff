/*
 * Checks where UI elements land on the screen, how images and sliders treat their values, and how
 * rich text splits into runs. The layout tests build a canvas and elements in code, call
 * UI::UpdateLayout and compare screen rectangles in pixels with y pointing up. A change to the
 * resolution, scale or position needs another UpdateLayout before rectangles are read again. The
 * rich text test needs no engine and calls the parser directly.
 */
#include "tests/support/engine_fixture.h"

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace vt::test {
namespace {

class UILayoutTest : public EngineTest {
protected:
    GameObject* canvas(glm::vec2 reference) {
        GameObject* c = makeObject("Canvas");
        c->AddComponent<RectTransform>();
        c->AddComponent<Canvas>()->referenceResolution = reference;
        return c;
    }
    // Creates a child whose anchors are fractions of the parent's rectangle. The size is added to
    // the span between the anchors, and the position moves the pivot from its anchored place, so a
    // negative size on a stretched element makes margins.
    RectTransform* element(GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pos,
                           glm::vec2 size, glm::vec2 pivot) {
        GameObject* o = makeObject("E", parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->setAnchors(anchorMin, anchorMax);
        rt->setAnchoredPosition(pos);
        rt->setSizeDelta(size);
        rt->setPivot(pivot);
        return rt;
    }
};

// Allows a thousandth of a pixel, because scales such as two thirds have no exact float value.
void ExpectRect(const Rect& r, Rect expected) {
    EXPECT_NEAR(r.x, expected.x, 1e-3);
    EXPECT_NEAR(r.y, expected.y, 1e-3);
    EXPECT_NEAR(r.width, expected.width, 1e-3);
    EXPECT_NEAR(r.height, expected.height, 1e-3);
}

TEST_F(UILayoutTest, AnchorsPivotAndPositionPlaceElementsOnScreen) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pos, size, pivot;
        Rect screen;
    };
    // The screen is 1280 x 720 and the canvas's reference resolution matches it (scale 1).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {590, 335, 100, 50}},
        {"bottom-left", {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}, {10, 20, 100, 50}},
        {"top-right", {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1}, {1170, 660, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0, 0}, {-20, -20}, {0.5f, 0.5f}, {10, 10, 1260, 700}},
        {"top bar", {0, 1}, {1, 1}, {0, 0}, {0, 80}, {0.5f, 1}, {0, 640, 1280, 80}},
        {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100}, {0, 0}, {740, 360, 200, 100}},
    };
    GameObject* c = canvas({1280, 720});
    // Kept in the order of the table, so one index finds both an element and its expected
    // rectangle after a single layout pass.
    std::vector<RectTransform*> rts;
    for (const Case& k : cases)
        rts.push_back(element(c, k.anchorMin, k.anchorMax, k.pos, k.size, k.pivot));
    UI::UpdateLayout();
    for (std::size_t i = 0; i < rts.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ExpectRect(rts[i]->screenRect(), cases[i].screen);
    }
}

TEST_F(UILayoutTest, ReferenceResolutionScalesTheCanvasAndNestedElementsFollowTheirParent) {
    GameObject* c = canvas({1920, 1080}); // 1280 x 720 screen: two thirds of a pixel per unit
    EXPECT_NEAR(c->GetComponent<Canvas>()->scaleFactor(), 2.0f / 3.0f, 1e-5);
    // At two thirds of a pixel per unit, position (30, 60) becomes (20, 40) and size (300, 150)
    // becomes (200, 100).
    RectTransform* panel = element(c, {0, 0}, {0, 0}, {30, 60}, {300, 150}, {0, 0});
    // Anchored from the parent's middle to its right edge over the full height, with no size of
    // its own. It gets the right half of the panel, from 20 + 100 = 120 with a width of 100, and
    // its centred pivot is at (170, 90).
    RectTransform* inner = element(&panel->gameObject(), {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f});
    UI::UpdateLayout();
    ExpectRect(panel->screenRect(), {20, 40, 200, 100});
    ExpectRect(inner->screenRect(), {120, 40, 100, 100});
    // World positions of elements are their pivots in screen pixels.
    EXPECT_NEAR(inner->transform().position().x, 170, 1e-3);
    EXPECT_NEAR(inner->transform().position().y, 90, 1e-3);

    // The screen now equals the reference resolution, so the scale is 1 and the panel's pixels
    // match its units.
    Screen::SetResolution(1920, 1080, false);
    UI::UpdateLayout();
    ExpectRect(panel->screenRect(), {30, 60, 300, 150});
}

TEST_F(UILayoutTest, ScaleTurnsAboutThePivotAndMovingTheTransformShiftsTheAnchoredPosition) {
    GameObject* c = canvas({1280, 720});
    RectTransform* rt = element(c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f});
    // The pivot is the centre of the screen, (640, 360), so doubling 100 x 50 spreads it evenly to
    // 200 x 100 from (540, 310).
    rt->transform().setLocalScale(glm::vec3(2.0f));
    UI::UpdateLayout();
    ExpectRect(rt->screenRect(), {540, 310, 200, 100});
    // This point is inside only because of the scale; the unscaled rectangle would begin at x =
    // 590.
    EXPECT_TRUE(rt->ContainsScreenPoint({545, 315}));
    EXPECT_FALSE(rt->ContainsScreenPoint({535, 315}));

    // The canvas scale is 1 here, so a shift of 50 pixels is also 50 anchored units.
    rt->transform().setPosition(rt->transform().position() + glm::vec3(50, -20, 0));
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(50, -20));
    // A further layout pass must neither undo the shift nor apply it a second time.
    UI::UpdateLayout();
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(50, -20));
    ExpectRect(rt->screenRect(), {590, 290, 200, 100});
}

TEST_F(UILayoutTest, FillAmountIsClampedWhereverItComesFrom) {
    GameObject* c = canvas({1280, 720});
    auto* image = makeObject("Bar", c)->AddComponent<Image>();
    struct Case {
        float set, expected;
    };
    // NaN needs a row of its own because comparisons with it are false, so a plain range check
    // could let it through; the expected result is 0.
    for (Case k : {Case{-0.5f, 0}, {1.5f, 1}, {0.25f, 0.25f}, {std::nanf(""), 0}}) {
        image->setFillAmount(k.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), k.expected) << k.set;
    }
    // Reading fields from JSON is a second way in besides the setter. The value 3 is cut to 1 and
    // is not reported as an error.
    FieldReadReport report = OverwriteFromJson(Json::parse(R"({"fillAmount": 3, "imageType": 3})"), *image);
    EXPECT_TRUE(report.ok());
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
}

// A thin fill and a 30-unit knob centred across a 40-unit slider: the value moves them along the
// slider only, so the knob stays square and the fill ends under its centre whichever way it runs.
TEST_F(UILayoutTest, SliderMovesItsFillAndKnobAlongItsAxisAndKeepsTheirSizeAcross) {
    struct Case {
        ValueDirection direction;
        glm::vec2 size;
        glm::vec2 knobCentre; // in the slider's rect, 0..1 along each axis, for a value of 0.25
    };
    const Case cases[] = {
        {ValueDirection::LeftToRight, {400, 40}, {0.25f, 0.5f}},
        {ValueDirection::RightToLeft, {400, 40}, {0.75f, 0.5f}},
        {ValueDirection::BottomToTop, {40, 400}, {0.5f, 0.25f}},
        {ValueDirection::TopToBottom, {40, 400}, {0.5f, 0.75f}},
    };
    GameObject* c = canvas({1280, 720});
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.direction));
        RectTransform* track = element(c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, k.size, {0.5f, 0.5f});
        // The axis is taken from the longer side, so a case's size must agree with its direction.
        const bool horizontal = k.size.x > k.size.y;
        // Fill and knob are anchored at the low end of the slider's axis and halfway across it.
        // The fill has no length along the axis, so the length measured below has to come from the
        // slider.
        const glm::vec2 middle = horizontal ? glm::vec2(0, 0.5f) : glm::vec2(0.5f, 0);
        const glm::vec2 across = horizontal ? glm::vec2(0, 10) : glm::vec2(10, 0);
        RectTransform* fill = element(&track->gameObject(), middle, middle, {0, 0}, across, {0.5f, 0.5f});
        RectTransform* knob = element(&track->gameObject(), middle, middle, {0, 0}, {30, 30}, {0.5f, 0.5f});
        auto* slider = track->gameObject().AddComponent<Slider>();
        slider->direction = k.direction;
        slider->fillRect = fill;
        slider->handleRect = knob;
        slider->setValue(0.25f);
        UI::UpdateLayout();

        const Rect t = track->screenRect(), h = knob->screenRect(), f = fill->screenRect();
        // For LeftToRight the track begins at (440, 340), so a value of 0.25 puts the knob's
        // centre at (540, 360) and its rectangle at (525, 345).
        const glm::vec2 centre{t.x + k.knobCentre.x * t.width, t.y + k.knobCentre.y * t.height};
        ExpectRect(h, {centre.x - 15, centre.y - 15, 30, 30});
        // The fill runs from the slider's starting end to the knob's centre, 10 units thick.
        const int along = horizontal ? 0 : 1;
        const bool fromLow =
            k.direction == ValueDirection::LeftToRight || k.direction == ValueDirection::BottomToTop;
        const float lo = horizontal ? t.x : t.y, hi = lo + (horizontal ? t.width : t.height);
        const float start = fromLow ? lo : hi;
        // The start can be the high end, so the smaller coordinate becomes the origin. RightToLeft
        // has its knob at 740 and starts at 840, giving a fill from 740 with a length of 100.
        const float fillFrom = std::min(start, centre[along]), fillLength = std::abs(centre[along] - start);
        if (horizontal)
            ExpectRect(f, {fillFrom, centre.y - 5, fillLength, 10});
        else
            ExpectRect(f, {centre.x - 5, fillFrom, 10, fillLength});
        // The cases share one canvas, so a finished track is switched off before the next is built
        // in the same place.
        track->gameObject().SetActive(false);
    }
}

TEST(RichText, SizeAndColourTagsBecomeRunsAndBrokenTagsStayAsWritten) {
    const Color base = Color::White();
    // Two tagged pieces side by side give two runs. Closing the size tag restores the default, so
    // HELLO is back at 14.
    auto runs = ParseRichText("<size=26>PASSENGERS:</size><color=#D9D9D6>HELLO</color>", 14, base);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (TextRun{"PASSENGERS:", 26, base}));
    EXPECT_EQ(runs[1].text, "HELLO");
    EXPECT_EQ(runs[1].fontSize, 14);
    EXPECT_NEAR(runs[1].color.r, 0xD9 / 255.0f, 1e-6);
    EXPECT_NEAR(runs[1].color.b, 0xD6 / 255.0f, 1e-6);

    struct Case {
        const char* text;
        const char* plain;
    };
    // Well-formed tags vanish from the text. A tag with a bad value, without a partner or never
    // closed stays as plain characters, and so does a lone less-than sign.
    const Case literal[] = {
        {"a <size=x>b</size>", "a <size=x>b</size>"}, // bad value: both tags stay
        {"<color=#12>c</color>", "<color=#12>c</color>"},
        {"<b>never closed", "<b>never closed"},
        {"x < y and </i>", "x < y and </i>"},
        {"<b><i>both</i></b>", "both"},
        {"<color=red>r</color> 5 < 6", "r 5 < 6"},
    };
    for (const Case& k : literal) {
        std::string plain;
        // The runs are joined because these rows are about the characters that survive, not about
        // where the runs divide.
        for (const TextRun& r : ParseRichText(k.text, 14, base))
            plain += r.text;
        EXPECT_EQ(plain, k.plain) << k.text;
    }
}

} // namespace
} // namespace vt::test
