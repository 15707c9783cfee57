// Structure requests of a computer player: the site search round a town's gather point (the
// centre on open ground, the towers' margins, the search that gives up the straight path), and
// the choice of the worker that puts the structure up (a build under way blocks, a free worker
// before a busy one, the failed towns remembered, a hero the player has).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_failed_towns.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_test_fixture.h"
#include "ai/ai_town_sites.h"
#include "ai/ai_unit_adoption.h"
#include "ai/ai_unit_record.h"
#include "game/game.h"
#include "game/player.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "sim/abilities/classes/abilities/ability_auns_unsummon.h"
#include "sim/abilities/classes/buffs/buff_buns_unsummon.h"
#include "sim/abilities/classes/construction/ability_ares_research.h"
#include "sim/abilities/classes/construction/ability_arev_hero_revival.h"
#include "sim/abilities/classes/construction/ability_aunp_upgrade_in_progress.h"
#include "sim/abilities/classes/construction/ability_aupg_unit_upgrade.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

constexpr std::int32_t kComputer = 1;
// The demo's laborer builds barracks.
constexpr TypeCode kWorkerType = CodeFromString("kwkr");
constexpr TypeCode kBarracks = CodeFromString("kbar");
constexpr TypeCode kTower = CodeFromString("hwtw");
constexpr Real kCell = 32.0f;
// A path flag that the test's builder cannot stand on or cross.
constexpr std::uint8_t kWallFlag = 0x40;
constexpr std::uint8_t kUnbuildableFlag = 0x2;

Real Distance(const Real x, const Real y, const Real toX, const Real toY) {
    return std::sqrt((x - toX) * (x - toX) + (y - toY) * (y - toY));
}

void FlagSquare(const Real cx, const Real cy, const Real half, const std::uint8_t flags,
                const bool set = true) {
    for (Real y = cy - half; y <= cy + half; y += 8.0f)
        for (Real x = cx - half; x <= cx + half; x += 8.0f) SetCellFlagsAtPoint(x, y, flags, set);
}

struct BuildTest : ComputerPlayerTest {
    void SetUp() override {
        ComputerPlayerTest::SetUp();
        player = WealthyComputer(kComputer);
        ASSERT_NE(player, nullptr);
    }
    AITownSite* TownAt(const Real x, const Real y) {
        AITownSite* const town = CreateTownSite(x, y);
        town->gatherX.SetValue(x);
        town->gatherY.SetValue(y);
        return town;
    }
    Unit* WorkerOf(AITownSite* const town, const bool heldBusy = false) {
        Real x = town->gatherX.Value() + 200.0f;
        Real y = town->gatherY.Value();
        Real facing = 0;
        Unit* const unit = CreateUnit(kComputer, kWorkerType, x, y, facing, kCreateCountFinished, 0, 0);
        EXPECT_NE(unit, nullptr);
        if (unit == nullptr) return nullptr;
        AIAdoptUnit(unit);
        UnitAIRecord* const record = AIRecordOf(*unit);
        EXPECT_NE(record, nullptr);
        SetToLiveAgent(record->town, town);
        if (heldBusy)
            record->SetFlags(record->Flags() | (UnitAIRecord::kHeldBusy << UnitAIRecord::kHoldShift));
        return unit;
    }
    Unit* StructureAt(const Real x, const Real y, const TypeCode type) {
        Real atX = x;
        Real atY = y;
        Real facing = 0;
        Unit* const unit = CreateUnit(kComputer, type, atX, atY, facing, kCreateCountFinished, 0, 0);
        EXPECT_NE(unit, nullptr);
        if (unit != nullptr) AIAdoptUnit(unit);
        return unit;
    }
    template <typename Ability>
    static Ability* AbilityOf(const Unit& unit) {
        return dynamic_cast<Ability*>(FindAbility(unit, Ability::kTypeCode, true, false, true, false));
    }
    static OrderId CurrentOrderOf(const Unit& unit) {
        const Order* const order = ResolveOrder(unit.currentOrder);
        return order != nullptr ? order->orderId : 0;
    }
    AIPlayer* player = nullptr;
};

