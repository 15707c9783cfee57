/*
 * Moves a unit from one owner to another and lets agents listen for that move. ChangeUnitOwner
 * clears the order queue, shifts type counts and supply between the two owners as the unit's
 * countFlags direct, swaps the upgrades around the write of ownerIndex, and only then notifies.
 * The steps before that write see the unit as still belonging to its old owner, so their order
 * matters. ListenForOwnerChange adds or removes a listener for the same event that ChangeUnitOwner
 * sends.
 */
#include "sim/units/unit_owner_change.h"

#include "game/game.h"
#include "game/player.h"
#include "sim/units/order_creation.h"
#include "sim/units/order_queue.h"
#include "sim/units/player_upgrades.h"
#include "sim/units/unit.h"
#include "sim/units/unit_creation.h"
#include "sim/units/unit_queries.h"
#include "sim/units/unit_type_cache.h"

namespace tessera {

namespace {

constexpr OrderId kStopOrder = 0xD0004;
constexpr std::uint32_t kAgentFlagDead = 0x1;
constexpr std::int32_t kLastOwner = 15;
constexpr std::int32_t kNeutralOwner = 15;
constexpr std::int32_t kPassiveOwner = 12;
// Unit flags the change sets from the new owner.
constexpr std::uint32_t kFlagNeutralRace = 0x80000;
constexpr std::uint32_t kFlagNeutralStructure = 0x40000;
constexpr std::uint32_t kInterfaceNeutralStructure = 0x100;
constexpr std::int32_t kNeutralRace = 10;

// The count-flag pairs: what the unit adds to its owner and what is taken back from the one that
// loses it.
constexpr std::uint32_t kGivesFinished = 0x1;
constexpr std::uint32_t kGivesUnfinished = 0x2;
constexpr std::uint32_t kTakesFinished = 0x8;
constexpr std::uint32_t kTakesUnfinished = 0x10;
constexpr std::uint32_t kGivesSupplyUsed = 0x100;
constexpr std::uint32_t kTakesSupplyUsed = 0x200;
constexpr std::uint32_t kGivesSupplyProvided = 0x400;
constexpr std::uint32_t kTakesSupplyProvided = 0x800;

void SetUnitFlag(Unit& unit, const std::uint32_t flag, const bool on) {
    unit.unitFlags = on ? unit.unitFlags | flag : unit.unitFlags & ~flag;
}

}  // namespace

void ChangeUnitOwner(Unit& unit, const std::int32_t newOwner, const bool recolour) {
    const std::int32_t oldOwner = unit.ownerIndex;
    // The current owner, a negative number or one above 15 ends the call before anything changes,
    // so no event is sent either.
    if (newOwner == oldOwner || newOwner < 0 || newOwner > kLastOwner) return;
    Game* const game = GetGame();
    Player* const oldPlayer = game != nullptr ? game->GetPlayer(oldOwner) : nullptr;
    Player* const newPlayer = game != nullptr ? game->GetPlayer(newOwner) : nullptr;

    // The unit drops what it was doing for its old owner.
    if ((unit.Flags() & kAgentFlagDead) == 0 && unit.RefusesOrders() == 0) {
        // ownerIndex is not written yet, so the stop order is created for the owner that gave the
        // orders it ends.
        QueueUnitOrder(unit, CreateOrder(kStopOrder, oldOwner), true, true);
    } else {
        // A dead unit, or one that refuses orders, gets no stop order; its queue is emptied
        // directly.
        DropQueuedOrders(unit);
    }

    const TypeCode code = unit.typeRecord;
    const std::uint32_t flags = unit.countFlags;
    if (oldPlayer != nullptr) {
        // Within each pair the finished bit wins over the unfinished one. With countFlags 0x9 the
        // old owner's first type count loses one and the new owner's gains one.
        if ((flags & kTakesFinished) != 0) {
            oldPlayer->RemoveTypeCount1(code);
        } else if ((flags & kTakesUnfinished) != 0) {
            oldPlayer->RemoveTypeCount2(code);
        }
    }
    if (newPlayer != nullptr) {
        if ((flags & kGivesFinished) != 0) {
            newPlayer->AddTypeCount1(code);
        } else if ((flags & kGivesUnfinished) != 0) {
            newPlayer->AddTypeCount2(code);
        }
    }
    // Supply is booked by owner number, outside the null checks on the players. The four bits act
    // independently: 0x300 takes the type's used supply from the old owner and adds the same
    // amount to the new one.
    if ((flags & kTakesSupplyProvided) != 0)
        AddTypeSupply(oldOwner, kStatSupplyProvided, -GetUnitTypeStat4Value(code));
    if ((flags & kTakesSupplyUsed) != 0)
        AddTypeSupply(oldOwner, kStatSupplyUsed, -GetUnitTypeStat5Value(code));
    if ((flags & kGivesSupplyUsed) != 0)
        AddTypeSupply(newOwner, kStatSupplyUsed, GetUnitTypeStat5Value(code));
    if ((flags & kGivesSupplyProvided) != 0)
        AddTypeSupply(newOwner, kStatSupplyProvided, GetUnitTypeStat4Value(code));

    // This call and ApplyUpgradesToUnit receive only the unit, so ownerIndex must still name the
    // old owner here and already name the new one there.
    RemoveUpgradesFromUnit(unit);
    TransferUpgradeLevels(oldOwner, newOwner, code);
    unit.ownerIndex = newOwner;
    ApplyUpgradesToUnit(unit);

    SetUnitFlag(unit, kFlagNeutralRace, GetUnitTypeRace(code) == kNeutralRace && newOwner == kNeutralOwner);
    // The structure flag is set at owner 15 and cleared at owner 12; a change to another owner
    // leaves it as it was.
    if (IsUnitStructure(unit) && (newOwner == kNeutralOwner || newOwner == kPassiveOwner) &&
        (unit.interfaceBits & kInterfaceNeutralStructure) != 0) {
        SetUnitFlag(unit, kFlagNeutralStructure, newOwner == kNeutralOwner);
    }
    (void)recolour;

    // Listeners run after ownerIndex is written, so the event has to carry the old owner for them.
    OwnerChangeEvent event(&unit, oldOwner, newOwner);
    unit.NotifyListeners(kOwnerChangeEvent, event);
    // The new owner's computer player, when it has one, takes the unit up again.
    unit.unitFlags &= ~Unit::kFlagComputerControlled;
}

void ListenForOwnerChange(Unit& unit, Agent& listener, const bool add) {
    if (add) {
        unit.AddListener(kOwnerChangeEvent, 0, &listener);
    } else {
        unit.RemoveListener(kOwnerChangeEvent, &listener);
    }
}

}  // namespace tessera
