/*
 * A spinning owner damages what stands around it on a repeating timer, until the tick count runs
 * out or the ability is deactivated. The numbers come from Recompute, and the start takes its own
 * copy of the tick count to run down. What the start changes on the owner, such as animation tag,
 * disable counts and command card, the end must undo exactly once, and a spinning flag guards
 * both. Each tick passes through an area damage call whose callback picks the units to strike.
 */
#include "sim/abilities/classes/areas/ability_aoww_spin.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/passives/spell_block.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

namespace {

constexpr std::int32_t kDamageValue = 1;
constexpr std::int32_t kDurationValue = 5;
constexpr std::int32_t kStandAnimation = 4;
// The owner's buffs it strips as it starts: the removable magic ones, good and bad.
constexpr BuffFilter kStrippedBuffs{.kind = 1, .bySecond = true, .byFirst = true};
// What the owner's attacks are flagged with while their damage is taken away.
constexpr std::uint32_t kEmptiedAttackFlag = 0x10;
constexpr std::int32_t kAreaAttackType = 1;
constexpr std::uint32_t kSpellShieldCode = CodeFromString("Amim");
constexpr std::uint32_t kDetectionCode = CodeFromString("Adet");

}  // namespace

// The damage value is per second and is spread over the whole ticks. At 4 ticks a second, 5
// seconds with a value of 100 give 20 ticks of 100 * 5 / 20 = 25. Dividing by the rounded count
// keeps the total at 500 for each unit struck by every tick.
void AbilityAOww::Recompute() {
    const Real spinTime = LevelValue(kDurationValue) + durationBonus.Value();
    spinTickCount = static_cast<std::int32_t>(spinTime * static_cast<Real>(kTicksPerSecond));
    // A spin shorter than a tick still ticks once.
    if (spinTickCount < 1) spinTickCount = 1;
    spinTickDamage.SetValue(LevelValue(kDamageValue) * spinTime / static_cast<Real>(spinTickCount));
    // Without an owner or an attack ability the reach stays zero and the radius is the margin
    // alone.
    Real reach = kRealZero;
    if (const Unit* const owner = OwnerUnitOfAbility()) {
        if (const auto* const attack = dynamic_cast<const AttackAbility*>(UnitAttackAbility(*owner)))
            reach = attack->AttackMaxRange(-1);
    }
    spinRadius.SetValue(kReachMargin + reach);
}

void AbilityAOww::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    spinTicksLeft = 0;
    AbilityAAsp::AbilityLoadData(unit, row);
    Recompute();
}

bool AbilityAOww::AbilityCostCheck(bool* const showAnyway) {
    const bool affordable = AbilityAAsp::AbilityCostCheck(showAnyway);
    // This also happens during a spin, when HandleOffer checks the cost. The running count is a
    // separate copy, but SpinTick uses the damage and radius as last computed.
    Recompute();
    return affordable;
}

// Called with true at the start and false at the end. The calls must stay paired, or the owner's
// move, attack and kept abilities are left with a shifted disable count.
void AbilityAOww::ChangeKeptAbilities(Unit& owner, const bool release) {
    const auto change = [release](Agent* agent) {
        auto* const ability = dynamic_cast<Ability*>(agent);
        // An owner without the ability gives null here, and the change is skipped.
        if (ability == nullptr) return;
        if (release)
            ability->AbilityRemoveDisable(false, 1);
        else
            ability->AbilityAddDisable(false, 1);
    };
    change(FindAbility(owner, kSpellShieldCode, true, false, true, true));
    change(FindAbility(owner, kDetectionCode, false, false, true, true));
    if (release) {
        EnableUnitMove(owner, 0);
        EnableUnitAttack(owner, 0);
    } else {
        DisableUnitMove(owner, 0);
        DisableUnitAttack(owner, 0);
    }
    // The spin ability is among the kept ones, so the general disable does not fall on it.
    change(this);
}

void AbilityAOww::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    // A second start during a spin would raise hideCount and the disable counts again, while
    // SpinEnd lowers them only once.
    if (owner == nullptr || IsSpinning()) return;
    spinTimer.Start(kTickInterval, kTickEvent, this, true, false);
    spinTicksLeft = spinTickCount;
    if (auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*owner)))
        attack->AttackScheduleAcquire();
    AddUnitAnimTag(*owner, kSpinAnimTag);
    owner->AnimationKindSecond(kStandAnimation, 0, 1);
    ++hideCount;
    RefreshOwnerCommandCard();
    RemoveBuffsMatching(*owner, kStrippedBuffs);
    // Every ability waits one more, and those it keeps one less first: they stay as they were.
    ChangeKeptAbilities(*owner, true);
    ChangeAbilityDisableCount(*owner, 0, false, true);
    flags |= kFlagSpinning;
}

