/*
 * Drives the map properties dialog as a user would: a command opens it in the main window, the
 * tests edit and click its controls, and OK or Cancel closes it. The results are then read from
 * the document's MapInfo, its string table and the undo list. Most tests first write known values
 * into the map, so they do not depend on what the demo map holds there.
 */
#include "editor/dialogs/map_properties_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/dialogs/main_window_dialog_test_fixture.h"
#include "editor/document/undo_list.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "world/map/map_info.h"
#include "world/map/map_strings.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Commands 101 and 102 in the main window over the demo map.
class MapPropertiesCommandTest : public testing_support::MainWindowDialogTest {
  protected:
    MapPropertiesDialog& Open(const std::int32_t command) { return OpenDialog<MapPropertiesDialog>(command); }
    MapInfo& Info() { return Document().Info(); }
};

TEST_F(MapPropertiesCommandTest, EachCommandOpensItsPageWithItsButtonCaption) {
    MapPropertiesDialog& screen = Open(102);
    EXPECT_EQ(screen.CurrentPage(), kMapScreenTab);
    EXPECT_TRUE(screen.ScreenPage().DefaultRadio().IsVisible());
    EXPECT_FALSE(screen.DescriptionPage().Edit(0).IsVisible());
    // Copied out as a string, because the dialog is closed before the other caption can be
    // compared with it.
    const std::string screenCaption = screen.PageButton().Text();
    screen.CancelButton()->UserClick();
    MapPropertiesDialog& description = Open(101);
    EXPECT_EQ(description.CurrentPage(), kMapDescriptionTab);
    EXPECT_NE(description.PageButton().Text(), screenCaption);
    EXPECT_FALSE(description.ScreenPage().DefaultRadio().IsVisible());
}

TEST_F(MapPropertiesCommandTest, AReferencedNameShowsItsStringAndKeepsItsEntry) {
    // The name is made a reference by hand: the string goes into the map's table, and the field
    // gets the formatted id instead of the text.
    const std::int32_t id = Document().Strings().Add("Twin Rivers");
    MapStrings::FormatReference(id, Info().name, sizeof Info().name);
    const std::string reference = Info().name;
    // Counted after the Add, so a second entry made by OK would show as a difference.
    const std::size_t entries = Document().Strings().Count();
    MapPropertiesDialog& dialog = Open(101);
    EXPECT_EQ(dialog.DescriptionPage().Edit(0).Text(), "Twin Rivers");
    dialog.DescriptionPage().Edit(1).SetText("2-4");
    dialog.DescriptionPage().FlagBox(0).UserClick();
    // Read before OK closes the dialog. Taking the box's own state spares the test from knowing
    // whether the click set or cleared the flag.
    const bool hidden = dialog.DescriptionPage().FlagBox(0).GetValue() == tk::kChecked;
    dialog.OkButton()->UserClick();
    EXPECT_EQ(main_->ModelessDialog(), nullptr);
    EXPECT_EQ(std::string(Info().name), reference);
    EXPECT_STREQ(Document().Strings().GetText(id), "Twin Rivers");
    EXPECT_EQ(Document().Strings().Count(), entries);
    EXPECT_STREQ(Info().suggestedPlayers, "2-4");
    EXPECT_EQ((Info().flags & kMapDescriptionFlagMasks[0]) != 0, hidden);
}

