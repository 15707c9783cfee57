// The gold mine on units of a running game: its shafts and its queue of waiting workers, its
// claim by the player whose workers are inside, the gold it hands out, and its exit timers across
// a pause.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>

#include "game/game.h"
#include "game/player.h"
#include "object/classes/class_test_fixture.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/search/target_classification.h"

namespace tessera {
namespace {

// Builds the fixtures by hand: a mine unit of player 15 and workers beside it. The tests call the
// mine's methods directly instead of giving orders, so no walking or harvest ability takes part.
struct GoldMineTest : testing::AbilityWorldTest {
    // A mine unit of the neutral player holding the gold, the mining time and the shaft count.
    AbilityAgld& Mine(Real gold, Real miningTime, Real shafts) {
        Unit* const unit = PlacedUnit({1024, 1024}, 15);
        // The unit starts with a life of 100, so the test that takes the last gold can watch it
        // fall to zero.
        EXPECT_TRUE(unit->life.Create(unit, 100.0f, 0.0f, 0.0f, 100.0f));
        auto* const mine = Make<AbilityAgld>(AbilityAgld::kTypeCode);
        // The three values have to be in the first level's entries before ApplyLevelValues below
        // reads them into the mine's own fields.
        mine->LevelTriple(AbilityAgld::kGoldSlot)[0].SetValue(gold);
        mine->LevelTriple(AbilityAgld::kMiningTimeSlot)[0].SetValue(miningTime);
        mine->LevelTriple(AbilityAgld::kShaftsSlot)[0].SetValue(shafts);
        mine->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *mine);
        mine->ApplyLevelValues();
        // Set by hand after the level values; the claim test counts on these two seconds.
        mine->releaseDelay.SetValue(2.0f);
        return *mine;
    }
    Unit* Worker(std::int32_t owner = 0) { return PlacedUnit({1000, 1000}, owner); }
    // Looks only in the shafts, so a worker waiting in the queue does not count as inside.
    static bool Inside(const AbilityAgld& mine, const Unit* worker) {
        for (std::int32_t i = 0; i < mine.ShaftCount(); ++i)
            if (mine.ShaftWorker(i) == worker) return true;
        return false;
    }
    // Gives -1 for a worker in no shaft, a waiting one included.
    static std::int32_t ShaftOf(const AbilityAgld& mine, const Unit* worker) {
        for (std::int32_t i = 0; i < mine.ShaftCount(); ++i)
            if (mine.ShaftWorker(i) == worker) return i;
        return -1;
    }
    // Both signs must be there: the out-of-world flag and at least one hold on the worker's
    // orders.
    static bool Suspended(const Unit& worker) {
        return (worker.Flags() & kAgentFlagOutOfWorld) != 0 && worker.orderLock > 0;
    }
};

TEST_F(GoldMineTest, TheShaftCountComesFromTheThirdValueBetweenOneAndFour) {
    struct Case {
        Real value;
        std::int32_t shafts;
    };
    // The cases cover both ends of the range: 0 is raised to 1 shaft, 7 is cut to 4, and 2 and 4
    // pass unchanged.
    for (const Case c : {Case{0, 1}, Case{2, 2}, Case{4, 4}, Case{7, 4}}) {
        SCOPED_TRACE(c.value);
        AbilityAgld& mine = Mine(100, 0, c.value);
        EXPECT_EQ(mine.maxInside, c.shafts);
        EXPECT_EQ(mine.ShaftCount(), c.shafts);
        for (std::int32_t i = 0; i < c.shafts; ++i) EXPECT_NE(mine.Shaft(i), nullptr);
        EXPECT_EQ(mine.miningTime.Value(), 1.0f) << "a mining time of 0 is one second";
        EXPECT_EQ(mine.claimPlayer, AbilityAgld::kNoPlayer);
        EXPECT_EQ(mine.goldRemaining, 100);
    }
}

TEST_F(GoldMineTest, AFifthWorkerWaitsAndTakesTheShaftOfTheFirstToComeOut) {
    AbilityAgld& mine = Mine(1000, 1.0f, 4);
    Unit* workers[5];
    // The workers enter 0.1 seconds apart, at 0, 0.1, 0.2, 0.3 and 0.4, so their exits do not fall
    // together. The clock stands at 0.5 after the loop. With a mining time of 1, the first is due
    // out at 1.0 and the second at 1.1; the wait of 0.55 further down stops at 1.05, between the
    // two.
    for (Unit*& worker : workers) {
        worker = Worker();
        mine.MineEnter(*worker);
        Seconds(0.1f);
    }
    EXPECT_EQ(mine.insideCount, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Inside(mine, workers[i])) << i;
        EXPECT_TRUE(Suspended(*workers[i])) << "a worker inside is out of the world";
    }
    EXPECT_EQ(ShaftOf(mine, workers[0]), 3) << "the highest free shaft is taken first";
    EXPECT_EQ(mine.WaitingWorkers(), std::deque<Unit*>{workers[4]});
    EXPECT_FALSE(Inside(mine, workers[4]));
    EXPECT_EQ(mine.claimPlayer, 0);

