// A worker puts a Barracks up in a single-player game on the demo map, with the orders a player
// gives (the selection and order commands): the construction runs to the end over the build time
// with the structure's other abilities held meanwhile, stalls while its player has no gold and
// goes on when a second worker is sent onto it, and a second process fed the same commands ends
// in the same game state. A construction cancelled from its card gives back its share of the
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
#include <variant>
#include <vector>

#include "base/game_constants.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "objectdata/object_data_services.h"
#include "pathing/path_grid.h"
#include "sim/abilities/classes/construction/ability_abld_build.h"
#include "sim/abilities/classes/construction/ability_abnp_worker_construction.h"
#include "sim/abilities/classes/construction/ability_ainp_construction_base.h"
#include "sim/abilities/classes/construction/ability_aral_gathering_point.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/spawn_position.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/types/unit_type_services.h"
#include "sim/units/widgets/widget_footprint.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// Where the second process writes its state hash.
constexpr const char* kOutputVariable = "TESSERA_CONSTRUCTION_OUTPUT";
const TypeCode kBarracks = CodeFromString("kbar");
constexpr OrderId kSmart = 0xD0003;
constexpr OrderId kMove = 0xD0002;

struct ConstructionRun {
    bool underConstructionOnce = false;
    bool rallyHeldWhileBuilding = false;
    bool stalledWithoutGold = false;
    bool stillStalledWithGoldBack = false;
    bool resumedByTheJoiner = false;
    bool joinerFreedAtTheEnd = false;
    bool finished = false;
    bool fullLife = false;
    bool rallySet = false;
    std::uint32_t stateHash = 0;
};

