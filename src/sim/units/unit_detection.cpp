/*
 * Keeps a count per player slot of what detects a unit and what shares it, with a bit mask beside
 * the counts. Additions get the record through TakeRecord, which makes it when needed; removals
 * and questions use FindRecord and treat a missing record as nothing counted. Raise and Lower
 * change the count and report whether the mask bit changed too, and for detection that report
 * decides whether a faded unit sends its event and refreshes its alpha.
 */
#include "sim/units/unit_detection.h"

#include "game/game.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/units/game_records.h"
#include "sim/units/unit.h"
#include "sim/units/unit_fade.h"
#include "sim/units/unit_notifications.h"

namespace tessera {

namespace {

template <typename Record>
Record* FindRecord(const AgentHandleField& field) {
    // Null comes back both when the handle resolves to nothing and when the agent is of another
    // type.
    return dynamic_cast<Record*>(ResolveHandle(field.Handle()));
}

template <typename Record>
Record* TakeRecord(AgentHandleField& field) {
    if (Record* const record = FindRecord<Record>(field)) return record;
    auto* const record = dynamic_cast<Record*>(CreateAgent(Record::kTypeCode));
    if (record != nullptr) SetToLiveAgent(field, record);
    return record;
}

// Has to be asked before Raise or Lower, which index counts and shift by the player without a
// check of their own.
bool InSlots(const std::int32_t player) {
    return player >= 0 && player < DetectionRecord::kPlayerSlots;
}

// True when the player's bit changed.
template <typename Record>
bool Raise(Record& record, const std::int32_t player) {
    // A second source takes the count from 1 to 2 and stops here, leaving the mask alone.
    if (++record.counts[player] != 1) return false;
    record.playerMask |= 1u << player;
    return true;
}

template <typename Record>
bool Lower(Record& record, const std::int32_t player) {
    // Relies on an earlier Raise for the same player, since the bit is dropped only on reaching
    // exactly 0.
    if (--record.counts[player] != 0) return false;
    record.playerMask &= ~(1u << player);
    return true;
}

std::int32_t LocalPlayer() {
    const Game* const game = GetGame();
    // InSlots refuses -1, so without a game the questions about the local player answer no.
    return game != nullptr ? game->LocalPlayerIndex() : -1;
}

bool Faded(const Unit& unit) {
    return (unit.unitFlags & Unit::kFlagFaded) != 0;
}

}  // namespace

void CreateDetectionRecord(Unit& unit, const std::int32_t player) {
    if (!InSlots(player)) return;
    DetectionRecord* const record = TakeRecord<DetectionRecord>(unit.detection);
    if (record == nullptr || !Raise(*record, player)) return;
    // Count and mask are already updated, so code that the event reaches gets the new answer.
    if (Faded(unit)) {
        FireUnitAlertD01A5(unit);
        UpdateUnitFadeAlpha(unit);
    }
}

void RemoveUnitDetection(Unit& unit, const std::int32_t player) {
    if (!InSlots(player)) return;
    DetectionRecord* const record = FindRecord<DetectionRecord>(unit.detection);
    if (record == nullptr || !Lower(*record, player)) return;
    if (Faded(unit)) {
        FireUnitEventD01A4(unit);
        UpdateUnitFadeAlpha(unit);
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
}

void RemoveUnitShare(Unit& unit, const std::int32_t player) {
    if (!InSlots(player)) return;
    if (ShareRecord* const record = FindRecord<ShareRecord>(unit.share)) Lower(*record, player);
}

void SetUnitShare(Unit& unit, const std::int32_t player, const bool on) {
    if (!InSlots(player)) return;
    ShareRecord* const record = TakeRecord<ShareRecord>(unit.share);
    if (record == nullptr) return;
    if (on) {
        // Sets the bit without a count behind it. A later AddUnitShare and RemoveUnitShare pair
        // takes the count from 0 to 1 and back, and so clears this bit as well.
        record->playerMask |= 1u << player;
    } else if (record->counts[player] == 0) {
        record->playerMask &= ~(1u << player);
    }
}

bool IsUnitSharedWith(const Unit& unit, const std::int32_t player) {
    return InSlots(player) && (GetUnitShareMask(unit) & (1u << player)) != 0;
}

bool IsUnitSharedWithLocalPlayer(const Unit& unit) {
    return IsUnitSharedWith(unit, LocalPlayer());
}

std::uint32_t GetUnitShareMask(const Unit& unit) {
    const ShareRecord* const record = FindRecord<ShareRecord>(unit.share);
    return record != nullptr ? record->playerMask : 0u;
}

}  // namespace tessera
