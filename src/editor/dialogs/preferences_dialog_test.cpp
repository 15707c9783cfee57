/*
 * Drives the preferences dialog and the colour chooser through simulated clicks, typing and
 * selections, then compares the controls with the stored preferences. Tests of the preferences
 * dialog get it from Open, reach its pages by index and end it with OK, Cancel or EndDialog. SetUp
 * and TearDown enclose each test, so preferences written by one are deleted before the next
 * begins.
 */
#include "editor/dialogs/preferences_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/editor_support/editor_preferences.h"
#include "base/game_text.h"
#include "base/standard_colors.h"
#include "editor/app/editor_test_fixture.h"
#include "editor/dialogs/colour_dialog.h"
#include "editor/dialogs/trigger_color_page.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// The dialog's own constants are local to its source file, so these repeat its numbers and have to
// follow them.
constexpr int kUndoLevels = 0;
constexpr int kAutosave = 5;

class PreferencesDialogTest : public testing_support::EditorTest {
  protected:
    void SetUp() override {
        // Set before the base SetUp and reset after the base TearDown, so it holds for the base
        // fixture's whole life.
        SetLoadAllStringFiles(1);
        EditorTest::SetUp();
    }
    void TearDown() override {
        // The tests write through SetEditorPrefInt, so each numbered preference is deleted to keep
        // its value from reaching the next test.
        for (int n = 0; n < kEditorPrefCount; ++n) DeleteEditorPref(n);
        ClearAllEditorPrefChanges();
        EditorTest::TearDown();
        SetLoadAllStringFiles(0);
    }
    // A new dialog that the test ends itself.
    static PreferencesDialog& Open() {
        // The tests do not delete the dialog, and once they have ended it they leave the reference
        // alone.
        auto* const dialog = new PreferencesDialog();
        dialog->Window().Show(true);
        return *dialog;
    }
    static OptionsPage& Options(PreferencesDialog& dialog) {
        // The cast is unchecked and relies on page 0 being the OptionsPage; Colours relies on page
        // 1 in the same way.
        return static_cast<OptionsPage&>(*dialog.Page(0));
    }
    static ColorOptionsPage& Colours(PreferencesDialog& dialog) {
        return static_cast<ColorOptionsPage&>(*dialog.Page(1));
    }
};

TEST_F(PreferencesDialogTest, UndoLevelsOfZeroShowAs256AndComeBackAsZero) {
    SetEditorPrefInt(kUndoLevels, 0);
    PreferencesDialog& dialog = Open();
    EXPECT_EQ(Options(dialog).UndoLevels().GetIntValue(), 256);
    Options(dialog).UndoLevels().SetValue(40.0f);
    dialog.OkButton()->UserClick();
    EXPECT_EQ(GetEditorPrefInt(kUndoLevels, false), 40);
    PreferencesDialog& again = Open();
    EXPECT_EQ(Options(again).UndoLevels().GetIntValue(), 40);
    // 256 is the field's maximum and has to come back as 0, which closes the round trip.
    Options(again).UndoLevels().SetValue(256.0f);
    again.OkButton()->UserClick();
    EXPECT_EQ(GetEditorPrefInt(kUndoLevels, false), 0);
    // Past the field's bounds the value is clamped.
    PreferencesDialog& third = Open();
    Options(third).UndoLevels().SetValue(900.0f);
    EXPECT_EQ(Options(third).UndoLevels().GetIntValue(), 256);
    third.EndDialog();
}

