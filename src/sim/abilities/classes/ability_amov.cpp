/*
 * Works out the unit's move speed from a base and a factor, and hands the result to the owner's
 * moving point. The point holds a speed that was pushed to it, so a change to an input such as
 * stopCount reaches it only through PushMoveSpeed.
 */
#include "sim/abilities/classes/ability_amov.h"

#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/widget.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

std::int32_t AbilityAmov::GetOrderRank(std::uint32_t orderId) const {
    switch (orderId) {
        case 0xD0002:
            return 3;
        case 0xD0003:
            return 14;
        case 0xD000F:
        case 0xD0012:
            return 1;
        case 0xD00BD:
            return 12;
        default:
            return 0;
    }
}

Real AbilityAmov::ComputeMoveSpeed() const {
    Real v = baseSpeed.Value() * speedFactor.Value();
    // With a base of 300, a factor of 0.05 gives 15, raised to 20, and a factor of 1.5 gives 450,
    // cut to 400.
    if (v < kMinimumMoveSpeed) v = kMinimumMoveSpeed;
    if (v > kMaximumMoveSpeed) v = kMaximumMoveSpeed;
    return v;
}

Real AbilityAmov::GetMoveSpeed() const {
    // The stop is tested outside the clamp, which would otherwise turn zero into the minimum of
    // 20.
    return stopCount != 0 ? kRealZero : ComputeMoveSpeed();
}

void AbilityAmov::PushMoveSpeed() {
    // The cast yields null both without an owner and for an owner that is no Widget; either way
    // nothing is pushed.
    auto* const owner = dynamic_cast<Widget*>(GetOwnerAgent(this));
    MovingPointRef* const point = owner != nullptr ? owner->PositionPoint() : nullptr;
    if (point != nullptr) point->SetSpeed(GetMoveSpeed());
}

void AbilityAmov::SetMoveSpeedBase(const Real& value) {
    baseSpeed.SetValue(value);
    PushMoveSpeed();
}

TESSERA_BIND_CLASS(AbilityAmov, "Amov")

}  // namespace tessera