TEST_F(BuildTest, OnOpenGroundTheCentreOfTheSearchIsChosen) {
    AITownSite* const town = TownAt(0, 0);
    Unit* const worker = WorkerOf(town);
    Real x = 9999;
    Real y = 9999;
    ASSERT_TRUE(player->FindBuildSite(100, -200, kBarracks, worker, x, y));
    EXPECT_LE(Distance(x, y, 100, -200), kCell) << x << ", " << y;
}

// A tower keeps 5 cells from every structure while the player has fewer than two towers, 15 once
// it has two.
TEST_F(BuildTest, TowersKeepTheirMarginFromOtherStructures) {
    struct Case {
        std::int32_t towers;
        Real nearest;
        Real farthest;
    };
    for (const Case c : {Case{0, 5 * kCell, 15 * kCell}, Case{2, 15 * kCell, 22 * kCell}}) {
        SCOPED_TRACE(c.towers);
        Player& owner = *GetGame()->GetPlayer(kComputer);
        while (owner.TypeCount1().Get(kTower) < c.towers) owner.AddTypeCount1(kTower);
        Unit* const structure = UnitAt(kComputer, 0, 0, "kbar");
        structure->unitFlags |= kUnitFlagStructure;
        Real x = 0;
        Real y = 0;
        ASSERT_TRUE(player->FindBuildSite(0, 0, kTower, nullptr, x, y));
        const Real distance = Distance(x, y, 0, 0);
        EXPECT_GE(distance, c.nearest) << x << ", " << y;
        EXPECT_LE(distance, c.farthest) << x << ", " << y;
        structure->unitFlags &= ~kUnitFlagStructure;
    }
}

// The builder cannot leave the start's ground: no straight line leads from there to any site, so
// the search is made again without the line and still finds one.
TEST_F(BuildTest, WhenNoStraightPathLeadsToASiteTheSearchGoesWithoutIt) {
    AITownSite* const town = TownAt(0, 0);
    Unit* const worker = WorkerOf(town);
    PathBody* const body = worker->position.ResolveBody();
    ASSERT_NE(body, nullptr);
    GridOccupant& occupant = body->occupant != nullptr ? *body->occupant : body->AddOccupant();
    occupant.mask = static_cast<std::uint32_t>(kWallFlag) << 24;
    const MovingPointRef* const refs[] = {&worker->position};
    struct Case {
        const char* what;
        bool walled;
    };
    for (const Case c : {Case{"open ground", false}, Case{"the start walled in", true}}) {
        SCOPED_TRACE(c.what);
        if (c.walled) FlagSquare(0, 0, 48, kWallFlag);
        Real x = 0;
        Real y = 0;
        ASSERT_TRUE(player->FindBuildSite(0, 0, kBarracks, worker, x, y));
        const int line =
            PathGridTraceLine({0, 0, 0}, {x, y, 0}, occupant.mask, 5000, refs, 1, nullptr, 0, nullptr);
        EXPECT_EQ(line == -1, c.walled) << x << ", " << y;
    }
}

TEST_F(BuildTest, AWorkerOnItsWayToBuildHoldsBackEveryOtherStructureRequest) {
    AITownSite* const town = TownAt(0, 0);
    Unit* const second = WorkerOf(town);
    Unit* const first = WorkerOf(town);
    ASSERT_TRUE(player->PlaceBuilding(kBarracks, nullptr, -1));
    EXPECT_EQ(CurrentOrderOf(*first), kBarracks) << "the first worker of the list goes";
    EXPECT_TRUE(player->IsBuildInProgress());
    EXPECT_FALSE(player->PlaceBuilding(kBarracks, nullptr, -1));
    EXPECT_NE(CurrentOrderOf(*second), kBarracks);
    // Held busy, the walking worker no longer counts: it is sent back to its job instead.
    AIRecordOf(*first)->SetFlags(AIRecordOf(*first)->Flags() |
                                 (UnitAIRecord::kHeldBusy << UnitAIRecord::kHoldShift));
    EXPECT_FALSE(player->IsBuildInProgress());
}

