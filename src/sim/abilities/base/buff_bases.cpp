/*
 * Implements the shared behaviour of aura, damage-over-time, speed, stun, hiding and bar buffs on
 * top of Buff. Each attach changes something on the owner and records in fields or flag bits what
 * it changed; the matching removal reads that record to undo the same change. Renewals replace the
 * recorded values instead of stacking on them. Removals that work on the owner fetch it before
 * calling the base removal, which detaches the buff, and use the pointer afterwards.
 */
#include "sim/abilities/base/buff_bases.h"

#include "base/game_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/base/buff_bases_resume.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_owner_change.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

// The ticks stop before the services take the buff off, so none can fire during or after the
// removal.
void BuffBlDT::RemoveBuff() {
    tickTimer.Cancel();
    GetAbilityServices().BuffRemove(*this);
}

// Deals one tick of damageRate and reports the life it cost. Without the may-kill flag the amount
// is capped at one point below the current life: at 10 life a rate of 15 becomes 9.
void BuffBlDT::Tick() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    AbilityServices& services = GetAbilityServices();
    if (GetUnitServices().FindAbility(*owner, kShieldCode) != nullptr) return;

    const Real life = owner->GetLife();
    Real amount = damageRate.Value();
    // A tick never kills unless the buff is allowed to.
    const Real mostWithoutKilling = life - 1.0f;
    if ((flags & kFlagMayKill) == 0 && amount > mostWithoutKilling) amount = mostWithoutKilling;

    // An index and serial of -1 mean that no source was recorded, so the lookup is skipped and the
    // hit has no source.
    Agent* const sourceAgent = damageSource.index == -1 && damageSource.serial == -1
                                   ? nullptr
                                   : ResolveHandle(damageSource.Handle());
    DamageInfo hit = InitDamageInfo(amount, services.BuffDamageKind(*this), sourceAgent, kTickDamageFlags, 0);
    GetUnitServices().DamageUnit(*owner, hit);

    // What is reported is the life lost across the hit, not the amount asked for: a fall from 100
    // to 92 reports 8 whatever the rate was.
    const Real lifeAfter = owner->GetLife();
    services.BuffDamageDealt(*this, life - lifeAfter);
}

// --- Aura. ---

namespace {

// Amounts closer together than this count as equal, so rounding neither refuses a refresh nor
// applies the same amount again.
constexpr Real kAuraTolerance = 0.001f;

}  // namespace

// The applied amount starts at zero, so the first refresh with a positive amount beyond the
// tolerance applies it.
void BuffBAUR::AuraBuffAttach(Unit& source, Unit& target) {
    BuffAttach(target, kLifetime, &target != &source);
    SetToLiveAgent(auraSource, &source);
    auraAmount.SetValue(kRealZero);
    ListenForOwnerChange(source, *this, true);
}

// With 5 applied, a refresh of 3 returns early and leaves the old expiry running, a refresh of 5
// only renews the lifetime, and one of 7 renews it and applies 7.
void BuffBAUR::AuraBuffRefresh(const Real amount) {
    const Real applied = auraAmount.Value();
    if (applied - amount >= kAuraTolerance) return;
    BuffSetExpiry(kLifetime, false);
    if (amount - applied >= kAuraTolerance) ApplyChangedAmount(amount);
}

// The source may be gone by now; the listener is taken off only when the handle still resolves to
// a unit.
void BuffBAUR::RemoveBuff() {
    Buff::RemoveBuff();
    if (auto* const source = dynamic_cast<Unit*>(ResolveHandle(auraSource.Handle())))
        ListenForOwnerChange(*source, *this, false);
}

// --- Damage over time. ---

namespace {

// A dead unit counts as no source, so neither damage nor a stun is credited to it.
Agent* LiveOrNull(Unit* unit) {
    return unit != nullptr && !unit->IsDead() ? unit : nullptr;
}

}  // namespace

// Rate and source must be set before the first Tick, which reads them. The timer is started before
// that tick too, so a removal caused by the tick finds a running timer to cancel.
void BuffBDoT::DotBuffAttach(Unit& target, Unit* source, const Real duration, const Real rate) {
    BuffAttach(target, duration, true);
    damageRate.SetValue(rate);
    SetToLiveAgent(damageSource, LiveOrNull(source));
    tickTimer.Start(kTickInterval, kTickEvent, this, true, false);
    Tick();
}

