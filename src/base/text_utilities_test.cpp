/*
 * Checks the text helpers mostly through tables of inputs and expected results, with separate
 * cases for length limits and small buffers. The MakeUniqueName tests use a fixture that plays the
 * caller: its callback answers from a set of taken names and logs each question, so the order of
 * candidates can be checked as well as the result.
 */
#include "base/text_utilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/desktop_test_support.h"

namespace tessera {
namespace {

TEST(TextUtilitiesTest, CompareTextEmptyLastOrdersEmptyTextsLastAndShorterFirst) {
    struct Case {
        const char* a;
        const char* b;
        bool caseSensitive;
        int expected;
    };
    const Case cases[] = {
        {"", "a", false, 1},      {"a", "", false, -1},     {"", "", false, 0},
        {nullptr, "a", true, 1},  {"ab", "abc", false, -1}, {"abc", "ab", true, 1},
        {"abc", "abd", true, -1}, {"ABC", "abc", false, 0}, {"ABC", "abc", true, -1},  // 'A' sorts before 'a'
        {"a", "B", false, -1},                                                         // folded: a < b
        {"a", "B", true, 1},    // unfolded: 'B' (0x42) < 'a' (0x61)
        {"_", "a", false, -1},  // letters fold to lower case, so '_' (0x5F) stays before them
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareTextEmptyLast(c.a, c.b, c.caseSensitive), c.expected)
            << (c.a ? c.a : "null") << " vs " << c.b << " cs=" << c.caseSensitive;
    }
}

TEST(TextUtilitiesTest, CompareTextEmptyLastFoldsOnlyTheFirst1024Characters) {
    // The texts differ in case up to index 1023 and in their letter at index 1024. The folded
    // comparison sees neither difference; the exact one is decided by the first byte, 'x' (0x78)
    // after 'X' (0x58).
    const std::string a = std::string(1024, 'x') + "a";
    const std::string b = std::string(1024, 'X') + "b";
    EXPECT_EQ(CompareTextEmptyLast(a.c_str(), b.c_str(), false), 0);
    EXPECT_EQ(CompareTextEmptyLast(a.c_str(), b.c_str(), true), 1);
}

TEST(TextUtilitiesTest, ContainsAndEqualsFollowTheCaseFlag) {
    EXPECT_TRUE(ContainsText("Peasant Hall", "hall", false));
    EXPECT_FALSE(ContainsText("Peasant Hall", "hall", true));
    // An empty part occurs in every text.
    EXPECT_TRUE(ContainsText("abc", "", true));
    EXPECT_FALSE(ContainsText("ab", "abc", false));
    // Only the first 260 characters take part when folding.
    const std::string longText = std::string(300, 'x') + "needle";
    // "needle" starts at index 300, behind the folded range, while the exact search reads the
    // whole text.
    EXPECT_FALSE(ContainsText(longText.c_str(), "needle", false));
    EXPECT_TRUE(ContainsText(longText.c_str(), "needle", true));

    EXPECT_TRUE(TextEquals("Footman", "FOOTMAN", false));
    EXPECT_FALSE(TextEquals("Footman", "FOOTMAN", true));
    // A text that is only the beginning of the other must not count as equal.
    EXPECT_FALSE(TextEquals("Foot", "Footman", false));
    EXPECT_TRUE(TextEquals(nullptr, "", true));
}

TEST(TextUtilitiesTest, SplitCommaListKeepsInnerEmptyItemsOnly) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    // "," gives one item, the empty one before the comma; the empty rest after it is dropped. In
    // "a,b,," the same rule keeps one of the two empty items.
    const Case cases[] = {
        {"a,,b,", {"a", "", "b"}}, {"a", {"a"}}, {",a", {"", "a"}}, {",", {""}},
        {"a,b,,", {"a", "b", ""}}, {"", {}},     {nullptr, {}},     {kEmptyListMarker, {}},
    };
    for (const Case& c : cases) {
        // Starts with an old item to show that the list is emptied even when the text is null,
        // empty or the marker.
        std::vector<std::string> list{"left over"};
        SplitCommaList(c.text, list);
        EXPECT_EQ(list, c.expected) << (c.text ? c.text : "null");
    }
}

TEST(TextUtilitiesTest, SplitCommaListCutsLongItemsTo259Characters) {
    // The comma is searched for before the item is cut, so the 41 characters over the limit vanish
    // instead of forming an item of their own.
    const std::string text = std::string(300, 'p') + ",next";
    std::vector<std::string> list;
    SplitCommaList(text.c_str(), list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], std::string(kMaxListItem, 'p'));
    EXPECT_EQ(list[1], "next");
}

TEST(TextUtilitiesTest, ShortenPathForDisplay) {
    struct Case {
        const char* path;
        std::size_t limit;
        const char* expected;
    };
    // Prefix and ellipsis take 6 characters of the limit. At 25, 19 remain and the 17 of
    // "/campaign/one.map" fit; at 22, 16 remain and only the 8 of "/one.map" do. At 16, the last
    // component is cut to its first 10 characters, "/averyvery".
    const Case cases[] = {
        {"maps/small.map", 20, "maps/small.map"},                             // fits
        {"maps/small.map", 14, "maps/small.map"},                             // fits exactly
        {"/home/user/maps/campaign/one.map", 25, "/ho.../campaign/one.map"},  // two whole components
        {"/home/user/maps/campaign/one.map", 22, "/ho.../one.map"},           // only the last one
        {"C:\\games\\maps\\one.map", 17, "C:\\...\\one.map"},                 // backslashes count too
        {"/home/averyveryverylongname.map", 16, ".../averyvery..."},          // last one too long
    };
    for (const Case& c : cases) {
        const std::string shortened = ShortenPathForDisplay(c.path, c.limit);
        EXPECT_EQ(shortened, c.expected) << c.path << " " << c.limit;
        // An upper bound only, as whole components can leave part of the limit unused: the result
        // for limit 25 has 23 characters.
        EXPECT_LE(shortened.size(), c.limit) << c.path;
    }
    // With a limit of 6 or less there is no room for an ellipsis and part of the name, so the path
    // is just cut.
    EXPECT_EQ(ShortenPathForDisplay("/abcdefgh", 5), "/abcd");
    EXPECT_EQ(ShortenPathForDisplay(nullptr, 5), "");
}

