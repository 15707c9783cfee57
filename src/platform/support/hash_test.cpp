/*
 * Checks the text hashes from three sides: case folding, spread and exact values. The first two
 * tests only compare hashes with each other, so another good case-folding hash could pass them.
 * The last one compares with literals, which ties the constants and steps down.
 */
#include "platform/support/hash.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tessera::platform::support {
namespace {

TEST(HashTest, LetterCaseDoesNotMatter) {
    const char* groups[][3] = {
        {"Units\\UnitData.txt", "UNITS\\UNITDATA.TXT", "units\\unitdata.txt"},
        {"hfoo", "HFOO", "hFoO"},
        {"", "", ""},
    };
    for (const auto& group : groups) {
        SCOPED_TRACE(group[0]);
        EXPECT_EQ(HashString(group[0]), HashString(group[1]));
        EXPECT_EQ(HashString(group[0]), HashString(group[2]));
        EXPECT_EQ(HashString64(group[0]), HashString64(group[1]));
        EXPECT_EQ(HashString64(group[0]), HashString64(group[2]));
    }
    EXPECT_EQ(HashString(nullptr), HashString(""));
    EXPECT_EQ(HashString64(nullptr), HashString64(""));
    // The count ends the text after "abc". The two 32-bit overloads run separate loops, so this
    // also holds them to the same result.
    EXPECT_EQ(HashString("abcdef", 3), HashString("ABC"));
}

TEST(HashTest, DifferentTextsSpreadOverBuckets) {
    EXPECT_NE(HashString("a"), HashString("b"));
    EXPECT_NE(HashString("ab"), HashString("ba"));
    // The bytes differ by 0x20, as 'A' and 'a' do, but lie outside A to Z.
    EXPECT_NE(HashString("\xc9"), HashString("\xe9"));  // only ASCII letters fold
    // Names that differ in one character must not crowd a small power-of-two table.
    std::set<std::uint32_t> buckets;
    // The mask keeps six bits: 256 names share 64 buckets, and at most eight may stay empty.
    for (int i = 0; i < 256; ++i) buckets.insert(HashString(("unit" + std::to_string(i)).c_str()) & 63u);
    EXPECT_GE(buckets.size(), 56u);
}

// The values are saved and compared between machines: they must never change.
TEST(HashTest, GoldenValues) {
    struct Case {
        const char* text;
        std::uint32_t h32;
        std::uint64_t h64;
    };
    const Case cases[] = {
        {"", 0xab3e7c0bu, 0xefd01f60ba992926ull},
        {"a", 0x1a80b1b3u, 0x82a2a958a9bece5bull},
        {"Units\\UnitData.txt", 0x34c44107u, 0xce0a9b48c32b6d75ull},
        {"speed", 0x45a57661u, 0xaa1939879d342764ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HashString(c.text), c.h32);
        EXPECT_EQ(HashString64(c.text), c.h64);
    }
}

}  // namespace
}  // namespace tessera::platform::support