// Compares total damage still to come. With 3 seconds left at 10 (30 in all), 5 seconds at 4 (20)
// is refused and 5 seconds at 8 (40) is taken; an equal total keeps the old numbers. The display
// flag follows the latest application even when its numbers are refused.
void BuffBDoT::DotBuffRestack(Unit* source, const Real duration, const Real rate, const bool display) {
    flags = display ? (flags | kFlagDisplay) : (flags & ~kFlagDisplay);
    const Real left = expiryTimer.IsScheduled() ? expiryTimer.GetRemaining() : kRealZero;
    if (!(left * damageRate.Value() < duration * rate)) return;
    SetToLiveAgent(damageSource, LiveOrNull(source));
    damageRate.SetValue(rate);
    // The new duration may be shorter than the time left: 8 seconds at 2 give way to 3 seconds at
    // 10, since 16 is less than 30. The tick timer is left alone, so the ticks keep their rhythm.
    BuffSetExpiry(duration, ReplaysEffects());
}

void BuffBDoT::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kTickEvent) {
        Tick();
        return;
    }
    Buff::DeliverEvent(event);
}

void BuffBDoT::OnPaused() {
    tickTimer.Cancel();
    Buff::OnPaused();
}

// The part of a second that had passed before the pause is not kept: the next tick comes a full
// interval after resuming.
void BuffBDoT::OnResumed() {
    Buff::OnResumed();
    tickTimer.Start(kTickInterval, kTickEvent, this, true, false);
}

// --- Speed. ---

namespace {

AbilityOperations* MoveOf(const Unit& unit) {
    auto* const move = dynamic_cast<UnitOwnedAgent*>(UnitMoveAbility(unit));
    return move != nullptr ? move->AsAbility() : nullptr;
}

AttackAbility* AttackOf(const Unit& unit) {
    return dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
}

}  // namespace

// Only a negative move change raises the move hold. kFlagMoveHeld records that this buff raised
// it, so that it is ended once, by a renewal or by the removal.
void BuffBSPD::SpeedBuffAttach(Unit& target, const Real duration, const Real move, const Real rate) {
    BuffAttach(target, duration, true);
    if (AbilityOperations* const moving = MoveOf(target)) {
        moving->AddMoveSpeedFactor(move);
        if (move < kRealZero) {
            flags |= kFlagMoveHeld;
            moving->BeginMoveHold();
        }
    }
    moveDelta.SetValue(move);
    if (AttackAbility* const attack = AttackOf(target)) attack->AttackAddRateDelta(rate);
    rateDelta.SetValue(rate);
}

// A carried buff found under the code is changed in place, so repeated applications do not add up.
// A code that does not create a BuffBSPD attaches nothing.
void BuffBSPD::AttachOrRenew(Unit& target, const TypeCode code, const Real duration, const Real move,
                             const Real rate) {
    if (auto* const carried = dynamic_cast<BuffBSPD*>(FindAbility(target, code, false, false, true, true))) {
        carried->BuffApplySpeedChange(duration, move, rate);
        return;
    }
    auto* const buff = dynamic_cast<BuffBSPD*>(CreateAgent(code));
    if (buff == nullptr) return;
    buff->SpeedBuffAttach(target, duration, move, rate);
    AddAbilityAndNotify(target, *buff);
}

// The time only ever grows, but the deltas are replaced even by weaker ones. Going from -0.5 to
// -0.2 adds 0.5 and then -0.2, so the factor rises by 0.3 and the hold stays; going to 0.1 also
// ends the hold.
void BuffBSPD::BuffApplySpeedChange(const Real duration, const Real move, const Real rate) {
    BuffExtendTo(duration);
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    if (AbilityOperations* const moving = MoveOf(*owner)) {
        moving->AddMoveSpeedFactor(-moveDelta.Value());
        moving->AddMoveSpeedFactor(move);
        const bool held = (flags & kFlagMoveHeld) != 0;
        if (move < kRealZero && !held) {
            flags |= kFlagMoveHeld;
            moving->BeginMoveHold();
        } else if (!(move < kRealZero) && held) {
            flags &= ~kFlagMoveHeld;
            moving->EndMoveHold();
        }
    }
    moveDelta.SetValue(move);
    if (AttackAbility* const attack = AttackOf(*owner)) {
        attack->AttackAddRateDelta(-rateDelta.Value());
        attack->AttackAddRateDelta(rate);
    }
    rateDelta.SetValue(rate);
}