TEST(TextUtilitiesTest, ReplaceAllTextReplacesEveryOccurrenceWithinTheBuffer) {
    struct Case {
        const char* source;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"a-b-c", "-", "--", "a--b--c"}, {"aaaa", "aa", "b", "bb"},  // occurrences do not overlap
        {"abc", "x", "y", "abc"},        {"abc", "", "y", "abc"},   {"abcabc", "abc", "", ""},
    };
    for (const Case& c : cases) {
        char out[64];
        ReplaceAllText(c.source, out, sizeof out, c.find, c.replacement);
        EXPECT_STREQ(out, c.expected) << c.source;
    }
    // The full result would be "a+++b+++c"; five bytes hold its first four characters and the
    // terminator.
    char small[5];
    ReplaceAllText("a-b-c", small, sizeof small, "-", "+++");
    EXPECT_STREQ(small, "a+++");
}

TEST(TextUtilitiesTest, RemoveCharsOfSetReturnsTheOldLength) {
    // An array, not a pointer to a literal, because the text is edited in place.
    char text[] = "My: map? <one>|two\\three/four*\"x\"";
    // The expected length comes from a second literal, since text is already shorter by then: 33
    // characters before, 23 after ten are removed.
    EXPECT_EQ(RemoveCharsOfSet(text), std::strlen("My: map? <one>|two\\three/four*\"x\""));
    EXPECT_STREQ(text, "My map onetwothreefourx");
}

// Passes itself as the callback's context, which lets the static IsTaken reach the members of the
// running test.
class MakeUniqueNameTest : public testing_support::DesktopTest {
  protected:
    static int IsTaken(const char* name, void* context) {
        auto* self = static_cast<MakeUniqueNameTest*>(context);
        self->asked_.emplace_back(name);
        return self->taken_.count(name) != 0 ? 1 : 0;
    }
    std::string Make(const char* base, const bool useWord, bool* ok = nullptr, std::size_t size = 64) {
        // Filled with '#' so that the text read back is right only if MakeUniqueName wrote and
        // terminated it.
        std::vector<char> buffer(size, '#');
        const bool made = MakeUniqueName(base, buffer.data(), buffer.size(), &IsTaken, this, useWord);
        if (ok != nullptr) *ok = made;
        return buffer.data();
    }
    std::set<std::string> taken_;
    // Every name asked about, in order. Make does not clear it, so a test that compares the whole
    // list clears it before the next call.
    std::vector<std::string> asked_;
};

TEST_F(MakeUniqueNameTest, TriesBaseThenWordThenNumbers) {
    Strings("[Strings]\nUNIQUE_NAME_WORD=Copy\n");
    EXPECT_EQ(Make("Region", true), "Region");
    // A free base ends the search after one question.
    EXPECT_EQ(asked_, std::vector<std::string>{"Region"});

    taken_ = {"Region"};
    asked_.clear();
    EXPECT_EQ(Make("Region", true), "Region Copy");

    // Numbering starts at 2, so with that taken too, 3 is the next candidate.
    taken_ = {"Region", "Region Copy", "Region Copy 2"};
    asked_.clear();
    EXPECT_EQ(Make("Region", true), "Region Copy 3");
    EXPECT_EQ(asked_, (std::vector<std::string>{"Region", "Region Copy", "Region Copy 2", "Region Copy 3"}));

    // Without the word the second try repeats the base, then the numbers follow the base.
    taken_ = {"Region"};
    asked_.clear();
    EXPECT_EQ(Make("Region", false), "Region 2");
    EXPECT_EQ(asked_, (std::vector<std::string>{"Region", "Region", "Region 2"}));
}

TEST_F(MakeUniqueNameTest, FailsClearlyWhenEveryCandidateIsTakenOrTooLong) {
    bool ok = true;
    // A null buffer is refused before anything is written or asked.
    EXPECT_EQ(MakeUniqueName("x", nullptr, 0, &IsTaken, this, false), false);
    const std::string none = [&] {
        // Starts with other text to show that failure empties the buffer.
        char buffer[32] = "junk";
        ok = MakeUniqueName(
            "x", buffer, sizeof buffer, [](const char*, void*) { return 1; }, nullptr, true);
        return std::string(buffer);
    }();
    EXPECT_FALSE(ok);  // bounded: the search ends instead of looping for ever
    EXPECT_EQ(none, "");

    // A candidate that would be cut to the buffer is not offered as free.
    taken_ = {"Region"};
    // Seven bytes hold "Region" and its terminator, but "Region 2" needs nine, so the search ends
    // there.
    EXPECT_EQ(Make("Region", false, &ok, 7), "");
    EXPECT_FALSE(ok);
    // The last question was the second try, which repeats the base; "Region 2" was never asked
    // about.
    EXPECT_EQ(asked_.back(), "Region");
}

}  // namespace
}  // namespace tessera