    // Read before the first worker leaves, since ShaftOf would give -1 afterwards.
    const std::int32_t firstShaft = ShaftOf(mine, workers[0]);
    // The first one's second is over, the second one's is not yet.
    Seconds(0.55f);
    ASSERT_TRUE(Inside(mine, workers[1]));
    EXPECT_FALSE(Inside(mine, workers[0])) << "the first one came out";
    EXPECT_FALSE(Suspended(*workers[0]));
    EXPECT_EQ(ShaftOf(mine, workers[4]), firstShaft);
    EXPECT_TRUE(mine.WaitingWorkers().empty());
    // One came out and one went in, so the count is back at four.
    EXPECT_EQ(mine.insideCount, 4);
}

TEST_F(GoldMineTest, LeavingTakesAWorkerOutOfTheQueueKeepingTheOrderOfTheOthers) {
    // With a single shaft the first worker fills the mine and the next three have to queue. No
    // time passes in this test, so each change comes from a direct call.
    AbilityAgld& mine = Mine(1000, 5.0f, 1);
    Unit* const inside = Worker();
    Unit* const waiting[] = {Worker(), Worker(), Worker()};
    mine.MineEnter(*inside);
    for (Unit* const worker : waiting) mine.MineEnter(*worker);

    // MineLeave also answers true for a worker that was only waiting. Taking out the middle one
    // must leave the first and third in order.
    EXPECT_TRUE(mine.MineLeave(*waiting[1], false));
    EXPECT_EQ(mine.WaitingWorkers(), (std::deque<Unit*>{waiting[0], waiting[2]}));
    EXPECT_TRUE(mine.MineLeave(*waiting[2], false));
    EXPECT_EQ(mine.WaitingWorkers(), std::deque<Unit*>{waiting[0]}) << "the tail moved back";
    // A newcomer after the tail was removed must land right behind the one still waiting, with no
    // gap.
    Unit* const late = Worker();
    mine.MineEnter(*late);
    EXPECT_EQ(mine.WaitingWorkers(), (std::deque<Unit*>{waiting[0], late}));

    // Leaving the shaft by hand has to free it and call in the next worker at once, without the
    // exit timer running out.
    EXPECT_TRUE(mine.MineLeave(*inside, false));
    EXPECT_FALSE(Suspended(*inside));
    EXPECT_EQ(mine.ShaftWorker(0), waiting[0]) << "the shaft went to the first one waiting";
    EXPECT_EQ(mine.insideCount, 1);
    EXPECT_FALSE(mine.MineLeave(*inside, false)) << "a worker not at the mine is not found";
}

TEST_F(GoldMineTest, TheClaimHoldsForTheReleaseDelayAgainstPlayersNotAlliedBothWays) {
    AbilityAgld& mine = Mine(1000, 0.5f, 2);
    Unit* const own = Worker(0);
    Unit* const stranger = Worker(1);
    Unit* const oneWayFriend = Worker(2);
    Unit* const ally = Worker(3);
    Game& game = *GetGame();
    // Player 0 is friendly to players 2 and 3, but only player 3 returns it. Player 2's worker
    // therefore tests the one-way case.
    game.GetPlayer(0)->SetAlliance(Alliance::kFriendly, 2, true);
    game.GetPlayer(0)->SetAlliance(Alliance::kFriendly, 3, true);
    game.GetPlayer(3)->SetAlliance(Alliance::kFriendly, 0, true);

    EXPECT_EQ(mine.CheckMineUser(*stranger), 0) << "an unclaimed mine takes anyone";
    mine.MineEnter(*own);
    // The worker is out after 0.5 seconds, which starts the release delay of 2 seconds. The checks
    // at 0.6 fall within it; the later wait of 2 seconds reaches 2.6, past its end at 2.5.
    Seconds(0.6f);
    EXPECT_EQ(mine.insideCount, 0);
    EXPECT_TRUE(mine.releaseTimer.IsScheduled()) << "the last one out starts the release";
    struct Case {
        const char* what;
        Unit* worker;
        std::int32_t status;
    };
    for (const Case& c :
         {Case{"its own player", own, 0}, Case{"another player", stranger, 40},
          Case{"friendly one way only", oneWayFriend, 40}, Case{"allied both ways", ally, 0}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mine.CheckMineUser(*c.worker), c.status);
    }
    Seconds(2.0f);
    EXPECT_EQ(mine.claimPlayer, AbilityAgld::kNoPlayer);
    EXPECT_EQ(mine.CheckMineUser(*stranger), 0) << "after the release anyone may enter";

    // The claim is gone by now, so the refusal comes from the disable count alone, even for the
    // player who held the mine before.
    mine.disableCount = 1;
    EXPECT_EQ(mine.CheckMineUser(*own), 170);
    // Put back to zero first, so that the next status can only come from the unit's flag.
    mine.disableCount = 0;
    mine.OwnerUnitOfAbility()->unitFlags |= 0x2000000;
    EXPECT_EQ(mine.CheckMineUser(*own), 46);
}

