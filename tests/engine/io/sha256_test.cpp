#include "engine/io/sha256.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(Sha256Hex, MatchesPublishedDigests) {
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // Two blocks: padding spills into a second block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // UTF-8 bytes are hashed as they are ("ü" is c3 bc).
        {"\xc3\xbc", "607474ca475a9724d7360aba71a56d5df77e61350e3f724cfa1f46e857e2d85f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sha256Hex(c.text), c.digest) << '"' << c.text << '"';
}

} // namespace
} // namespace vt
