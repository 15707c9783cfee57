/*
 * Checks the text helpers without a real font: lambdas stand in for the font's measuring and line
 * breaking, so widths are counted in characters. The chat cases also need the definition registry,
 * which their fixture fills before each test and clears after it.
 */
#include "ui/frontend/controls/text_fitting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/definitions/definition_test_support.h"

namespace tessera {
namespace {

// A font of characters that all have the same width: `room` of them fit.
CharactersThatFit Room(const int room) {
    // The room is captured by value, so the returned function stays valid after this call ends.
    return [room](const char* text, const int bytes) {
        int characters = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes c3 a9
        // count as one character.
        for (int at = 0; at < bytes; ++at)
            if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) ++characters;
        return std::min(characters, room);
    };
}

// A size above 64 would claim more than the buffer holds.
std::string Fit(const char* text, const int room, const std::size_t size = 64) {
    char out[64];
    FitTextWithEllipsis(text, Room(room), out, size);
    return out;
}

TEST(TextFitting, AFittingTextStaysAndALongerOneEndsWithTheEllipsis) {
    struct Case {
        const char* text;
        int room;
        const char* shown;
    };
    // "Northern Isles" has 14 characters. With room for 13 the fitting part is "Northern Isle",
    // which loses three and becomes "Northern I...". Very short parts lose nothing: "Ab" in 1
    // keeps its "A". The ellipsis is not counted against the room, so "A..." is accepted there.
    for (const Case& c : {Case{"Northern Isles", 14, "Northern Isles"},
                          Case{"Northern Isles", 13, "Northern I..."},
                          Case{"Ab", 1, "A..."},
                          Case{"Abc", 2, "Ab..."},
                          Case{"Abcdef", 0, ""},
                          Case{"", 5, ""},
                          // Whole characters go, never half of one.
                          Case{"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 4, "\xc3\xa9..."},
                          // Markup is not shown and does not take room.
                          Case{"|cffff0000Red|r team", 8, "Red team"}}) {
        EXPECT_EQ(Fit(c.text, c.room), c.shown) << c.text << " in " << c.room;
    }
    // The output's size bounds what is written.
    EXPECT_EQ(Fit("Northern Isles", 13, 6), "No...");
}

TEST(TextFitting, MarkupUncoveredByRemovingMarkupGoesToo) {
    char out[64];
    EXPECT_EQ(StripTextMarkup("plain", 5, out, sizeof out), 0);
    EXPECT_STREQ(out, "plain");
    // Taking out the inner colour code joins "|" and "r" into a reset code.
    EXPECT_EQ(StripTextMarkup("a||cff00ff00rb", 64, out, sizeof out), 1);
    EXPECT_EQ(std::string(out).find("|c"), std::string::npos) << out;
    EXPECT_EQ(StripTextMarkup(nullptr, 0, out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    // A null output is answered with 0 even when a size is given.
    EXPECT_EQ(StripTextMarkup("x", 1, nullptr, 4), 0);
}

TEST(TextFitting, OnlyTheLinesThatFitTheHeightStay) {
    const char* const text = "one two three";
    // The offsets are the starts of "one ", "two " and "three".
    const LineStarts breaks = [](const char*, int* offsets, int) {
        offsets[0] = 0;
        offsets[1] = 4;
        offsets[2] = 8;
        return 3;
    };
    char out[64];
    // A height of 0.02 holds two lines of 0.01. The cut falls at the third line's start, offset 8,
    // so the blank after "two" stays.
    KeepFittingLines(text, breaks, 0.02f, 0.01f, out, sizeof out);
    EXPECT_STREQ(out, "one two ");
    KeepFittingLines(text, breaks, 1.0f, 0.01f, out, sizeof out);
    EXPECT_STREQ(out, text);
    KeepFittingLines(text, [](const char*, int*, int) { return 0; }, 1.0f, 0.01f, out, sizeof out);
    EXPECT_STREQ(out, "");
    // A font answering more lines than asked for is held to the limit.
    KeepFittingLines(text, [](const char*, int* offsets, int max) {
        // Only `max` offsets are filled although 1000 lines are claimed, so the answer has to be
        // limited before it is used as an index.
        for (int n = 0; n < max; ++n) offsets[n] = std::min(4 * n, 8);
        return 1000;
    }, 1.0f, 0.01f, out, sizeof out);
    EXPECT_STREQ(out, text);
}

TEST(TextFitting, EditBoxNamesKeepLettersDigitsBlanksMinusAndUnderscore) {
    for (const char c : std::string("azAZ09 -_")) EXPECT_TRUE(IsEditBoxNameCharacter(c)) << c;
    // The byte c3 begins a two-byte UTF-8 letter; refusing it keeps accented letters out.
    for (const char c : std::string("!.,|/\\\t\xc3")) EXPECT_FALSE(IsEditBoxNameCharacter(c)) << c;
}

class ChatLines : public ::testing::Test {
  protected:
    void SetUp() override {
        // Strings left by an earlier test would otherwise mix with the ones loaded here.
        ClearDefinitionRegistry();
        definition_test::RecordingSink sink;
        ASSERT_TRUE(LoadDefinitionText(R"(Strings {
            ChatKind4Label "[",
            ChatKind4SecondLabel "]",
            ChatKind4Pattern "%s%s%s %s",
            ChatKind23Label "To",
            ChatKind23Pattern "%s %s: %s",
            ChatKindOtherLabel "*",
            ChatKindOtherPattern "%s %s",
        })", "chat.frames", &RegistryStrings(), &RegistryDefinitions(), &sink)) << sink.All();
    }
    void TearDown() override { ClearDefinitionRegistry(); }
};

TEST_F(ChatLines, EachKindPutsItsLabelsAroundTheSenderAndMessage) {
    char out[128];
    // The pattern "%s%s%s %s" takes "[", "Ann", "]" and "hello"; the sender's colour markup is
    // gone by then.
    FormatChatLine(out, sizeof out, "|cff00ff00Ann|r", "hello", 4);
    EXPECT_STREQ(out, "[Ann] hello");
    FormatChatLine(out, sizeof out, "Ann", "hello", 23);
    EXPECT_STREQ(out, "To Ann: hello");
    // Kind 6 has no strings of its own and falls to the other label, which leaves the sender out.
    FormatChatLine(out, sizeof out, "Ann", "joined", 6);
    EXPECT_STREQ(out, "* joined");
    FormatChatLine(out, 6, "Ann", "a long message", 6);
    EXPECT_STREQ(out, "* a l");
}

}  // namespace
}  // namespace tessera