TEST_F(PreferencesDialogTest, AutosaveWithTheBoxClearStoresZero) {
    PreferencesDialog& dialog = Open();
    OptionsPage& page = Options(dialog);
    tk::WidgetCheckBox& box = page.Box(OptionsPage::kAutosaveBox);
    // Whether the box starts ticked depends on the default, so it is clicked only when clear.
    if (box.GetValue() != tk::kChecked) box.UserClick();
    EXPECT_TRUE(page.AutosaveMinutes().IsEnabled());
    // The field takes three characters, so the last two digits are dropped.
    page.AutosaveMinutes().UserSetText("12345");
    EXPECT_EQ(page.AutosaveMinutes().Text(), "123");
    box.UserClick();
    EXPECT_FALSE(page.AutosaveMinutes().IsEnabled());
    // The field still holds 123, but the clear box decides what is stored.
    dialog.OkButton()->UserClick();
    EXPECT_EQ(GetEditorPrefInt(kAutosave, false), 0);
}

TEST_F(PreferencesDialogTest, ColourChoicesAreStoredOneAboveTheirEntry) {
    // Preference 2 is the outline colour, 8 the display mode and 9 the time of day. The 5 has to
    // show as entry 4, and the 0 in preference 9 leaves the time list disabled.
    SetEditorPrefInt(2, 5);
    SetEditorPrefInt(8, 0);
    SetEditorPrefInt(9, 0);
    PreferencesDialog& dialog = Open();
    dialog.SelectTab(1);
    ColorOptionsPage& page = Colours(dialog);
    EXPECT_EQ(page.List(ColorOptionsPage::kOutlineColour).GetValue(), 4);
    // Only the display mode offers the custom entry.
    EXPECT_EQ(page.List(ColorOptionsPage::kDisplayMode).Count(), kColourNameCount);
    EXPECT_EQ(page.List(ColorOptionsPage::kOutlineColour).Count(), kColourNameCount - 1);
    EXPECT_FALSE(page.List(ColorOptionsPage::kTimeOfDay).IsEnabled());
    page.List(ColorOptionsPage::kOutlineColour).UserSelect(0);
    page.List(ColorOptionsPage::kDisplayMode).UserSelect(0);
    // The box was clear, so this click ticks it; otherwise OK would store 0 for the time. Entry 2
    // is then stored as 3, outline entry 0 as 1, and display mode entry 0 stays 0.
    page.TimeOfDayBox().UserClick();
    page.List(ColorOptionsPage::kTimeOfDay).UserSelect(2);
    dialog.OkButton()->UserClick();
    EXPECT_EQ(GetEditorPrefInt(2, false), 1);
    EXPECT_EQ(GetEditorPrefInt(8, false), 0);
    EXPECT_EQ(GetEditorPrefInt(9, false), 3);
}

TEST_F(PreferencesDialogTest, TheTabIsRememberedAndTheButtonResetsOnlyItsPage) {
    struct Case {
        int stored;
        int shown;
    };
    // With three pages, 7 is clamped to 2 and -3 to 0, while 1 is used as it is.
    for (const Case c : {Case{7, 2}, Case{-3, 0}, Case{1, 1}}) {
        SetEditorPrefInt(kEditorPrefPreferencesTab, c.stored);
        PreferencesDialog& dialog = Open();
        EXPECT_EQ(dialog.CurrentTab(), c.shown) << c.stored;
        dialog.EndDialog();
    }
    SetEditorPrefInt(kUndoLevels, 30);
    SetEditorPrefInt(2, 5);
    // The loop's last case left tab 1 stored. Selecting tab 0 and cancelling must not change that,
    // which the check after Cancel confirms.
    PreferencesDialog& dialog = Open();
    dialog.SelectTab(0);
    dialog.PageButton().UserClick();
    // The defaults show on the current page; nothing is stored before OK, the other page keeps its.
    EXPECT_EQ(Options(dialog).UndoLevels().GetIntValue(), GetEditorPrefInt(kUndoLevels, true));
    EXPECT_EQ(GetEditorPrefInt(kUndoLevels, false), 30);
    EXPECT_EQ(Colours(dialog).List(ColorOptionsPage::kOutlineColour).GetValue(), 4);
    dialog.CancelButton()->UserClick();
    EXPECT_EQ(GetEditorPrefInt(kUndoLevels, false), 30);
    EXPECT_EQ(GetEditorPrefInt(kEditorPrefPreferencesTab, false), 1);
    // OK stores the tab even when nothing else changed.
    PreferencesDialog& last = Open();
    last.SelectTab(2);
    last.OkButton()->UserClick();
    EXPECT_EQ(GetEditorPrefInt(kEditorPrefPreferencesTab, false), 2);
}

