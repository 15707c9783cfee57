/*
 * Throws a net at a unit and holds the unit it lands on for a time. Both SpellEffect methods go
 * through ThrowNet to LaunchNet, which packs the level values into a missile; LandNet unpacks them
 * and hands them to EnsnareUnit, which restarts a hold already there or attaches a new one. What
 * EnsnareAttach changes on the unit, RemoveBuff takes back using the amounts kept in the buff's
 * fields, so the two must stay in step.
 */
#include "sim/abilities/classes/debuffs/ability_aens_ensnare.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_bases_resume.h"
#include "sim/abilities/base/missile_launch_record.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/debuffs/ensnare_disables.h"
#include "sim/abilities/classes/debuffs/spell_missile_launch.h"
#include "sim/abilities/classes/missiles/missile_mens_hold_in_place.h"
#include "sim/abilities/classes/missiles/missile_mweb_hold_and_ground.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/unit_flying_height.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

namespace {

// The level values the net reads.
constexpr std::int32_t kFallTimeValue = 1;
constexpr std::int32_t kMinimumHeightValue = 2;
constexpr std::int32_t kMinimumRangeValue = 3;
constexpr std::int32_t kDurationValue = 5;
constexpr std::int32_t kHeroDurationValue = 6;
// The air bit of a unit type's class flags.
constexpr std::int32_t kTypeFlagAir = 0x4;

// Null when the unit has no move ability of this class, so callers test the result.
AbilityAmov* MoveOf(const Unit& unit) {
    return dynamic_cast<AbilityAmov*>(UnitMoveAbility(unit));
}

AttackAbility* AttackOf(const Unit& unit) {
    return dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
}

}  // namespace

// From height 300 to a least height of 60 in a fall time of 2 the rate is (300 - 60) / 2 = 120.
// The tests come first so that the division never sees a zero fall time and the rate is never
// negative.
Real BuffBens::FallRate(const Real height, const Real minimumHeight, const Real fallTime) {
    if (!(height > kRealZero) || !(height > minimumHeight) || !(fallTime > kRealZero)) return kRealZero;
    return (height - minimumHeight) / fallTime;
}

void BuffBens::EnsnareAttach(Unit& target, const std::int32_t player, const EnsnareValues& values) {
    ShareAttach(target, player, values.duration);
    EnsnareSetDuration(values.duration);
    if (AbilityAmov* const move = MoveOf(target)) move->BeginMoveStop();
    IssueStopOrder(target, true);
    // Stored before the next call, because RaiseWeaponRanges reads the field and not the values.
    ensnareMinRange.SetValue(values.minimumRange);
    RaiseWeaponRanges(target);
    // Worked out from the height before the ground hold begins, and kept because RemoveBuff must
    // give EndGroundHold the same rate later, when the height has changed.
    ensnareFallRate.SetValue(FallRate(GetUnitFlyHeight(target), values.minimumHeight, values.fallTime));
    BeginGroundHold(target, ensnareFallRate.Value());
    SetEnsnareDisables(target, false);
}

void BuffBens::RaiseWeaponRanges(Unit& unit) {
    AttackAbility* const attack = AttackOf(unit);
    if (attack == nullptr) return;
    for (std::int32_t w = 0; w < 2; ++w) {
        // Zeroed first, so that a weapon skipped below leaves nothing for RemoveBuff to take back.
        ensnareRangeChange[w].SetValue(kRealZero);
        if (!attack->AttackWeaponIsMelee(w)) continue;
        const Real most = attack->AttackMaxRange(w);
        if (!(ensnareMinRange.Value() > most)) continue;
        // Only the shortfall is added: a least range of 250 over a reach of 128 stores 122, while
        // a melee weapon already reaching 250 is left alone. The mask picks the weapon, 1 for the
        // first and 2 for the second.
        ensnareRangeChange[w].SetValue(ensnareMinRange.Value() - most);
        attack->AttackAddRangeDelta(ensnareRangeChange[w].Value(), 1u << w);
    }
}

// Used for a new hold and for a renewed one. The old look timer is cancelled so that it cannot end
// the look at the earlier time; a duration of 5 starts the new one at 4.5.
void BuffBens::EnsnareSetDuration(const Real duration) {
    BuffSetExpiry(duration, false);
    ensnareEndTimer.Cancel();
    // A hold shorter than the half second lets its look go at once.
    const Real look = duration - kLookEndsBefore;
    ensnareEndTimer.Start(look > kRealZero ? look : kRealZero, kLookEndEvent, this, false, false);
}

void BuffBens::RemoveBuff() {
    // Read before the base removal, since the owner is still needed after it to undo the hold.
    Unit* const owner = OwnerUnit(*this);
    ensnareEndTimer.Cancel();
    BuffBsha::RemoveBuff();
    if (owner == nullptr) return;
    if (AbilityAmov* const move = MoveOf(*owner)) move->EndMoveStop();
    if (AttackAbility* const attack = AttackOf(*owner)) {
        for (std::int32_t w = 0; w < 2; ++w) {
            // The stored change is subtracted, not worked out again, so other range changes made
            // during the hold survive. Zeroing it keeps a second pass from subtracting twice.
            if (ensnareRangeChange[w].Value() != kRealZero)
                attack->AttackAddRangeDelta(-ensnareRangeChange[w].Value(), 1u << w);
            ensnareRangeChange[w].SetValue(kRealZero);
        }
    }
    EndGroundHold(*owner, ensnareFallRate.Value());
    SetEnsnareDisables(*owner, true);
    // Comes last, once movement, ranges and abilities are given back, so that the resumed order
    // finds the unit free.
    BuffResumeOrder(*owner);
}

