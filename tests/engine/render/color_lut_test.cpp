/*
 * Checks a colour grading table against colours worked out by hand. A GradingLook goes through
 * ColorLut::Grade, which computes one colour directly, and through Build and sample, which read it
 * back from an eight-bit table; both have to land within the same small tolerance. Neutral
 * settings must leave colours as they are, and warmth is judged by its direction on grey and by
 * its fixed ends, black and white.
 */
#include "engine/render/color_lut.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace vt::test {
namespace {

// Within what eight bits and the table's interpolation allow.
constexpr float kTolerance = 2.5f / 255.0f;

void ExpectColor(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << what;
}

// Black and white are texels themselves, while 0.5 falls between two: in a table of 16 it sits at
// 0.5 x 15 = 7.5, so sample has to interpolate.
const glm::vec3 kProbes[] = {{0, 0, 0},
                             {1, 1, 1},
                             {0.5f, 0.5f, 0.5f},
                             {0.83f, 0.21f, 0.07f},
                             {0.1f, 0.6f, 0.95f},
                             {0.33f, 0.34f, 0.9f},
                             {0.999f, 0.001f, 0.5f}};

TEST(ColorLut, NeutralLookMapsEveryColourToItself) {
    const GradingLook neutral;
    EXPECT_TRUE(ColorLut::IsIdentity(neutral));
    for (int size : {16, 32}) {
        const ColorLut lut = ColorLut::Build(neutral, size);
        ASSERT_EQ(lut.texels().size(), static_cast<std::size_t>(size * size * size * 3));
        for (const glm::vec3& c : kProbes)
            ExpectColor(lut.sample(c), c, "between the texels of an identity table");
    }
    // Red varies fastest, blue slowest: the texel after black is the first step of red.
    const ColorLut small = ColorLut::Build(neutral, 2);
    EXPECT_EQ(small.texels()[3], 255);
    EXPECT_EQ(small.texels()[4], 0);
    EXPECT_EQ(small.texels()[5], 0);
}

TEST(ColorLut, KnownGradingsGiveTheirColours) {
    struct Case {
        const char* name;
        GradingLook look;
        glm::vec3 in, out;
    };
    // The look lists gain, saturation, contrast, warmth and blend in that order. Contrast works
    // around 0.5: at 2, 0.6 becomes 0.5 + 0.1 x 2 = 0.7; at 3, 0.9 would become 1.7 and is clipped
    // to 1.
    const Case cases[] = {
        {"gain per channel", {{0.5f, 1, 0.8f, 1}}, {0.6f, 0.4f, 1.0f}, {0.3f, 0.4f, 0.8f}},
        {"no saturation leaves the grey", {Color::White(), 0}, {1, 0, 0}, {0.299f, 0.299f, 0.299f}},
        {"contrast spreads from mid grey", {Color::White(), 1, 2}, {0.6f, 0.4f, 0.5f}, {0.7f, 0.3f, 0.5f}},
        {"contrast clips at white and black", {Color::White(), 1, 3}, {0.9f, 0.1f, 0.5f}, {1, 0, 0.5f}},
        {"half blend is halfway", {{0, 0, 0, 1}, 1, 1, 0, 0.5f}, {0.8f, 0.4f, 0.2f}, {0.4f, 0.2f, 0.1f}},
        {"no blend is no grading", {{0, 0, 0, 1}, 0, 3, 1, 0}, {0.8f, 0.4f, 0.2f}, {0.8f, 0.4f, 0.2f}},
        {"brighter than white is taken as white", {}, {2, 1.5f, -1}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        ExpectColor(ColorLut::Grade(c.look, c.in), c.out, c.name);
        ExpectColor(ColorLut::Build(c.look).sample(c.in), c.out, c.name);
    }
}

TEST(ColorLut, WarmthBendsRedAndBlueAndKeepsBlackAndWhite) {
    GradingLook warm, cold;
    warm.warmth = 1;
    cold.warmth = -1;
    EXPECT_FALSE(ColorLut::IsIdentity(warm));
    const glm::vec3 grey(0.5f);
    const glm::vec3 w = ColorLut::Grade(warm, grey), c = ColorLut::Grade(cold, grey);
    EXPECT_GT(w.r, 0.55f);
    EXPECT_LT(w.b, 0.45f);
    EXPECT_NEAR(w.g, 0.5f, 1e-4f);
    EXPECT_LT(c.r, 0.45f);
    EXPECT_GT(c.b, 0.55f);
    // The bend has to vanish at both ends of the range, or pure black and pure white would take on
    // a tint.
    for (const GradingLook& look : {warm, cold}) {
        ExpectColor(ColorLut::Grade(look, glm::vec3(0)), glm::vec3(0), "black");
        ExpectColor(ColorLut::Grade(look, glm::vec3(1)), glm::vec3(1), "white");
    }
}

} // namespace
} // namespace vt::test
