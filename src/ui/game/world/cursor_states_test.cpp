#include "ui/game/world/cursor_states.h"

#include <gtest/gtest.h>

#include "model/model_instance_stand_in.h"

namespace tessera {
namespace {

class CursorStatesTest : public testing::Test, public CursorStateTarget {
  protected:
    ModelInstance* CursorInstance() override { return withCursor ? &cursor : nullptr; }
    std::uint32_t LocalPlayerColour() override { return 0xFF0042FFu; }
    void EndHover() override { ++hoverEnds; }

    StandInModelInstance cursor{kFullModelInstance};
    bool withCursor = true;
    int hoverEnds = 0;
    // Takes the fixture as its target and keeps only a reference, so the overrides above answer
    // its calls.
    CursorStates states{*this};
};

TEST_F(CursorStatesTest, EachStatePlaysItsTokensAndTakesItsColour) {
    struct Case {
        std::int32_t state;
        std::vector<std::uint32_t> tokens;
    };
    // State 8 is left out because its colour comes from the player, not from CursorStateColour,
    // which the loop compares with.
    const Case cases[] = {{0, {0}},       {3, {1}},       {4, {2}},        {7, {3}},        {9, {5}},
                          {10, {6, 7}},   {13, {6, 10}},  {14, {6, 9, 7}}, {17, {6, 10, 8}}};
    for (const Case& c : cases) {
        cursor.animationTokens.clear();
        states.Set(c.state, "cursor");
        EXPECT_EQ(cursor.animationTokens, c.tokens) << "state " << c.state;
        EXPECT_EQ(states.state(), c.state);
        EXPECT_EQ(cursor.GetColor(), CursorStateColour(c.state)) << "state " << c.state;
    }
    states.Set(8, nullptr);
    EXPECT_EQ(cursor.GetColor(), 0xFF0042FFu) << "state 8 shows the local player's colour";
    cursor.animationTokens.clear();
    states.Set(18, nullptr);
    EXPECT_TRUE(cursor.animationTokens.empty()) << "states above 17 play nothing";
    EXPECT_EQ(states.state(), 18);
    EXPECT_EQ(hoverEnds, 1) << "only state 0 ends the hover";
}

TEST_F(CursorStatesTest, TheStackSavesOnLeavingAndRestoresOnEntering) {
    states.Set(5, nullptr);
    EXPECT_EQ(states.Push(false, false, 0), 1u);
    EXPECT_EQ(states.Push(false, false, 0), 1u) << "the state on top is not pushed twice";
    EXPECT_EQ(states.Push(true, false, 0), 2u) << "unless forced";
    EXPECT_EQ(states.Push(false, true, 11), 3u);
    // The stack now holds 5, 5, 11. Showing state 1 first lets the next checks tell that Pop
    // brought back 11 and left 5, 5.
    states.Set(1, nullptr);
    states.Pop();
    EXPECT_EQ(states.state(), 11);
    EXPECT_EQ(states.stack().size(), 2u);

    states.SetLocked(true);
    EXPECT_EQ(states.Push(false, true, 2), 2u) << "nothing is pushed while locked";
    states.Pop();
    EXPECT_EQ(states.stack().size(), 2u) << "nor popped";
    states.Set(3, nullptr);
    EXPECT_EQ(states.state(), 11) << "nor applied";
    states.SetLocked(false);

    states.Clear();
    EXPECT_TRUE(states.stack().empty());
    states.Pop();
    EXPECT_EQ(states.state(), 11) << "popping an empty stack does nothing";
}

TEST_F(CursorStatesTest, WithoutACursorModelNothingIsApplied) {
    withCursor = false;
    states.Set(4, nullptr);
    // Set returns before storing the state, so the initial 0 remains.
    EXPECT_EQ(states.state(), 0);
    states.ApplyColour();
}

}  // namespace
}  // namespace tessera