TEST_F(BuildTest, AFreeWorkerIsTakenBeforeABusyOneAndABusyOneOnlyWhenNoOtherCan) {
    struct Case {
        const char* what;
        bool freeWorker;
    };
    for (const Case c : {Case{"a free worker of another town", true}, Case{"only the busy worker", false}}) {
        SCOPED_TRACE(c.what);
        Unit* const free = c.freeWorker ? WorkerOf(TownAt(1200, 1200)) : nullptr;
        Unit* const busy = WorkerOf(TownAt(-1200, -1200), true);
        ASSERT_TRUE(player->PlaceBuilding(kBarracks, nullptr, -1));
        EXPECT_EQ(CurrentOrderOf(*busy) == kBarracks, !c.freeWorker);
        if (free != nullptr) {
            EXPECT_EQ(CurrentOrderOf(*free), kBarracks);
        }
        // Out of the computer player's hands, they take no part in the next case.
        for (Unit* const unit : {free, busy}) {
            if (unit != nullptr) player->RemoveUnit(*unit);
        }
    }
}

// A failed town does not end the walk: a worker of a good town met after four failed ones is
// sent; only when none found a site does the retry wait start, after the walk.
TEST_F(BuildTest, FailedTownsLetTheWalkGoOnAndTheWaitStartsOnlyWhenNoneFoundASite) {
    struct Case {
        const char* what;
        bool goodTown;
    };
    for (const Case c :
         {Case{"a good town after four failed ones", true}, Case{"only failed towns", false}}) {
        SCOPED_TRACE(c.what);
        // The list is newest first: the good town's worker is met last.
        Unit* const good = c.goodTown ? WorkerOf(TownAt(3000, 3000)) : nullptr;
        std::vector<Unit*> failing;
        for (int i = 0; i < 4; ++i) failing.push_back(WorkerOf(TownAt(0, 0)));
        // The fourth failed town is not remembered: its second worker is searched for again.
        failing.push_back(WorkerOf(ResolveAs<AITownSite>(AIRecordOf(*failing.back())->town)));
        FlagSquare(0, 0, 1700, kUnbuildableFlag);
        EXPECT_EQ(player->PlaceBuilding(kBarracks, nullptr, -1), c.goodTown);
        EXPECT_EQ(player->buildRetryTimer.IsScheduled(), !c.goodTown);
        if (good != nullptr) {
            EXPECT_EQ(CurrentOrderOf(*good), kBarracks);
        }
        for (Unit* const worker : failing) EXPECT_NE(CurrentOrderOf(*worker), kBarracks);
        FlagSquare(0, 0, 1700, kUnbuildableFlag, false);
        player->buildRetryTimer.Cancel();
        for (Unit* const worker : failing) player->RemoveUnit(*worker);
        if (good != nullptr) player->RemoveUnit(*good);
    }
}

// A builder named by the script leaves the attack group, with its counts, before anything else is
// asked; a member of the defence stays where it is.
TEST_F(BuildTest, ANamedBuilderLeavesTheAttackGroupFirst) {
    AICaptain* const attack = CreateAICaptain(kComputer, AICaptain::kModeAttack, 0, 0);
    AICaptain* const defence = CreateAICaptain(kComputer, AICaptain::kModeHome, 0, 0);
    ASSERT_NE(attack, nullptr);
    ASSERT_NE(defence, nullptr);
    SetToLiveAgent(player->attackCaptain, attack);
    SetToLiveAgent(player->defenseCaptain, defence);
    struct Case {
        const char* what;
        AICaptain* group;
        bool leaves;
    };
    for (const Case c : {Case{"in the attack group", attack, true}, Case{"in the defence", defence, false}}) {
        SCOPED_TRACE(c.what);
        Unit* const builder = WorkerOf(TownAt(0, 0));
        c.group->AddUnit(*builder);
        const std::int32_t members = c.group->memberCount;
        // No current town: the request fails after the builder left.
        EXPECT_FALSE(player->PlaceBuilding(kBarracks, builder, -1));
        EXPECT_EQ(c.group->HasMember(*builder), !c.leaves);
        EXPECT_EQ(c.group->memberCount, members - (c.leaves ? 1 : 0));
        EXPECT_EQ(ResolveAs<AICaptain>(AIRecordOf(*builder)->captain) == c.group, !c.leaves);
    }
}

