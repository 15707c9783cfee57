// A worker puts a Barracks up in a single-player game on the demo map, with the orders a player
// gives (the selection and order commands): the construction runs to the end over the build time
// with the structure's other abilities held meanwhile, and a second process fed the same commands
// ends in the same game state. A construction cancelled from its card gives back its share of the
// cost, and a paused one waits.

#include <gtest/gtest.h>

#include "live_unit_search.h"
#include "second_process.h"
#include "single_player_game_fixture.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/game_constants.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "game/player.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "objectdata/object_data_services.h"
#include "pathing/path_grid.h"
#include "sim/abilities/classes/construction/ability_abnp_worker_construction.h"
#include "sim/abilities/classes/construction/ability_ainp_construction_base.h"
#include "sim/abilities/classes/construction/ability_aral_gathering_point.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_creation.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_type_cache.h"
#include "sim/units/core/unit_type_services.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/widgets/widget_footprint.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// Where the second process writes its state hash.
constexpr const char* kOutputVariable = "TESSERA_CONSTRUCTION_OUTPUT";
const TypeCode kBarracks = CodeFromString("kbar");
constexpr OrderId kSmart = 0xD0003;

struct ConstructionRun {
    bool underConstructionOnce = false;
    bool rallyHeldWhileBuilding = false;
    bool finished = false;
    bool fullLife = false;
    bool rallySet = false;
    std::uint32_t stateHash = 0;
};

class ConstructionCrossTest : public testing::SinglePlayerGameTest {
  protected:
    void SetUp() override {
        SinglePlayerGameTest::SetUp();
        objectData_ = ObjectDataServices{};
        FillUnitTypeServices(objectData_);
        ObjectDataPort::Install(objectData_);
        InstallGameHooks();
    }
    void TearDown() override {
        SinglePlayerGameTest::TearDown();
        RemoveGameHooks();
        ObjectDataPort::TakeBack();
    }
    // Whether the unit's point lies outside the structure's footprint.
    static bool IsOutsideFootprint(const Unit& unit, const Unit& structure) {
        const GridRect rect = GetWidgetFootprintRect(structure);
        const Vector3 at = unit.GetPositionRef()->GetPosition();
        return at.x < rect.x0 || at.x > rect.x1 || at.y < rect.y0 || at.y > rect.y1;
    }
    // The game started, a worker of player 0 in the middle of the map with plenty to pay with,
    // selected, and ordered to build a Barracks the offset beside it.
    Unit* StartBuilding(const float offset = 320.0f) {
        EXPECT_TRUE(StartSinglePlayerGame(map_.c_str()));
        SetGameSetting(kSettingFastBuild, true);
        const WorldRect box = GetWorld()->CameraBounds().GetCameraBoundsBox();
        centreX_ = 0.5f * (box.minX + box.maxX);
        centreY_ = 0.5f * (box.minY + box.maxY);
        Real x = centreX_;
        Real y = centreY_;
        Real facing = 0;
        Unit* const worker = CreateUnit(0, CodeFromString("kwkr"), x, y, facing, kCreateCountFinished, 0, 0);
        EXPECT_NE(worker, nullptr);
        if (worker == nullptr) return nullptr;
        Player& player = *GetGame()->GetPlayer(0);
        player.SetStat(kStatGold, 20000);
        player.SetStat(kStatLumber, 20000);
        Select(worker);
        EXPECT_TRUE(SendPointOrder(kBarracks, centreX_ + offset, centreY_, command_flags::kWholeSelection));
        return worker;
    }
    void Select(Unit* unit) {
        Unit* const selected[] = {unit};
        EXPECT_TRUE(SendSelectionChange(selected, selection_mode::kReplace));
        Frames(2);
    }
    // Frames until the Barracks stands under construction (null when it never does).
    Unit* AwaitSite() {
        for (int i = 0; i < 80; ++i) {
            Frames(10);
            if (Unit* const site = Barracks(); site != nullptr && IsStructureUnderConstruction(*site))
                return site;
        }
        return nullptr;
    }
    static Unit* Barracks() { return testing::FindLiveUnitOfType(kBarracks); }
    static AbilityARal* RallyOf(const Unit& unit) {
        return dynamic_cast<AbilityARal*>(FindAbility(unit, AbilityARal::kTypeCode));
    }

    ConstructionRun Run() {
        ConstructionRun run;
        if (StartBuilding() == nullptr) return run;
        Unit* const site = AwaitSite();
        EXPECT_NE(site, nullptr) << "the worker walked there and put it up";
        if (site == nullptr) return run;
        run.underConstructionOnce = true;
        const AbilityARal* const heldRally = RallyOf(*site);
        run.rallyHeldWhileBuilding = heldRally != nullptr && !heldRally->AbilityIsUsable();
        for (int i = 0; i < 400 && IsStructureUnderConstruction(*site); ++i) Frames(10);
        run.finished = !IsStructureUnderConstruction(*site) &&
                       FindAbility(*site, AbilityAInP::kTypeCode, true, false, true, false) == nullptr;
        run.fullLife = site->GetLife() >= site->GetLifeMaximum() - 1.0f;
        Select(site);
        EXPECT_TRUE(SendTargetOrderAt(kSmart, centreX_ + 600.0f, centreY_ + 200.0f, nullptr,
                                      command_flags::kWholeSelection));
        Frames(20);
        const AbilityARal* const rally = RallyOf(*site);
        run.rallySet = rally != nullptr && rally->IsGatherSet();
        run.stateHash = GetGame()->StateHash();
        EndSinglePlayerGame();
        return run;
    }

