/*
 * Checks that ReadRegularFile returns the whole of an ordinary file within a size limit and
 * refuses anything else with a reason. The fixture gives each test its own temporary folder, where
 * the files, pipe, links and folders to be read are made.
 */
#include "engine/io/bounded_file.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace vt::test {
namespace {

class BoundedFile : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(folder_.file(name), std::ios::binary) << text;
        return folder_.file(name);
    }
    TempFolder folder_;
};

TEST_F(BoundedFile, ReadsARegularFileUpToTheLimit) {
    std::string text, error;
    // The limit is inclusive: five bytes pass with a limit of 5, while the six bytes of big.json
    // in the next test are refused.
    EXPECT_TRUE(ReadRegularFile(write("ok.json", "12345"), 5, text, error)) << error;
    EXPECT_EQ(text, "12345");
    // Files that report a size of 0 are read to their end all the same.
    EXPECT_TRUE(ReadRegularFile("/proc/self/status", kContentFileLimit, text, error)) << error;
    EXPECT_NE(text.find("Name:"), std::string::npos);
}

TEST_F(BoundedFile, RefusesWhatIsNotASmallRegularFileAndSaysWhy) {
    const std::string fifo = folder_.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A link to a device is judged by what it points at. Its target never runs out of bytes, so it
    // has to be refused by its kind.
    std::filesystem::create_symlink("/dev/zero", folder_.file("zero"));
    std::filesystem::create_directory(folder_.file("folder"));
    struct Case {
        std::string path;
        std::uintmax_t limit;
        std::string reason;
    };
    const Case cases[] = {
        {write("big.json", "123456"), 5, "larger than the limit of 5 bytes"},
        {fifo, kContentFileLimit, "it is a pipe"}, // would block for ever if opened for reading
        {folder_.file("zero"), kContentFileLimit, "it is a device"},
        {folder_.file("folder"), kContentFileLimit, "it is a folder"},
        {folder_.file("missing.json"), kContentFileLimit, "No such file"},
    };
    for (const Case& c : cases) {
        std::string text = "untouched", error;
        EXPECT_FALSE(ReadRegularFile(c.path, c.limit, text, error)) << c.path;
        EXPECT_NE(error.find("'" + c.path + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A refused read must leave the caller's text as it was, so output from an earlier read
        // survives a failure.
        EXPECT_EQ(text, "untouched");
    }
}

} // namespace
} // namespace vt::test