TEST_F(BuildTest, OnlyThreeFailedTownsAreRemembered) {
    AITownSite* towns[4];
    AIFailedTowns failed;
    for (AITownSite*& town : towns) {
        town = CreateTownSite(0, 0);
        failed.Remember(town);
    }
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(failed.Contains(towns[i])) << i;
    EXPECT_FALSE(failed.Contains(towns[3])) << "the fourth is searched again for each of its workers";
}

TEST_F(BuildTest, AFailedSiteSearchHoldsStructureRequestsBack) {
    AITownSite* const town = TownAt(0, 0);
    Unit* const worker = WorkerOf(town);
    // Nothing round the gather point is buildable.
    FlagSquare(0, 0, 1700, kUnbuildableFlag);
    EXPECT_FALSE(player->PlaceBuilding(kBarracks, nullptr, -1));
    EXPECT_TRUE(player->buildRetryTimer.IsScheduled());
    EXPECT_NE(CurrentOrderOf(*worker), kBarracks);
}

TEST_F(BuildTest, AHeroThePlayerStillHasIsNotMadeAgain) {
    constexpr TypeCode kHero = CodeFromString("Kpal");
    Unit* const hero = UnitAt(kComputer, 0, 0, "Kpal");
    struct Case {
        const char* what;
        bool listed;
        bool answer;
    };
    for (const Case c :
         {Case{"no such hero and nobody to train it", false, false}, Case{"a live hero", true, true}}) {
        SCOPED_TRACE(c.what);
        if (c.listed) {
            const ObjectHandle handle = hero->Handle();
            GetGame()->GetPlayer(kComputer)->AddHero({static_cast<std::uint32_t>(kHero),
                                                      static_cast<std::uint32_t>(handle.index),
                                                      static_cast<std::uint32_t>(handle.serial)});
        }
        EXPECT_EQ(player->PlaceBuilding(kHero, nullptr, -1), c.answer);
        EXPECT_EQ(CurrentOrderOf(*hero), 0u) << "no order";
    }
}

// A fallen hero is revived at a free altar rather than made again; a busy altar is passed over,
// and with no other reviver the hero is trained like any unit (here nothing trains it).
TEST_F(BuildTest, AFallenHeroIsRevivedAtAFreeAltarAndABusyOneIsPassedOver) {
    constexpr TypeCode kHero = CodeFromString("Kpal");
    Unit* const altar = StructureAt(0, 0, CodeFromString("kalt"));
    ASSERT_NE(altar, nullptr);
    auto* const reviver = AbilityOf<AbilityArev>(*altar);
    ASSERT_NE(reviver, nullptr);
    Real x = 400;
    Real y = 0;
    Real facing = 0;
    Unit* const hero = CreateUnit(kComputer, kHero, x, y, facing, kCreateCountFinished, 0, 0);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(player->PlaceBuilding(kHero, nullptr, -1)) << "a live hero: granted";
    EXPECT_EQ(reviver->OccupiedSlots(), 0);
    KillUnit(*hero);
    ASSERT_TRUE(hero->IsDead());
    EXPECT_TRUE(player->PlaceBuilding(kHero, nullptr, -1));
    EXPECT_EQ(reviver->HeroAt(0), hero) << "the altar took the fallen hero";
    EXPECT_FALSE(player->PlaceBuilding(kHero, nullptr, -1)) << "the only altar is busy and nothing trains it";
    EXPECT_EQ(reviver->OccupiedSlots(), 1);
}