TEST_F(PreferencesDialogTest, TheColourChooserMatchesPresetsAndAnswersOpaque) {
    tk::WidgetWindow owner(nullptr, 0);
    auto* const dialog = new ColourDialog(owner);
    dialog->Window().Show(true);
    // The third preset is standard colour 6.
    const std::uint32_t preset = GetStandardColor(kPresetStandardColours[2], 3);
    // The alpha of 0x20 must not prevent the match. Index 2 of the presets is entry 3 of the list,
    // since entry 0 stands for a colour that matches none, and the channel fields are disabled
    // while a preset is selected.
    dialog->SetColour((preset & 0xFFFFFFu) | 0x20000000u);
    EXPECT_EQ(dialog->Presets().GetValue(), 3);
    EXPECT_FALSE(dialog->Channel(0).Edit()->IsEnabled());
    EXPECT_EQ(dialog->GetColour(), (preset & 0xFFFFFFu) | kChosenColourAlpha);
    // This colour matches no preset, so the channels become editable and hold its bytes from high
    // to low: 0x12, 0x34 and 0x57. The answer has alpha 0xFF although 0 was passed in.
    dialog->SetColour(0x00123457u);
    EXPECT_EQ(dialog->Presets().GetValue(), 0);
    EXPECT_TRUE(dialog->Channel(0).Edit()->IsEnabled());
    EXPECT_EQ(dialog->Channel(0).GetIntValue(), 0x12);
    EXPECT_EQ(dialog->Channel(1).GetIntValue(), 0x34);
    EXPECT_EQ(dialog->Channel(2).GetIntValue(), 0x57);
    EXPECT_EQ(dialog->GetColour(), 0xFF123457u);
    dialog->EndDialog();
}

TEST_F(PreferencesDialogTest, TriggerColoursEditOneAtATimeAndCancelKeepsTheColour) {
    PreferencesDialog& dialog = Open();
    dialog.SelectTab(2);
    auto& page = static_cast<TriggerColorPage&>(*dialog.Page(2));
    ASSERT_FALSE(page.Entries().empty());
    std::string text;
    EXPECT_FALSE(TriggerColorPage::ResolveName("NoSuchCategory", text));
    // A copy, so the old colour can be compared after the page's entry changes and the name is
    // still usable once the dialog has ended.
    const TriggerColorPage::Entry first = page.Entries().front();
    page.Tree().UserSelect(first.node);
    page.Tree().UserActivate(first.node);
    ColourDialog* const chooser = page.OpenDialog();
    ASSERT_NE(chooser, nullptr);
    // A second activation while the chooser is open opens nothing more.
    page.Tree().UserActivate(first.node);
    EXPECT_EQ(page.OpenDialog(), chooser);
    chooser->CancelButton()->UserClick();
    EXPECT_EQ(page.OpenDialog(), nullptr);
    EXPECT_EQ(page.Entries().front().colour, first.colour);
    page.Tree().UserActivate(first.node);
    ASSERT_NE(page.OpenDialog(), nullptr);
    page.OpenDialog()->SetColour(0x00102030u);
    page.OpenDialog()->OkButton()->UserClick();
    EXPECT_EQ(page.Entries().front().colour, 0xFF102030u);
    // The chooser's OK changes the page's entry; the stored colour is checked only after the
    // dialog's own OK has applied the page.
    dialog.OkButton()->UserClick();
    EXPECT_EQ(GetEditorColor(first.name.c_str(), false), 0xFF102030u);
}

}  // namespace
}  // namespace tessera
