/*
 * These tests kill a unit by hand, revive it and read back life, owner, counts, flags and the
 * notices sent. A recording computer player is installed for the length of each test and keeps the
 * flags a unit had at the moment it was adopted, so the order of steps inside a revival can be
 * checked and not just its end state. The remaining tests cover the two helpers beside it: the
 * live-unit lookup, and blocking and unblocking life regeneration.
 */
#include "sim/units/lifecycle/unit_revival.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <vector>

#include "game/game.h"
#include "game/computer_players.h"
#include "game/player.h"

#include "game/simulation_events_test_support.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/events/unit_event_fixture.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/types/unit_names.h"

namespace tessera {
namespace {

// The computer player's adoptions, with the flags the unit had then.
class AdoptingComputer final : public ComputerPlayers {
  public:
    // The flags are copied during the call, because the revival goes on changing them afterwards.
    void AdoptUnit(Player& /*player*/, Agent& unit) override {
        adoptedWithFlags.push_back(static_cast<Unit&>(unit).unitFlags);
    }
    std::vector<std::uint32_t> adoptedWithFlags;
};

struct RevivalTest : testing::UnitEventTest {
    void SetUp() override {
        UnitEventTest::SetUp();
        ComputerPlayerPort::Install(computer);
    }
    // The port must let go of the computer player before the fixture, which owns it as a member,
    // is destroyed.
    void TearDown() override {
        ComputerPlayerPort::TakeBack();
        UnitEventTest::TearDown();
    }
    // Gives player 1 a unit with life 0 of 100 and the flags a revival has to clear; 0x400 and 0x4
    // are there so that their removal can be seen.
    Unit* DeadUnit() {
        Unit* const unit = NewUnit(1);
        EXPECT_TRUE(unit->life.Create(unit, 0.0f, 0.0f, 0.0f, 100.0f));
        unit->unitFlags |=
            Unit::kFlagDead | Unit::kFlagRefusesOrders | unit_names::kDetonatedFlag | 0x400 | 0x4;
        return unit;
    }
    AdoptingComputer computer;
};

TEST_F(RevivalTest, AlmostNoLifeMeansFullLifeAndAnyOtherAtLeastAHalf) {
    struct Case {
        Real asked;
        Real revived;
    };
    // The limit applies to the size of the value and is exclusive: -0.0005 lies within it and
    // gives the full 100, while 0.001 is already a real request and is raised to 0.5. So is -5,
    // being far from zero but below the least life.
    for (const Case c : {Case{0.0f, 100.0f}, Case{0.0009f, 100.0f}, Case{-0.0005f, 100.0f},
                         Case{0.001f, 0.5f}, Case{0.2f, 0.5f}, Case{-5.0f, 0.5f}, Case{30.0f, 30.0f}}) {
        Unit* const unit = DeadUnit();
        ReviveUnit(*unit, 1, c.asked, 0.0f, 0);
        EXPECT_EQ(unit->GetLife(), c.revived) << c.asked;
    }
}

TEST_F(RevivalTest, TheUnitLeavesTheDeadStateForItsNewOwner) {
    constexpr TypeCode kFootman = CodeFromString("hfoo");
    Unit* const unit = DeadUnit();
    unit->typeRecord = kFootman;
    unit->interfaceBits |= 0x10;  // listed in the unit panels
    unit->animTagCount = 3;
    // Tag 27 is the one the revival takes out. The later tags close up, so 9 moves from index 2 to
    // index 1 and the count falls from 3 to 2.
    unit->animTags = {1, 27, 9, 0, 0, 0};
    // What the old owner counted of the unit goes with it, and its listeners hear of the change.
    unit->countFlags = kCountFinished;
    PlayerAt(1).AddTypeCount1(kFootman);
    testing::EventProbe* const ear = NewProbe();
    ListenForOwnerChange(*unit, *ear, true);
    // Drops the events gathered while setting up, so that the single list panel notice counted
    // below comes from the revival.
    testing::TakeGameEvents();
    ReviveUnit(*unit, 2, 50.0f, 0.0f, kReviveCountUnfinished | kReviveUseSupply);
    const std::vector<UnitShownPart> told = testing::TakeUnitInterfaceParts(unit->Handle());
    EXPECT_EQ(unit->ownerIndex, 2);
    EXPECT_EQ(PlayerAt(1).TypeCount1().Get(kFootman), 0);
    EXPECT_EQ(PlayerAt(2).TypeCount1().Get(kFootman), 1);
    EXPECT_EQ(PlayerAt(2).TypeCount2().Get(kFootman), 1) << "and the revival books it anew";
    ASSERT_EQ(ear->heard.size(), 1u);
    EXPECT_EQ(ear->heard[0].code, kOwnerChangeEvent);
    ListenForOwnerChange(*unit, *ear, false);
    EXPECT_EQ(
        unit->unitFlags & (Unit::kFlagDead | Unit::kFlagRefusesOrders | unit_names::kDetonatedFlag | 0x400),
        0u);
    // The computer player takes the unit with its new owner, and again once its hold is cleared.
    ASSERT_EQ(computer.adoptedWithFlags.size(), 2u);
    EXPECT_EQ(computer.adoptedWithFlags.back() & 0x4, 0u);
    EXPECT_EQ(std::count(told.begin(), told.end(), UnitShownPart::kListPanel), 1)
        << "the unit panels hear of the living unit";
    EXPECT_EQ(unit->animTagCount, 2);
    EXPECT_EQ(unit->animTags[1], 9u);
    // The finished mark came over with the change of owner; the unfinished and supply marks were
    // added by the two revive flags.
    EXPECT_EQ(unit->countFlags, kCountFinished | kCountUnfinished | kCountSupplyUsed);
    // Its own owner keeps it without a change.
    Unit* const other = DeadUnit();
    testing::EventProbe* const otherEar = NewProbe();
    ListenForOwnerChange(*other, *otherEar, true);
    ReviveUnit(*other, 1, 50.0f, 0.0f, 0);
    EXPECT_TRUE(otherEar->heard.empty());
    ListenForOwnerChange(*other, *otherEar, false);
}

TEST_F(RevivalTest, OnlyALiveUnitOfALiveLinkIsALiveUnit) {
    Unit* const unit = NewUnit(0);
    EXPECT_EQ(GetLiveUnit(unit), unit);
    EXPECT_EQ(GetLiveUnit(nullptr), nullptr);
    // A probe is an agent with a live link but no unit, so the lookup has to check the kind of
    // agent too.
    EXPECT_EQ(GetLiveUnit(NewProbe()), nullptr);
    unit->unitFlags |= Unit::kFlagDead;
    EXPECT_EQ(GetLiveUnit(unit), nullptr);
}

TEST_F(RevivalTest, BlockedRegenerationStopsTheLifeUntilUnblocked) {
    Unit* const unit = NewUnit(0);
    ASSERT_TRUE(unit->life.Create(unit, 10.0f, 0.0f, 0.0f, 100.0f));
    SetRegenerationRate(*unit, 2.0f);
    StartLifeRegeneration(*unit);
    EXPECT_EQ(unit->GetLifeRate(), 2.0f);
    // Blocking brings the effective rate to 0 but does not lose the rate that was set: unblocking
    // gives 2 again without another call to set it.
    BlockRegeneration(*unit);
    EXPECT_EQ(unit->GetLifeRate(), 0.0f);
    UnblockRegeneration(*unit);
    EXPECT_EQ(unit->GetLifeRate(), 2.0f);
}

}  // namespace
}  // namespace tessera