// Takes back the deltas last recorded, which after a renewal are the renewed ones. The owner's
// order is resumed last, once speed, hold and attack rate are restored.
void BuffBSPD::RemoveBuff() {
    Unit* const owner = OwnerUnit(*this);
    Buff::RemoveBuff();
    if (owner == nullptr) return;
    if (AbilityOperations* const moving = MoveOf(*owner)) {
        moving->AddMoveSpeedFactor(-moveDelta.Value());
        if ((flags & kFlagMoveHeld) != 0) moving->EndMoveHold();
    }
    flags &= ~kFlagMoveHeld;
    if (AttackAbility* const attack = AttackOf(*owner)) attack->AttackAddRateDelta(-rateDelta.Value());
    BuffResumeOrder(*owner);
}

// --- Stun. ---

namespace {

// The abilities a stun leaves usable.
constexpr TypeCode kStunExempt[] = {CodeFromString("Amim"), CodeFromString("AHer"), CodeFromString("Adet")};
// The unit flag under which a unit's abilities are locked.
constexpr std::uint32_t kUnitFlagAbilitiesLocked = 0x40000000;
// The damage flag of the stun's credit.
constexpr std::uint32_t kCreditDamageFlags = 16;

// The last argument asks for a disable, hence the negation: giving an ability back lowers its
// disable count, taking it back raises the count again.
void ChangeExempt(const Unit& unit, const bool alsoHide, const bool give) {
    for (const TypeCode code : kStunExempt) ChangeOneAbilityDisable(unit, {.code = code}, alsoHide, !give);
}

}  // namespace

// The player index is kept apart from the source handle, so it remains known even when the stunner
// is dead. An inert stun still runs for its time but leaves the abilities untouched, and the flag
// makes RemoveBuff skip the undoing.
void BuffBSTN::StunBuffAttach(Unit& target, Unit* stunner, const Real duration, const bool alsoHide,
                              const bool onlyCounting, const bool raiseHide, const bool creditOnEnd) {
    stunWord = stunner != nullptr ? static_cast<std::uint32_t>(stunner->OwnerPlayerIndex()) : kNoSourcePlayer;
    BuffAttach(target, duration, true);
    if (stunner != nullptr && (stunner->unitFlags & kUnitFlagAbilitiesLocked) != 0) {
        flags |= kFlagInert;
        return;
    }
    SetToLiveAgent(source, LiveOrNull(stunner));
    if (alsoHide) flags |= kFlagAlsoHide;
    if (onlyCounting) flags |= kFlagOnlyCounting;
    if (creditOnEnd) flags |= kFlagCreditOnEnd;
    // Given first, so that the raise of every count leaves the three as they were.
    ChangeExempt(target, alsoHide, true);
    ChangeAbilityDisableCount(target, alsoHide ? 1 : 0, onlyCounting, true);
    if (raiseHide) {
        flags |= kFlagHidden;
        GetUnitServices().IncUnitHideCounter(target, 1);
    }
}

// The hide counter moves only when the request differs from kFlagHidden, so asking twice for
// hiding raises it once. The choices of alsoHide and onlyCounting stay those of the attach,
// because RemoveBuff must undo with the same ones.
void BuffBSTN::StunBuffChange(const Real duration, Unit* const stunner, const bool raiseHide) {
    BuffExtendTo(duration);
    SetToLiveAgent(source, LiveOrNull(stunner));
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    if (raiseHide && (flags & kFlagHidden) == 0) {
        flags |= kFlagHidden;
        GetUnitServices().IncUnitHideCounter(*owner, 1);
    } else if (!raiseHide && (flags & kFlagHidden) != 0) {
        flags &= ~kFlagHidden;
        GetUnitServices().DecUnitHideCounter(*owner, 1);
    }
}

