/*
 * Checks that NumberText writes whole numbers without a decimal point and gives 0.1f as its short
 * form, not its exact binary value.
 */
#include "game/core/scene_helpers.h"

#include <gtest/gtest.h>

namespace vantorra::test {
namespace {

TEST(NumberText, WritesNumbersWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    };
    for (Case c : {Case{120, "120"}, Case{0, "0"}, Case{12.5f, "12.5"}, Case{0.25f, "0.25"}, Case{-40, "-40"},
                   Case{0.1f, "0.1"}})
        EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

} // namespace
} // namespace vantorra::test
