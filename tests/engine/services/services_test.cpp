/*
 * Checks which addresses UrlOpener lets through and how it escapes text, and what DeviceInfo reads
 * about the machine. Open() applies the same rules whichever implementation is installed, so the
 * fixture's opener records just the accepted addresses.
 */
#include "engine/services/device_info.h"
#include "engine/services/local/local_url_opener.h"
#include "engine/services/services.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vt {
namespace {

using test::EngineTest;
using ::testing::ElementsAre;

using ServicesTest = EngineTest;

TEST_F(ServicesTest, OnlyWebAndMailAddressesReachTheOpener) {
    EXPECT_TRUE(UrlOpener::Open("https://example.org/game"));
    EXPECT_TRUE(UrlOpener::Open("mailto:someone@example.org?subject=Hi"));
    // Covers other schemes, text shaped like a command-line option, an embedded line break, an
    // empty string, a scheme with nothing after it and an upper-case scheme, which is refused
    // because the match is case-sensitive.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://x\n--y", "",
                                "https://", "HTTPS://x"})
        EXPECT_FALSE(UrlOpener::Open(refused)) << refused;
    EXPECT_THAT(services().urls().opened(),
                ElementsAre("https://example.org/game", "mailto:someone@example.org?subject=Hi"));
    EXPECT_TRUE(log().contains(LogLevel::Warning, "refusing to open 'file:///etc/passwd'"));
}

TEST_F(ServicesTest, TheLocalOpenerOfAHeadlessRunOnlyLogsTheAddress) {
    // Takes the place of the fixture's recording opener, so the log is what shows the result here.
    Services::Install(std::make_unique<LocalUrlOpener>());
    EXPECT_TRUE(UrlOpener::Open("https://example.org/game"));
    EXPECT_TRUE(
        log().contains(LogLevel::Info, "open address (headless, not opened): https://example.org/game"));
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd")) << "the rules hold for every implementation";
}

TEST(UrlOpener, EscapesEverythingButUnreservedCharacters) {
    EXPECT_EQ(UrlOpener::EscapeComponent("Bus Game & More?=1"), "Bus%20Game%20%26%20More%3F%3D1");
    EXPECT_EQ(UrlOpener::EscapeComponent("a-b_c.d~e"), "a-b_c.d~e");
    // Escaping goes byte by byte: one character of two UTF-8 bytes becomes two escapes.
    EXPECT_EQ(UrlOpener::EscapeComponent("\xC3\xA9"), "%C3%A9");
}

TEST(DeviceInfo, ReadsTheMemoryTotalAndDescribesTheMachine) {
    // 16384000 kB / 1024 = 16000 MB; text without the entry gives 0.
    EXPECT_EQ(DeviceInfo::ParseMemTotalMB("MemTotal:       16384000 kB\nMemFree: 1 kB\n"), 16000);
    EXPECT_EQ(DeviceInfo::ParseMemTotalMB("garbage"), 0);
    EXPECT_GT(DeviceInfo::SystemMemoryMB(), 0);
    EXPECT_FALSE(DeviceInfo::DeviceModel().empty());
    EXPECT_FALSE(DeviceInfo::OperatingSystem().empty());
}

} // namespace
} // namespace vt
