#include "engine/gl/ui_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt::gl {
namespace {

// Area of a fan polygon (its first point is the centre of the fan; it is convex or star-shaped
// around that point, so the shoelace formula over the outline works).
float Area(const std::vector<glm::vec2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

bool Covers(const std::vector<glm::vec2>& fan, glm::vec2 q) {
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        float d1 = side(fan[0], fan[i], q), d2 = side(fan[i], fan[i + 1], q),
              d3 = side(fan[i + 1], fan[0], q);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    glm::vec2 shown, hidden; // a point inside the shown part and one in the hidden part
};

class FillCases : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillCases, ShowsTheRightPartOfTheImage) {
    const FillCase& c = GetParam();
    auto fan = UiRenderer::FillPolygon(c.method, c.origin, c.clockwise, c.amount);
    ASSERT_GE(fan.size(), 3u);
    EXPECT_TRUE(Covers(fan, c.shown));
    EXPECT_FALSE(Covers(fan, c.hidden));
}

INSTANTIATE_TEST_SUITE_P(
    Fill, FillCases,
    ::testing::Values(
        FillCase{FillMethod::Horizontal, 0, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        FillCase{FillMethod::Horizontal, 1, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        FillCase{FillMethod::Vertical, 0, true, 0.3f, {0.5f, 0.1f}, {0.5f, 0.5f}},
        FillCase{FillMethod::Vertical, 1, true, 0.3f, {0.5f, 0.9f}, {0.5f, 0.5f}},
        // A quarter from the bottom: clockwise sweeps towards the left, counter-clockwise to the right.
        FillCase{FillMethod::Radial360, 0, true, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
        FillCase{FillMethod::Radial360, 0, false, 0.25f, {0.8f, 0.2f}, {0.2f, 0.2f}},
        FillCase{FillMethod::Radial360, 2, true, 0.25f, {0.8f, 0.8f}, {0.2f, 0.8f}},
        FillCase{FillMethod::Radial360, 3, true, 0.5f, {0.3f, 0.8f}, {0.3f, 0.2f}},
        // Half circles around the middle of an edge, quarter circles around a corner.
        FillCase{FillMethod::Radial180, 0, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        FillCase{FillMethod::Radial180, 2, false, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        FillCase{FillMethod::Radial90, 0, true, 0.5f, {0.2f, 0.7f}, {0.7f, 0.2f}},
        FillCase{FillMethod::Radial90, 2, true, 0.5f, {0.8f, 0.3f}, {0.3f, 0.8f}}));

TEST(Fill, AreaFollowsTheAmountAtItsEndsAndItsMiddle) {
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                         FillMethod::Radial180, FillMethod::Radial360})
        for (int origin = 0; origin < 4; ++origin) {
            EXPECT_TRUE(UiRenderer::FillPolygon(m, origin, true, 0).empty());
            EXPECT_NEAR(Area(UiRenderer::FillPolygon(m, origin, true, 1)), 1.0f, 1e-4f);
            EXPECT_NEAR(Area(UiRenderer::FillPolygon(m, origin, false, 0.5f)), 0.5f, 1e-4f);
            EXPECT_NEAR(Area(UiRenderer::FillPolygon(m, origin, true, 2.0f)), 1.0f, 1e-4f) << "clamped";
        }
}

TEST(Fill, PointsOfAnElementFollowItsCorners) {
    // A rotated element: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> corners{glm::vec2(10, 0), glm::vec2(0, 10), glm::vec2(10, 20),
                                     glm::vec2(20, 10)};
    EXPECT_EQ(UiRenderer::PointIn(corners, {0, 0}), glm::vec2(10, 0));
    EXPECT_EQ(UiRenderer::PointIn(corners, {1, 1}), glm::vec2(10, 20));
    EXPECT_EQ(UiRenderer::PointIn(corners, {0.5f, 0.5f}), glm::vec2(10, 10));
}

} // namespace
} // namespace vt::gl
