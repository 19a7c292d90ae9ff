#include "engine/services/device_info.h"
#include "engine/services/url_opener.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(UrlOpener, OpensOnlyWebAndMailAddressesAsOneArgument) {
    UrlOpenerRecorder recorder;
    EXPECT_TRUE(UrlOpener::Open("https://example.org/game"));
    EXPECT_TRUE(UrlOpener::Open("mailto:someone@example.org?subject=Hi"));
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://x\n--y", "", "https://"})
        EXPECT_FALSE(UrlOpener::Open(refused)) << refused;
    EXPECT_EQ(recorder.opened().size(), 2u);
}

TEST(UrlOpener, EscapesEverythingButUnreservedCharacters) {
    EXPECT_EQ(UrlOpener::EscapeComponent("Bus Game & More?=1"), "Bus%20Game%20%26%20More%3F%3D1");
    EXPECT_EQ(UrlOpener::EscapeComponent("a-b_c.d~e"), "a-b_c.d~e");
    EXPECT_EQ(UrlOpener::EscapeComponent("\xC3\xA9"), "%C3%A9");
}

TEST(DeviceInfo, ReadsTheMemoryTotalAndDescribesTheMachine) {
    EXPECT_EQ(DeviceInfo::ParseMemTotalMB("MemTotal:       16384000 kB\nMemFree: 1 kB\n"), 16000);
    EXPECT_EQ(DeviceInfo::ParseMemTotalMB("garbage"), 0);
    EXPECT_GT(DeviceInfo::SystemMemoryMB(), 0);
    EXPECT_FALSE(DeviceInfo::DeviceModel().empty());
    EXPECT_FALSE(DeviceInfo::OperatingSystem().empty());
}

} // namespace
} // namespace vt
