/*
 * Keeps counts per player of what detects a unit and what shares it, with a mask beside them.
 * Writers check the slot, reach the record through the unit's handle field, move the count or the
 * bit and act on the result: detection notifies and refreshes the local view when a bit changes,
 * sharing rewrites the mask cached on the unit. The questions read the records afresh and take an
 * absent one as no.
 */
#include "sim/units/sight/unit_detection.h"

#include "game/game.h"
#include "game/player_relations.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/records/game_records.h"
#include "sim/units/sight/unit_sight.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/visuals/unit_fade.h"

namespace tessera {

namespace {

template <typename Record>
Record* FindRecord(const AgentHandleField& field) {
    return dynamic_cast<Record*>(ResolveHandle(field.Handle()));
}

// Returns the field's record, or makes one and points the field at it. Null means that creation
// gave nothing of this type; the field is then left as it was, so callers must check.
template <typename Record>
Record* TakeRecord(AgentHandleField& field) {
    if (Record* const record = FindRecord<Record>(field)) return record;
    auto* const record = dynamic_cast<Record*>(CreateAgent(Record::kTypeCode));
    if (record != nullptr) SetToLiveAgent(field, record);
    return record;
}

// Guards both the array index and the shift by player, and turns away the -1 that LocalPlayer
// gives without a game.
bool InSlots(const std::int32_t player) {
    return player >= 0 && player < DetectionRecord::kPlayerSlots;
}

// True when the player's bit changed.
template <typename Record>
bool Raise(Record& record, const std::int32_t player) {
    // Only the step from 0 to 1 reports a change; a second source takes the count from 1 to 2 and
    // leaves the mask alone.
    if (++record.counts[player] != 1) return false;
    record.playerMask |= 1u << player;
    return true;
}

template <typename Record>
bool Lower(Record& record, const std::int32_t player) {
    // The count must have been raised before. From 2 to 1 the mask stays; from 1 to 0 the bit
    // goes, even one that SetUnitShare had also set.
    if (--record.counts[player] != 0) return false;
    record.playerMask &= ~(1u << player);
    return true;
}

std::int32_t LocalPlayer() {
    const Game* const game = GetGame();
    return game != nullptr ? game->LocalPlayerIndex() : -1;
}

bool Faded(const Unit& unit) {
    return (unit.unitFlags & Unit::kFlagFaded) != 0;
}

}  // namespace

bool LocalPlayerSharesDetection(const std::int32_t player) {
    const Game* const game = GetGame();
    if (game == nullptr) return false;
    const std::int32_t local = game->LocalPlayerIndex();
    if (PlayerShareSetHas(*game, player, local)) return true;
    const Player* const own = game->GetPlayer(local);
    return (own != nullptr && own->IsOutOfPlay()) || game->ReplayRevealsAll();
}

void CreateDetectionRecord(Unit& unit, const std::int32_t player) {
    if (!InSlots(player)) return;
    DetectionRecord* const record = TakeRecord<DetectionRecord>(unit.detection);
    if (record == nullptr) return;
    if (Raise(*record, player)) {
        if (Faded(unit)) {
            FireUnitAlert(unit);
            if (LocalPlayerSharesDetection(player)) UpdateUnitFadeAlpha(unit);
        } else if ((unit.unitFlags & kUnitFlagSecondRecord) != 0 && LocalPlayerSharesDetection(player)) {
            RefreshUnitAppearance(unit);
        }
    }
    // Marked on every call that has a record, not just the first, and left standing by
    // RemoveUnitDetection. Players 3 and 6 together give 0x48.
    unit.seenMask = static_cast<std::uint16_t>(unit.seenMask | (1u << player));
}

void RemoveUnitDetection(Unit& unit, const std::int32_t player) {
    if (!InSlots(player)) return;
    DetectionRecord* const record = FindRecord<DetectionRecord>(unit.detection);
    if (record == nullptr || !Lower(*record, player)) return;
    const Game* const game = GetGame();
    const bool localShares = game != nullptr && PlayerShareSetHas(*game, game->LocalPlayerIndex(), player);
    if (Faded(unit)) {
        NotifyWidgetGone(unit);
        if (localShares) UpdateUnitFadeAlpha(unit);
    } else if ((unit.unitFlags & kUnitFlagSecondRecord) != 0 && localShares) {
        RefreshUnitAppearance(unit);
    }
}

bool IsUnitDetectedByPlayer(const Unit& unit, const std::int32_t player) {
    const DetectionRecord* const record = FindRecord<DetectionRecord>(unit.detection);
    return record != nullptr && InSlots(player) && record->counts[player] != 0;
}

bool IsUnitDetectedByLocalPlayer(const Unit& unit) {
    return IsUnitDetectedByPlayer(unit, LocalPlayer());
}

std::uint32_t GetUnitDetectedMask(const Unit& unit) {
    const DetectionRecord* const record = FindRecord<DetectionRecord>(unit.detection);
    return record != nullptr ? record->playerMask : 0u;
}

void AddUnitShare(Unit& unit, const std::int32_t player) {
    if (!InSlots(player)) return;
    if (ShareRecord* const record = TakeRecord<ShareRecord>(unit.share)) Raise(*record, player);
    UpdateUnitShareMaskCache(unit);
}

void RemoveUnitShare(Unit& unit, const std::int32_t player) {
    if (!InSlots(player)) return;
    if (ShareRecord* const record = FindRecord<ShareRecord>(unit.share)) Lower(*record, player);
    UpdateUnitShareMaskCache(unit);
}

// Works on the bit alone and leaves the count as it is, so a bit set here needs no matching
// removal. With a count of 2, switching off changes nothing; the bit then goes with the last
// RemoveUnitShare.
void SetUnitShare(Unit& unit, const std::int32_t player, const bool on) {
    if (!InSlots(player)) return;
    ShareRecord* const record = TakeRecord<ShareRecord>(unit.share);
    if (record == nullptr) return;
    if (on) {
        record->playerMask |= 1u << player;
    } else if (record->counts[player] == 0) {
        record->playerMask &= ~(1u << player);
    }
    UpdateUnitShareStateFlag(unit);
    UpdateUnitShareMaskCache(unit);
}

bool IsUnitSharedWith(const Unit& unit, const std::int32_t player) {
    return InSlots(player) && (GetUnitShareMask(unit) & (1u << player)) != 0;
}

bool IsUnitSharedWithLocalPlayer(const Unit& unit) {
    return IsUnitSharedWith(unit, LocalPlayer());
}

std::uint32_t GetUnitShareMask(const Unit& unit) {
    const ShareRecord* const record = FindRecord<ShareRecord>(unit.share);
    std::uint32_t mask = record != nullptr ? record->playerMask : 0u;
    if ((unit.Flags() & kAgentFlagCarrying) == 0) return mask;
    // FindAbility wants a mutable unit, hence the cast. Without the ability the record's mask
    // stands alone; otherwise the bits are joined: 0x200 of its own and 0x20 carried give 0x220.
    if (Agent* const carrying = GetUnitServices().FindAbility(const_cast<Unit&>(unit), kCarryingAbilityCode))
        mask |= UnitAbilityPort::Get().CarriedShareMask(*carrying);
    return mask;
}

void UpdateUnitShareMaskCache(Unit& unit) {
    unit.shareMaskCache = static_cast<std::int32_t>(GetUnitShareMask(unit));
}

void UpdateUnitShareStateFlag(Unit& unit) {
    const Game* const game = GetGame();
    const std::uint32_t mask = GetUnitShareMask(unit);
    // Starts true, so an empty mask sets the flag. One shared player still in play ends the loop,
    // and a missing game or player counts as in play; slots from kPlayingSlotCount up are not
    // looked at.
    bool all = true;
    for (int player = 0; player < kPlayingSlotCount && all; ++player) {
        if ((mask & (1u << player)) == 0) continue;
        const Player* const shared = game != nullptr ? game->GetPlayer(player) : nullptr;
        all = shared != nullptr && shared->IsOutOfPlay();
    }
    unit.SetFlags(all ? unit.Flags() | kAgentFlagSharedState : unit.Flags() & ~kAgentFlagSharedState);
}

}  // namespace tessera
