// The same game played twice in one process: the demo map started as the program starts it,
// units of two players made, a barracks put down on some of them (which orders them off its
// ground), and both sides sent walking at each other. Between the two games the process draws from the
// view's generators and plays a different game; the second game must still play as the first: every draw the
// simulation makes comes from the game's own streams.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "placed_destructable_hooks.h"

#include <cstdint>
#include <string>
#include <vector>

#include "base/c_random.h"
#include "base/crc32.h"
#include "game/game.h"
#include "game/game_map_start.h"
#include "game/player.h"
#include "model/engine_random.h"
#include "object/classes/agent_class_table.h"
#include "object/command_message.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/game_modules.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/widget_placement.h"
#include "world/map/world_map_load.h"
#include "world/placed/placed_destructables.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;
constexpr int kSteps = 400;
constexpr std::uint32_t kMoveOrder = 0xD0012;

struct Digest {
    std::uint32_t stateHash = 0;
    std::uint32_t objects = 0;
    std::uint32_t randomHash = 0;
    bool operator==(const Digest&) const = default;
};

class ReplayedGameTest : public testing::DemoGameTest {
  protected:
    ReplayedGameTest() : DemoGameTest(true) {}

    void SetUp() override {
        savedLevel_ = platform::support::GetDebugLogLevel();
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        DemoGameTest::SetUp();
        GameModulesInit();
        // The map's destructables become the game's, as with the game's hooks.
        testing::InstallPlacedDestructableHooks();
        map_ = testing::SourcePath("data/maps/demo.tmap");
    }
    void TearDown() override {
        EndGame();
        WorldUnloadMap();
        testing::RemovePlacedDestructableHooks();
        GameModulesRelease();
        DemoGameTest::TearDown();
        platform::support::SetDebugLogLevel(savedLevel_);
    }

    // A fresh object world and the game started on the map as the program starts it.
    void StartFresh() {
        EndGame();
        WorldUnloadMap();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        CreateTypeRegistry();
        RegisterAgentClasses();
        ASSERT_NE(StartGameOnMap(map_.c_str()), nullptr);
    }

    static Unit* Make(const std::int32_t player, const char* type, Real x, Real y) {
        Real facing = 0;
        return CreateUnit(player, CodeFromString(type), x, y, facing, kCreateCountFinished | kCreateUseSupply,
                          0, 0);
    }

    // The whole selection of the player walks to the point.
    static void Walk(const std::int32_t player, const std::vector<Unit*>& units, const Real x, const Real y) {
        Selection& selection = GetGame()->GetPlayer(player)->GetSelection();
        selection.Clear();
        for (Unit* const unit : units) selection.Add(unit->Handle(), 0);
        CommandMessage order(action::kPointOrder);
        order.player = static_cast<std::uint8_t>(player);
        auto* const payload = order.PayloadAs<OrderPayload>();
        payload->flags = command_flags::kGroupMove | command_flags::kWholeSelection;
        payload->orderId = kMoveOrder;
        payload->x = x;
        payload->y = y;
        EXPECT_EQ(HandleSelectionCommand(order), 1);
    }

    Digest Play(const bool extraGame) {
        StartFresh();
        if (HasFatalFailure()) return {};
        const TypeRegistry* const registry = GetTypeRegistry();
        const Real midX = (registry->mapMinX + registry->mapMaxX) / 2;
        const Real midY = (registry->mapMinY + registry->mapMaxY) / 2;
        const int count = extraGame ? 4 : 12;
        std::vector<Unit*> sides[2];
        for (int i = 0; i < count; ++i) {
            const Real along = static_cast<Real>(i % 4) * 40.0f;
            const Real across = static_cast<Real>(i / 4) * 40.0f;
            sides[0].push_back(Make(0, i % 3 == 0 ? "karc" : "kfot", midX - 320 + across, midY + along));
            sides[1].push_back(Make(1, i % 3 == 0 ? "karc" : "kfot", midX + 320 - across, midY + along));
        }
        Walk(0, sides[0], midX + 400, midY);
        Walk(1, sides[1], midX - 400, midY);
        // A barracks put down on some of them orders them off its ground, each with two jitters.
        Unit* const barracks = Make(0, "kbar", midX - 320, midY + 40);
        PushUnitsOutOfRect(barracks, {midY - 20, midX - 340, midY + 100, midX - 260});
        for (int step = 0; step < kSteps; ++step) StepSimulation(kSlice);
        platform::objects::MemoryStream objects;
        SaveObjectModel(objects);
        Digest digest;
        TableCrc32(objects.Data(), objects.Length(), digest.objects);
        digest.stateHash = GetGame()->StateHash();
        digest.randomHash = GetGame()->Random().HashRandomState();
        return digest;
    }

    platform::support::LogLevel savedLevel_ = platform::support::LogLevel::kInfo;
    std::string map_;
};

TEST_F(ReplayedGameTest, TheSameGamePlaysTheSameAfterADifferentHistory) {
    const Digest first = Play(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(first.randomHash, 0u) << "the game drew from its streams";

    // Another game, and draws of the view's generators, none of which the game may hear of.
    Play(true);
    GetCRandomGenerator().Seed(0x5EED);
    for (int i = 0; i < 11; ++i) CRandomIntInRange(0, 100);
    for (int i = 0; i < 7; ++i) GetFxRandom().Next();

    EXPECT_EQ(Play(false), first);
}

}  // namespace
}  // namespace tessera
