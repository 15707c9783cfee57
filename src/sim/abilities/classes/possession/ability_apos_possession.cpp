/*
 * Trades the caster's life for control of another unit. The order check turns away unsuitable
 * targets; the cast then makes a homing missile, notes who had the caster selected and hides it.
 * The new owner and the selectors travel in the missile, so they are fixed at launch, while both
 * units are looked up again on arrival. An image takes a shorter path, with no missile at all.
 */
#include "sim/abilities/classes/possession/ability_apos_possession.h"

#include "game/game.h"
#include "game/player.h"
#include "game/selection.h"
#include "game/simulation_events_panels.h"
#include "game/simulation_events_raise.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/missile_launch_record.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/classes/debuffs/spell_missile_launch.h"
#include "sim/abilities/classes/owner/ability_aico_take_unit.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {

namespace {

// The players whose selection holds the unit, one bit each.
std::uint32_t SelectorsOf(const Unit& unit) {
    // Player 0 is bit 0, so a unit selected by players 0 and 2 gives 1 + 4 = 5.
    std::uint32_t selectors = 0;
    Game* const game = GetGame();
    if (game == nullptr) return 0;
    for (int index = 0; index < kPlayerCount; ++index) {
        Player* const player = game->GetPlayer(index);
        if (player != nullptr && player->GetSelection().Contains(unit.Handle())) selectors |= 1u << index;
    }
    return selectors;
}

// Selections are game state alike on every machine: each player who had the caster selected has
// the unit taken selected too.
void SelectForEach(const std::uint32_t selectors, const Unit& unit) {
    Game* const game = GetGame();
    if (game == nullptr) return;
    for (int index = 0; index < kPlayerCount; ++index) {
        if ((selectors & (1u << index)) == 0) continue;
        Player* const player = game->GetPlayer(index);
        if (player == nullptr) continue;
        player->GetSelection().Add(unit.Handle(), unit.typeRecord);
        AppendGameEvent(SelectionRefreshDue{index});
    }
}

}  // namespace

void MissileMpos::Launch(Unit& caster, Unit& target, const std::int32_t player,
                         const std::uint32_t selectors) {
    // Both values are stored before the homing starts, because MissileArrive works from them.
    newOwner = player;
    reselect = selectors;
    const MissileLaunchRecord record = SpellMissileRecord(AbilityApos::kTypeCode, caster, target, kSpeed);
    MissileHomingInit(*this, record, &target);
}

void MissileMpos::MissileArrive() {
    Unit* const target = AsUnit(dynamic_cast<Widget*>(MovingPointRef(targetRef.Handle()).GetOwnerAgent()));
    Unit* const caster = AsUnit(ResolveHandle(ownerHandle.Handle()));
    if (target != nullptr && !target->IsDead() && target->AcceptsOrders() != 0) {
        // The owner changes first, so the unit already belongs to the new player when it enters
        // the selections.
        ChangeUnitOwner(*target, newOwner, true);
        SelectForEach(reselect, *target);
    }
    if (caster != nullptr && !caster->IsDead()) caster->SetLife(kRealZero);
    // The base arrival runs last, once the handles and the launch values have been used.
    TargetMissile::MissileArrive();
}

std::int32_t AbilityApos::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    if (orderId != kOrderId) return kStatusRefused;
    const Unit* const unit = AsUnit(target);
    const Unit* const caster = OwnerUnitOfAbility();
    if (unit == nullptr || caster == nullptr) return kStatusNeedsUnit;
    const std::int32_t base = AbilityAAsm::CheckTargetOrderForm(orderId, target);
    if (base == kStatusPassedOn) return kStatusPassedOn;
    // Tested before the base's answers are translated: a base answer of 85 gives 121 for an ally
    // and 109 for any other unit. Only kStatusPassedOn comes ahead of it. Both relations must hold
    // for the refusal.
    if (IsUnitAllyOf(*caster, *unit) && UnitOwnerHasRelationB(*caster, *unit)) return kStatusAlly;
    if (base == 140 || base == 126 || base == 85) return kStatusNeedsUnit;
    if (base != 0) return base;
    // Reached only when the base has accepted the target with 0.
    if (FindAbility(*unit, kTypeCode) != nullptr) return kStatusPossesses;
    if ((unit->GetClassBits() & kClassKeptApart) != 0) return kStatusKeptApart;
    return TakeOverRefusal(*unit, LevelValue(1));
}

void AbilityApos::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    Unit* const target = AsUnit(CastTarget());
    if (caster == nullptr || target == nullptr) return;
    // Returns before a missile is made, so the caster is neither hidden nor killed here.
    if ((target->unitFlags & kUnitFlagImage) != 0) {
        target->SetLife(kRealZero);
        return;
    }
    auto* const missile = dynamic_cast<MissileMpos*>(CreateAgent(MissileMpos::kTypeCode));
    // Leaving before the hide matters: the missile's arrival is what ends the hidden caster.
    if (missile == nullptr) return;
    // The selectors are gathered before the caster is hidden, so the mask shows who had it
    // selected at the cast.
    missile->Launch(*caster, *target, caster->OwnerPlayerIndex(), SelectorsOf(*caster));
    IncUnitHideCounter(*caster, true);
    caster->unitFlags |= kUnitFlagNotTaken;
}

TESSERA_BIND_CLASS(MissileMpos, "Mpos")
TESSERA_BIND_CLASS(AbilityApos, "Apos")

}  // namespace tessera
