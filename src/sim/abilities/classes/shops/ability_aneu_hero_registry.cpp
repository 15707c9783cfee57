/*
 * Keeps one hero for each playing seat near a building and shares the building with that hero's
 * player. A range listener reports arriving units to DeliverEvent, which seats them through
 * TakeHero; leaving the range, leaving play or changing owner leads to DropHero. A drop starts a
 * short timer whose rescan has the units in range reported afresh, so the empty seat can be filled
 * again. What TakeHero sets up for a hero, DropHero must undo: the handle, two event listeners,
 * the range attachment and the share.
 */
#include "sim/abilities/classes/shops/ability_aneu_hero_registry.h"

#include "game/game.h"
#include "game/player_relations.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "pathing/watcher_objects.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/sight/unit_detection.h"

namespace tessera {
namespace {

// A unit that counts as none takes no seat.
constexpr std::uint32_t kUnitFlagCountsAsNone = 0x40000000;

bool IsRegistrableHero(const Unit& unit) {
    return IsHeroTypeCode(unit.typeRecord) && (unit.unitFlags & kUnitFlagCountsAsNone) == 0;
}

}  // namespace

AbilityAneu* FindHeroRegistry(const Unit& building) {
    return dynamic_cast<AbilityAneu*>(
        FindAbility(building, AbilityAneu::kTypeCode, true, false, true, false));
}

// The sharing is asked from the seat toward the player, so the seat's owner must be the one who
// shares control.
bool AbilityAneu::SeatServes(const std::int32_t seat, const std::int32_t player) {
    if (seat == player) return true;
    const Game* const game = GetGame();
    return game != nullptr && PlayerSharesUnitControl(*game, seat, player);
}

// The handle is resolved at each call, so a hero that no longer exists reads as null even while
// its slot is still set.
Unit* AbilityAneu::GetPlayerHero(const std::int32_t player) const {
    if (player < 0 || player >= kSeats) return nullptr;
    return AsUnit(ResolveHandle(heroes[player].Handle()));
}

bool AbilityAneu::HasHeroForPlayer(const std::int32_t player) const {
    for (std::int32_t seat = 0; seat < kSeats; ++seat) {
        const Unit* const hero = GetPlayerHero(seat);
        // A dead hero can still occupy its seat, but it doesn't let anyone buy.
        if (hero != nullptr && !hero->IsDead() && SeatServes(seat, player)) return true;
    }
    return false;
}

void AbilityAneu::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    Ability::AbilityLoadData(unit, row);
    // The radius must be set before StartListening, which passes it to the range listener.
    radius.SetValue(LevelValue(1));
    StartListening();
}

void AbilityAneu::StartListening() {
    // Drops an earlier listener first, so loading the data again doesn't leave two watching the
    // building.
    StopListening();
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    owner->position.CreatePositionListenerRef(rangeListener, static_cast<std::int32_t>(kEventUnitInRange),
                                              nullptr, this, radius.Value(), 0);
}

void AbilityAneu::StopListening() {
    if (rangeListener) rangeListener->UnregisterAll();
    rangeListener = nullptr;
}

void AbilityAneu::Rescan() {
    // Nothing is looked at again while the ability is disabled or has no listener. Heroes already
    // seated are reported again too, and TakeHero turns them away because their seat is filled.
    if (disableCount > 0 || !rangeListener) return;
    if (ListenerObject* const watch = rangeListener->Object()) watch->inRange.clear();
}

void AbilityAneu::TakeHero(Unit& unit) {
    const std::int32_t seat = unit.OwnerPlayerIndex();
    if (seat < 0 || seat >= kSeats || !IsRegistrableHero(unit) || unit.IsDead()) return;
    // The first hero keeps the seat. A second one of the same player gets its chance at a rescan
    // after the first is dropped.
    if (GetPlayerHero(seat) != nullptr) return;
    heroes[seat].Set(GetAgentLink(&unit), 0);
    ListenForUnitLeavesPlay(unit, this, true);
    ListenForOwnerChange(unit, *this, true);
    if (rangeListener)
        rangeListener->AttachTo(unit.position, static_cast<std::int32_t>(kEventHeroOutOfRange), this);
    if (Unit* const building = OwnerUnitOfAbility()) AddUnitShare(*building, seat);
    RefreshOwnerCommandCard();
}

void AbilityAneu::DropHero(Unit& unit, const bool restart, const std::int32_t previousOwner) {
    // Looks for the unit itself, not its owner's seat, because after a change of owner the unit's
    // player no longer matches the seat. The search runs from seat 11 down and ends at -1 for a
    // unit that is not registered, which is then ignored.
    std::int32_t seat = kSeats - 1;
    while (seat >= 0 && AsUnit(ResolveHandle(heroes[seat].Handle())) != &unit) --seat;
    if (seat < 0) return;
    heroes[seat].Clear();
    ListenForUnitLeavesPlay(unit, this, false);
    ListenForOwnerChange(unit, *this, false);
    if (rangeListener) rangeListener->DetachFrom(unit.position, this);
    // A hero seated under player 3 and handed to player 5 arrives with previousOwner 3, so the
    // share is taken from 3 and not from 5.
    const std::int32_t player = previousOwner >= 0 ? previousOwner : unit.OwnerPlayerIndex();
    if (Unit* const building = OwnerUnitOfAbility(); building != nullptr && player >= 0 && player < kSeats)
        RemoveUnitShare(*building, player);
    // DropAll passes false, so clearing the seats starts no rescan.
    if (restart) {
        rescanTimer.Start(kRescanDelay, kEventRescan, this, false, false);
        RefreshOwnerCommandCard();
    }
}

void AbilityAneu::DropAll() {
    for (std::int32_t seat = 0; seat < kSeats; ++seat) {
        if (Unit* const hero = GetPlayerHero(seat)) {
            DropHero(*hero, false, seat);
        } else {
            // No unit stands behind this handle any more, so only the slot is emptied.
            heroes[seat].Clear();
        }
    }
}

void AbilityAneu::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kEventUnitInRange:
            if (Unit* const unit = ReportedUnit(event)) TakeHero(*unit);
            return;
        case kEventHeroOutOfRange:
            if (Unit* const unit = ReportedUnit(event)) DropHero(*unit, true, -1);
            return;
        case kEventUnitLeavesPlay:
            if (const auto* const notice = dynamic_cast<const AgentEvent*>(&event)) {
                if (Unit* const unit = AsUnit(notice->subject)) DropHero(*unit, true, -1);
            }
            return;
        case kOwnerChangeEvent:
            if (const auto* const change = dynamic_cast<const OwnerChangeEvent*>(&event)) {
                // The old owner is passed along because the unit may already report its new one.
                if (Unit* const unit = AsUnit(change->subject)) DropHero(*unit, true, change->oldOwner);
            }
            return;
        case kEventRescan:
            Rescan();
            return;
        default:
            Ability::DeliverEvent(event);
    }
}

void AbilityAneu::OnRemoval() {
    // The seats go first because DropHero still needs the range listener to detach each hero. The
    // timer is cancelled so that no rescan is left pending for the removed ability.
    DropAll();
    StopListening();
    rescanTimer.Cancel();
    Ability::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAneu, "Aneu")

}  // namespace tessera
