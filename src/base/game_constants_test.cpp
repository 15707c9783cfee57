/*
 * Runs the constant getters against real files: a test writes text into a temporary folder, mounts
 * it as an archive, loads the constants and compares what the getters return. The fixture supplies
 * the folder and the game context and clears both away afterwards. One test reads the bundled demo
 * data instead and manages its own context and archive. The level and colour-packing tests need
 * neither files nor a context.
 */
#include "base/game_constants.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/fixed_names.h"
#include "base/game_constants_test_support.h"
#include "base/game_context.h"
#include "platform/support/archives.h"

namespace tessera {
namespace {

namespace support = platform::support;

// The four constant files in a folder mounted as a data archive, and a game context.
class GameConstantsTest : public ::testing::Test {
  protected:
    // An ASSERT inside Open only leaves Open itself; the wrapper makes SetUp fail too, so the test
    // body does not run without a folder or context.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(files_.Open("tessera-constants")); }
    void TearDown() override { files_.Close(); }
    void Write(int file, const std::string& text) { files_.Write(file, text); }
    void Mount() { files_.Mount(); }

    testing::GameConstantFiles files_;
};

TEST_F(GameConstantsTest, ReadsEveryTypeBySectionAndKey) {
    Write(0,
          "[Combat]\n"
          "Range=600\n"
          "Mask=0x10\n"
          "Order='Amov\n"
          "Speed=1.5,2.25\n"
          "Tint=255,0,128,300\n"
          "Name=Heavy armor,Light armor\n"
          "Points=1,2,3,4,5,6,7,8,9\n");
    // Section and key differ in letter case from the first file and from the read below, so the
    // lookup of "Late" checks merging across files and case folding together.
    Write(1, "[combat]\nLATE=7\n");
    // A file without any section still counts as loaded, which the expected total of 4 relies on.
    Write(2, "// nothing but a comment\n");
    Write(3, "[Fog]\nMode=4\nStart=100\nEnd=3000.5\nDensity=0.25\nColor=255,16,32,48\n");
    Mount();
    EXPECT_EQ(LoadGameConstants(), 4);
    ASSERT_NE(GetGameContext()->constants, nullptr);

    EXPECT_EQ(GetGameConstInt("Combat", "Range"), 600);
    EXPECT_EQ(GetGameConstInt("COMBAT", "range"), 600);  // names ignore case
    EXPECT_EQ(GetGameConstIntAlt("Combat", "Mask"), 16);
    // The four characters after the quote are packed with the first in the top byte: A is 0x41, m
    // 0x6D, o 0x6F and v 0x76.
    EXPECT_EQ(GetGameConstInt("Combat", "Order"), 0x416D6F76);
    EXPECT_EQ(GetGameConstInt("Combat", "Late"), 7);  // a later file adds to the same section
    EXPECT_FLOAT_EQ(GetGameConstFloat("Combat", "Speed", 1), 2.25f);
    EXPECT_FLOAT_EQ(GetGameConstReal("Combat", "Speed"), 1.5f);
    EXPECT_EQ(GetGameConstColor("Combat", "Tint"), 0xFF00802Cu);  // 300 wraps to 44

    char text[8];
    // Eight bytes hold seven characters and the terminator, and a shortened text still counts as
    // found.
    EXPECT_EQ(GetGameConstText("Combat", "Name", text, sizeof text, 1), 1);
    EXPECT_STREQ(text, "Light a");  // bounded by the buffer

    // Vector 2 starts at value index 6, which is the seventh number of the list.
    const ConstVector v = GetGameConstVector("Combat", "Points", 2);
    EXPECT_FLOAT_EQ(v.x, 7.0f);
    EXPECT_FLOAT_EQ(v.y, 8.0f);
    EXPECT_FLOAT_EQ(v.z, 9.0f);

    EXPECT_EQ(GetFogMode(), 4);
    EXPECT_FLOAT_EQ(GetFogStart(), 100.0f);
    EXPECT_FLOAT_EQ(GetFogEnd(), 3000.5f);
    EXPECT_FLOAT_EQ(GetFogDensity(), 0.25f);
    // 255, 16, 32 and 48 are FF, 10, 20 and 30 in hexadecimal.
    EXPECT_EQ(GetFogColor(), 0xFF102030u);
}

TEST_F(GameConstantsTest, MissingValuesGiveZero) {
    Write(0, "[Combat]\nTint=1,2\nRange=600\n");
    Mount();  // only one of the four files exists: the others are skipped
    EXPECT_EQ(LoadGameConstants(), 1);
    EXPECT_EQ(GetGameConstColor("Combat", "Tint"), 0x01020000u);  // missing values count as 0
    // The key exists but holds one value, so index 1 is missing; the next two reads miss the key
    // and then the section.
    EXPECT_EQ(GetGameConstInt("Combat", "Range", 1), 0);
    EXPECT_EQ(GetGameConstInt("Combat", "Nothing"), 0);
    EXPECT_EQ(GetGameConstInt("Nowhere", "Range"), 0);
    EXPECT_EQ(GetGameConstFloat("Combat", "Nothing"), 0.0f);
    // Filled beforehand, so the empty text below can only come from the getter clearing the
    // buffer.
    char text[16] = "stale";
    EXPECT_EQ(GetGameConstText("Combat", "Nothing", text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}

TEST_F(GameConstantsTest, ReadsWithoutStoreGiveZero) {
    Write(0, "[Combat]\nRange=600\n");
    Mount();
    // The same reads are repeated in three states: before loading, after release and after the
    // context is destroyed.
    const auto expectZeros = [] {
        EXPECT_EQ(GetGameConstInt("Combat", "Range"), 0);
        EXPECT_EQ(GetGameConstFloat("Combat", "Range"), 0.0f);
        EXPECT_EQ(GetGameConstReal("Combat", "Range"), 0.0f);
        EXPECT_EQ(GetGameConstColor("Combat", "Range"), 0u);
        EXPECT_EQ(GetGameConstVector("Combat", "Range").x, 0.0f);
        EXPECT_EQ(GetFogMode(), 0);
        char text[16] = "stale";
        EXPECT_EQ(GetGameConstText("Combat", "Range", text, sizeof text), 0);
        EXPECT_STREQ(text, "");
    };
    expectZeros();  // context, no store yet
    EXPECT_EQ(LoadGameConstants(), 1);
    EXPECT_EQ(GetGameConstInt("Combat", "Range"), 600);
    ReleaseGameConstants();
    EXPECT_EQ(GetGameContext()->constants, nullptr);
    expectZeros();
    ReleaseGameConstants();  // twice is harmless
    // Takes the context away as well, so the reads now stop at the null context instead of the
    // null store.
    DestroyGameContext();
    expectZeros();  // no context at all
    EXPECT_EQ(LoadGameConstants(), 0);
}

TEST_F(GameConstantsTest, LoadingAgainReplacesTheStore) {
    Write(0, "[Combat]\nRange=600\n");
    Mount();
    EXPECT_EQ(LoadGameConstants(), 1);
    // Rewrites the file inside the folder that is already mounted; the new value is expected
    // without mounting again.
    Write(0, "[Combat]\nRange=700\n");
    EXPECT_EQ(LoadGameConstants(), 1);
    EXPECT_EQ(GetGameConstInt("Combat", "Range"), 700);
    EXPECT_EQ(GetGameConstInt("Combat", "Range", 1), 0);  // not added to the old values
}

// The bundled demo data: the four files load, and start-up finds its font and fog there.
TEST(DemoGameConstantsTest, BundledFilesLoad) {
    // Without the variable the path starts at the current directory, so the test then has to be
    // run from the source root.
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    const std::filesystem::path base =
        std::filesystem::path(source != nullptr ? source : ".") / "data" / "base";
    support::ArchiveHandle archive = 0;
    ASSERT_TRUE(support::OpenArchive(base.c_str(), 0, 2, &archive)) << base;
    // There is no fixture here, so the context is made by hand and the steps at the end undo the
    // set-up: constants, context, archive.
    ASSERT_NE(CreateGameContext(), nullptr);
    EXPECT_EQ(LoadGameConstants(), fixed_names::kGameConstantFileCount);
    char font[260];
    EXPECT_EQ(
        GetGameConstText(fixed_names::kDefaultFontSection, fixed_names::kDefaultFontKey, font, sizeof font),
        1);
    EXPECT_STREQ(font, "DejaVuSans.ttf");
    EXPECT_GE(GetFogMode(), 0);
    // Strictly greater, so a fog section without both values, which would read as 0 and 0, fails
    // here.
    EXPECT_GT(GetFogEnd(), GetFogStart());
    // The top byte is the first of the four colour integers; a missing colour would read as 0 and
    // fail.
    EXPECT_EQ(GetFogColor() >> 24, 0xFFu);
    EXPECT_EQ(GetGameConstInt("Limits", "MaxPlayers"), 12);
    ReleaseGameConstants();
    DestroyGameContext();
    support::CloseArchive(archive);
}

TEST_F(GameConstantsTest, SelectionTextureByTheLargerSideAndItsClass) {
    Write(0,
          "[SelectionTextures]\n"
          "SizeClassCount=3\n"
          "SizeThreshold0=64\nSizeThreshold1=128\nSizeThreshold2=256\n"
          "Texture0=small\nTexture1=medium\nTexture2=large\n"
          "TextureAlt0=small_alt\nTextureAlt2=large_alt\n");
    Mount();
    CreateGameContext();
    LoadGameConstants();
    // `found` is the expected return value, and `name` the expected buffer content, empty when
    // nothing is found.
    struct Case {
        float width, height;
        int alternative;
        int found;
        const char* name;
    };
    const Case cases[] = {
        {10, 20, 0, 1, "small"},     {100, 20, 0, 1, "medium"},
        {20, 64, 0, 1, "medium"},                         // a threshold must exceed the size
        {900, 10, 0, 1, "large"},                         // beyond every threshold: the last class
        {10, 10, 1, 1, "small_alt"}, {100, 1, 1, 0, ""},  // no alternative for the middle class
    };
    for (const Case& c : cases) {
        // Refilled for every case, so a name left from the case before cannot pass as a result.
        char name[32] = "junk";
        EXPECT_EQ(GetSelectionTextureForSize(c.width, c.height, name, sizeof name, c.alternative), c.found);
        EXPECT_STREQ(name, c.name) << c.width << "x" << c.height;
    }
}

TEST(LevelValuesTest, ThresholdsAndFactors) {
    // Levels outside 0 to 2 fall back to level 0's threshold. The checks compare levels with each
    // other, so the numbers may be retuned as long as they keep rising.
    EXPECT_EQ(GetLevelThreshold(-1), GetLevelThreshold(0));
    EXPECT_EQ(GetLevelThreshold(3), GetLevelThreshold(0));
    EXPECT_LT(GetLevelThreshold(0), GetLevelThreshold(1));
    EXPECT_LT(GetLevelThreshold(1), GetLevelThreshold(2));
    EXPECT_EQ(GetLevelFactor(0), 0.0f);
    // Compared exactly, not approximately: the expected value uses the same float division as the
    // table, so the bits must agree.
    EXPECT_EQ(GetLevelFactor(1), 3.0f / 10.0f);
    EXPECT_EQ(GetLevelFactor(2), 6.0f / 10.0f);
    EXPECT_EQ(GetLevelFactor(3), 0.0f);
    EXPECT_EQ(GetLevelFactor(-1), 0.0f);
}

TEST(ColorPackingTest, FourIntegersFirstInTopByte) {
    // Checked at compile time, which also keeps PackColor usable in constant expressions.
    static_assert(PackColor(255, 0, 128, 300) == 0xFF00802Cu);
    // Each integer keeps only its low eight bits: -1 becomes 0xFF and 256 becomes 0.
    EXPECT_EQ(PackColor(-1, 256, 1, 2), 0xFF000102u);
}

}  // namespace
}  // namespace tessera
