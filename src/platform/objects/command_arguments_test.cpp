/*
 * Checks ParseCommandArguments through a table of single lines, then the text block, then calls
 * with null or odd parameters. The table compares raw slots, so negative numbers and floats are
 * written as their 32-bit patterns.
 */
#include "platform/objects/command_arguments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace tessera::platform::objects {
namespace {

std::uint32_t FloatBits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

struct Case {
    const char* line;
    std::vector<std::uint32_t> types;
    std::vector<std::uint32_t> defaults;  // empty: none given
    bool ok;
    std::vector<std::uint32_t> slots;
};

TEST(CommandArgumentsTest, ParsesDeclaredArgumentsIntoSlots) {
    // The rows at the edges come in pairs: 4294967295 and -2147483648 are accepted, and one step
    // further out is refused. Rows that fail list no slots, which also checks that out is left
    // empty.
    const Case cases[] = {
        {"12 -3", {kArgInteger, kArgInteger}, {}, true, {12, 0xFFFFFFFDu}},
        {"  0x1F\t7 ", {kArgInteger, kArgInteger}, {}, true, {31, 7}},
        {"4294967295", {kArgInteger}, {}, true, {0xFFFFFFFFu}},
        {"-2147483648", {kArgInteger}, {}, true, {0x80000000u}},
        {"4294967296", {kArgInteger}, {}, false, {}},
        {"-2147483649", {kArgInteger}, {}, false, {}},
        {"12abc", {kArgInteger}, {}, false, {}},
        {"-", {kArgInteger}, {}, false, {}},
        {"0x", {kArgInteger}, {}, false, {}},
        {"", {kArgInteger}, {}, false, {}},
        {"", {kArgInteger}, {42}, true, {42}},
        {"1.5", {kArgFloat}, {}, true, {FloatBits(1.5f)}},
        {"1.5x", {kArgFloat}, {}, false, {}},
        // The debug-flag toggles: a fixed argument is its default, whatever the line says.
        {"", {kArgFixed}, {17}, true, {17}},
        {"99", {kArgFixed, kArgInteger}, {17, 0}, true, {17, 99}},
        // The optional number: default -1 when absent, the number when given.
        {"", {kArgOptionalInteger}, {0xFFFFFFFFu}, true, {0xFFFFFFFFu}},
        {"", {kArgOptionalInteger}, {}, true, {0}},
        {"8", {kArgOptionalInteger}, {0xFFFFFFFFu}, true, {8}},
        {"1 2 3", {kArgInteger}, {}, true, {1}},  // extra tokens ignored
        {"1", {77}, {}, false, {}},               // unknown type code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CommandArguments out;
        // An empty list has to become a null pointer, since any non-null defaults pointer means
        // that defaults were given.
        const bool ok =
            ParseCommandArguments(c.line, " \t", static_cast<int>(c.types.size()), c.types.data(), nullptr,
                                  c.defaults.empty() ? nullptr : c.defaults.data(), &out);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(out.slots, c.slots);
    }
}

TEST(CommandArgumentsTest, TextArgumentsGoToTheTextBlock) {
    const std::uint32_t types[] = {kArgText, kArgInteger, kArgText, kArgText};
    const std::uint32_t defaults[] = {0, 0, 0, 0};
    CommandArguments out;
    // The double comma yields no empty token, so the line holds three tokens for four arguments
    // and the last text is the missing one. The block becomes "first", "second" and an empty text,
    // starting at 0, 6 and 13. The default of 0 must not be used as an offset, or Text(3) would
    // give "first".
    ASSERT_TRUE(ParseCommandArguments("first,5,,second", ",", 4, types, nullptr, defaults, &out));
    EXPECT_STREQ(out.Text(0), "first");
    EXPECT_EQ(out.slots[1], 5u);
    EXPECT_STREQ(out.Text(2), "second");
    EXPECT_STREQ(out.Text(3), "") << "a missing text is empty";
    // Slot 1 holds the number 5, and offset 5 is the zero that ends "first", so the result is
    // empty.
    EXPECT_STREQ(out.Text(1), "") << "an offset past the block names no text";
    EXPECT_STREQ(out.Text(9), "");
}

TEST(CommandArgumentsTest, NoArgumentsAndBadCalls) {
    CommandArguments out;
    // With no declared arguments the line is not looked at and the null types are not read.
    EXPECT_TRUE(ParseCommandArguments("anything", nullptr, 0, nullptr, nullptr, nullptr, &out));
    EXPECT_TRUE(out.slots.empty());
    const std::uint32_t three[] = {3};
    // Null text counts as an empty line and null types as integers, so the slot comes from the
    // default.
    EXPECT_TRUE(ParseCommandArguments(nullptr, nullptr, 1, nullptr, nullptr, three, &out));
    EXPECT_EQ(out.slots, std::vector<std::uint32_t>{3});
    EXPECT_FALSE(ParseCommandArguments("1", nullptr, -1, nullptr, nullptr, nullptr, &out));
    // A null out is refused before anything is written through it.
    EXPECT_FALSE(ParseCommandArguments("1", nullptr, 1, nullptr, nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace tessera::platform::objects
