/*
 * Checks fonts and font strings against real font files: sharing through the cache, release with
 * the last reference, style mapping, layout measurements and what remains once the text engine
 * stops. Created objects are adopted into FontRef or FontStringRef, so each test gives its
 * references back at the end of their scope. Sizes are in interface units, in which the whole
 * screen is 0.8 wide and 0.6 high. Drawing is judged by the number of batches in RecordedDraws, a
 * shared list that has to be cleared before the call being measured. The last test uses no fonts
 * at run time and only compares names in the demo data with the files beside it.
 */
#include "gfx/text/fonts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/text/default_fonts.h"
#include "gfx/text/text_engine.h"
#include "gfx/text/text_test_fixture.h"

namespace tessera {
namespace {

using text::testing::DemoFontPath;

class FontsTest : public text::testing::TextEngineTest {};

TEST_F(FontsTest, OneFileFlagsAndHeightGiveOneSharedFont) {
    const std::string path = DemoFontPath();
    const FontRef a = FontRef::Adopt(FontCache(path.c_str(), 0, 0.03f));
    const FontRef b = FontRef::Adopt(FontCache(path.c_str(), 0, 0.03f));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a.Get(), b.Get());
    // Both lookups handed out a reference of their own, and these two are all there are: the cache
    // does not count itself as an owner, which is what lets the last release empty it.
    EXPECT_EQ(a->RefCount(), 2);
    // Another flags word is another font, even with the same two low bits.
    const FontRef c = FontRef::Adopt(FontCache(path.c_str(), 0x10, 0.03f));
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c.Get(), a.Get());
    EXPECT_EQ(GetFontFlags(c.Get()), 0u);
    // Heights at or above the whole screen share the whole-screen font.
    const FontRef big = FontRef::Adopt(FontCache(path.c_str(), 0, 0.6f));
    const FontRef bigger = FontRef::Adopt(FontCache(path.c_str(), 0, 5.0f));
    EXPECT_EQ(big.Get(), bigger.Get());
    EXPECT_EQ(FontCache("/no/such/file.ttf", 0, 0.03f), nullptr);
    EXPECT_STREQ(GetFontFaceName(a.Get()), path.c_str());
    // 0.03 interface units are 0.05 of the screen: 24 of 480 pixels.
    EXPECT_FLOAT_EQ(GetFontHeight(a.Get()), 24.0f / 480 * 0.6f);
}

TEST_F(FontsTest, TheLastReferenceTakesTheFontOutOfTheCache) {
    const std::string path = DemoFontPath();
    // The count is compared with a baseline, so the test does not depend on the cache being empty
    // when it starts.
    const std::size_t before = CountCachedFonts();
    {
        const FontRef font = FontRef::Adopt(FontCache(path.c_str(), 0, 0.03f));
        EXPECT_EQ(CountCachedFonts(), before + 1);
        EXPECT_EQ(text::CountTextFonts(), 1u);
    }
    EXPECT_EQ(CountCachedFonts(), before);
    EXPECT_EQ(text::CountTextFonts(), 0u);
}

TEST(FontStyleTest, StyleBitsMapToAlignmentsAndEngineFlags) {
    // With no alignment bits both directions are centred (1). When opposing bits are set together,
    // right beats left (2) and top beats bottom (0).
    EXPECT_EQ(HorizontalJustifyOf(0), 1);
    EXPECT_EQ(VerticalJustifyOf(0), 1);
    EXPECT_EQ(HorizontalJustifyOf(kFontAlignLeft | kFontAlignRight), 2);
    EXPECT_EQ(VerticalJustifyOf(kFontAlignTop | kFontAlignBottom), 0);
    EXPECT_EQ(HorizontalJustifyOf(kFontAlignLeft), 0);
    EXPECT_EQ(VerticalJustifyOf(kFontAlignMiddle | kFontAlignBottom), 2);
    EXPECT_EQ(MapFontStyleFlags(kFontSingleLine | kFontShadow | kFontLineHeightFromFont | kFontSingleColor |
                                kFontFixedPitch | kFontStripCodes | kFontStripLineBreaks | kFontNoColorCodes |
                                kFontNoLineBreakCodes),
              0x2u | 0x1 | 0x4 | 0x8 | 0x10 | 0x200 | 0x400 | 0x800 | 0x1000);
    // Alignment bits and bits without a mapping must not leak into the engine's flags word.
    EXPECT_EQ(MapFontStyleFlags(0x80 | 0x10000 | kFontAlignCenter), 0u);
}