TEST_F(MapPropertiesCommandTest, AnAcceptedEditIsOneUndoStepOverTheFieldsAndTheReferencedString) {
    UndoList& undo = *main_->GetCurrentWorkspace()->GetUndoList(kWorldViewSlot);
    const std::int32_t id = Document().Strings().Add("Twin Rivers");
    MapStrings::FormatReference(id, Info().name, sizeof Info().name);
    // A known start value makes the later "2-4" a real change and gives the undo something exact
    // to return to.
    std::snprintf(Info().suggestedPlayers, sizeof Info().suggestedPlayers, "%s", "2");
    const std::uint32_t flags = Info().flags;
    const std::size_t steps = undo.Count();

    // OK without a change leaves nothing to undo.
    Open(101).OkButton()->UserClick();
    EXPECT_EQ(undo.Count(), steps);

    MapPropertiesDialog& dialog = Open(101);
    dialog.DescriptionPage().Edit(0).SetText("Three Rivers");
    dialog.DescriptionPage().Edit(1).SetText("2-4");
    dialog.DescriptionPage().FlagBox(0).UserClick();
    dialog.SelectPage(kMapScreenTab);
    dialog.ScreenPage().ChosenRadio().UserClick();
    dialog.OkButton()->UserClick();
    // Five controls on two pages were touched, yet one step is expected; the Undo below relies on
    // that step being the last one.
    ASSERT_EQ(undo.Count(), steps + 1);
    EXPECT_STREQ(Document().Strings().GetText(id), "Three Rivers");
    // The chosen screen's number depends on the list, so it is kept for the check after Redo and
    // just tested for not being negative.
    const std::int32_t screen = Info().screenA.index;
    EXPECT_GE(screen, 0);
    // Another edit of the flags the dialog does not own stays through the undo.
    Info().flags ^= 0x2;

    ASSERT_TRUE(undo.Undo());
    EXPECT_STREQ(Document().Strings().GetText(id), "Twin Rivers");
    EXPECT_STREQ(Info().suggestedPlayers, "2");
    // Undo puts back the dialog's own bits but not 0x2, which was flipped after OK. With flags of
    // 0x4 at the start, 0x6 is expected here.
    EXPECT_EQ(Info().flags, flags ^ 0x2u);
    EXPECT_EQ(Info().screenA.index, -1);
    ASSERT_TRUE(undo.Redo());
    EXPECT_STREQ(Document().Strings().GetText(id), "Three Rivers");
    EXPECT_STREQ(Info().suggestedPlayers, "2-4");
    // The box was clicked once, so its bit must be the opposite of the start: 0 in flags expects
    // 0x1 here, and 1 expects 0.
    EXPECT_EQ(Info().flags & kMapDescriptionFlagMasks[0], ~flags & kMapDescriptionFlagMasks[0]);
    EXPECT_EQ(Info().screenA.index, screen);
}

TEST_F(MapPropertiesCommandTest, RestoredDefaultsThenCancelLeaveTheMapAsItWas) {
    std::snprintf(Info().description, sizeof Info().description, "%s", "Two rivers meet");
    const std::uint32_t flags = Info().flags;
    MapPropertiesDialog& dialog = Open(101);
    EXPECT_EQ(dialog.DescriptionPage().Edit(2).Text(), "Two rivers meet");
    dialog.PageButton().UserClick();
    // Shows that the button did replace the text; otherwise the checks after Cancel would prove
    // nothing.
    EXPECT_NE(dialog.DescriptionPage().Edit(2).Text(), "Two rivers meet");
    dialog.CancelButton()->UserClick();
    EXPECT_STREQ(Info().description, "Two rivers meet");
    EXPECT_EQ(Info().flags, flags);
}

TEST_F(MapPropertiesCommandTest, TheDefaultScreenDisablesItsFieldsAndStoresIndexMinusOne) {
    Info().screenA.index = 1;
    std::snprintf(Info().screenA.title, sizeof Info().screenA.title, "%s", "The Ford");
    MapPropertiesDialog& dialog = Open(102);
    MapScreenPage& page = dialog.ScreenPage();
    EXPECT_EQ(page.ChosenRadio().GetValue(), 1);
    EXPECT_EQ(page.ScreenList().GetValue(), 1);
    // Edit takes the page's locals, so 3 is the title and 5 the text.
    EXPECT_TRUE(page.Edit(3).IsEnabled());
    EXPECT_EQ(page.Edit(3).Text(), "The Ford");
    page.DefaultRadio().UserClick();
    EXPECT_FALSE(page.ScreenList().IsEnabled());
    EXPECT_FALSE(page.Edit(3).IsEnabled());
    EXPECT_FALSE(page.Edit(5).IsEnabled());
    dialog.OkButton()->UserClick();
    EXPECT_EQ(Info().screenA.index, -1);
    // The title was disabled when OK was clicked but is stored all the same, so choosing the
    // default screen does not erase it.
    EXPECT_STREQ(Info().screenA.title, "The Ford");
    EXPECT_TRUE(Document().IsModified());
}

}  // namespace
}  // namespace tessera