    ObjectDataServices objectData_;
    float centreX_ = 0.0f;
    float centreY_ = 0.0f;
};

// The second process: builds and writes the game's state hash, when asked to.
TEST_F(ConstructionCrossTest, SecondProcess) {
    const char* const output = std::getenv(kOutputVariable);
    if (output == nullptr) GTEST_SKIP() << "run by the construction test";
    std::ofstream(output) << Run().stateHash;
}

TEST_F(ConstructionCrossTest, TheBarracksIsBuiltToTheEndAlikeInTwoProcesses) {
    testing::SecondProcess second("ConstructionCrossTest.SecondProcess", kOutputVariable,
                                  ::testing::TempDir() + "construction_" + std::to_string(getpid()));
    ASSERT_TRUE(second.Started());
    const ConstructionRun run = Run();
    ASSERT_TRUE(second.Passed()) << "the second process failed";
    EXPECT_TRUE(run.underConstructionOnce);
    EXPECT_TRUE(run.rallyHeldWhileBuilding) << "the structure's other abilities wait for it";
    EXPECT_TRUE(run.finished) << "the construction ran out and left the structure";
    EXPECT_TRUE(run.fullLife);
    EXPECT_TRUE(run.rallySet) << "the finished structure takes its gathering point";
    EXPECT_EQ(second.Output(), std::to_string(run.stateHash));
}

TEST_F(ConstructionCrossTest, AWorkerStandingWhereTheStructureGoesUpStepsOutOfItsFootprint) {
    Unit* const worker = StartBuilding(16.0f);
    ASSERT_NE(worker, nullptr);
    Unit* const site = AwaitSite();
    ASSERT_NE(site, nullptr);
    EXPECT_TRUE(IsOutsideFootprint(*worker, *site));
    EXPECT_FALSE(worker->IsDead());
}

TEST_F(ConstructionCrossTest, ACancelledConstructionGoesAndGivesItsShareOfTheCostBack) {
    ASSERT_NE(StartBuilding(), nullptr);
    Unit* const site = AwaitSite();
    ASSERT_NE(site, nullptr);
    const Player& player = *GetGame()->GetPlayer(0);
    const float share = GetGameConstReal(AbilityAInP::kRefundSection, AbilityAInP::kRefundKey);
    ASSERT_GT(share, 0.0f);
    ASSERT_LT(share, 1.0f);
    Frames(20);
    Select(site);
    const auto* const construction =
        dynamic_cast<AbilityABnP*>(FindAbility(*site, AbilityABnP::kTypeCode, true, false, true, false));
    ASSERT_NE(construction, nullptr);
    // What is paid when the cancel is sent (the construction pays on until it is carried out).
    const std::int32_t gold = player.Stat(kStatGold) + construction->GoldPaid() * 10;
    const std::int32_t lumber = player.Stat(kStatLumber) + construction->LumberPaid() * 10;
    ASSERT_TRUE(SendImmediateOrder(AbilityAInP::kCancelOrder, command_flags::kWholeSelection));
    std::int32_t paidGold = 0;
    std::int32_t paidLumber = 0;
    const ObjectHandle handle = construction->Handle();
    for (int i = 0; i < 20; ++i) {
        const auto* const running = dynamic_cast<const AbilityABnP*>(ResolveHandle(handle));
        if (running == nullptr) break;
        paidGold = running->GoldPaid();
        paidLumber = running->LumberPaid();
        Frames(1);
    }
    ASSERT_GT(paidGold, 1) << "a part of the cost was paid";
    ASSERT_LT(paidGold, GetUnitTypeGoldCost(kBarracks)) << "and not the whole";
    // The share of what was paid comes back; gold and lumber are kept in tenths.
    EXPECT_EQ(player.Stat(kStatGold) - (gold - paidGold * 10),
              10 * static_cast<std::int32_t>(static_cast<float>(paidGold) * share));
    EXPECT_EQ(player.Stat(kStatLumber) - (lumber - paidLumber * 10),
              10 * static_cast<std::int32_t>(static_cast<float>(paidLumber) * share));
    EXPECT_EQ(Barracks(), nullptr) << "the site is gone";
}

TEST_F(ConstructionCrossTest, APausedConstructionWaitsAndGoesOnWhenResumed) {
    ASSERT_NE(StartBuilding(), nullptr);
    Unit* const site = AwaitSite();
    ASSERT_NE(site, nullptr);
    auto* const construction =
        dynamic_cast<AbilityAInP*>(FindAbility(*site, AbilityAInP::kTypeCode, true, false, true, false));
    ASSERT_NE(construction, nullptr);
    ChangeAbilityPauseCount(*site, true);
    const Real left = construction->progressLeft.GetValue();
    const Real life = site->GetLife();
    Frames(50);
    EXPECT_EQ(construction->progressLeft.GetValue(), left) << "the countdown stood still";
    EXPECT_EQ(site->GetLife(), life) << "and so did the life";
    ChangeAbilityPauseCount(*site, false);
    Frames(50);
    EXPECT_LT(construction->progressLeft.GetValue(), left);
    EXPECT_GT(site->GetLife(), life);
}

}  // namespace
}  // namespace tessera
