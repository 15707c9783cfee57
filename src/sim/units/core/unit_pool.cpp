/*
 * Keeps a unit's mana maximum, value and regeneration in step, and counts overlapping states that
 * act only when the first begins or the last ends. Regeneration is one share of the pool's total
 * rate, remembered in its listener so that an update can take back exactly what it added. Changes
 * of the maximum and of the suspension flag therefore end in the same regeneration update.
 */
#include "sim/units/core/unit_pool.h"

#include "base/real_math.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/watcher_ref.h"
#include "pathing/watcher_objects.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/visuals/unit_tint.h"

namespace tessera {

namespace {

// Rates closer to 0 than this regenerate nothing worth a listener.
constexpr Real kNegligibleRate = 0.0000002f;

// The rate the running regeneration put on the pool: its listener keeps it, so a save carries it.
Real RegenerationShare(const Unit& unit) {
    const ValueWatchObject* const watch = unit.manaRegenRef ? unit.manaRegenRef->Object() : nullptr;
    return watch != nullptr ? watch->parameters[0] : kRealZero;
}

// A negative rate fails here too, so regeneration only ever adds to the pool's rate.
bool Regenerates(const Unit& unit, const Real rate) {
    return (unit.Flags() & kAgentFlagPoolRegenSuspended) == 0 && unit.mana.GetMaximum() > kRealZero &&
           rate > kNegligibleRate && !unit.IsDead();
}

// Only the step from 0 to 1 updates the tint; further raises just count.
void RaiseCounter(Unit& unit, std::uint32_t& counter) {
    if (counter++ == 0) UpdateUnitTint(unit);
}

void LowerCounter(Unit& unit, std::uint32_t& counter) {
    // A lowering without a raise before it changes nothing.
    if (counter == 0 || --counter != 0) return;
    UpdateUnitTint(unit);
}

}  // namespace

// Only the whole part of the delta counts: 0.5 returns at once, with no notice.
void AdjustUnitTimedValue(Unit& unit, const Real delta, const std::int32_t mode) {
    const Real whole = RealIntegerPart(delta);
    if (whole == kRealZero) return;
    LinearValueRef& pool = unit.mana;
    const Real maximum = pool.GetMaximum();
    switch (mode) {
        // 50 of 100 with a delta of 100 becomes 100 of 200. A maximum of 0 gives fraction 0 rather
        // than a division by zero.
        case kPoolKeepsFraction: {
            const Real fraction = maximum == kRealZero ? kRealZero : pool.GetValue() / maximum;
            pool.SetMaximum(maximum + whole);
            pool.SetValue(fraction * pool.GetMaximum());
            break;
        }
        // The order keeps the value within the maximum at each step: 90 of 100 with +50 raises the
        // maximum to 150 before the value becomes 140, and with -50 lowers the value to 40 before
        // the maximum becomes 50.
        case kPoolMovesWithMaximum:
            if (whole >= kRealZero) {
                pool.SetMaximum(maximum + whole);
                pool.SetValue(pool.GetValue() + whole);
            } else {
                pool.SetValue(pool.GetValue() + whole);
                pool.SetMaximum(maximum + whole);
            }
            break;
        // A loss writes only the maximum; the value is not lowered by the delta.
        case kPoolRisesWithMaximum:
            pool.SetMaximum(maximum + whole);
            if (whole >= kRealZero) pool.SetValue(pool.GetValue() + whole);
            break;
        default:
            pool.SetMaximum(maximum + whole);
            break;
    }
    // A pool that had no maximum starts (or one that lost it stops) regenerating.
    UpdateUnitPoolRegeneration(unit);
    // Sent last, so listeners find the new maximum and regeneration in place.
    FirePoolChangeNotice(unit);
}

// The value excludes the bonus: 200 with a bonus of 50 sets 250. Unlike AdjustUnitTimedValue, this
// sends no change notice.
void SetUnitPoolMaximum(Unit& unit, const Real value) {
    unit.mana.SetMaximum(value + unit.poolBonus);
    UpdateUnitPoolRegeneration(unit);
}

void UpdateUnitPoolRegeneration(Unit& unit) {
    const Real rate = unit.manaRegenRate.Value();
    const Real share = RegenerationShare(unit);
    if (!Regenerates(unit, rate)) {
        // The share was read before the listener that stores it is released; other contributions
        // to the rate remain.
        if (share != kRealZero) unit.mana.SetRate(unit.mana.GetRate() - share);
        ReleaseAndDrop(unit.manaRegenRef);
        return;
    }
    // Replaces the old share: a total of 5 with share 2 and new rate 3 gives 6.
    unit.mana.SetRate(unit.mana.GetRate() - share + rate);
    if (ValueWatchObject* const watch = unit.manaRegenRef ? unit.manaRegenRef->Object() : nullptr) {
        watch->parameters[0] = rate;
        return;
    }
    unit.mana.CreateThresholdListenerRef(unit.manaRegenRef, rate, unit.mana.GetMaximum());
}

// Adds up the rates of the threshold listeners under the unit's link that target its life, such as
// 1.5 and 0.5 to 2. Without a link or a life value the sum is 0.
Real UnitLifeRateShares(const Unit& unit) {
    const HandleObject* const link = GetAgentLink(&unit);
    const ObjectHandle life = unit.life.Handle();
    if (link == nullptr || life.index == -1) return kRealZero;
    Real sum = kRealZero;
    for (const HandleObject* child = link->firstChild; child != nullptr; child = child->nextSibling) {
        if (child->category != kCategoryValueWatch || child->classCode != ThresholdListenerRef::kKind)
            continue;
        const auto* const watch = static_cast<const ValueWatchObject*>(child);
        // The serial must match as well as the index, since an index alone does not identify one
        // object.
        if (watch->currentTarget.index == life.index && watch->currentTarget.serial == life.serial)
            sum = sum + watch->parameters[0];
    }
    return sum;
}

// The flag is set before the update, which reads it. It is no counter: one resume ends any number
// of suspensions.
void SuspendUnitPoolRegeneration(Unit& unit) {
    unit.SetFlags(unit.Flags() | kAgentFlagPoolRegenSuspended);
    UpdateUnitPoolRegeneration(unit);
}

void ResumeUnitPoolRegeneration(Unit& unit) {
    unit.SetFlags(unit.Flags() & ~kAgentFlagPoolRegenSuspended);
    UpdateUnitPoolRegeneration(unit);
}

void ListenForPoolChange(Unit& unit, Agent* listener, const bool on) {
    ListenForUnitNotification(unit, kEventUnitPoolChange, listener, on);
}

void FirePoolChangeNotice(Unit& unit) {
    SendUnitNotification(unit, kEventUnitPoolChange);
}

// The count rises whatever notify says, but only the first raise can send the notice.
void IncUnitNoticeCounter(Unit& unit, const bool notify) {
    if (unit.noticeCount++ == 0 && notify) NotifyWidgetGone(unit);
}

void DecUnitNoticeCounter(Unit& unit, const bool notify) {
    // The check for 0 keeps the unsigned count from wrapping on an unmatched call.
    if (unit.noticeCount == 0 || --unit.noticeCount != 0) return;
    if (notify) FireUnitAlert(unit);
}

void UnitRaiseStateCounterA(Unit& unit) {
    RaiseCounter(unit, unit.tintStateA);
}
void UnitRaiseStateCounterB(Unit& unit) {
    RaiseCounter(unit, unit.tintStateB);
}
void UnitLowerStateCounterA(Unit& unit) {
    LowerCounter(unit, unit.tintStateA);
}
void UnitLowerStateCounterB(Unit& unit) {
    LowerCounter(unit, unit.tintStateB);
}

}  // namespace tessera
