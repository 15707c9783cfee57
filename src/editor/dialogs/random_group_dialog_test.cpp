/*
 * Drives the dialog through simulated clicks and selections and checks the working copy, the
 * questions asked and what reaches the map. The fixture supplies the main window, the demo map and
 * a desktop that gives a preset answer to questions. Most tests place groups in the document
 * before opening the dialog, because it edits a copy. Checks on the saved result come after the OK
 * click and read the document.
 */
#include "editor/dialogs/random_group_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/game_text.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/editor_test_fixture.h"
#include "editor/app/settings_dialogs.h"
#include "editor/app/window_placement.h"
#include "editor/dialogs/item_chooser.h"
#include "editor/dialogs/main_window_dialog_test_fixture.h"
#include "editor/dialogs/scenario_dialog.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "platform/app/window_geometry.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "world/placed/placed_object.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr std::int32_t kRandomGroupCommand = 112;

constexpr int kYes = 0;
constexpr int kNo = 1;

RandomGroup Group(const std::int32_t id, const char* const name, const std::int32_t positions) {
    RandomGroup group;
    group.id = id;
    std::strncpy(group.name, name, sizeof group.name - 1);
    group.columnCount = positions;
    return group;
}

// Command 112 in the main window over the demo map.
class RandomGroupDialogTest : public testing_support::MainWindowDialogTest {
  protected:
    // The base fixture is set up first, then the answer is preset to yes; a test that wants a
    // refusal sets kNo itself.
    void SetUp() override {
        MainWindowDialogTest::SetUp();
        desktop_.answer = kYes;
    }
    RandomGroupDialog& Open() { return OpenDialog<RandomGroupDialog>(kRandomGroupCommand); }
    static void Click(RandomGroupDialog& dialog, const int id) { dialog.Button(id).UserClick(); }
    static std::vector<std::int32_t> Chances(const RandomGroup& group) {
        std::vector<std::int32_t> chances;
        for (const RandomGroupRow& row : group.rows) chances.push_back(row.chance);
        return chances;
    }
};

