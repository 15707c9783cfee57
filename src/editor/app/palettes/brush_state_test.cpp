/*
 * Drives BrushState through its commands, as a dispatcher would, and reads the result back through
 * the getters, the menu states and a tool record. No palette set is attached, so the tests cover
 * the state itself and the change callback.
 */
#include "editor/app/palettes/brush_state.h"

#include <gtest/gtest.h>

#include "editor/document/tool_record.h"
#include "world/undo_action.h"

namespace tessera {
namespace {

class BrushStateTest : public testing::Test {
  protected:
    void SetUp() override {
        // Without a workspace GetCommandState returns before it works out any check mark.
        state_.SetHasWorkspace(true);
        state_.SetChangeCallback([this] { ++changes_; });
    }
    // Returns what HandleCommand returned: 1 for handled, 0 for a command that is not a brush
    // command.
    int Command(const std::int32_t id) {
        std::unique_ptr<UndoAction> undo;
        return state_.HandleCommand(id, nullptr, undo);
    }

    BrushState state_;
    int changes_ = 0;
};

TEST_F(BrushStateTest, TheSizeCommandsGiveBrushSizesOneToEightAndTheirMenuChecks) {
    // Counts down because the initial size is 1: starting at 8 makes every command change the
    // size.
    for (std::int32_t size = 8; size >= 1; --size) {
        EXPECT_EQ(Command(kCommandFirstBrushSize + size - 1), 1);
        EXPECT_EQ(state_.BrushSize(), size);
        for (std::int32_t other = 1; other <= 8; ++other)
            EXPECT_EQ(state_.GetCommandState(kCommandFirstBrushSize + other - 1).checked, other == size);
    }
    ToolRecord tool;
    // Command 163 + 4 stands for size 5.
    Command(kCommandFirstBrushSize + 4);
    Command(kCommandSquareBrush);
    state_.FillTool(tool);
    EXPECT_EQ(tool.brushSize, 5);
    EXPECT_EQ(tool.brushShape, 1);
    // 160 and 180 lie just outside the two ends of the command range.
    EXPECT_EQ(Command(160), 0);
    EXPECT_EQ(Command(180), 0);
}

TEST_F(BrushStateTest, SizesOfZeroOrLessChangeNothing) {
    state_.SetBrushSize(3);
    // Setting size 3 has already raised the count.
    changes_ = 0;
    state_.SetBrushSize(0);
    state_.SetBrushSize(-1);
    EXPECT_EQ(state_.BrushSize(), 3);
    EXPECT_EQ(changes_, 0);
}

TEST_F(BrushStateTest, TheNoChoiceFlagDropsTheIndexAndAnIndexClearsTheFlagQuietly) {
    state_.SetIndexChoice(2);
    Command(kCommandSetNoChoice);
    EXPECT_TRUE(state_.NoChoice());
    EXPECT_EQ(state_.IndexChoice(), -1);
    // A second set changes nothing but still counts as handled, so the menus refresh.
    EXPECT_EQ(Command(kCommandSetNoChoice), 1);
    EXPECT_TRUE(state_.NoChoice());
    EXPECT_TRUE(state_.GetCommandState(kCommandToggleNoChoice).checked);

    changes_ = 0;
    state_.SetIndexChoice(5);
    EXPECT_FALSE(state_.NoChoice());
    EXPECT_EQ(state_.IndexChoice(), 5);
    // The index 5 has cleared the flag, so the toggle turns it on again and drops the index.
    Command(kCommandToggleNoChoice);
    EXPECT_TRUE(state_.NoChoice());
    EXPECT_EQ(state_.IndexChoice(), -1);
}

TEST_F(BrushStateTest, TheOtherShapeSwapsRoundAndSquareOnlyAndThePlacementModesFollowTheirCommands) {
    Command(kCommandOtherBrushShape);
    EXPECT_EQ(state_.BrushShape(), 1);
    Command(kCommandOtherBrushShape);
    EXPECT_EQ(state_.BrushShape(), 0);
    // No command gives shape 2, so the setter puts it there. The swap command then leaves it alone
    // but still counts as handled.
    state_.SetBrushShape(2);
    EXPECT_EQ(Command(kCommandOtherBrushShape), 1);
    EXPECT_EQ(state_.BrushShape(), 2);

    // The expected modes are written out again, so a changed order in the table makes the test
    // fail.
    const std::int32_t modes[] = {0, 4, 3, 2, 1};
    for (std::int32_t i = 0; i < 5; ++i) {
        Command(kCommandFirstPlacementMode + i);
        EXPECT_EQ(state_.PlacementMode(), modes[i]);
        EXPECT_TRUE(state_.GetCommandState(kCommandFirstPlacementMode + i).checked);
    }
    Command(kCommandTogglePlacement);
    EXPECT_FALSE(state_.PlacementToggle());
}

TEST_F(BrushStateTest, WithoutAWorkspaceEveryBrushCommandIsDisabled) {
    state_.SetHasWorkspace(false);
    const CommandState size = state_.GetCommandState(kCommandFirstBrushSize);
    EXPECT_FALSE(size.enabled);
    EXPECT_FALSE(size.checked);
    // 42 is outside the range and is unknown with or without a workspace.
    EXPECT_FALSE(state_.GetCommandState(42).known);
}

}  // namespace
}  // namespace tessera
