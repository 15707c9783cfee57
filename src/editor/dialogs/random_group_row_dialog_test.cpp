/*
 * Tests the text shown for group codes and drives the row dialog through the random group dialog
 * that opens it. The fixture puts a known group in the document, opens the group dialog and hands
 * out its row dialog by list line. Tests then act through user clicks and selections, and check
 * the group that the outer dialog holds after OK.
 */
#include "editor/dialogs/random_group_row_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>

#include "editor/app/value_field.h"
#include "editor/dialogs/main_window_dialog_test_fixture.h"
#include "editor/dialogs/random_group_dialog.h"
#include "editor/object_editor/object_type_dialog.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Replies that the test desktop gives when a dialog asks a question; a test sets one in
// desktop_.answer before the click that leads to the question.
constexpr int kYes = 0;
constexpr int kNo = 1;

// Builds the code that RandomGroupCodeText takes apart: 'U' and 10 give 0x59590000 | 0x5500 | 0x3A
// = 0x5959553A. The cast through unsigned char keeps a negative char from spreading into the upper
// bits.
TypeCode LevelCode(const char kind, const int level) {
    return 0x59590000u | static_cast<TypeCode>(static_cast<unsigned char>(kind)) << 8 |
           static_cast<TypeCode>('0' + level);
}

TEST(RandomGroupCodeTextTest, NamesNoneAndRandomLevelsUpToTen) {
    EXPECT_EQ(RandomGroupCodeText(0, 0), ResolveMenuText("RANDOM_GROUP_NONE"));
    // Level 10 is the edge case, as its character is ':' and not a digit; the text must still read
    // 10.
    const std::string ten = RandomGroupCodeText(LevelCode('U', 10), 0);
    EXPECT_NE(ten.find("10"), std::string::npos) << ten;
    EXPECT_NE(RandomGroupCodeText(LevelCode('I', 3), 2).find('3'), std::string::npos);
}

// The random group dialog of command 112 over the demo map, one group of three positions and two rows.
class RandomGroupRowDialogTest : public testing_support::MainWindowDialogTest {
  protected:
    void SetUp() override {
        MainWindowDialogTest::SetUp();
        desktop_.answer = kYes;
        RandomGroup group;
        group.id = 3;
        std::strncpy(group.name, "Camp", sizeof group.name - 1);
        group.columnCount = 3;
        // Position 2 holds items, while the first two keep the default kind, so the group mixes
        // unit and item positions.
        group.columnKind[2] = 2;
        // The two rows start at 50 each and fill the hundred exactly, so raising either one has to
        // lower the other.
        group.rows.push_back(RandomGroupRow{50, {LevelCode('U', 2), 0, LevelCode('I', 1)}});
        group.rows.push_back(RandomGroupRow{50, {LevelCode('U', 4), 0, 0}});
        // The group has to be in the document before the dialog opens on it.
        Document().Info().randomGroups = {group};
        groups_ = &OpenDialog<RandomGroupDialog>(112);
    }
    RandomGroupRowDialog& EditLine(const int listRow) {
        groups_->RowList().UserSelect(listRow);
        groups_->Button(RandomGroupDialog::kEditRowId).UserClick();
        EXPECT_NE(groups_->RowDialog(), nullptr);
        return *groups_->RowDialog();
    }
    const RandomGroup& Group() const { return groups_->GetGroups()[0]; }
    RandomGroupDialog* groups_ = nullptr;
};

