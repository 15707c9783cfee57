// What a computer player's script asks of it and sets on it beyond the work of the other files:
// units of a type let go, counts of a town's units and of the free units, whether a town has its
// mine and hall, the flags mirrored on the unit records, and the target shared with allies.

#include "ai/ai_captain.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_town_sites.h"
#include "ai/ai_unit_activity.h"
#include "ai/ai_unit_facts.h"
#include "ai/ai_unit_list.h"
#include "ai/ai_unit_record.h"
#include "game/game.h"
#include "game/player_relations.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr OrderId kOrderAttackRandomTarget = 0xD000E;
// An activity beside the named ones that also lets a unit be let go; in this file only
// MayBeReleased asks for it.
constexpr std::int32_t kActivityOrderedAway = 7;

// Idle, gathering, or under an order of its own kind that may be taken back.
bool MayBeReleased(const std::int32_t activity) {
    return activity == unit_activity::kIdle || activity == unit_activity::kGatheringGold ||
           activity == unit_activity::kGatheringLumber || activity == kActivityOrderedAway;
}

// Units that have no record are passed over. The walk goes on as long as its callback returns
// true, so it ends only with the list; a false in the middle would leave the rest of the units
// with the old flag.
void SetRecordFlag(const AIPlayer& player, const std::uint32_t recordFlag, const bool on) {
    ForEachUnit(player, [&](Unit& unit) {
        if (UnitAIRecord* const record = AIRecordOf(unit))
            record->SetFlags(on ? record->Flags() | recordFlag : record->Flags() & ~recordFlag);
        return true;
    });
}

}  // namespace

// Lets go of at most count units in list order and does not report how many it found. With a count
// of zero or less the first visit ends the walk and nothing changes.
void AIPlayer::ReleaseUnitsOfType(const std::int32_t count, const TypeCode type, const std::int32_t state) {
    std::int32_t released = 0;
    ForEachUnit(*this, [&](Unit& unit) {
        // Tested before the unit is looked at: with a count of 2, two units are let go and the
        // next visit stops the walk.
        if (released >= count) return false;
        UnitAIRecord* const record = AIRecordOf(unit);
        if (UnitTypeOf(unit) != type || record == nullptr || !MayBeReleased(UnitActivityOf(unit)))
            return true;
        // The state is written whether or not the unit has a captain, while RemoveUnit below needs
        // a captain handle that still resolves.
        record->state = state;
        if (AICaptain* const captain = ResolveAs<AICaptain>(record->captain)) captain->RemoveUnit(unit);
        if (Order* const order = CreateOrder(kOrderAttackRandomTarget, unit.ownerIndex))
            QueueUnitOrder(unit, order, true, true);
        // Counted even when no order could be made, since the unit has by then left its captain
        // and taken the new state.
        ++released;
        return true;
    });
}

std::int32_t AIPlayer::CountTownUnits(const TypeCode type, const std::int32_t townSlot,
                                      const bool skipUnfinished) const {
    const AITownSite* const town = TownInSlot(townSlot);
    // This return also guards the comparison below: a unit without a town resolves to null, and
    // against a null town it would be counted as belonging there.
    if (town == nullptr) return 0;
    std::int32_t count = 0;
    ForEachUnit(*this, [&](Unit& unit) {
        const UnitAIRecord* const record = AIRecordOf(unit);
        if (UnitTypeOf(unit) != type || record == nullptr || ResolveAs<AITownSite>(record->town) != town)
            return true;
        // Without skipUnfinished a structure still under construction counts like a finished one.
        if (!skipUnfinished || (unit.unitFlags & kUnitFlagUnderConstruction) == 0) ++count;
        return true;
    });
    return count;
}

bool AIPlayer::TownHasMine(const std::int32_t townSlot) const {
    const AITownSite* const town = TownInSlot(townSlot);
    return town != nullptr && (town->FirstMine() != nullptr || town->SecondMine() != nullptr);
}

bool AIPlayer::TownHasHall(const std::int32_t townSlot) const {
    const AITownSite* const town = TownInSlot(townSlot);
    return town != nullptr && town->TownHall() != nullptr;
}

// A unit with no record counts as free here, whereas CountTownUnits leaves such a unit out. A
// handle to a captain or guard post that is no longer live does not bind a unit either.
std::int32_t AIPlayer::CountFreeUnitsOfType(const TypeCode type) const {
    std::int32_t count = 0;
    ForEachUnit(*this, [&](Unit& unit) {
        const UnitAIRecord* const record = AIRecordOf(unit);
        if (UnitTypeOf(unit) == type &&
            (record == nullptr || (!IsLive(record->captain) && !IsLive(record->guardPost))))
            ++count;
        return true;
    });
    return count;
}

void AIPlayer::SetMirroredFlag(const std::uint32_t flag, const bool on) {
    // The whole value is compared, so flags have to be passed one at a time to reach the records.
    // A flag that has no counterpart gives 0, and then only aiFlags changes and the walk over the
    // units is skipped.
    const std::uint32_t recordFlag = flag == kFlagMirroredAs20   ? UnitAIRecord::kFlagMirrors200
                                     : flag == kFlagMirroredAs40 ? UnitAIRecord::kFlagMirrors4000
                                                                 : 0u;
    aiFlags = on ? aiFlags | flag : aiFlags & ~flag;
    if (recordFlag != 0) SetRecordFlag(*this, recordFlag, on);
}

bool AIPlayer::CaptainHasTarget(const bool attack) const {
    const AICaptain* const captain = attack ? AttackCaptain() : DefenseCaptain();
    return captain != nullptr && (IsLive(captain->attackTarget) || IsLive(captain->secondTarget));
}

void AIPlayer::ShareTarget(Unit* const unit) {
    // Done before the game is asked for, so this player gets the target even when there is no game
    // to find allies in.
    SetTarget(0, unit);
    const Game* const game = GetGame();
    if (game == nullptr) return;
    for (std::int32_t other = 0; other < ai_names::kNeutralHostilePlayer; ++other) {
        if (other == playerIndex || !PlayersFriendly(*game, playerIndex, other)) continue;
        // Allies get SetTarget rather than ShareTarget, so the target is passed on one step and
        // two allies cannot hand it back and forth without end. A friendly seat with no computer
        // player is skipped.
        if (AIPlayer* const ally = ComputerPlayerOf(other)) ally->SetTarget(0, unit);
    }
}

}  // namespace tessera
