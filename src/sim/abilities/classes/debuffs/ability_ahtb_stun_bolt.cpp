/*
 * Carries a bolt from cast to hold, and lets a computer-run unit propose targets for it.
 * SpellEffect passes the target to ThrowBolt, which loads damage and hold time onto a homing
 * missile; MissileArrive lands the damage and then asks BuffBPSE for the hold. Separately, the
 * listener made in Activate brings near events to DeliverEvent, and HeroCameNear turns a fitting
 * one into a queued cast order.
 */
#include "sim/abilities/classes/debuffs/ability_ahtb_stun_bolt.h"

#include "game/computer_players.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "sim/abilities/base/missile_launch_record.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/classes/buffs/buff_bpse_compel_toward_source.h"
#include "sim/abilities/classes/debuffs/spell_missile_launch.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_init_data.h"

namespace tessera {

namespace {

// The level values the bolt reads.
constexpr std::int32_t kDamageValue = 1;
constexpr std::int32_t kHoldValue = 5;
constexpr std::int32_t kHeroHoldValue = 6;
}  // namespace

void MissileMHtb::MissileArrive() {
    Widget* const aimed = dynamic_cast<Widget*>(MovingPointRef(targetRef.Handle()).GetOwnerAgent());
    const ObjectHandle targetHandle = aimed != nullptr ? aimed->Handle() : ObjectHandle{};
    // The hold time and both handles are copied before the base arrival, so nothing is read from
    // the missile afterwards.
    const Real hold = thirdValue.Value();
    const ObjectHandle sourceHandle = ownerHandle.Handle();
    BasicMissile::MissileArrive();
    // The hit may have ended either unit.
    Unit* const source = AsUnit(ResolveHandle(sourceHandle));
    Unit* const target = AsUnit(ResolveHandle(targetHandle));
    if (source == nullptr || target == nullptr || source->IsDead() || target->IsDead()) return;
    // Tested after the hit, so these cases still take the damage. A hold time of 0 makes the bolt
    // damage only.
    if (IsUnitStructure(*target) || IsUnitImmuneToEffects(*target) || !(hold > kRealZero)) return;
    BuffBPSE::HoldOrRenew(*target, hold, *source);
}

void AbilityAHtb::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) ThrowBolt(*target);
}

void AbilityAHtb::ThrowBolt(Unit& target) {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    auto* const bolt = dynamic_cast<MissileMHtb*>(CreateAgent(MissileMHtb::kTypeCode));
    if (bolt == nullptr) return;
    MissileLaunchRecord record = SpellMissileRecord(code, *caster, target, kBoltSpeed);
    // Asked through the virtual method, so a derived bolt changes its damage kind without its own
    // ThrowBolt.
    record.damageKind = GetDamageKind();
    record.damage = LevelValue(kDamageValue);
    // Arrives as the missile's thirdValue. With value 5 at 5, value 6 at 3 and a bonus of 1, a
    // hero is held for 3 and another unit for 6.
    record.firstLaunchValue = IsHeroTypeCode(static_cast<TypeCode>(target.typeRecord))
                                  ? LevelValue(kHeroHoldValue)
                                  : LevelValue(kHoldValue) + durationBonus.Value();
    MissileHomingInit(*bolt, record, &target);
}

void AbilityAHtb::Activate() {
    AbilityAAsm::Activate();
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    // Drops an earlier watch first, so that activating twice does not leave two listeners
    // reporting the same hero.
    StopHeroWatch();
    owner->position.CreatePositionListenerRef(heroWatch, static_cast<std::int32_t>(kEventUnitNear), nullptr,
                                              this, kHeroWatchRange, 0);
}

void AbilityAHtb::Deactivate() {
    StopHeroWatch();
    AbilityAAsm::Deactivate();
}

void AbilityAHtb::OnRemoval() {
    // Repeated here for a removal while the watch still runs; after Deactivate the reference is
    // null and this does nothing.
    StopHeroWatch();
    AbilityAAsm::OnRemoval();
}

void AbilityAHtb::StopHeroWatch() {
    // Unregistered before the reference is dropped, since letting go of heroWatch loses the means
    // to do it.
    if (heroWatch) heroWatch->UnregisterAll();
    heroWatch = nullptr;
}

void AbilityAHtb::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kEventUnitNear) {
        AbilityAAsm::DeliverEvent(event);
        return;
    }
    const auto* const near = dynamic_cast<const AgentEvent*>(&event);
    // A near event without a unit as its partner is dropped and does not reach the base class.
    if (Unit* const unit = near != nullptr ? AsUnit(near->partner) : nullptr) HeroCameNear(*unit);
}

void AbilityAHtb::HeroCameNear(Unit& unit) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !IsUnitHero(unit) || !IsUnitEnemyOf(*owner, unit)) return;
    // Asked through the virtual method, so the check and the queued order both use the order of
    // the bolt's own class.
    const std::uint32_t cast = GetCastOrderId();
    // A hero beyond the bolt's reach is still one to throw at: the cast walks up to it.
    const std::int32_t status = CheckTargetOrderForm(cast, &unit);
    // Status 0 means the cast is possible now; any refusal but the range one ends the proposal.
    if (status != 0 && status != kStatusOutOfRange) return;
    GetComputerPlayers().QueueAbilityOrder(*owner, cast, unit);
}

TESSERA_BIND_CLASS(MissileMHtb, "MHtb")
TESSERA_BIND_CLASS(AbilityAHtb, "AHtb")
TESSERA_BIND_CLASS(AbilityANfb, "ANfb")

}  // namespace tessera