class ConstructionCrossTest : public testing::SinglePlayerGameTest {
  protected:
    void SetUp() override {
        SinglePlayerGameTest::SetUp();
        objectData_ = ObjectDataServiceParts{};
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
    // The game started with a worker of player 0 in the middle of the map, ordered to build a
    // Barracks the offset beside it.
    Unit* StartBuilding(const float offset = 320.0f) {
        Unit* const worker = StartWithWorker();
        if (worker == nullptr) return nullptr;
        EXPECT_TRUE(SendPointOrder(kBarracks, centreX_ + offset, centreY_, command_flags::kWholeSelection));
        return worker;
    }
    // The game started with the worker, selected, and plenty for its player to pay with.
    Unit* StartWithWorker() {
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
    static AbilityABnP* ConstructionOf(const Unit& site) {
        return dynamic_cast<AbilityABnP*>(
            FindAbility(site, AbilityABnP::kTypeCode, true, false, true, false));
    }
    // Frames (of ten) until the condition holds; whether it did within the count.
    template <typename Condition>
    bool FramesUntil(const int tens, Condition condition) {
        for (int i = 0; i < tens; ++i) {
            if (condition()) return true;
            Frames(10);
        }
        return condition();
    }
    // A second worker of player 0 beside the site, selected and sent onto it with a right click.
    Unit* SendJoiner(Unit& site) {
        Real x = centreX_ - 200.0f;
        Real y = centreY_ - 200.0f;
        Real facing = 0;
        Unit* const joiner = CreateUnit(0, CodeFromString("kwkr"), x, y, facing, kCreateCountFinished, 0, 0);
        EXPECT_NE(joiner, nullptr);
        if (joiner == nullptr) return nullptr;
        Select(joiner);
        const Vector3 at = site.GetPositionRef()->GetPosition();
        EXPECT_TRUE(SendTargetOrderAt(kSmart, at.x, at.y, &site, command_flags::kWholeSelection));
        return joiner;
    }
    // The player runs out of gold until the site holds, and gets it back.
    bool StallForGold(const Unit& site) {
        Player& player = *GetGame()->GetPlayer(0);
        player.SetStat(kStatGold, 0);
        const bool stalled = FramesUntil(100, [&] {
            const AbilityABnP* const construction = ConstructionOf(site);
            return construction != nullptr && construction->IsWaitingForPayment();
        });
        player.SetStat(kStatGold, 20000);
        return stalled;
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
        run.stalledWithoutGold = StallForGold(*site);
        Frames(30);
        run.stillStalledWithGoldBack = ConstructionOf(*site)->IsWaitingForPayment();
        Unit* const joiner = SendJoiner(*site);
        if (joiner == nullptr) return run;
        run.resumedByTheJoiner =
            FramesUntil(60, [&] { return !ConstructionOf(*site)->IsWaitingForPayment(); });
        for (int i = 0; i < 400 && IsStructureUnderConstruction(*site); ++i) Frames(10);
        Frames(2);
        run.joinerFreedAtTheEnd = !UnitHasTaskCode(*joiner, AbilityABld::kWorkOnSiteTask);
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

    ObjectDataServiceParts objectData_;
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
    EXPECT_TRUE(run.stalledWithoutGold);
    EXPECT_TRUE(run.stillStalledWithGoldBack) << "the gold alone does not start it again";
    EXPECT_TRUE(run.resumedByTheJoiner) << "the worker sent onto it brings its contribution again";
    EXPECT_TRUE(run.joinerFreedAtTheEnd) << "the finished structure lets its builder go";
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

TEST_F(ConstructionCrossTest, AWorkerSentOntoASiteWorksOnItUntilCalledOffAndTakesItsShareAway) {
    ASSERT_NE(StartBuilding(), nullptr);
    Unit* const site = AwaitSite();
    ASSERT_NE(site, nullptr);
    const AbilityABnP* const construction = ConstructionOf(*site);
    ASSERT_NE(construction, nullptr);
    const float placedBuilders = construction->builderCount.Value();
    const float placedGold = construction->contributedGold.Value();
    Unit* const joiner = SendJoiner(*site);
    ASSERT_NE(joiner, nullptr);
    ASSERT_TRUE(FramesUntil(60, [&] { return construction->builderCount.Value() > placedBuilders; }));
    EXPECT_EQ(construction->contributedGold.Value(),
              placedGold + static_cast<float>(GetUnitTypeGoldCost(kBarracks)));
    EXPECT_TRUE(UnitHasTaskCode(*joiner, AbilityABld::kWorkOnSiteTask)) << "it stays at work";
    // A second joiner finds the site worked on: the right click only walks it there.
    Unit* const second = SendJoiner(*site);
    ASSERT_NE(second, nullptr);
    Frames(100);
    EXPECT_EQ(construction->builderCount.Value(), placedBuilders + 1.0f);
    EXPECT_FALSE(UnitHasTaskCode(*second, AbilityABld::kWorkOnSiteTask));
    // Called off, the first takes its contribution away and the site goes on with what is left.
    Select(joiner);
    ASSERT_TRUE(SendPointOrder(kMove, centreX_ - 400.0f, centreY_, command_flags::kWholeSelection));
    Frames(10);
    EXPECT_EQ(construction->builderCount.Value(), placedBuilders);
    EXPECT_EQ(construction->contributedGold.Value(), placedGold);
    EXPECT_TRUE(construction->builder.IsEmpty());
    EXPECT_FALSE(construction->IsWaitingForPayment());
}

TEST_F(ConstructionCrossTest, ASpotStillTakenAfterTenTriesInARowIsAnsweredBlockedAndTheCostComesBack) {
    Unit* const worker = StartWithWorker();
    ASSERT_NE(worker, nullptr);
    // A footman stands on the spot and will not stay off it: it takes every order to walk away and
    // is back at the next frame.
    Real x = centreX_ + 320.0f;
    Real y = centreY_;
    Real facing = 0;
    Unit* const blocker = CreateUnit(0, CodeFromString("kfot"), x, y, facing, kCreateCountFinished, 0, 0);
    ASSERT_NE(blocker, nullptr);
    const auto* const build = dynamic_cast<const AbilityABld*>(
        FindAbility(*worker, AbilityABld::kTypeCode, true, false, true, false));
    ASSERT_NE(build, nullptr);
    const Player& player = *GetGame()->GetPlayer(0);
    const std::int32_t gold = player.Stat(kStatGold);
    const std::int32_t lumber = player.Stat(kStatLumber);

    std::vector<PlacementRefusedDue> refused;
    const auto drain = [](const SimulationEvent& event, void* context) {
        if (const auto* const due = std::get_if<PlacementRefusedDue>(&event))
            static_cast<std::vector<PlacementRefusedDue>*>(context)->push_back(*due);
    };
    GetGame()->Events().AddDrain(drain, &refused);
    ASSERT_TRUE(SendPointOrder(kBarracks, x, y, command_flags::kWholeSelection));
    // The tries left as each failed try counts one down, and the answers told meanwhile.
    std::vector<std::uint32_t> triesLeft;
    for (int i = 0; i < 600 && refused.empty() && Barracks() == nullptr; ++i) {
        Frames(1);
        blocker->position.SetPosition({x, y});
        if (build->HeldGold() > 0 && (triesLeft.empty() || triesLeft.back() != build->placementTriesLeft))
            triesLeft.push_back(build->placementTriesLeft);
    }
    GetGame()->Events().RemoveDrain(drain, &refused);
    EXPECT_EQ(triesLeft, (std::vector<std::uint32_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    ASSERT_EQ(refused.size(), 1u) << "one answer, after the tenth try";
    EXPECT_EQ(refused[0].answer, placement_status::kBlocked);
    EXPECT_EQ(refused[0].worker, worker->Handle());
    EXPECT_EQ(refused[0].player, 0);
    EXPECT_EQ(player.Stat(kStatGold), gold) << "the held cost came back whole";
    EXPECT_EQ(player.Stat(kStatLumber), lumber);
    EXPECT_EQ(Barracks(), nullptr);
}

}  // namespace
}  // namespace tessera
