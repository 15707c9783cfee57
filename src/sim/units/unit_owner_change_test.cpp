// A unit changing hands: its counts move between the owners, it drops its orders, and its
// listeners hear the change once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "sim/units/order_creation.h"
#include "sim/units/order_road_fixture.h"
#include "sim/units/unit_creation.h"
#include "sim/units/unit_owner_change.h"

namespace tessera {
namespace {

constexpr TypeCode kFootman = CodeFromString("hfoo");

struct OwnerChangeTest : testing::OrderRoadTest {
    // Sets countFlags by hand and books the matching count with the player, so that a later change
    // has something real to take back. Flags of 0 book nothing.
    Unit* Counted(std::int32_t owner, std::uint32_t countFlags) {
        Unit* const unit = NewUnit(owner);
        unit->typeRecord = kFootman;
        unit->countFlags = countFlags;
        Player* const player = GetGame()->GetPlayer(owner);
        if ((countFlags & kCountFinished) != 0) player->AddTypeCount1(kFootman);
        if ((countFlags & kCountUnfinished) != 0) player->AddTypeCount2(kFootman);
        return unit;
    }
    static std::int32_t Finished(std::int32_t player) {
        return GetGame()->GetPlayer(player)->TypeCount1().Get(kFootman);
    }
    static std::int32_t Unfinished(std::int32_t player) {
        return GetGame()->GetPlayer(player)->TypeCount2().Get(kFootman);
    }
};

TEST_F(OwnerChangeTest, TheCountsMoveWithTheUnitAndItsListenersHearOnce) {
    // Index 0 of each pair is player 1's count after the move to player 2, and index 1 is player
    // 2's.
    struct Case {
        std::uint32_t countFlags;
        std::int32_t finished[2];
        std::int32_t unfinished[2];
    };
    for (const Case& c : {Case{kCountFinished, {0, 1}, {0, 0}}, Case{kCountUnfinished, {0, 0}, {0, 1}},
                          Case{0, {0, 0}, {0, 0}}}) {
        SCOPED_TRACE(c.countFlags);
        Unit* const unit = Counted(1, c.countFlags);
        testing::TestAbility* const listener = testing::GiveTestAbility(*unit, "ear");
        ListenForOwnerChange(*unit, *listener, true);
        unit->unitFlags |= Unit::kFlagComputerControlled;
        // Empties the log, so that the next read holds only what the following call added.
        TakeLog();

        // Computer control is cleared at the end of a real change, so the flag surviving here
        // shows that the call returned early.
        ChangeUnitOwner(*unit, 1, false);
        EXPECT_TRUE(TakeLog().empty()) << "to its own owner: nothing happens";
        EXPECT_NE(unit->unitFlags & Unit::kFlagComputerControlled, 0u);

        ChangeUnitOwner(*unit, 2, false);
        EXPECT_EQ(unit->ownerIndex, 2);
        EXPECT_EQ(Finished(1), c.finished[0]);
        EXPECT_EQ(Finished(2), c.finished[1]);
        EXPECT_EQ(Unfinished(1), c.unfinished[0]);
        EXPECT_EQ(Unfinished(2), c.unfinished[1]);
        EXPECT_EQ(unit->countFlags, c.countFlags) << "the flags stay for the next change";
        // Exactly one entry is expected, so a second notification would fail the comparison.
        EXPECT_EQ(TakeLog(), std::vector<std::string>{"event ear d01a2"});
        EXPECT_EQ(unit->unitFlags & Unit::kFlagComputerControlled, 0u) << "until a computer player adopts it";

        // With the listener removed, the way back must leave the log empty while the counts still
        // move.
        ListenForOwnerChange(*unit, *listener, false);
        ChangeUnitOwner(*unit, 1, false);
        EXPECT_TRUE(TakeLog().empty());
        EXPECT_EQ(Finished(1), c.finished[1]) << "and back";
        // The players are shared by the passes of the loop. A count brought back to player 1 would
        // otherwise be carried into the next case.
        GetGame()->GetPlayer(1)->RemoveTypeCount1(kFootman);
        GetGame()->GetPlayer(1)->RemoveTypeCount2(kFootman);
        ClearUnitOrders(*unit);
        RemoveAllAbilities(*unit);
    }
}

TEST_F(OwnerChangeTest, TheUnitDropsItsOrdersAndANeutralStructureIsMarked) {
    Unit* const unit = NewUnit(3);
    QueueUnitOrder(*unit, CreatePointOrder(0xD0012, 3, 100, 100), true, false);
    QueueUnitOrder(*unit, CreatePointOrder(0xD0012, 3, 200, 100), false, false);
    // The neutral structure mark needs both the structure flag and interface bit 0x100; with one
    // of them missing, the change to owner 15 would not set it.
    unit->unitFlags |= Unit::kFlagStructure;
    unit->interfaceBits |= 0x100;
    ChangeUnitOwner(*unit, 15, false);
    EXPECT_TRUE(testing::QueuedOrderIds(*unit).empty()) << "the stop order ends the queue";
    EXPECT_NE(unit->unitFlags & 0x40000, 0u);
    // Going from owner 15 to 12 takes the clearing side of the same branch, since 12 passes the
    // owner test but is not 15.
    ChangeUnitOwner(*unit, 12, false);
    EXPECT_EQ(unit->unitFlags & 0x40000, 0u);
    // 16 is one above the highest accepted owner, so the call returns early and the unit stays
    // with 12.
    ChangeUnitOwner(*unit, 16, false);
    EXPECT_EQ(unit->ownerIndex, 12) << "no such player";
    ClearUnitOrders(*unit);
}

}  // namespace
}  // namespace tessera
