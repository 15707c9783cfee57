#include "base/type_code.h"

#include <gtest/gtest.h>

#include <cstring>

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

}  // namespace
}  // namespace tessera