// An exempt ability that arrives during the stun missed the allowance handed out at the attach, so
// its own disable is lowered here by one, with the same hide choice. The stun itself is passed
// over.
void BuffBSTN::OnAbilityAdded(const Agent& ability) {
    if ((flags & kFlagInert) != 0 || &ability == this) return;
    for (const TypeCode code : kStunExempt) {
        if (ability.GetTypeCode() != code) continue;
        if (auto* const agent = dynamic_cast<UnitOwnedAgent*>(const_cast<Agent*>(&ability))) {
            if (AbilityOperations* const ops = agent->AsAbility()) ops->AbilityRemoveDisable((flags & kFlagAlsoHide) != 0, 1);
        }
    }
}

// Undoes the attach in mirrored order: first the count on all abilities, then the allowance of the
// exempt ones. The flag bits are read before they are cleared, since they say which counters were
// raised.
void BuffBSTN::RemoveBuff() {
    Unit* const owner = OwnerUnit(*this);
    Buff::RemoveBuff();
    if (owner == nullptr || (flags & kFlagInert) != 0) return;
    const bool alsoHide = (flags & kFlagAlsoHide) != 0;
    ChangeAbilityDisableCount(*owner, alsoHide ? 1 : 0, (flags & kFlagOnlyCounting) != 0, false);
    ChangeExempt(*owner, alsoHide, false);
    if ((flags & kFlagHidden) != 0) GetUnitServices().DecUnitHideCounter(*owner, 1);
    flags &= ~(kFlagHidden | kFlagAlsoHide | kFlagOnlyCounting);
    BuffCheckHome(*owner);
    if ((flags & kFlagCreditOnEnd) != 0) {
        // Cleared before the hit, so the credit is not given a second time should the hit lead
        // back here. The hit carries zero damage and only names the source; a source that no
        // longer resolves gets no credit.
        flags &= ~kFlagCreditOnEnd;
        if (Agent* const stunner = ResolveHandle(source.Handle())) {
            DamageInfo credit = InitDamageInfo(kRealZero, 0, stunner, kCreditDamageFlags, 0);
            GetUnitServices().DamageUnit(*owner, credit);
        }
    }
    BuffResumeOrder(*owner);
}

// --- Buff bases. ---
void BuffBINV::BuffAttachTo(Agent& target, Real value) {
    AbilityServices& services = GetAbilityServices();
    services.BuffAttach(*this, target, value, 1);
    GetUnitServices().IncUnitHideCounter(target, 1);
}

void BuffBINV::BuffAttachWithLevelTo(Agent& target) {
    AbilityServices& services = GetAbilityServices();
    services.BuffAttachWithLevel(*this, target, 1);
    GetUnitServices().IncUnitHideCounter(target, 1);
}

// Without an owner there is no counter to lower, so the call does nothing.
void BuffBINV::BuffDetach() {
    Agent* const owner = GetOwnerAgent(this);
    if (owner == nullptr) return;
    GetUnitServices().DecUnitHideCounter(*owner, 1);
}

void BuffBBAR::BuffAttachTo(Agent& target, Real value) {
    GetAbilityServices().BuffAttach(*this, target, value, 1);
    barValue.SetValue(value);
}

// The bar keeps the full duration as its value, while the time left is counted by expiryTimer.
void BuffBTLF::TimedLifeAttach(Unit& unit, const Real duration) {
    BuffAttach(unit, duration, true);
    barValue.SetValue(duration);
}

TESSERA_BIND_CLASS(BuffBAUR, "BAUR")
TESSERA_BIND_CLASS(BuffBTLF, "BTLF")
TESSERA_BIND_CLASS(BuffBlDT, "BlDT")
TESSERA_BIND_CLASS(BuffBdet, "Bdet")
TESSERA_BIND_CLASS(BuffBSTN, "BSTN")
TESSERA_BIND_CLASS(BuffBINV, "BINV")
TESSERA_BIND_CLASS(BuffBSPD, "BSPD")
TESSERA_BIND_CLASS(BuffBBAR, "BBAR")
TESSERA_BIND_CLASS(BuffBDoT, "BDoT")

}  // namespace tessera
