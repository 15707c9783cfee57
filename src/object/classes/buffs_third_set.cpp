/*
 * Carries out what several buffs do to their owner: damage it on each tick, wake it on a hit,
 * raise and lower its armor. Tick, OnDamage and the armor removal find the owner through OwnerUnit
 * and do nothing when it is not a unit. Changes to life, armor and duration go through the ability
 * services.
 */
#include "object/classes/buffs_third_set.h"

#include "object/classes/ability_services.h"
#include "object/classes/unit.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

bool UnitCannotReact(Unit& unit) {
    if ((unit.unitFlags & kUnitFlagsNoReaction) != 0) return true;
    // The word is stored unsigned but judged as signed, so 0xFFFFFFFF reads as -1 and does not
    // count as busy.
    if (static_cast<std::int32_t>(unit.unitWord0) > 0) return true;
    return GetAbilityServices().UnitHasBlockingAbility(unit);
}

Unit* OwnerUnit(const Agent& agent) {
    // The cast gives null both for a missing owner and for an owner that is not a unit, so callers
    // need one check.
    return dynamic_cast<Unit*>(GetOwnerAgent(&agent));
}

void BuffBlDT::RemoveBuff() {
    tickTimer.Cancel();
    GetAbilityServices().BuffRemove(*this);
}

void BuffBlDT::Tick() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    AbilityServices& services = GetAbilityServices();
    if (services.FindAbility(*owner, kShieldCode) != nullptr) return;

    const Real life = services.GetUnitLife(*owner);
    Real amount = damageRate.Value();
    // A tick never kills unless the buff is allowed to.
    const Real mostWithoutKilling = life - 1.0f;
    // With life 10 and a rate of 15, the hit is cut to 9; with kFlagMayKill set it stays 15.
    if ((flags & kFlagMayKill) == 0 && amount > mostWithoutKilling) amount = mostWithoutKilling;

    Agent* const sourceAgent = damageSource.index == -1 && damageSource.serial == -1
                                   ? nullptr
                                   : ResolveHandle(damageSource.Handle());
    DamageInfo hit = InitDamageInfo(amount, services.BuffDamageKind(*this), sourceAgent, kTickDamageFlags, 0);
    services.DamageUnit(*owner, hit);

    // Life is read again because the buff reports the life really lost, which can differ from the
    // amount asked for.
    const Real lifeAfter = services.GetUnitLife(*owner);
    services.BuffDamageDealt(*this, life - lifeAfter);
}

void BuffBcri::SaveState(MemoryStream& stream) {
    Buff::SaveState(stream);
    WriteRealMember(stream, critValue);
    WriteCountedArray(stream, critWords);
    critTimer.Save(stream);
}

void BuffBcri::LoadState(MemoryStream& stream) {
    Buff::LoadState(stream);
    if (stream.Failed()) return;
    ReadRealMember(stream, critValue);
    ReadCountedArray(stream, critWords);
    // A critWords count of 3 fails the stream here: critTimer is then not loaded, though critValue
    // has already been read.
    if (stream.Failed()) return;
    critTimer.Load(stream);
}

void BuffBUsl::ApplyWithSource(Real value, Agent* sourceAgent) {
    GetAbilityServices().BuffApplyValue(*this, value);
    if (sourceAgent != nullptr && GetAgentLink(sourceAgent) != nullptr) {
        const ObjectHandle handle = sourceAgent->Handle();
        source.index = handle.index;
        source.serial = handle.serial;
        return;
    }
    source.index = -1;
    source.serial = -1;
}

void BuffBUsl::OnDamage(const DamageInfo& damage) {
    if (damage.amount == kRealZero) return;
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr || UnitCannotReact(*owner)) return;
    GetAbilityServices().BuffSetDuration(*this, kRealZero, 0);
}

void BuffBdef::Apply(Unit& unit, Real time, Real armor) {
    AbilityServices& services = GetAbilityServices();
    services.BuffAttach(*this, unit, time, 1);
    armorBonus.SetValue(armor);
    // Adds the value read back from armorBonus, the same one RemoveBuff later negates, so the two
    // changes match.
    services.AddUnitArmor(unit, armorBonus.Value());
}

void BuffBdef::RemoveBuff() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    GetAbilityServices().AddUnitArmor(*owner, -armorBonus.Value());
}

void BuffBdef::Report(Real* first, Real* second) const {
    if (first == nullptr || second == nullptr) return;
    const Unit* const owner = OwnerUnit(*this);
    // Without a unit owner the value goes to first. The output not chosen keeps what the caller
    // had in it.
    const bool toSecond = owner != nullptr && (owner->unitFlags & kUnitFlagSecondRecord) != 0;
    *(toSecond ? second : first) = armorBonus.Value();
}

}  // namespace tessera