TEST_F(FontsTest, FontStringsDrawMeasureAndSurviveAFailedSetup) {
    const std::string path = DemoFontPath();
    const FontRef font = FontRef::Adopt(FontCache(path.c_str(), 0, 0.03f));
    ASSERT_NE(font, nullptr);
    const float position[3] = {0.1f, 0.1f, 0.0f};
    const std::uint32_t color = 0xFFFF0000u;
    FontStringSetup setup;
    setup.color = &color;
    setup.position = position;
    setup.lineHeight = 0.03f;
    setup.boxWidth = 0.8f;
    setup.boxHeight = 0.6f;
    setup.style = kFontAlignLeft | kFontAlignTop;
    const FontStringRef string = FontStringRef::Adopt(CreateFontString(font.Get(), "two|nlines", setup));
    // The |n code breaks the text into two lines, and the height follows from the line height: 2 *
    // 0.03 = 0.06.
    ASSERT_NE(string->GetTextBlock(), nullptr);
    EXPECT_FLOAT_EQ(string->GetHeight(), 2 * 0.03f);
    // Interface units become a fraction of the screen width: 0.1 / 0.8 = 0.125.
    EXPECT_FLOAT_EQ(string->GetTextBlock()->x, 0.125f);
    text::testing::RecordedDraws().clear();
    string->Draw();
    EXPECT_EQ(text::testing::RecordedDraws().size(), 2u);  // one batch a line
    // Without a font the caller still gets a string object, only with no text block and no height.
    // Drawing and recolouring it must do nothing, so callers need no check of their own.
    const FontStringRef failed = FontStringRef::Adopt(CreateFontString(nullptr, "x", setup));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->GetTextBlock(), nullptr);
    EXPECT_EQ(failed->GetHeight(), 0.0f);
    failed->Draw();
    failed->SetColor(&color);
    // The width starts at a value no layout here would give, so the 0 below shows that empty text
    // writes the result and does not merely leave it alone.
    float width = 5.0f;
    LayoutTextWithFont(font.Get(), "", 0, 0.03f, &width, 0.0f, 0);
    EXPECT_EQ(width, 0.0f);
    LayoutTextWithFont(font.Get(), "abc", 3, 0.03f, &width, 0.0f, 0);
    EXPECT_GT(width, 0.0f);
    int offsets[2] = {-1, -1};
    // Five lines meet room for two offsets: the result is the number written, not the number of
    // lines. In the text, a is at 0, the break code at 1 and 2, and b at 3.
    EXPECT_EQ(BreakTextWithFont(font.Get(), "a|nb|nc|nd|ne", 0.03f, 0.8f, offsets, 2, 0.0f, 0), 2);
    EXPECT_EQ(offsets[0], 0);
    EXPECT_EQ(offsets[1], 3);  // the second line starts after the break code
    EXPECT_FLOAT_EQ(GetTextHeightWithFont(font.Get(), "a|nb|nc", 0.03f, 0.8f, 0.0f, 0), 3 * 0.03f);
}

TEST_F(FontsTest, WhatTheEngineGaveOutIsInertAfterItStops) {
    const std::string path = DemoFontPath();
    const FontRef font = FontRef::Adopt(FontCache(path.c_str(), 0, 0.03f));
    FontStringSetup setup;
    setup.lineHeight = 0.03f;
    setup.boxWidth = 0.8f;
    setup.boxHeight = 0.6f;
    const FontStringRef string = FontStringRef::Adopt(CreateFontString(font.Get(), "text", setup));
    // The font and the string are still referenced here. Stopping the engine takes away what lies
    // behind them, and both must then answer null instead of pointing at freed objects.
    text::StopTextEngine();
    EXPECT_EQ(GetTextFont(font.Get()), nullptr);
    EXPECT_EQ(string->GetTextBlock(), nullptr);
    string->Draw();
    text::StartTextEngine();
    // The font from before the stop is still held under the same file, flags and height, so this
    // lookup shows that it does not get in the way of a working engine font.
    const FontRef again = FontRef::Adopt(FontCache(path.c_str(), 0, 0.03f));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(GetTextFont(again.Get()), nullptr);
}

TEST_F(FontsTest, TheDefaultFontsAreRealFontsUntilReleased) {
    // The engine is stopped first so that CreateDefaultFonts has to work from a stopped engine.
    // The last check expects it to be stopped again after ReleaseDefaultFonts.
    text::StopTextEngine();
    CreateDefaultFonts();
    ASSERT_NE(GetDefaultFont(0), nullptr);
    EXPECT_NE(GetDefaultFontPath(0).find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_FLOAT_EQ(GetDefaultFontHeight(0), 0.02f);
    // The path is good, so it is the index that is refused: the slots used here are 0 and 1.
    EXPECT_FALSE(CreateDefaultFont(2, DemoFontPath().c_str()));
    EXPECT_TRUE(CreateDefaultFont(1, DemoFontPath("DejaVuSans-Bold.ttf").c_str()));
    EXPECT_NE(GetDefaultFontPath(1).find("Bold"), std::string::npos);
    // A failed load empties the slot; the bold font set just before does not stay as a fallback.
    EXPECT_FALSE(CreateDefaultFont(1, "/no/such/font.ttf"));
    EXPECT_EQ(GetDefaultFont(1), nullptr);
    text::testing::RecordedDraws().clear();
    DrawScreenshotMessage("saved", 0.0f, 0.0f, 0.02f, 0xFFFFFF00u);
    // The shadow and the text.
    EXPECT_EQ(text::testing::RecordedDraws().size(), 2u);
    ReleaseDefaultFonts();
    EXPECT_EQ(GetDefaultFont(0), nullptr);
    EXPECT_FALSE(text::IsTextEngineRunning());
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// The demo constants name fonts the demo data carries.
TEST(DemoFontsTest, TheFontConstantsNameFontsInTheDemoData) {
    // Without the variable the paths are taken from the working directory, so the test then has to
    // run from the source root.
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    const std::string root = source != nullptr ? source : ".";
    std::ifstream constants(root + "/data/base/constants/misc.txt");
    ASSERT_TRUE(constants.is_open());
    std::vector<std::string> named;
    for (std::string line; std::getline(constants, line);) {
        for (const char* key : {"DefaultFont=", "BoldFont="}) {
            // A search that may only match at position 0 is a prefix test, so a key further along
            // a line does not count. The rest of the line is taken as the file name, spaces
            // included.
            if (line.rfind(key, 0) == 0) named.push_back(line.substr(std::strlen(key)));
        }
    }
    // Exactly two names are wanted: a missing key fails here, and so does one given twice.
    ASSERT_EQ(named.size(), 2u);
    for (const std::string& name : named) {
        EXPECT_TRUE(std::ifstream(root + "/data/fonts/" + name).good()) << name;
    }
}

}  // namespace
}  // namespace tessera