// Reached from the last tick, from a tick without an owner and from Deactivate; the flag lets only
// the first call undo the start.
void AbilityAOww::SpinEnd() {
    if (!IsSpinning()) return;
    const platform::objects::RefPtr<Agent> keep(this);
    flags &= ~kFlagSpinning;
    spinTicksLeft = 0;
    spinTimer.Cancel();
    Unit* const owner = OwnerUnitOfAbility();
    if (owner != nullptr) {
        RemoveUnitAnimTag(*owner, kSpinAnimTag);
        owner->AnimationKindSecond(kStandAnimation, 0, 1);
        // Mirrors the start: a kept ability at 0 goes to -1 and back to 0 there, and does the same
        // here.
        ChangeAbilityDisableCount(*owner, 0, false, false);
        ChangeKeptAbilities(*owner, false);
    }
    // Outside the owner test because the count belongs to the ability and was raised at the start.
    --hideCount;
    RefreshOwnerCommandCard();
}

// True is returned only for a unit that was marked just now. Anything that is not a unit, whose
// abilities took the spin, or that already has a mark gives false.
bool AbilityAOww::MarkAndHit(Widget& widget, const std::uintptr_t spin) {
    auto& self = *reinterpret_cast<AbilityAOww*>(spin);
    Unit* const unit = AsUnit(&widget);
    if (unit == nullptr) return false;
    if (GetUnitServices().DispatchToAbilities(*unit, self.GetOrderId(), &self) != 0) return false;
    // Hit by a spin this tick already.
    if (FindAbility(*unit, BuffBOww::kTypeCode, false, false, true, true) != nullptr) return false;
    auto* const mark = dynamic_cast<BuffBOww*>(CreateAgent(BuffBOww::kTypeCode));
    if (mark == nullptr) return false;
    // The mark lasts one tick interval, so overlapping spins do not strike a unit twice in a tick,
    // yet the next tick can strike it again.
    mark->AreaBuffAttach(*unit, kTickInterval, kRealZero);
    AddAbilityAndNotify(*unit, *mark);
    return true;
}

void AbilityAOww::SpinTick() {
    const platform::objects::RefPtr<Agent> keep(this);
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) {
        SpinEnd();
        return;
    }
    // The last tick ends the spin and still strikes.
    if (--spinTicksLeft <= 0) SpinEnd();
    const Vector3 at = owner->GetPositionRef()->GetPosition();
    const DamageBand band{spinRadius.Value(), spinTickDamage.Value()};
    DamageArea(at.x, at.y, &band, 1, kDamageKind, 0, kAreaAttackType, targetFlags, owner, -1, &MarkAndHit,
               reinterpret_cast<std::uintptr_t>(this));
}

void AbilityAOww::DeliverEvent(platform::objects::Event& event) {
    // A tick that arrives after the spin has ended goes to the base class and strikes nothing.
    if (event.code == kTickEvent && IsSpinning()) {
        SpinTick();
        return;
    }
    AbilityAAsp::DeliverEvent(event);
}

void AbilityAOww::Deactivate() {
    AbilityAAsp::Deactivate();
    SpinEnd();
}

// Both damage parts are scaled to zero while ticks remain, and the return value is false either
// way.
bool AbilityAOww::ApplyAttackEffect(Agent* /*target*/, DamageInfo& info) {
    if (spinTicksLeft <= 0) return false;
    info.amount *= kRealZero;
    info.extraAmount *= kRealZero;
    info.flags |= kEmptiedAttackFlag;
    return false;
}

// 0 lets the incoming ability through. Only an active spin whose owner takes orders, which is not
// disabled and passes its cost check, goes on to ask the spell block rule.
std::int32_t AbilityAOww::HandleOffer(const std::uint32_t code, void* const data) {
    const Ability* const incoming = OfferedAbility(code, data);
    const Unit* const owner = OwnerUnitOfAbility();
    if (incoming == nullptr || owner == nullptr || !IsSpinning()) return 0;
    if ((owner->unitFlags & Unit::kFlagRefusesOrders) != 0 || disableCount > 0) return 0;
    if (!AbilityCostCheck(nullptr)) return 0;
    return SpellBlockRefuses(*incoming) ? kStatusRefusedMagic : 0;
}

TESSERA_BIND_CLASS(AbilityAOww, "AOww")
TESSERA_BIND_CLASS(BuffBOww, "BOww")

}  // namespace tessera
