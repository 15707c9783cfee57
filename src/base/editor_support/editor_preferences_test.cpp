/*
 * Checks the preference and colour functions against a settings folder that belongs to the test
 * fixture. The tests store values, often restart the settings, and read back, which separates what
 * was written from what the change flags say. Since the flags are static and outlive a single
 * test, the fixture clears them before and after each one. Small case tables cover the defaults,
 * change detection, text bounds and colour names.
 */
#include "base/editor_support/editor_preferences.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "platform/support/registry.h"
#include "platform/support/test_settings.h"

namespace tessera {
namespace {

// Rows with fixed kinds: 1 a boolean defaulting to 1, 19 a number defaulting to 200, 10 and 13 texts
// defaulting to "" (the game program) and "-window -datadir data".
constexpr int kShowGrid = 1;
constexpr int kColumnWidth = 19;
constexpr int kGameProgram = 10;
constexpr int kTestArguments = 13;
constexpr int kAutoSave = 12;  // a boolean defaulting to 0

class EditorPreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test writes preferences
        // without a settings folder of its own.
        ASSERT_FALSE(settings_.path().empty());
        ClearAllEditorPrefChanges();
        // The colour defaults are static as well, so each test starts by refilling them from the
        // table.
        InitEditorColorDefaults();
    }
    void TearDown() override { ClearAllEditorPrefChanges(); }

    platform::support::TestSettingsFolder settings_;
};

TEST_F(EditorPreferencesTest, NumbersFallBackToTheRowDefault) {
    // Nothing is stored yet, so these three reads show the row defaults.
    EXPECT_EQ(GetEditorPrefInt(kColumnWidth, false), 200);
    EXPECT_EQ(GetEditorPrefBool(kShowGrid, false), 1);
    EXPECT_EQ(GetEditorPrefBool(kAutoSave, false), 0);

    SetEditorPrefInt(kColumnWidth, 7);
    // Stores a boolean row through the number setter; both kinds share the same stored form, so
    // the boolean read below sees 0.
    SetEditorPrefInt(kShowGrid, 0);
    settings_.Restart();
    EXPECT_EQ(GetEditorPrefInt(kColumnWidth, false), 7);
    EXPECT_EQ(GetEditorPrefBool(kShowGrid, false), 0);
    // The use-default flag ignores what is stored.
    EXPECT_EQ(GetEditorPrefInt(kColumnWidth, true), 200);
    EXPECT_EQ(GetEditorPrefBool(kShowGrid, true), 1);
    // Any non-zero number reads as true.
    EXPECT_EQ(GetEditorPrefBool(kColumnWidth, false), 1);

    DeleteEditorPref(kColumnWidth);
    // Deleting raises the flag by itself, but the flag is already up here from the earlier change
    // from 200 to 7.
    EXPECT_TRUE(IsEditorPrefChanged(kColumnWidth));
    // With the stored 7 gone, the default is read again.
    EXPECT_EQ(GetEditorPrefInt(kColumnWidth, false), 200);
}