TEST_F(RandomGroupRowDialogTest, ARowShowsItsPositionsAndItsChanceIsKeptWithinTheHundred) {
    RandomGroupRowDialog& row = EditLine(2);
    EXPECT_FALSE(row.KindsMode());
    for (int p = 0; p < kRandomGroupMaxColumns; ++p) EXPECT_EQ(row.NameLabel(p)->IsVisible(), p < 3) << p;
    EXPECT_EQ(row.ChanceField()->GetIntValue(), 50);
    TypeCode codes[kRandomGroupMaxColumns] = {};
    // Position 5 lies beyond the three columns. The marker 77 would be overwritten if GetCodes
    // also wrote hidden positions.
    codes[5] = 77;
    row.GetCodes(codes);
    EXPECT_EQ(codes[0], LevelCode('U', 4));
    EXPECT_EQ(codes[5], 77u) << "a hidden position keeps its code";
    row.ChanceField()->SetValue(80.0f);
    row.OkButton()->UserClick();
    EXPECT_EQ(groups_->RowDialog(), nullptr);
    EXPECT_EQ(Group().rows[1].chance, 80);
    // With 80 kept for the edited row, the other one has to drop from 50 to 20 or less; otherwise
    // the sum would be 130.
    EXPECT_LE(Group().rows[0].chance + Group().rows[1].chance, 100);
}

TEST_F(RandomGroupRowDialogTest, ChoosingNoneClearsThePositionAndCancelKeepsIt) {
    RandomGroupRowDialog& row = EditLine(1);
    row.ChooseButton(0)->UserClick();
    ObjectTypeDialog* const chooser = row.OpenObjectDialog();
    ASSERT_NE(chooser, nullptr);
    // Clicking another position while the chooser is open must neither replace it nor change which
    // position it serves.
    row.ChooseButton(1)->UserClick();
    EXPECT_EQ(row.OpenObjectDialog(), chooser) << "a second choice waits for the first";
    chooser->CancelButton()->UserClick();
    EXPECT_EQ(row.OpenObjectDialog(), nullptr);
    // Position 0 started with a level 2 unit code, so any text but the none text shows that
    // cancelling kept it.
    EXPECT_NE(row.NameLabel(0)->Text(), ResolveMenuText("RANDOM_GROUP_NONE"));
    row.ChooseButton(0)->UserClick();
    ASSERT_NE(row.OpenObjectDialog(), nullptr);
    row.OpenObjectDialog()->NoneChoice()->UserClick();
    row.OpenObjectDialog()->OkButton()->UserClick();
    EXPECT_EQ(row.NameLabel(0)->Text(), ResolveMenuText("RANDOM_GROUP_NONE"));
    row.OkButton()->UserClick();
    EXPECT_EQ(Group().rows[0].code[0], 0u);
    EXPECT_EQ(Group().rows[0].code[2], LevelCode('I', 1));
}

TEST_F(RandomGroupRowDialogTest, AKindChangeOverCodesAsksAndNoKeepsTheDialogOpen) {
    RandomGroupRowDialog& kinds = EditLine(0);
    ASSERT_TRUE(kinds.KindsMode());
    EXPECT_TRUE(kinds.KindSelector(2)->IsVisible());
    EXPECT_FALSE(kinds.KindSelector(3)->IsVisible());
    EXPECT_EQ(kinds.KindSelector(2)->GetValue(), 2);
    // Turns position 0 from unit to building while both rows still have unit codes there, which is
    // what makes OK ask first.
    kinds.KindSelector(0)->UserSelect(1);
    desktop_.answer = kNo;
    kinds.OkButton()->UserClick();
    EXPECT_EQ(groups_->RowDialog(), &kinds);
    EXPECT_EQ(Group().columnKind[0], 0);
    desktop_.answer = kYes;
    kinds.OkButton()->UserClick();
    EXPECT_EQ(groups_->RowDialog(), nullptr);
    EXPECT_EQ(Group().columnKind[0], 1);
    // Agreeing clears the changed position in both rows, where the codes were of levels 2 and 4.
    EXPECT_EQ(Group().rows[0].code[0], 0u);
    EXPECT_EQ(Group().rows[1].code[0], 0u);
    EXPECT_EQ(Group().rows[0].code[2], LevelCode('I', 1)) << "an unchanged position keeps its codes";
}

}  // namespace
}  // namespace tessera
