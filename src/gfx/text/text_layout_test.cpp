/*
 * Checks line breaking, measuring, justification, colour codes and quad building with a real font
 * at a line height of 0.05. Expected widths are measured with that same font, so no case relies on
 * glyph metrics written out as numbers. A case either passes a string through the fixture's Make
 * and reads the lines and batches of the finished block, or calls the measuring routines directly
 * with a box cut to the width of a sample string. The quad tests go one level lower and rebuild a
 * line by hand.
 */
#include "gfx/text/text_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "gfx/text/glyph_cache.h"
#include "gfx/text/text_draw.h"
#include "gfx/text/text_test_fixture.h"
#include "gfx/text/text_tokens.h"

namespace tessera::text {
namespace {

// Holds one font and at most one block per test; the block is made on demand by Make and destroyed
// by the next Make or by TearDown.
class TextLayoutTest : public testing::TextEngineTest {
  protected:
    void SetUp() override {
        // The base fixture starts the engine the font is created in, so it has to run first.
        TextEngineTest::SetUp();
        font_ = MakeFont(0.05f);
        ASSERT_NE(font_, nullptr);
    }
    void TearDown() override {
        // The block is destroyed while the engine is still running, because the base TearDown
        // stops it.
        DestroyTextBlock(&block_);
        TextEngineTest::TearDown();
    }
    // A block of the font's own line height in a box at the origin.
    TextBlock& Make(const char* text, const float boxWidth = 1.0f, const float boxHeight = 1.0f,
                    const std::uint32_t flags = 0, const std::uint32_t color = 0xFFFFFFFFu, const int justify = 0,
                    const float lineHeight = 0.05f, const float lineSpacing = 0.0f) {
        // The previous block goes first, so a reference from an earlier Make must not be used
        // after this call.
        DestroyTextBlock(&block_);
        const float position[3] = {0.0f, 0.0f, 0.0f};
        // An EXPECT is needed here, since gtest's ASSERT macros only work in functions that return
        // void.
        EXPECT_EQ(CreateTextBlock(font_, text, lineHeight, position, boxWidth, boxHeight, lineSpacing, &block_, 0,
                                  justify, flags, &color, 0.0f),
                  1);
        return *block_;
    }
    static int Quads(const TextLine& line) {
        int quads = 0;
        // A glyph is a quad of four vertices, so 12 vertices in one batch and 8 in another count
        // as 5 glyphs.
        for (int b = 0; b < line.batchCount; ++b) quads += line.batches[static_cast<std::size_t>(b)].VertexCount() / 4;
        return quads;
    }
    // Measures at height 0.05 with no letter spacing and no flags, so the result equals a laid-out
    // line's width only under those same settings.
    float Width(const char* text) {
        float width = 0.0f;
        MeasureTextWidth(*font_, text, static_cast<int>(std::strlen(text)), 0.05f, &width, 0.0f, 0);
        return width;
    }
    TextFont* font_ = nullptr;
    TextBlock* block_ = nullptr;
};

TEST_F(TextLayoutTest, HelloBreaksBeforeWorldInABoxOfEightCharacters) {
    const char* const text = "hello world";
    // The box ends inside "world", so the line falls back to the space at byte 5. The space
    // belongs to neither line: the first is 5 bytes long and the next starts at byte 6.
    const float box = Width("hello wo");
    int bytes = 0;
    float width = 0.0f;
    const char* next = nullptr;
    LayoutLine(*font_, text, 0.05f, box, &bytes, &width, &next, 0, 0.0f);
    EXPECT_EQ(bytes, 5);
    EXPECT_EQ(next, text + 6);
    EXPECT_FLOAT_EQ(width, Width("hello"));
    const TextBlock& block = Make(text, box);
    ASSERT_EQ(block.lineCount, 2);
    EXPECT_EQ(Quads(block.lines[0]), 5);
    EXPECT_EQ(Quads(block.lines[1]), 5);
}

// A broken line's width is what measuring its bytes gives, whether it ends after a word, after a
// colour code, inside a word without spaces (taking the glyph that did not fit), or before spaces.
TEST_F(TextLayoutTest, ABrokenLinesWidthIsItsBytesMeasured) {
    struct Case {
        const char* text;
        const char* fits;
        std::uint32_t flags;
    };
    // Each box is the plain width of the sample in the second column. In the fixed-pitch row it is
    // therefore just a limit that falls inside the text, not the width of those eight characters
    // as laid out.
    const Case cases[] = {
        {"hello world again", "hello wo", 0},
        {"|cFF00FF00green|r words here", "green wo", 0},
        {"green|cFF00FF00 words here", "green wo", 0},
        {"abcdefghijkl", "abc", 0},
        {"spaced      out words", "spaced   ", 0},
        {"fixed pitch text here", "fixed pi", kTextFixedPitch},
        {"break anywhere here", "break an", kTextBreakAnywhere},
    };
    for (const Case& c : cases) {
        int bytes = 0;
        // The two widths start at different negative values, so a routine that leaves its output
        // unwritten cannot pass the comparison.
        float width = -1.0f;
        const char* next = nullptr;
        LayoutLine(*font_, c.text, 0.05f, Width(c.fits), &bytes, &width, &next, c.flags, 0.0f);
        ASSERT_NE(next, nullptr) << c.text;
        float measured = -2.0f;
        MeasureTextWidth(*font_, c.text, bytes, 0.05f, &measured, 0.0f, c.flags);
        // Exact equality is intended: both routines must add up the same advances to the same
        // float.
        EXPECT_EQ(width, measured) << c.text << " (" << bytes << " bytes)";
    }
}

TEST_F(TextLayoutTest, ABoxNarrowerThanAWordCutsItAfterTheFirstCharacterThatDidNotFit) {
    int bytes = 0;
    // The walk counts the token that ended it: a, b and c fit, d does not, and 4 bytes are
    // reported. The block then puts "abcd" on the first line and "efgh" on the second.
    const float box = Width("abc");
    FitTextWidth(*font_, "abcdefgh", 0.05f, box, 8, nullptr, 0.0f, 0, &bytes);
    EXPECT_EQ(bytes, 4);
    EXPECT_EQ(Make("abcdefgh", box).lineCount, 2);
    EXPECT_EQ(Quads(block_->lines[0]), 4);
}

TEST_F(TextLayoutTest, ABoxHoldsAsManyLinesAsItsHeightAllows) {
    // 0.05 / (0.005 + 0.02) is 2 lines, and a box without height holds none. In the third case
    // spacing and line height cancel to zero, which would divide by zero, so the answer is -1 for
    // no limit.
    EXPECT_EQ(LineLimit(0.05f, 0.005f, 0.02f), 2);
    EXPECT_EQ(LineLimit(0.0f, 0.005f, 0.02f), 0);
    EXPECT_EQ(LineLimit(1.0f, -0.02f, 0.02f), -1);
    EXPECT_EQ(Make("a\nb\nc\nd", 1.0f, 0.05f, 0, 0xFFFFFFFFu, 0, 0.02f, 0.005f).lineCount, 2);
    // Spacing counts only between lines: two lines of 0.02 and one gap of 0.005 make 0.045.
    EXPECT_FLOAT_EQ(block_->totalHeight, 0.005f + 2 * 0.02f);
    EXPECT_EQ(Make("a\nb\nc\nd", 1.0f, 0.0f).lineCount, 0);
    EXPECT_EQ(Make("a\nb", 1.0f, 1.0f, kTextSingleLine).lineCount, 1);
}

TEST_F(TextLayoutTest, BothLineBreaksGiveTwoLines) {
    for (const char* text : {"one|ntwo", "one\ntwo"}) {
        EXPECT_EQ(Make(text).lineCount, 2) << text;
        EXPECT_EQ(Quads(block_->lines[0]), 3);
        EXPECT_EQ(Quads(block_->lines[1]), 3);
    }
    // With the newline code taken as plain text, the bar and the n are ordinary characters and
    // nothing breaks the line.
    EXPECT_EQ(Make("one|ntwo", 1.0f, 1.0f, kTextNewlineCodePlain).lineCount, 1);
}

TEST_F(TextLayoutTest, BarsDrawAsThemselves) {
    const struct {
        const char* text;
        int quads;
    } cases[] = {{"a||b", 3}, {"a|b", 3}, {"a|c12", 5}};
    // A doubled bar is one glyph, and a bar before a letter that starts no code stays a bar.
    // "|c12" is too short for a colour code, so its four characters are drawn after the a, giving
    // 5 quads.
    for (const auto& c : cases) {
        Make(c.text);
        ASSERT_EQ(block_->lineCount, 1) << c.text;
        EXPECT_EQ(Quads(block_->lines[0]), c.quads) << c.text;
    }
}

TEST_F(TextLayoutTest, AColourCodeColoursItsWordWithTheBlocksAlpha) {
    const TextBlock& block = Make("|cFF00FF00ab|rc", 1.0f, 1.0f, 0, 0x80FFFFFFu);
    ASSERT_EQ(block.lineCount, 1);
    const GlyphBatch& batch = block.lines[0].batches[0];
    // Three glyphs with four vertex colours each; entries 0, 4 and 8 are the first corners of a, b
    // and c.
    ASSERT_EQ(batch.colors.size(), 12u);
    // The code supplies 00FF00 and the block supplies alpha 0x80; the code's own alpha of FF is
    // not used. After the reset, c has the block's full colour again.
    EXPECT_EQ(batch.colors[0], 0x8000FF00u);
    EXPECT_EQ(batch.colors[4], 0x8000FF00u);
    EXPECT_EQ(batch.colors[8], 0x80FFFFFFu);
    // Single colour: one entry, the block's.
    const TextBlock& single = Make("|cFF00FF00ab|rc", 1.0f, 1.0f, kTextSingleColor, 0x80FFFFFFu);
    EXPECT_EQ(single.lines[0].batches[0].colors, std::vector<std::uint32_t>{0x80FFFFFFu});
    // The colour carries from one line to the next.
    const TextBlock& carried = Make("|cFF0000FFa|nb");
    ASSERT_EQ(carried.lineCount, 2);
    EXPECT_EQ(carried.lines[1].batches[0].colors[0], 0xFF0000FFu);
}

TEST_F(TextLayoutTest, CentredLinesStartAtMinusHalfTheirWidthAndTheOriginIsTheBoxMiddle) {
    // Justification 1 centres. Line positions are relative to the origin, so each line starts at
    // minus half its own width, while the origin sits at 0.25, the middle of the 0.5 wide box.
    const TextBlock& block = Make("wide line|nab", 0.5f, 1.0f, 0, 0xFFFFFFFFu, 1);
    ASSERT_EQ(block.lineCount, 2);
    const float firstX = block.lines[0].batches[0].positions[0];
    EXPECT_FLOAT_EQ(firstX, ToPixelsX(false, -Width("wide line") * 0.5f));
    EXPECT_FLOAT_EQ(block.lines[1].batches[0].positions[0], ToPixelsX(false, -Width("ab") * 0.5f));
    EXPECT_FLOAT_EQ(block.originX, 0.25f);
}

TEST_F(TextLayoutTest, MeasuringTakesTheWidestLine) {
    float width = 0.0f;
    MeasureTextWidth(*font_, "ab\nabcd\nc", 9, 0.05f, &width, 0.0f, 0);
    EXPECT_FLOAT_EQ(width, Width("abcd"));
    const char* next = nullptr;
    EXPECT_EQ(FindLineBreak("ab  cd", 4, 0, &next), 4);  // ends in white space: skipped
    EXPECT_STREQ(next, "cd");
    EXPECT_EQ(TrimTrailingSpace("ab  ", 4), 2);
    // Text that is nothing but white space is kept whole instead of being trimmed to zero bytes.
    EXPECT_EQ(TrimTrailingSpace("   ", 3), 3);
}

// What a line's quads are drawn from: every batch's corners, texture corners and colours.
std::vector<std::vector<float>> QuadsOf(const TextLine& line) {
    std::vector<std::vector<float>> quads;
    for (int b = 0; b < line.batchCount; ++b) {
        const GlyphBatch& batch = line.batches[static_cast<std::size_t>(b)];
        quads.push_back(batch.positions);
        quads.push_back(batch.texCoords);
        quads.emplace_back(batch.colors.begin(), batch.colors.end());
    }
    return quads;
}

TEST_F(TextLayoutTest, ALineTakesTheFittingWalksGlyphsOnlyWhileTheyStillHold) {
    const char* const text = "|cFF00FF00Wave|r to AV, Ta.";
    const int bytes = static_cast<int>(std::strlen(text));
    TextBlock& block = Make(text);
    ASSERT_EQ(block.lineCount, 1);
    const auto laidOut = QuadsOf(block.lines[0]);
    // The pen starts one line height below the origin, where the layout put the first line;
    // otherwise the positions could not match.
    const float pen[3] = {0.0f, -ToPixelsY(false, block.effectiveLineHeight), 0.0f};
    // Colour and used count start afresh on each rebuild, so one run cannot influence the next.
    const auto rebuild = [&](const FittedGlyphs* fitted) {
        ClearTextLines(block);
        std::uint32_t color = block.color;
        std::uint32_t used = 0;
        BuildLineQuads(block, text, bytes, &color, pen, &used, fitted);
        return QuadsOf(block.lines[0]);
    };
    // The layout took its glyphs from the walk: the same quads as looking each one up.
    EXPECT_EQ(rebuild(nullptr), laidOut);
    // A noted advance from another glyph before it is not taken.
    FittedGlyphs wrongPair;
    wrongPair.slotDrops = font_->slotDrops;
    // Byte 11 is the a of "Wave", after the ten-byte colour code and the W. The note claims an x
    // came before it, and its advance of 1000 would visibly shift the glyphs that follow if it
    // were used.
    wrongPair.glyphs.push_back({11, 'a', GlyphCache(*font_, 'a'), 'x', true, 1000.0f});
    EXPECT_EQ(rebuild(&wrongPair), laidOut);
    // Nor a slot noted before the cache dropped slots: it may be gone (the address sanitizer would
    // see it read).
    FittedGlyphs dropped;
    dropped.slotDrops = font_->slotDrops;
    dropped.glyphs.push_back({10, 'W', GlyphCache(*font_, 'W'), 0, false, 0.0f});
    ResetGlyphCache(*font_);
    EXPECT_NE(dropped.slotDrops, font_->slotDrops);
    const auto afterDrop = rebuild(&dropped);
    // The cache is emptied again so that both rebuilds start from the same state and their texture
    // corners can be compared.
    ResetGlyphCache(*font_);
    EXPECT_EQ(afterDrop, rebuild(nullptr));
}

TEST_F(TextLayoutTest, ArbitraryBytesLayOutWithinTheirString) {
    // The fixed seed makes every run use the same sequence of random numbers.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        std::string text;
        const std::size_t size = random() % 40;
        for (std::size_t i = 0; i < size; ++i) {
            // About a third of the bytes come from the characters that form codes and breaks,
            // which uniform bytes would rarely combine.
            const char c = static_cast<char>(random() % 3 == 0 ? "|cnr \n"[random() % 6] : random() % 256);
            // A zero byte would end the string early, so it is replaced.
            text.push_back(c == '\0' ? 'x' : c);
        }
        Make(text.c_str(), 0.05f + static_cast<float>(random() % 10) / 20.0f, 0.3f, random() % 2 == 0 ? 0u : kTextBreakAnywhere);
        // A height of 0.3 at 0.05 per line, without spacing, allows 6 lines.
        EXPECT_LE(block_->lineCount, 6);
    }
}

}  // namespace
}  // namespace tessera::text