TEST_F(GoldMineTest, TakingGoldNeverTakesMoreThanIsLeftAndTheLastGoldEndsTheMine) {
    AbilityAgld& mine = Mine(30, 1.0f, 1);
    Unit& unit = *mine.OwnerUnitOfAbility();
    // Traced with 30 gold: asking for 10 leaves 20, then asking for 50 yields only those 20 and
    // leaves 0. The return value is what was really taken, and callers must count that and not
    // what they asked for.
    EXPECT_EQ(mine.MineTakeGold(10), 10);
    EXPECT_EQ(mine.goldRemaining, 20);
    EXPECT_GT(unit.life.GetValue(), 0.0f);
    EXPECT_EQ(mine.MineTakeGold(50), 20);
    EXPECT_EQ(mine.goldRemaining, 0);
    EXPECT_EQ(unit.life.GetValue(), 0.0f) << "the mine dies with its last gold";
    EXPECT_EQ(mine.MineTakeGold(5), 0) << "an empty mine gives nothing";
    EXPECT_EQ(mine.MineTakeGold(-5), 0) << "nothing is given back";
    EXPECT_EQ(mine.goldRemaining, 0);
}

TEST_F(GoldMineTest, APausedExitTimerResumesWithWhatWasLeftButNeverBelowTheShortestTime) {
    struct Case {
        Real left;
        Real resumed;
    };
    // 0.004 comes back as 0.01, yet 0.0095 comes back unchanged although it is also under 0.01. A
    // plain maximum with 0.01 would fail the middle case.
    for (const Case c : {Case{0.004f, 0.01f}, Case{0.0095f, 0.0095f}, Case{0.5f, 0.5f}}) {
        SCOPED_TRACE(c.left);
        AbilityAgld& mine = Mine(100, 1.0f, 1);
        Unit* const worker = Worker();
        mine.MineEnter(*worker);
        MineShaftRecord& shaft = *mine.Shaft(0);
        // Replaces the one-second timer that MineEnter started, so the case begins with exactly
        // the time it wants left.
        shaft.exitTimer.Start(c.left, AbilityAgld::kExitEvent, &mine, false, false);
        // No time passes between start and pause, so the stored time must equal what the timer was
        // started with.
        mine.AbilityPause(1);
        EXPECT_FALSE(shaft.exitTimer.IsScheduled());
        EXPECT_NEAR(shaft.pausedExitTime.Value(), c.left, 1e-6f);
        mine.AbilityResume(1);
        ASSERT_TRUE(shaft.exitTimer.IsScheduled());
        EXPECT_NEAR(shaft.exitTimer.GetRemaining(), c.resumed, 1e-6f);
        // The stored time is used up by the resume and must not linger for a later one.
        EXPECT_EQ(shaft.pausedExitTime.Value(), 0.0f);
        EXPECT_TRUE(mine.MineLeave(*worker, false));
    }
}

TEST_F(GoldMineTest, RemovingTheMinePutsEveryWorkerBackIntoTheWorld) {
    // One shaft puts one worker inside and the other in the queue, so both ways of being at the
    // mine are emptied by a single call.
    AbilityAgld& mine = Mine(100, 5.0f, 1);
    Unit* const inside = Worker();
    Unit* const waiting = Worker();
    mine.MineEnter(*inside);
    mine.MineEnter(*waiting);
    mine.EjectAllWorkers();
    EXPECT_FALSE(Suspended(*inside));
    EXPECT_FALSE(Suspended(*waiting));
    EXPECT_EQ(mine.insideCount, 0);
    EXPECT_TRUE(mine.WaitingWorkers().empty());
    // A timer left running would later fire an exit for a shaft with nobody in it.
    EXPECT_FALSE(mine.Shaft(0)->exitTimer.IsScheduled());
}

TEST_F(GoldMineTest, AMineWithWorkersInsideSavesAndLoadsItsFieldsAndShafts) {
    AbilityAgld& mine = Mine(700, 2.0f, 2);
    // The only worker takes shaft 1, the highest free one of two, so the shaft compared below is
    // the occupied one.
    mine.MineEnter(*Worker());
    auto* const copy = Make<AbilityAgld>(AbilityAgld::kTypeCode);
    testing::ExpectStateRoundTrip(mine, *copy);
    EXPECT_EQ(copy->goldRemaining, 700);
    EXPECT_EQ(copy->insideCount, 1);
    EXPECT_EQ(copy->ShaftCount(), 2);
    // The copy points at the same shaft record as the mine, not at a duplicate of it.
    EXPECT_EQ(copy->Shaft(1), mine.Shaft(1)) << "the shafts are named by handle";
    mine.EjectAllWorkers();
}

}  // namespace
}  // namespace tessera
