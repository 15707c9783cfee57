/*
 * Keeps a unit's wanted height and moves its actual height towards it. The setters and the lock
 * functions change the bounds, the wanted value or the lock count, and ApplyUnitFlyHeight turns
 * the result into a ramp with a listener for its end. Locks nest: the first forces the lower bound
 * and the last release returns to the wanted height, including one set in between.
 */
#include "sim/units/placement/unit_flying_height.h"

#include "object/handle_ref.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/movement_flags.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

constexpr std::int32_t kMoveWalk = 1;
constexpr std::int32_t kMoveFly = 2;
constexpr std::int32_t kMoveHover = 8;
// The listener fires a little after the height arrives, so that it finds the move ended.
constexpr Real kListenerDelay = 0.001f;
constexpr std::uint32_t kTypeFlagGround = 0x2;
constexpr std::uint32_t kTypeFlagAir = 0x4;

// Writing the value back onto itself brings it within the new bounds: a wanted 300 becomes 200
// when the upper bound drops to 200.
void SetBounds(Unit& unit, Real low, Real high) {
    unit.flyHeightMember.InitBounds(&low, &high);
    unit.flyHeightMember.SetValue(unit.flyHeightMember.Value());
}

// Reads the type's flags and not the unit's classBits, which a lock alters, so the unlock can
// restore the original bits from here.
std::uint32_t TypeClassBits(const Unit& unit) {
    return static_cast<std::uint32_t>(GetUnitTypeFlags(static_cast<TypeCode>(unit.typeRecord)));
}

// The path flags of the movement type: what blocks it, and what it stands on.
void SetPathFlagsOfMoveType(Unit& unit, const std::int32_t moveType) {
    unit.position.ApplyTwo(static_cast<std::uint32_t>(PathFlagsForMoveType(moveType, true)),
                           static_cast<std::uint32_t>(PathFlagsForMoveType(moveType, false)));
}

}  // namespace

// The wanted height moves to the new bound itself, even if it was already within the bounds.
void SetUnitFlyHeightUpper(Unit& unit, const Real value) {
    SetBounds(unit, unit.flyHeightMember.Minimum(), value);
    unit.flyHeightMember.SetValue(value);
    unit.flyHeightRamp.SetMaximum(value);
}

void SetUnitFlyHeightLower(Unit& unit, const Real value) {
    SetBounds(unit, value, unit.flyHeightMember.Maximum());
    unit.flyHeightMember.SetValue(value);
    unit.flyHeightRamp.SetMinimum(value);
}

Real SetUnitFlyHeight(Unit& unit, const Real height, const Real rate, const bool extend) {
    // The bound has to be raised first, as SetValue would otherwise cut the height: 500 would stay
    // at 300.
    if (extend && unit.flyHeightMember.Maximum() < height)
        SetBounds(unit, unit.flyHeightMember.Minimum(), height);
    unit.flyHeightMember.SetValue(height);
    if (unit.heightLockCount != 0) return kRealZero;
    return ApplyUnitFlyHeight(unit, rate);
}

Real LockUnitFlyHeight(Unit& unit, const Real rate) {
    // The count rises on every call, but only the step from 0 to 1 does the work below.
    if (unit.heightLockCount++ > 0) return kRealZero;
    // A unit that counts as flying counts as walking while it is held down.
    RefreshHeldDownClassBits(unit);
    if ((TypeClassBits(unit) & kTypeFlagAir) != 0) SetPathFlagsOfMoveType(unit, kMoveWalk);
    return ApplyUnitFlyHeight(unit, rate);
}

Real UnlockUnitFlyHeight(Unit& unit, const Real rate) {
    // A count of 0 is never decremented, so a surplus unlock changes nothing. Only the release
    // that reaches 0 goes on.
    if (unit.heightLockCount <= 0 || --unit.heightLockCount != 0) return kRealZero;
    unit.classBits = TypeClassBits(unit);
    // Path flags of 0 follow the unit's own movement type again.
    if ((unit.classBits & kTypeFlagAir) != 0) unit.position.ApplyTwo(0, 0);
    return ApplyUnitFlyHeight(unit, rate);
}

void RefreshHeldDownClassBits(Unit& unit) {
    const std::uint32_t typeBits = TypeClassBits(unit);
    if (unit.heightLockCount > 0 && (typeBits & kTypeFlagAir) != 0)
        unit.classBits = (typeBits & ~kTypeFlagAir) | kTypeFlagGround;
}

Real ApplyUnitFlyHeight(Unit& unit, const Real rate) {
    const Real target =
        unit.heightLockCount < 1 ? unit.flyHeightMember.Value() : unit.flyHeightMember.Minimum();
    const Real current = unit.flyHeightRamp.GetValue();
    // The old listener is timed for the earlier target and would fire at the wrong moment, so it
    // goes before anything else is decided.
    ReleaseAndDrop(unit.heightRampRef);
    if (current == target) {
        // A ramp still moving (towards an earlier wanted height) would carry the height away.
        if (unit.flyHeightRamp.GetRate() != kRealZero) unit.flyHeightRamp.SetRate(kRealZero);
        return kRealZero;
    }
    Real signedRate = rate;
    // The ramp's range is set to the stretch between the current height and the target, so the
    // target is the end it runs to. The rate comes in as a magnitude and gets its sign here.
    if (target > current) {
        unit.flyHeightRamp.SetRange(current, target);
    } else {
        unit.flyHeightRamp.SetRange(target, current);
        signedRate = -rate;
    }
    // Jumps straight to the target, and has to return before the division by the rate below.
    if (rate == 0.0f) {
        unit.flyHeightRamp.SetRate(kRealZero);
        unit.flyHeightRamp.SetValue(target);
        return kRealZero;
    }
    // Falling from 300 to 200 at 50 gives -100 / -50, so 2 seconds. Both signs agree, which keeps
    // the time positive.
    const Real time = (target - current) / signedRate;
    unit.flyHeightRamp.SetRate(signedRate);
    unit.flyHeightRamp.CreateThresholdListenerRef(unit.heightRampRef, signedRate, time + kListenerDelay);
    return time;
}

namespace {

bool HasHeightRamp(const Unit& unit) {
    return (unit.flags & kAgentFlagOwnHeight) != 0 || unit.movementType == kMoveFly;
}

}  // namespace

Real GetUnitFlyHeight(const Unit& unit) {
    // Checked before the hover case, so a hovering unit with a height of its own reports its ramp
    // and not its type's height.
    if (HasHeightRamp(unit)) return unit.flyHeightRamp.GetValue();
    if (unit.movementType == kMoveHover) return GetUnitTypeFlyHeight(static_cast<TypeCode>(unit.typeRecord));
    return kRealZero;
}

Real GetUnitFlyHeightLimit(const Unit& unit) {
    if (!HasHeightRamp(unit)) return kRealZero;
    const LinearValueRef& ramp = unit.flyHeightRamp;
    // The upper end is the target only because ApplyUnitFlyHeight narrows the range to the current
    // move.
    if (ramp.GetRate() > kRealZero) return ramp.GetMaximum();
    if (ramp.GetRate() < kRealZero) return ramp.GetMinimum();
    return ramp.GetValue();
}

}  // namespace tessera
