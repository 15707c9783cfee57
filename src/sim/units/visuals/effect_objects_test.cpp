/*
 * Runs the two view passes on one detached effect and checks both the view mask and what reaches
 * the model. The tests call the passes directly with player masks made by Bit, in place of a
 * running world view. Attachments are read from the recorder's log, where copy -1 stands for the
 * tower's own model and copy 0 for the ghost's. The recorder is installed after the base set-up
 * and taken back before the base tear-down.
 */
#include "sim/units/visuals/effect_objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/agent_link.h"
#include "sim/units/visuals/unit_marks_fixture.h"
#include "sim/units/widgets/widget_ghost_test_support.h"

namespace tessera {
namespace {

// Player 3 gives 0x8.
constexpr std::uint16_t Bit(int player) {
    return static_cast<std::uint16_t>(1u << player);
}

// A detached effect on a tower with a model, the view-side calls recorded.
class EffectViewTest : public testing::UnitMarksTest {
  protected:
    void SetUp() override {
        UnitMarksTest::SetUp();
        UnitViewPort::Install(view);
        tower = Spawn("tower", "hbar", 0, 200, 0, 16);
        tower->SetModelByPath("buildings/tower.mdx", 0);
        effect = dynamic_cast<DetachedModelEffect*>(CreateAgent(CodeFromString("+EIf")));
        made.push_back(effect);
        const std::uint32_t names[] = {CodeFromString("head"), CodeFromString("left")};
        // The two names are the "with 2" of the log lines. This first attachment does not pass
        // through the recorder, so the log is still empty when a test begins.
        effect->InitOnWidget(*tower, "effects/glow.mdx", true, 0, 0, names, 2);
    }
    void TearDown() override {
        UnitViewPort::TakeBack();
        UnitMarksTest::TearDown();
    }
    // Needs a model, so it must not be called after ReleaseModel.
    StandInModelInstance& Model() { return static_cast<StandInModelInstance&>(*effect->GetModel()); }

    testing::RecordingGhostView view;
    Unit* tower = nullptr;
    DetachedModelEffect* effect = nullptr;
};

TEST_F(EffectViewTest, AnEffectHangsOnItsTargetTheFirstTimeAWatchedPlayerSeesIt) {
    EXPECT_EQ(effect->viewMask, 0);
    UpdateEffectSeenMask(*effect, Bit(3), Bit(1));
    EXPECT_TRUE(view.log.empty()) << "no watched player among them";
    EXPECT_EQ(effect->viewMask, Bit(3));
    // The mask is 0x700A: 0x7000 is dropped, 0x8 is already known and 0x2 is new and watched,
    // which leaves 0xA.
    UpdateEffectSeenMask(*effect, Bit(1) | Bit(3) | 0x7000, Bit(1));
    EXPECT_EQ(view.log, (std::vector<std::string>{"attach to copy -1 with 2"}));
    EXPECT_EQ(effect->viewMask, Bit(1) | Bit(3)) << "only the players' bits are kept";
    UpdateEffectSeenMask(*effect, Bit(1), Bit(1));
    EXPECT_EQ(view.log.size(), 1u) << "a watched player seen before adds nothing";
}

TEST_F(EffectViewTest, AnEffectOnAGhostHangsOnTheGhostsCopyAndOnNothingWithoutATarget) {
    auto* const ghost = dynamic_cast<WidgetGhost*>(CreateAgent(kWidgetGhostCode));
    InitWidgetGhost(*ghost, *tower, {200, 0, 0}, Bit(1));
    // Replaces only the target; the tags from the set-up stay, so the log still ends in 2.
    effect->target.Set(GetAgentLink(ghost), 0);
    UpdateEffectSeenMask(*effect, Bit(1), Bit(1));
    EXPECT_EQ(view.log.back(), "attach to copy 0 with 2");

    RemoveAgent(ghost);
    view.log.clear();
    // Without this, player 1 would count as seen already, and the empty log would prove nothing
    // about the missing target.
    effect->viewMask = 0;
    UpdateEffectSeenMask(*effect, Bit(1), Bit(1));
    EXPECT_TRUE(view.log.empty()) << "its target is gone";
    EXPECT_EQ(effect->viewMask, Bit(1));

    effect->ReleaseModel();
    effect->viewMask = 0;
    UpdateEffectSeenMask(*effect, Bit(2), Bit(2));
    EXPECT_EQ(effect->viewMask, 0) << "nothing without a model";
}

// The field seen is the value expected in kLocalViewBit and, after a change, in the hidden switch.
// Against watched bit 0x2 the masks 0x2, 0x6, 0x4, 0 and 0x2 change the answer at the first, third
// and fifth frame.
TEST_F(EffectViewTest, TheModelIsSwitchedOnlyWhenWhetherAWatchedPlayerSeesItChanges) {
    const struct {
        std::uint16_t mask;
        bool seen;
    } frames[] = {{Bit(1), true}, {Bit(1) | Bit(2), true}, {Bit(2), false}, {0, false}, {Bit(1), true}};
    int switches = 0;
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.mask);
        // Set to the opposite of what the pass would write, so a match afterwards shows that the
        // pass wrote it.
        Model().SetHiddenSwitch(!frame.seen);  // shows whether the pass set it again
        UpdateEffectHiddenState(*effect, frame.mask, Bit(1));
        EXPECT_EQ((effect->viewMask & kLocalViewBit) != 0, frame.seen);
        if (Model().hiddenSwitch == frame.seen) {
            ++switches;
            EXPECT_EQ(Model().lightsEnabled, !frame.seen);
            EXPECT_EQ(Model().emittersEnabled, !frame.seen);
        }
    }
    EXPECT_EQ(switches, 3) << "seen, unseen, seen again";
}

}  // namespace
}  // namespace tessera