TEST_F(RandomGroupDialogTest, ARemovedGroupsIdIsNeverHandedOutAgain) {
    Document().Info().randomGroups = {Group(0, "Camp", 1), Group(2, "Mine", 1)};
    RandomGroupDialog& dialog = Open();
    EXPECT_EQ(dialog.NextFreeId(), 1);
    Click(dialog, RandomGroupDialog::kAddGroupId);
    EXPECT_EQ(dialog.GetGroups().back().id, 1);
    // Index 2 is the group just added with id 1, behind Camp and Mine. After its removal the ids
    // 0, 1 and 2 all count as used, so the next group gets 3 although only two groups are left.
    dialog.GroupList().UserSelect(2);
    Click(dialog, RandomGroupDialog::kRemoveGroupId);
    ASSERT_EQ(dialog.GetGroups().size(), 2u);
    Click(dialog, RandomGroupDialog::kAddGroupId);
    EXPECT_EQ(dialog.GetGroups().back().id, 3) << "1 was handed out before and removed";
    EXPECT_STRNE(dialog.GetGroups()[0].name, dialog.GetGroups().back().name);
    dialog.OkButton()->UserClick();
    ASSERT_EQ(Document().Info().randomGroups.size(), 3u);
    EXPECT_EQ(Document().Info().randomGroups.back().id, 3);
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(RandomGroupDialogTest, RowsOfAnEmptyGroupShareTheHundred) {
    RandomGroupDialog& dialog = Open();
    Click(dialog, RandomGroupDialog::kAddGroupId);
    Click(dialog, RandomGroupDialog::kAddRowId);
    // The first row takes the full 100, and the second makes both share it evenly.
    EXPECT_EQ(Chances(dialog.GetGroups().back()), (std::vector<std::int32_t>{100}));
    Click(dialog, RandomGroupDialog::kAddRowId);
    EXPECT_EQ(Chances(dialog.GetGroups().back()), (std::vector<std::int32_t>{50, 50}));
    EXPECT_EQ(dialog.RowList().RowCount(), 3) << "the kinds row and two rows";
    EXPECT_EQ(dialog.RowList().Cell(2, 1), "50%");
    dialog.RowList().SetSelectedRow(1);
    Click(dialog, RandomGroupDialog::kRemoveRowId);
    EXPECT_EQ(Chances(dialog.GetGroups().back()), (std::vector<std::int32_t>{50})) << "not normalised";
}

TEST_F(RandomGroupDialogTest, FewerPositionsKeepTheirCodesAndAskOnlyWhenUsed) {
    RandomGroup group = Group(4, "Camp", 4);
    group.rows.push_back(RandomGroupRow{100, {1, 2, 3, 4}});
    Document().Info().randomGroups = {group};
    RandomGroupDialog& dialog = Open();
    // UserSelect takes an index, so 1 means two positions. The four columns expected below are the
    // number, the chance and those two. No object uses the group yet, so no question is due.
    dialog.PositionCount().UserSelect(1);
    EXPECT_EQ(desktop_.asked, 0);
    EXPECT_EQ(dialog.GetGroups()[0].columnCount, 2);
    EXPECT_EQ(dialog.RowList().Columns().size(), 4u);
    dialog.PositionCount().UserSelect(3);
    EXPECT_EQ(dialog.GetGroups()[0].rows[0].code[3], 4u) << "the dropped codes come back";

    // A placed object drawing from position 4: the question, and no keeps the count.
    ASSERT_GT(Document().Units().Count(), 0);
    const int askedBefore = desktop_.asked;
    PlacedObjectSettings& settings = Document().Units().At(0).settings;
    settings.randomKind = kRandomKindGroup;
    settings.randomGroup = 4;
    // randomColumn counts from 0, so 3 is the fourth position, one of the two that a count of 2
    // would drop.
    settings.randomColumn = 3;
    EXPECT_EQ(CountRandomGroupUses(Document().Units(), 4, -1), 1);
    desktop_.answer = kNo;
    dialog.PositionCount().UserSelect(1);
    EXPECT_EQ(desktop_.asked, askedBefore + 1);
    EXPECT_EQ(dialog.GetGroups()[0].columnCount, 4);
    // The combo box has to return to index 3, four positions; otherwise it would show a count the
    // group does not have.
    EXPECT_EQ(dialog.PositionCount().GetValue(), 3);
    // Removing the used group asks too; no keeps it.
    Click(dialog, RandomGroupDialog::kRemoveGroupId);
    EXPECT_EQ(desktop_.asked, askedBefore + 2);
    EXPECT_EQ(dialog.GetGroups().size(), 1u);
}

// Removing the only group empties the working copy and disables the row button, yet the document
// still has its group because Cancel does not call for Apply.
TEST_F(RandomGroupDialogTest, CancelLeavesTheMapsGroups) {
    Document().Info().randomGroups = {Group(0, "Camp", 1)};
    RandomGroupDialog& dialog = Open();
    Click(dialog, RandomGroupDialog::kRemoveGroupId);
    EXPECT_TRUE(dialog.GetGroups().empty());
    EXPECT_FALSE(dialog.Button(RandomGroupDialog::kAddRowId).IsEnabled());
    dialog.CancelButton()->UserClick();
    EXPECT_EQ(Document().Info().randomGroups.size(), 1u);
}

TEST_F(RandomGroupDialogTest, TheCommandAndAPropertiesPageReachTheMapsOneDialog) {
    Document().Info().randomGroups = {Group(0, "Camp", 1)};
    // Opened by the command, then asked for by a page: the same dialog, and the page hears of OK.
    RandomGroupDialog& dialog = Open();
    int heard = 0;
    // The callback is tied to this pointer: the page counts as present while life holds the
    // object, and the last part of the test lets it go.
    auto life = std::make_shared<int>(0);
    EditRandomGroups(
        Document(), [&heard] { ++heard; }, life);
    EXPECT_EQ(FindRandomGroupDialog(Document()), &dialog);
    Click(dialog, RandomGroupDialog::kAddGroupId);
    dialog.OkButton()->UserClick();
    EXPECT_EQ(main_->ModelessDialog(), nullptr);
    // One group from the start plus the one added makes two, and the callback has run once.
    EXPECT_EQ(Document().Info().randomGroups.size(), 2u);
    EXPECT_EQ(heard, 1);

    // Opened by a page, then the command: the command brings the page's dialog forward.
    EditRandomGroups(
        Document(), [&heard] { ++heard; }, life);
    RandomGroupDialog* const pages = FindRandomGroupDialog(Document());
    ASSERT_NE(pages, nullptr);
    // The command is accepted, but the main window has no modeless dialog of its own afterwards,
    // and the search still finds the page's dialog. So no second working copy of the same groups
    // comes into being.
    EXPECT_TRUE(main_->Dispatcher().SendCommand(kRandomGroupCommand));
    EXPECT_EQ(main_->ModelessDialog(), nullptr);
    EXPECT_EQ(FindRandomGroupDialog(Document()), pages);
    // A page that has gone hears nothing.
    life.reset();
    // OK still stores the third group and ends the dialog; only the callback is dropped, so heard
    // stays at 1.
    Click(*pages, RandomGroupDialog::kAddGroupId);
    pages->OkButton()->UserClick();
    EXPECT_EQ(FindRandomGroupDialog(Document()), nullptr);
    EXPECT_EQ(Document().Info().randomGroups.size(), 3u);
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace tessera