void BuffBens::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kLookEndEvent) {
        // Only the effects go here; the hold itself runs on until the buff's expiry.
        AbonReleaseEffects();
        return;
    }
    BuffBsha::DeliverEvent(event);
}

void EnsnareUnit(Unit& target, const std::int32_t player, const EnsnareValues& values, const NetForms forms) {
    if (auto* const held =
            dynamic_cast<BuffBens*>(FindAbility(target, BuffBens::kTypeCode, true, false, true, true))) {
        // A renewal takes nothing but the duration from the new net: the fall rate, least range
        // and caster's player stay those of the first.
        held->EnsnareSetDuration(values.duration);
        return;
    }
    // The form follows the unit's type and not its present height, so a flying type gets the air
    // form even when it is low.
    const bool flying = (GetUnitTypeFlags(static_cast<TypeCode>(target.typeRecord)) & kTypeFlagAir) != 0;
    auto* const buff = dynamic_cast<BuffBens*>(CreateAgent(flying ? forms.air : forms.ground));
    if (buff == nullptr) return;
    // Attached before it is added, so the buff's fields are already filled when
    // AddAbilityAndNotify runs.
    buff->EnsnareAttach(target, player, values);
    AddAbilityAndNotify(target, *buff);
}

namespace {

// Serves both net classes, which need no common base for this but must each have the members
// filled in below.
template <typename Net>
void LaunchNet(AbilityAAsm& spell, Unit& caster, Unit& target) {
    auto* const net = dynamic_cast<Net*>(CreateAgent(Net::kTypeCode));
    if (net == nullptr) return;
    MissileLaunchRecord record = SpellMissileRecord(spell.code, caster, target, AbilityAens::kNetSpeed);
    // LandNet reads the fall time back from the missile's thirdValue.
    record.firstLaunchValue = spell.LevelValue(kFallTimeValue);
    // The extra duration counts for non-heroes only: with value 5 at 12, value 6 at 4 and a bonus
    // of 3, a hero is held for 4 and another unit for 15.
    net->buffDuration.SetValue(IsHeroTypeCode(static_cast<TypeCode>(target.typeRecord))
                                   ? spell.LevelValue(kHeroDurationValue)
                                   : spell.LevelValue(kDurationValue) + spell.durationBonus.Value());
    net->minimumHeight.SetValue(spell.LevelValue(kMinimumHeightValue));
    net->minimumRange.SetValue(spell.LevelValue(kMinimumRangeValue));
    // Kept as an index, so the hold can still name the player if the caster is gone when the net
    // lands.
    net->casterPlayer = caster.OwnerPlayerIndex();
    MissileHomingInit(*net, record, &target);
}

}  // namespace

void LandNet(SlowMissile& net, const Real minimumHeight, const Real minimumRange, const std::int32_t player,
             const NetForms forms) {
    // The target's handle and the carried values are copied out before the arrival below, after
    // which the missile's fields are not read again.
    Widget* const aimed = dynamic_cast<Widget*>(MovingPointRef(net.targetRef.Handle()).GetOwnerAgent());
    const ObjectHandle targetHandle = aimed != nullptr ? aimed->Handle() : ObjectHandle{};
    const EnsnareValues values{net.buffDuration.Value(), net.thirdValue.Value(), minimumHeight, minimumRange};
    // The qualified call runs the base arrival directly, without entering an override of a net
    // class.
    net.SlowMissile::MissileArrive();
    // Looked up again from the handle, because the unit may have gone during the arrival.
    Unit* const target = AsUnit(ResolveHandle(targetHandle));
    if (target == nullptr || target->IsDead()) return;
    EnsnareUnit(*target, player, values, forms);
}

void ThrowNet(AbilityAAsm& spell, Unit& target, const bool web) {
    Unit* const caster = spell.OwnerUnitOfAbility();
    if (caster == nullptr) return;
    if (web) {
        LaunchNet<MissileMweb>(spell, *caster, target);
    } else {
        LaunchNet<MissileMens>(spell, *caster, target);
    }
}

void AbilityAens::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) ThrowNet(*this, *target, false);
}

void AbilityAweb::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) ThrowNet(*this, *target, true);
}

bool AbilityAweb::IsAutocastTargetAcceptable(Unit& unit) {
    // A held unit is passed over because another web would only restart its time.
    return IsFreeAutocastTarget(unit) &&
           FindAbility(unit, BuffBens::kTypeCode, true, false, true, true) == nullptr;
}

TESSERA_BIND_CLASS(BuffBens, "Bens")
TESSERA_BIND_CLASS(BuffBena, "Bena")
TESSERA_BIND_CLASS(BuffBeng, "Beng")
TESSERA_BIND_CLASS(BuffBwea, "Bwea")
TESSERA_BIND_CLASS(BuffBweb, "Bweb")
TESSERA_BIND_CLASS(AbilityAens, "Aens")
TESSERA_BIND_CLASS(AbilityAweb, "Aweb")

}  // namespace tessera
