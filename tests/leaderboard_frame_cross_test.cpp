// A map's scoreboard window in a running game on the demo data: made from its definition as its
// own class under the console, its rows show their labels, values and markers as the map sets
// them, sort by value, player or label keeping equal rows in order, show at most the rows asked
// for, and its rows go through the saved form and back, a damaged form changing nothing.
#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/panels/leaderboard_frame.h"

namespace tessera {
namespace {

// Builds scoreboards from the loaded frame definitions inside a running game and checks them from
// two sides: the item list, which Labels reads, and the row frames that display it. Definitions
// have to be loaded before the game starts, and they are cleared only after it is torn down. The
// fixture holds a reference to each board it hands out, so the tests can work with plain pointers
// until TearDown lets the boards go, ahead of the game they live in.
class LeaderboardFrameTest : public testing::GameInterfaceTest {
  protected:
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void TearDown() override {
        boards_.clear();
        testing::GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
    }
    LeaderboardFrame* MakeBoard() {
        const platform::objects::RefPtr<LayoutFrame> made =
            CreateFrameFromDefinition(leaderboard_names::kDefinition, root_->consoleFrame(), 0, 0);
        // A frame of another class gives null and is not kept: the local reference ends with the
        // call. A board that passes is held by boards_, which is what keeps the returned pointer
        // valid.
        auto* const board = dynamic_cast<LeaderboardFrame*>(made.Get());
        if (board != nullptr) boards_.push_back(made);
        return board;
    }
    static std::vector<std::string> Labels(const LeaderboardFrame& board) {
        std::vector<std::string> labels;
        for (const LeaderboardItem& item : board.items()) labels.push_back(item.label);
        return labels;
    }
    std::vector<platform::objects::RefPtr<LayoutFrame>> boards_;
};

TEST_F(LeaderboardFrameTest, RowsShowSortAndKeepToTheRowCount) {
    LeaderboardFrame* const board = MakeBoard();
    ASSERT_NE(board, nullptr) << "the definition makes the frame's own class";
    board->SetTitle("Kills");
    board->AddItem("Ann", 5, 0);
    board->AddItem("Bo", 20, 1);
    board->AddItem("Cy", 5, 2);
    board->SetRowCount(3);
    Run(2);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(board->row(i)->IsVisible()) << i;
    // Three items and a row count of 3 fill rows 0 to 2; row 3 exists as a frame but must stay
    // hidden.
    EXPECT_FALSE(board->row(3)->IsVisible());
    EXPECT_EQ(board->row(1)->label()->GetText(false), "Bo");
    EXPECT_EQ(board->row(1)->value()->GetText(false), "20");
    EXPECT_FALSE(board->row(1)->marker()->IsVisible()) << "a new row shows no marker";

    // False sorts from high to low. Ann and Cy both have 5, so they must follow Bo's 20 in the
    // order they were added.
    board->Sort(LeaderboardFrame::SortKey::kValue, false);
    EXPECT_EQ(Labels(*board), (std::vector<std::string>{"Bo", "Ann", "Cy"}))
        << "equal values keep their order";
    board->Sort(LeaderboardFrame::SortKey::kValue, true);
    EXPECT_EQ(Labels(*board), (std::vector<std::string>{"Ann", "Cy", "Bo"}));
    // The players are 0, 1 and 2 for Ann, Bo and Cy, so high to low gives Cy first.
    board->Sort(LeaderboardFrame::SortKey::kPlayer, false);
    EXPECT_EQ(Labels(*board), (std::vector<std::string>{"Cy", "Bo", "Ann"}));
    EXPECT_EQ(board->row(0)->label()->GetText(false), "Cy") << "the rows show the sorted order";

    board->SetValuesShown(false);
    board->SetIconsShown(true);
    EXPECT_FALSE(board->row(0)->value()->IsVisible());
    EXPECT_TRUE(board->row(0)->marker()->IsVisible());
    board->RemovePlayer(1);
    EXPECT_EQ(Labels(*board), (std::vector<std::string>{"Cy", "Ann"}));
    // Two items remain, at indexes 0 and 1, so 7 lies past the end and -1 before the start.
    board->SetItemValue(7, 1);
    board->RemoveItem(-1);
    EXPECT_EQ(board->GetItemCount(), 2) << "an index without a row changes nothing";

    // The items stay at two; only the number of rows on show drops.
    board->SetRowCount(1);
    EXPECT_TRUE(board->row(0)->IsVisible());
    EXPECT_FALSE(board->row(1)->IsVisible());
    const float titled = board->GetHeight();
    board->SetTitle("");
    EXPECT_LT(board->GetHeight(), titled) << "without a title the frame is lower";
}

TEST_F(LeaderboardFrameTest, TheRowsGoThroughTheSavedFormAndADamagedFormChangesNothing) {
    LeaderboardFrame* const board = MakeBoard();
    LeaderboardFrame* const copy = MakeBoard();
    ASSERT_TRUE(board != nullptr && copy != nullptr);
    // A negative value, an empty label and a row with its label switched off each have to survive
    // the round trip.
    board->AddItem("Ann", -3, 4);
    board->AddItem("", 7, 11);
    board->SetItemShown(1, false, true, true);
    std::vector<std::uint8_t> bytes;
    board->Save(bytes);
    ASSERT_TRUE(copy->Load(bytes));
    EXPECT_EQ(copy->items(), board->items());

    copy->SetRowCount(2);
    EXPECT_FALSE(copy->row(1)->label()->IsVisible());
    EXPECT_EQ(copy->row(1)->value()->GetText(false), "7");
    // One byte short, the form must be refused. The copy still holds its two rows from the good
    // load, so a count of 2 shows that the refusal did not empty it.
    bytes.pop_back();
    EXPECT_FALSE(copy->Load(bytes));
    EXPECT_EQ(copy->GetItemCount(), 2);
}

}  // namespace
}  // namespace tessera