TEST_F(EditorPreferencesTest, ChangeFlagsFollowRealChanges) {
    // One write over a prepared state: stored is the number set up beforehand, value is what the
    // tested setter receives, and readBack is the raw number expected afterwards.
    struct Case {
        const char* name;
        int row;
        int stored;  // -1: nothing stored
        bool asBool;
        int value;
        bool changed;
        int readBack;
    };
    const Case cases[] = {
        {"bool 5 over stored 1", kAutoSave, 1, true, 5, false, 1},
        {"bool 0 over stored 1", kAutoSave, 1, true, 0, true, 0},
        {"bool equal to the default, nothing stored", kShowGrid, -1, true, 1, false, 1},
        {"bool -3 over stored 0", kShowGrid, 0, true, -3, true, 1},
        {"number equal to stored", kColumnWidth, 80, false, 80, false, 80},
        {"number differing from the default", kColumnWidth, -1, false, 51, true, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what an earlier case left in the same row, so that a case with -1 really starts
        // from the default.
        DeleteEditorPref(c.row);
        if (c.stored >= 0) SetEditorPrefInt(c.row, c.stored);
        // Has to follow the preparation, because both the deletion and the setup write can raise
        // the flag that this case checks.
        ClearAllEditorPrefChanges();
        if (c.asBool) {
            SetEditorPrefBool(c.row, c.value);
        } else {
            SetEditorPrefInt(c.row, c.value);
        }
        EXPECT_EQ(IsEditorPrefChanged(c.row), c.changed);
        settings_.Restart();
        // Read as a number rather than a boolean, which shows that 5 and -3 were both stored as 1.
        EXPECT_EQ(GetEditorPrefInt(c.row, false), c.readBack) << "the value is written in any case";
    }

    // The cases above leave 51 in the width row and 1 in the grid row, so both writes are real
    // changes and raise their flags.
    SetEditorPrefInt(kColumnWidth, 1);
    SetEditorPrefInt(kShowGrid, 0);
    SetEditorColor("Selection", 0xFF010203u);
    // Clears a single row; the grid row's flag must survive it.
    ClearEditorPrefChanged(kColumnWidth);
    EXPECT_FALSE(IsEditorPrefChanged(kColumnWidth));
    EXPECT_TRUE(IsEditorPrefChanged(kShowGrid));
    // Takes down the remaining preference flag together with the colour flag raised by the
    // Selection write.
    ClearAllEditorPrefChanges();
    EXPECT_FALSE(IsEditorPrefChanged(kShowGrid));
    EXPECT_FALSE(IsEditorColorChanged());
}

TEST_F(EditorPreferencesTest, TextsAreBoundedByTheBuffer) {
    // Stored and default texts alike stop at the buffer's end; the bytes after it stay as they were.
    SetEditorPrefText(kGameProgram, "/home/user/games/tessera");
    struct Case {
        const char* name;
        int row;
        bool useDefault;
        const char* full;
    };
    const Case cases[] = {
        {"stored text", kGameProgram, false, "/home/user/games/tessera"},
        {"default text by flag", kTestArguments, true, "-window -datadir data"},
        {"default text when missing", kTestArguments, false, "-window -datadir data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[16];
        // The filler makes a write past the given size visible: with size 4, bytes 4 to 15 must
        // still be '#'.
        std::memset(buffer, '#', sizeof buffer);
        GetEditorPrefText(c.row, buffer, 4, c.useDefault);
        // Size 4 leaves room for three characters and the terminator, so the stored path reads as
        // "/ho" and the default text as "-wi".
        EXPECT_EQ(std::string(buffer), std::string(c.full).substr(0, 3));
        for (std::size_t i = 4; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << i;

        char whole[64];
        // A buffer with room to spare shows that the short read did not alter the text itself.
        GetEditorPrefText(c.row, whole, sizeof whole, c.useDefault);
        EXPECT_STREQ(whole, c.full);
    }
}

TEST_F(EditorPreferencesTest, TextChangesCompareExactly) {
    // Nothing is stored at this point, so the setter compares with the row's default text and
    // finds no difference.
    SetEditorPrefText(kTestArguments, "-window -datadir data");
    EXPECT_FALSE(IsEditorPrefChanged(kTestArguments)) << "same as the default that served";
    // Differs from the stored text in letter case alone, which is enough to count as a change.
    SetEditorPrefText(kTestArguments, "-WINDOW -datadir data");
    EXPECT_TRUE(IsEditorPrefChanged(kTestArguments));
    ClearAllEditorPrefChanges();
    // The same text again, now compared with the stored one instead of the default.
    SetEditorPrefText(kTestArguments, "-WINDOW -datadir data");
    EXPECT_FALSE(IsEditorPrefChanged(kTestArguments));

    settings_.Restart();
    char text[64];
    GetEditorPrefText(kTestArguments, text, sizeof text, false);
    EXPECT_STREQ(text, "-WINDOW -datadir data");
}

TEST_F(EditorPreferencesTest, ColorsByName) {
    struct Case {
        const char* name;
        std::uint32_t color;
    };
    const Case defaults[] = {
        {"GridMinor", 0xFF808080u},
        {"GridMajor", 0xFF808080u},
        {"GridCenter", 0xFF808080u},
        {"Selection", 0xFFC08080u},
        {"Blocked", 0xFFC00000u},
        {"Region", 0xFF8080C0u},
        {"NoSuchColor", 0xFF000000u},
        // The name table compares exactly.
        {"selection", 0xFF000000u},
    };
    // With nothing stored, each name goes to the table, and the last two miss it and get the
    // fallback.
    for (const Case& c : defaults) EXPECT_EQ(GetEditorColor(c.name, false), c.color) << c.name;

    // Equal to the default in force, so the colour is stored without raising the flag.
    SetEditorColor("Region", 0xFF8080C0u);
    EXPECT_FALSE(IsEditorColorChanged());
    // The top bit is set, so this value becomes negative in the registry and must come back
    // unchanged through the casts.
    SetEditorColor("Region", 0x80112233u);
    EXPECT_TRUE(IsEditorColorChanged());
    // A name outside the table can be stored too; only its default is the fallback.
    SetEditorColor("NoSuchColor", 0xFFFFFFFFu);
    settings_.Restart();
    EXPECT_EQ(GetEditorColor("Region", false), 0x80112233u);
    EXPECT_EQ(GetEditorColor("Region", true), 0xFF8080C0u);
    EXPECT_EQ(GetEditorColor("NoSuchColor", false), 0xFFFFFFFFu);
    EXPECT_EQ(GetEditorColor("NoSuchColor", true), 0xFF000000u);
}

TEST_F(EditorPreferencesTest, RowsOutsideTheTableAreIgnored) {
    // Just below the table, the first index past its end, and one far outside.
    for (const int n : {-1, kEditorPrefCount, 1000}) {
        SetEditorPrefInt(n, 5);
        SetEditorPrefText(n, "text");
        DeleteEditorPref(n);
        EXPECT_EQ(GetEditorPrefInt(n, false), 0);
        EXPECT_FALSE(IsEditorPrefChanged(n));
        // Filled beforehand to show that the text read empties the buffer for such an index
        // instead of leaving it alone.
        char text[8] = "junk";
        GetEditorPrefText(n, text, sizeof text, false);
        EXPECT_STREQ(text, "");
    }
}

}  // namespace
}  // namespace tessera
