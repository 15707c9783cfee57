#include "base/type_code.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

TEST(TypeCodeTest, TextToCode) {
    struct Case {
        const char* text;
        TypeCode code;
    };
    const Case cases[] = {
        {"game", 0x67616D65u},
        {"Amov", 0x416D6F76u},
        {"Amovement", 0x416D6F76u},
        {"ab", 0x00006162u},
        {"", 0u},
        {"\xFF\x80", 0x0000FF80u},
    };
    for (const Case& c : cases) EXPECT_EQ(CodeFromString(c.text), c.code) << c.text;
    EXPECT_EQ(CodeFromString(nullptr), 0u);
    static_assert(CodeFromString("Amov") == 0x416D6F76u);
}

TEST(TypeCodeTest, CodeToText) {
    struct Case {
        TypeCode code;
        const char* text;
    };
    const Case cases[] = {
        {0x416D6F76u, "Amov"},
        {0x00006162u, "ab"},
        {0u, ""},
        // An inner zero byte ends the text there.
        {0x41006263u, "A"},
        {0x00410062u, "A"},
    };
    for (const Case& c : cases) {
        char buffer[kTypeCodeTextSize];
        std::memset(buffer, '#', sizeof buffer);
        CodeToString(c.code, buffer);
        EXPECT_STREQ(buffer, c.text) << std::hex << c.code;
    }
}

TEST(TypeCodeTest, RoundTripForCodesWithoutZeroBytes) {
    const TypeCode codes[] = {0x01010101u, 0x416D6F76u, 0xFFFFFFFFu, 0x7F80FE01u, 0x2B616761u};
    for (const TypeCode code : codes) {
        char buffer[kTypeCodeTextSize];
        CodeToString(code, buffer);
        EXPECT_EQ(CodeFromString(buffer), code) << std::hex << code;
    }
}

TEST(TypeCodeTest, FirstCharacterSkipsLeadingZeroBytes) {
    struct Case {
        const char* text;
        char first;
    };
    const Case cases[] = {{"Kpal", 'K'}, {"ab", 'a'}, {"", '\0'}, {"\xE9zz", '\xE9'}};
    for (const Case& c : cases) EXPECT_EQ(CodeFirstChar(CodeFromString(c.text)), c.first) << c.text;
}

TEST(TypeCodeTest, FilesHoldACodesCharactersFirstCharacterFirst) {
    struct Case {
        TypeCode code;
        std::uint8_t bytes[4];
    };
    const Case cases[] = {
        {CodeFromString("hfoo"), {'h', 'f', 'o', 'o'}},
        {0x12345678u, {0x12, 0x34, 0x56, 0x78}},
        {0u, {0, 0, 0, 0}},
        // A shorter code is followed by zero bytes and reads as the code of its characters.
        {CodeFromString("ab"), {'a', 'b', 0, 0}},
        {CodeFromString("\xE9"), {0xE9, 0, 0, 0}},
        // Bytes that start with zero come from no text but still round-trip.
        {0x61626300u, {0, 'a', 'b', 'c'}},
        {0x00006100u, {0, 0, 0, 'a'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.code);
        platform::objects::MemoryStream out;
        ASSERT_TRUE(WriteCodeChars(out, c.code));
        ASSERT_EQ(out.Length(), 4u);
        EXPECT_EQ(std::memcmp(out.Data(), c.bytes, 4), 0);
        platform::objects::MemoryStream in(c.bytes, 4);
        EXPECT_EQ(ReadCodeChars(in), c.code);
        EXPECT_FALSE(in.Failed());
        // The checksum word is what a plain little-endian read of the stored bytes gives.
        platform::objects::MemoryStream word(c.bytes, 4);
        EXPECT_EQ(StoredCodeWord(c.code), word.ReadUInt32());
    }
    // A file that ends inside a code gives 0 and the overrun state.
    const std::uint8_t cut[3] = {'h', 'f', 'o'};
    platform::objects::MemoryStream in(cut, sizeof cut);
    EXPECT_EQ(ReadCodeChars(in), 0u);
    EXPECT_TRUE(in.Failed());
}

}  // namespace
}  // namespace tessera
