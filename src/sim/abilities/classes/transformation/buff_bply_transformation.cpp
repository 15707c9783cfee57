#include "sim/abilities/classes/transformation/buff_bply_transformation.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/abilities/ability_advc_devour_hold.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/combat/unit_ability_notice.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_type_change.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {

namespace {

// The change options of a transformation: counted for the owner, the supply left alone.
constexpr std::uint32_t kTransformChange = 0x1022;
// The maxima change alone; the current values are set afterwards.
constexpr std::int32_t kMaximumOnly = 0;

}  // namespace

KeptValues ChangeTypeKeepingValues(Unit& unit, const TypeCode newType) {
    const Real life = unit.GetLife();
    const Real maxLife = unit.GetLifeMaximum();
    const Real mana = unit.mana.GetValue();
    const Real maxMana = unit.mana.GetMaximum();
    const Real armor = unit.armor.Value();
    ChangeUnitType(unit, newType, kTransformChange, true, true, kMaximumOnly, true);
    KeptValues moved;
    moved.maxLife = maxLife - unit.GetLifeMaximum();
    moved.maxMana = maxMana - unit.mana.GetMaximum();
    moved.armor = armor - unit.armor.Value();
    AdjustUnitMaxLife(unit, moved.maxLife, kMaximumOnly);
    unit.SetLife(life);
    AdjustUnitTimedValue(unit, moved.maxMana, kMaximumOnly);
    unit.mana.SetValue(mana);
    AddUnitArmor(unit, moved.armor);
    return moved;
}

void BuffBply::StartTransformation(Unit& target, Unit* const source, const Real time,
                                   const TypeCode newType) {
    BuffAttach(target, time, true);
    duration.SetValue(time);
    SetToLiveAgent(caster, source);
    previousType = target.typeRecord;
    previousLevel = GetUnitLevel(target);
    keptCargoSize = GetUnitCargoSize(target);
    IssueStopOrder(target, true);
    // A sheep holds nobody: what the unit swallowed comes out, and one with no room to come out
    // dies by the hex's caster.
    if (auto* const belly = dynamic_cast<AbilityAdvc*>(FindAbility(target, AbilityAdvc::kTypeCode)))
        belly->PutEveryoneOut(source);
    NotifyUnitAbilities(target, nullptr);
    // Everything of the unit is switched off but its walking; the buff joins the unit after this.
    ChangeAbilityDisableCount(target, 1, false, true);
    EnableUnitMove(target, 1);
    const KeptValues moved = ChangeTypeKeepingValues(target, newType);
    maxLifeDifference.SetValue(moved.maxLife);
    maxManaDifference.SetValue(moved.maxMana);
    armorDifference.SetValue(moved.armor);
}

void BuffBply::RemoveBuff() {
    Unit* const unit = OwnerUnit(*this);
    BuffBBAR::RemoveBuff();
    if (unit == nullptr || previousType == 0) return;
    ChangeTypeKeepingValues(*unit, static_cast<TypeCode>(previousType));
    ChangeAbilityDisableCount(*unit, 1, false, false);
    DisableUnitMove(*unit, 1);
    NotifyUnitAbilities(*unit, nullptr);
    if (unit->RefusesOrders()) return;
    IssueStopOrder(*unit, true);
    // Itself again, the unit takes the hex as the caster's provocation: it may turn on him.
    DamageInfo provocation =
        InitDamageInfo(kRealZero, 0, AsUnit(ResolveHandle(caster.Handle())), kDamageFlagProvocationOnly, 0);
    GetUnitServices().DamageUnit(*unit, provocation);
}

TESSERA_BIND_CLASS(BuffBply, "Bply")

}  // namespace tessera