// A structure no worker can put up is upgraded from one that turns into it, while its upgrade
// may be used.
TEST_F(BuildTest, AStructureNoWorkerBuildsIsUpgradedFromOneThatTurnsIntoIt) {
    constexpr TypeCode kKeep = CodeFromString("kkep");
    Unit* const hall = StructureAt(0, 0, CodeFromString("khal"));
    ASSERT_NE(hall, nullptr);
    auto* const upgrade = AbilityOf<AbilityAupg>(*hall);
    ASSERT_NE(upgrade, nullptr);
    upgrade->AbilityAddDisable(false, 1);
    EXPECT_FALSE(player->PlaceBuilding(kKeep, nullptr, -1)) << "a disabled upgrade";
    EXPECT_EQ(hall->unitFlags & AbilityAUnP::kUnitFlagUpgrading, 0u);
    upgrade->AbilityRemoveDisable(false, 1);
    EXPECT_TRUE(player->PlaceBuilding(kKeep, nullptr, -1));
    EXPECT_NE(hall->unitFlags & AbilityAUnP::kUnitFlagUpgrading, 0u) << "the hall is becoming a keep";
    EXPECT_FALSE(player->PlaceBuilding(kKeep, nullptr, -1)) << "a hall already upgrading is not asked again";
}

// A script's research starts at the first free building that researches it; the building is then
// busy: neither a second research nor a unit is started there.
TEST_F(BuildTest, AResearchStartsAtAFreeBarracksWhichThenTrainsNothing) {
    OpenScripts({{"research.tsl", R"(
integer First = 7
integer Second = 7

routine ComputerMain()
    when AIResearch('Rkrg') then
        set First = 1
    otherwise
        set First = 0
    end when
    when AIResearch('Rkrg') then
        set Second = 1
    otherwise
        set Second = 0
    end when
    do AISleepFor(1000.0)
end routine
)"}});
    Unit* const barracks = StructureAt(0, 0, kBarracks);
    ASSERT_NE(barracks, nullptr);
    auto* const research = AbilityOf<AbilityARes>(*barracks);
    ASSERT_NE(research, nullptr);
    EXPECT_FALSE(player->Research(CodeFromString("Rhar"))) << "not researched here";
    player->StartScript("research.tsl");
    AdvanceFirstClock(0.5f);
    EXPECT_EQ(Global(*player, "First"), 1u);
    EXPECT_EQ(Global(*player, "Second"), 0u) << "the barracks is busy";
    EXPECT_TRUE(research->IsResearching());
    EXPECT_FALSE(player->IsProducerFree(*barracks));
    EXPECT_FALSE(player->PlaceBuilding(CodeFromString("kfot"), nullptr, -1));
}

// The first free caster of the unsummoning spell casts it on the building named, with no job order
// behind it.
TEST_F(BuildTest, TheFirstFreeCasterUnmakesTheBuildingNamed) {
    testing::StartedOrders started;
    Unit* const grove = StructureAt(600, 0, CodeFromString("sgro"));
    Unit* const caster = StructureAt(0, 0, CodeFromString("sthn"));
    ASSERT_NE(grove, nullptr);
    ASSERT_NE(caster, nullptr);
    player->UseUnsummon(*grove);
    const auto last = started.LastOf(*caster);
    EXPECT_EQ(last.orderId, AbilityAuns::kOrderId);
    EXPECT_EQ(last.target, grove);
}

// The script names the next building to unmake by the player it belongs to: the first of the
// player's units that no unsummoning has taken yet; a player without one gives none, and no cast.
TEST_F(BuildTest, TheNextBuildingToUnmakeIsThePlayersFirstThatIsNotBeingUnmade) {
    OpenScripts({{"unmake.tsl", R"(
routine ComputerMain()
    do AIUnsummonOn(AIFirstUnitWithoutBuns(PlayerOf(3)))
    do AIUnsummonOn(AIFirstUnitWithoutBuns(PlayerOf(4)))
    do AISleepFor(1000.0)
end routine
)"}});
    constexpr std::int32_t kOther = 3;
    Real x = 600, y = 0, facing = 0;
    Unit* const fading = CreateUnit(kOther, CodeFromString("sgro"), x, y, facing, kCreateCountFinished, 0, 0);
    x = 600, y = 600;
    Unit* const standing =
        CreateUnit(kOther, CodeFromString("sgro"), x, y, facing, kCreateCountFinished, 0, 0);
    Unit* const caster = StructureAt(0, 0, CodeFromString("sthn"));
    ASSERT_NE(fading, nullptr);
    ASSERT_NE(standing, nullptr);
    ASSERT_NE(caster, nullptr);
    auto* const unmaking = static_cast<UnitOwnedAgent*>(CreateAgent(BuffBuns::kTypeCode));
    ASSERT_NE(unmaking, nullptr);
    AddAbility(*fading, *unmaking);
    testing::StartedOrders started;
    player->StartScript("unmake.tsl");
    AdvanceFirstClock(0.5f);
    const auto last = started.LastOf(*caster);
    EXPECT_EQ(last.orderId, AbilityAuns::kOrderId);
    EXPECT_EQ(last.target, standing) << "the grove being unmade is passed over";
    EXPECT_EQ(
        std::count_if(started.log.begin(), started.log.end(),
                      [&](const testing::StartedOrders::Started& order) { return order.unit == caster; }),
        1)
        << "player 4 has no unit: no second cast";
}

// A hero the player has is granted without an order, again and again: a script asking for
// millions of them gets its answer at once all the same.
TEST_F(BuildTest, AScriptAskingForMillionsIsAnsweredAtOnce) {
    OpenScripts({{"many.tsl", R"(
integer Answered = 0

routine ComputerMain()
    when AIBuildCount(2000000000, 'Kpal', -1) then
        set Answered = 1
    end when
    do AISleepFor(1000.0)
end routine
)"}});
    Unit* const hero = UnitAt(kComputer, 0, 0, "Kpal");
    const ObjectHandle handle = hero->Handle();
    GetGame()->GetPlayer(kComputer)->AddHero({static_cast<std::uint32_t>(CodeFromString("Kpal")),
                                              static_cast<std::uint32_t>(handle.index),
                                              static_cast<std::uint32_t>(handle.serial)});
    player->StartScript("many.tsl");
    AdvanceFirstClock(0.5f);
    EXPECT_EQ(Global(*player, "Answered"), 1u);
}

// Three structures asked at once: the first worker goes, and the walk to the site holds the
// second request back, so the answer is false after one order.
TEST_F(BuildTest, ThreeStructuresAskedAtOnceOrderOneAndAnswerFalseAtTheSecond) {
    OpenScripts({{"three.tsl", R"(
integer Answer = 7

routine ComputerMain()
    when AIBuildCount(3, 'kbar', -1) then
        set Answer = 1
    otherwise
        set Answer = 0
    end when
    do AISleepFor(1000.0)
end routine
)"}});
    AITownSite* const town = TownAt(0, 0);
    const Unit* const workers[] = {WorkerOf(town), WorkerOf(town), WorkerOf(town)};
    player->StartScript("three.tsl");
    AdvanceFirstClock(0.5f);
    ASSERT_NE(player->script.context, nullptr);
    EXPECT_EQ(Global(*player, "Answer"), 0u);
    EXPECT_EQ(std::count_if(std::begin(workers), std::end(workers),
                            [](const Unit* const worker) { return CurrentOrderOf(*worker) == kBarracks; }),
              1);
}

}  // namespace
}  // namespace tessera
