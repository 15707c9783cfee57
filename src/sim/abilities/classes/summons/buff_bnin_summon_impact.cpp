/*
 * Gives a summoned unit a delayed impact and, when its record sets one, a limited life. BNinAttach
 * copies the record and starts the impact timer, whose event runs BNinImpact: it kills
 * destructables, damages and may stun units in the radius, then handles visibility, alerts and the
 * summoned unit's placement. Expiry takes a separate path through EndTimedLifeAndUnit. The two
 * collecting callbacks store handles instead of pointers, so each target is resolved again just
 * before it is struck.
 */
#include "sim/abilities/classes/summons/buff_bnin_summon_impact.h"

#include <array>
#include <vector>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/buffs/buff_bpse_compel_toward_source.h"
#include "sim/abilities/classes/summons/summon_record.h"
#include "sim/abilities/classes/summons/timed_life_end.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/search/widget_search.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

constexpr TypeCode kDestructableClass = CodeFromString("+q5d");

// The context must point to the handle vector that BNinImpact passes; the cast has no way to check
// it.
std::int32_t CollectDestructable(Widget& widget, void* context) {
    if (auto* const destructable = dynamic_cast<Destructable*>(&widget))
        static_cast<std::vector<ObjectHandle>*>(context)->push_back(destructable->Handle());
    return 1;
}

std::int32_t CollectUnit(Unit& unit, void* context) {
    static_cast<std::vector<ObjectHandle>*>(context)->push_back(unit.Handle());
    return 1;
}

}  // namespace

void BuffBNin::BNinAttach(Unit& unit, const SummonRecord& record, const Unit* const casterUnit) {
    // Only an exact zero means untimed here; any other value, however small, goes to the timed
    // attach.
    if (record.lifeTime == kRealZero) {
        flags |= kFlagUntimed;
        BuffAttachUntimed(unit, true);
    } else {
        TimedLifeAttach(unit, record.lifeTime);
    }
    targetFlags = record.targetFlags;
    impactRadius.SetValue(record.impactRadius);
    impactDamage.SetValue(record.impactDamage);
    stunTime.SetValue(record.stunTime);
    heroStunTime.SetValue(record.heroStunTime);
    // The record's size drives the loop, so this buff's array must hold at least as many values.
    for (std::size_t i = 0; i < record.keptValues.size(); ++i) keptValues[i].SetValue(record.keptValues[i]);
    SetToLiveAgent(caster, casterUnit);
    // Cleared before the delay starts and set again only once BNinImpact has run to its end.
    flags &= ~kFlagImpactDone;
    impactTimer.Start(record.impactDelay, kImpactEvent, this, false, false);
}

void BuffBNin::BNinImpact() {
    Unit* const summoned = OwnerUnitOfAbility();
    if (summoned == nullptr) return;
    // Copied once before any hit, so both searches, the alert and the final placement use the same
    // point even if the unit moves meanwhile.
    const Vector3 at = summoned->GetPositionRef()->GetPosition();
    const Real radius = impactRadius.Value();
    // Both lists are taken before anything is hit: a hit may end a unit the walk still holds.
    std::vector<ObjectHandle> found;
    // The options form a flat list in which each keyword is followed by its operands and an end
    // word closes it, so the order of entries matters.
    const std::array<SearchWord, 7> widgetOptions = {
        kWidgetTouchingPoint, SearchReal(radius), SearchReal(at.x),   SearchReal(at.y),
        kWidgetOfClass,       kDestructableClass, kWidgetEndOfOptions};
    FindWidgets(&CollectDestructable, &found, widgetOptions);
    // A destructable that went away through an earlier kill in this loop no longer resolves and is
    // skipped.
    for (const ObjectHandle handle : found) {
        if (auto* const destructable = dynamic_cast<Destructable*>(ResolveHandle(handle)))
            KillDestructable(*destructable);
    }

    // The vector is reused for units. Their search runs after the destructables are killed, so it
    // sees whatever those deaths changed.
    found.clear();
    const std::array<SearchWord, 9> unitOptions = {
        kSearchTouchingPoint,    SearchReal(radius),
        SearchReal(at.x),        SearchReal(at.y),
        kSearchTargetAllowed,    targetFlags,
        SearchPointer(summoned), SearchInt(summoned->OwnerPlayerIndex()),
        kSearchEndOfOptions};
    FindUnits(&CollectUnit, &found, unitOptions);
    Unit* const casterUnit = dynamic_cast<Unit*>(ResolveHandle(caster.Handle()));
    // One slot per player, holding the last unit struck: if two units of player 3 are hit, the
    // later one stays.
    Unit* hitPerPlayer[kAlertPlayerSlots] = {};
    UnitServices& units = GetUnitServices();
    for (const ObjectHandle handle : found) {
        auto* const unit = dynamic_cast<Unit*>(ResolveHandle(handle));
        if (unit == nullptr) continue;
        // A nonzero answer from the unit's abilities means the impact is taken. DamageUnit is
        // still called, but with damage 0 and an extra flag, and the stun is skipped.
        const bool taken = units.DispatchToAbilities(*unit, kImpactOrderId, casterUnit) != 0;
        DamageInfo hit = InitDamageInfo(taken ? kRealZero : impactDamage.Value(), kDamageKind, summoned,
                                        kDamageFlags | (taken ? kDamageFlagTaken : 0u), 0);
        units.DamageUnit(*unit, hit);
        const std::int32_t player = unit->OwnerPlayerIndex();
        // The index is checked because a player outside the slots would write past the array.
        if (player >= 0 && player < kAlertPlayerSlots) hitPerPlayer[player] = unit;
        // Tested after the damage, so a unit killed by this hit is not stunned.
        if (taken || unit->IsDead()) continue;
        const Real stun =
            IsHeroTypeCode(static_cast<TypeCode>(unit->typeRecord)) ? heroStunTime.Value() : stunTime.Value();
        if (!(stun > kRealZero)) continue;
        BuffBPSE::HoldOrRenew(*unit, stun, *summoned);
    }
    // Those it hit see who fell on them: the caster and the summoned unit.
    std::int32_t hitPlayers[kAlertPlayerSlots] = {};
    // Turns the unit pointers into 1 or 0 per player. Units that died or took the impact were
    // recorded too, so their players count as hit.
    for (std::int32_t player = 0; player < kAlertPlayerSlots; ++player)
        hitPlayers[player] = hitPerPlayer[player] != nullptr ? 1 : 0;
    if (casterUnit != nullptr) SetUnitVisibleMask(*casterUnit, hitPlayers, kRealZero);
    SetUnitVisibleMask(*summoned, hitPlayers, kRealZero);
    AlertAlliesAround(*summoned, hitPerPlayer, at.x, at.y, radius);
    flags |= kFlagImpactDone;
    Real x = at.x;
    Real y = at.y;
    // Placed after the hits, starting from the saved point and not from wherever the unit stands
    // by now.
    PlaceUnitAtPoint(*summoned, x, y, 1, true, -1);
}

// The impact and expiry events are handled here; the rest go to the base class.
void BuffBNin::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kImpactEvent) {
        BNinImpact();
        return;
    }
    if (event.code != kExpiryEvent) {
        BuffBTLF::DeliverEvent(event);
        return;
    }
    EndTimedLifeAndUnit(*this, event);
}

void BuffBNin::OnBuffRemove() {
    // A buff removed before its delay is over never strikes; a timer left running would still send
    // it the impact event.
    impactTimer.Cancel();
}

TESSERA_BIND_CLASS(BuffBNin, "BNin")

}  // namespace tessera
