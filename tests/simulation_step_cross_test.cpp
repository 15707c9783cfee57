// A running single-player game lives through the session clock alone: the in-game interface's
// clock hooks step the simulation, so a dead unit decays and leaves, the fog follows where units
// stand, and what a player stops seeing leaves its ghost behind. Nothing here drives a clock by
// hand.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"

#include <cstdint>
#include <vector>

#include "entry/layer_hooks.h"
#include "game/game.h"
#include "game/vision_grid.h"
#include "net/net_session.h"
#include "net/net_test_support.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/widgets/widget_ghost.h"
#include "ui/game/game_clock_hooks.h"

namespace tessera {
namespace {

constexpr std::uint16_t kPlayer0 = 0x1;
constexpr int kMostFrames = 4000;
constexpr Real kBarracksX = 700;

class SimulationStepTest : public testing::DemoGameTest {
  protected:
    SimulationStepTest() : DemoGameTest(true) {}
    void SetUp() override {
        DemoGameTest::SetUp();
        ASSERT_TRUE(ReadPathMap({-2048, -2048, 2048, 2048}, nullptr, 0.49f, 1));
        NetSessionCreate();
        InstallSessionHooks();
        testing::FakeNowMs() = 1000;
        NetClockPort::Install(testing::FakeNetClock());
        session_ = GetNetSession();
        ASSERT_NE(session_, nullptr);
        testing::StartLoopbackGame(*session_);
        if (HasFatalFailure()) return;
        // Player 1 plays too, so its buildings stand for an opponent.
        GetGame()->GetPlayer(1)->SetPlayingState(PlayingState::kPlaying);
        GetGame()->Vision().SizeToMap(-2048, -2048, 33, 33);
    }
    void TearDown() override {
        RegisterGameClockCallbacks(false);
        RemoveSessionHooks();
        NetSessionDestroy();
        NetClockPort::TakeBack();
        DemoGameTest::TearDown();
    }

    Unit* Make(std::int32_t player, const char* type, Real x, Real y) {
        Real facing = 0;
        Unit* const unit = CreateUnit(player, CodeFromString(type), x, y, facing, 0, 0, 0);
        EXPECT_NE(unit, nullptr) << type;
        return unit;
    }

    // One frame of the host's loop: 20 ms of real time for the session.
    void Frame() {
        testing::FakeNowMs() += 20;
        session_->Update(testing::FakeNow());
    }

    // Frames until the condition holds; the frames it took, or -1.
    template <typename Condition>
    int FramesUntil(Condition condition) {
        for (int frame = 1; frame <= kMostFrames; ++frame) {
            Frame();
            if (condition()) return frame;
        }
        return -1;
    }

    static std::vector<WidgetGhost*> Ghosts() {
        std::vector<WidgetGhost*> ghosts;
        ForEachAgentOfType(
            kWidgetGhostCode,
            [](Agent* agent, void* out) {
                static_cast<std::vector<WidgetGhost*>*>(out)->push_back(static_cast<WidgetGhost*>(agent));
                return 1;
            },
            &ghosts, true);
        return ghosts;
    }

    // The demo's dead lie as corpses and decay; under the fast-decay setting they leave within a
    // few hundred frames.
    static void Kill(Unit& unit) {
        SetGameSetting(kSettingFastDecay, true);
        DamageInfo hit = InitDamageInfo(Real(100000), 0, nullptr, 0, 0);
        ApplyDamageToUnit(unit, hit);
    }

    NetSession* session_ = nullptr;
};

TEST_F(SimulationStepTest, TheClockHooksMakeTheFogFollowUnitsAndLeaveGhostsOfWhatIsNoLongerSeen) {
    RegisterGameClockCallbacks(true);
    Unit* const scout = Make(0, "kfot", 0, 0);
    Unit* const barracks = Make(1, "kbar", kBarracksX, 0);
    ASSERT_TRUE(scout != nullptr && barracks != nullptr);
    const VisionGrid& vision = GetGame()->Vision();
    EXPECT_EQ(vision.PlayersSeeingPoint(kBarracksX, 0) & kPlayer0, 0) << "nothing stamped before a step";

    ASSERT_GT(FramesUntil([&] { return (barracks->visibleMask & kPlayer0) != 0; }), 0)
        << "the sight pass gives the scout's sight to its owner, and the ghost pass the barracks' mask";
    EXPECT_NE(scout->seenMask & kPlayer0, 0);
    EXPECT_TRUE(Ghosts().empty());

    // The scout dies and leaves by itself as the game runs; its owner loses sight of the barracks.
    const ObjectHandle scoutHandle = scout->Handle();
    Kill(*scout);
    ASSERT_GT(FramesUntil([&] { return ResolveHandle(scoutHandle) == nullptr; }), 0)
        << "the first clock runs the decay";
    ASSERT_GT(FramesUntil([] { return !Ghosts().empty(); }), 0) << "the ghost pass leaves a ghost";
    const std::vector<WidgetGhost*> ghosts = Ghosts();
    ASSERT_EQ(ghosts.size(), 1u) << "one ghost, made once";
    EXPECT_EQ(ghosts[0]->playerMask & kPlayerBitsMask, kPlayer0);
    EXPECT_EQ(ghosts[0]->typeCode, CodeFromString("kbar"));
    EXPECT_EQ(vision.PlayersSeeingPoint(kBarracksX, 0) & kPlayer0, 0);

    // A new scout sees the place again and the ghost goes.
    ASSERT_NE(Make(0, "kfot", 100, 0), nullptr);
    EXPECT_GT(FramesUntil([] { return Ghosts().empty(); }), 0);
}

TEST_F(SimulationStepTest, WithoutTheHooksNothingMovesAndTurningThemOnTwiceStepsOnce) {
    Unit* const footman = Make(0, "kfot", 0, 0);
    ASSERT_NE(footman, nullptr);
    const ObjectHandle handle = footman->Handle();
    Kill(*footman);
    for (int frame = 0; frame < 200; ++frame) Frame();
    EXPECT_EQ(ResolveHandle(handle), footman) << "no hook: the dead stay";

    RegisterGameClockCallbacks(true);
    RegisterGameClockCallbacks(true);
    const TypeRegistry& registry = *GetTypeRegistry();
    const Real firstBefore = registry.FirstQueue()->CurrentTime();
    const Real secondBefore = registry.SecondQueue()->CurrentTime();
    const std::uint32_t gameBefore = NetGetGameTime();
    for (int frame = 0; frame < 10; ++frame) Frame();
    const std::uint32_t gameMs = NetGetGameTime() - gameBefore;
    ASSERT_GT(gameMs, 0u);
    // Once per step and once per frame, however often the hooks were turned on: the first clock
    // follows the game time, the second the 200 ms of real time.
    EXPECT_NEAR(registry.FirstQueue()->CurrentTime() - firstBefore, Real(gameMs) / 1000, 0.001f);
    EXPECT_NEAR(registry.SecondQueue()->CurrentTime() - secondBefore, 0.2f, 0.001f);
    EXPECT_GT(FramesUntil([&] { return ResolveHandle(handle) == nullptr; }), 0) << "the dead leave";

    RegisterGameClockCallbacks(false);
    Unit* const second = Make(0, "kfot", 0, 0);
    ASSERT_NE(second, nullptr);
    Kill(*second);
    const ObjectHandle secondHandle = second->Handle();
    for (int frame = 0; frame < 200; ++frame) Frame();
    EXPECT_EQ(ResolveHandle(secondHandle), second) << "turned off: the dead stay again";
}

}  // namespace
}  // namespace tessera
