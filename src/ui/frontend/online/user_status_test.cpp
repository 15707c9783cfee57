/*
 * Checks ParseUserStatus against a table of texts: complete ones, ones cut short, fields that are
 * too long or no number, and another product. Each case compares the return value and the five
 * parsed fields, since a refused text must still leave defined values.
 */
#include "ui/frontend/online/user_status.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/frontend/frontend_names.h"

namespace tessera::frontend {
namespace {

TEST(UserStatus, ParsesTheFieldsOfThisProduct) {
    struct Case {
        const char* text;
        bool ok;
        TypeCode product;
        std::uint32_t level, race, count;
        const char* tag;
    };
    // The first character of a text is the lowest byte, so "DCBA" in the table reads as the code
    // of "ABCD".
    const TypeCode other = CodeFromString("ABCD");
    const Case cases[] = {
        {"XLRQ 12 3 450 clan", true, kProductCode, 12, 8, 450, "clan"},
        {"XLRQ 7 4 9", true, kProductCode, 7, 4, 9, ""},
        {"XLRQ 1 0 0", true, kProductCode, 1, 32, 0, ""},
        {"XLRQ 1 5 0", true, kProductCode, 1, 32, 0, ""},
        {"XLRQ 1 x 0", true, kProductCode, 1, 32, 0, ""},
        {"XLRQ 1 1 0 abcdefghi", true, kProductCode, 1, 1, 0, "abcdef"},
        {"XLRQ 12345 2 1", true, kProductCode, 123, 2, 1, ""},  // a field keeps its width
        {"XLRQ", true, kProductCode, 0, 1, 0, ""},                // no blank: product only
        {"XLRQx12 3 4", true, kProductCode, 0, 1, 0, ""},
        {"XLRQ 12", false, kProductCode, 0, 1, 0, ""},            // level only
        {"XLRQ 12 3", false, kProductCode, 0, 1, 0, ""},
        {"DCBA 12 3 450 tag", true, other, 0, 1, 0, ""},          // other products keep only the code
        {"XLR", false, 0, 0, 1, 0, ""},
        {"", false, 0, 0, 1, 0, ""},
    };
    for (const Case& c : cases) {
        UserEntry entry;
        // A level left over from before, which the parser must clear even for the texts it
        // refuses.
        entry.level = 99;
        EXPECT_EQ(ParseUserStatus(c.text, entry), c.ok) << c.text;
        EXPECT_EQ(entry.product, c.product) << c.text;
        EXPECT_EQ(entry.level, c.level) << c.text;
        EXPECT_EQ(entry.raceBits, c.race) << c.text;
        EXPECT_EQ(entry.count, c.count) << c.text;
        EXPECT_EQ(std::string(entry.tag.data()), c.tag) << c.text;
    }
    UserEntry entry;
    EXPECT_FALSE(ParseUserStatus(nullptr, entry));
}

}  // namespace
}  // namespace tessera::frontend
