/*
 * Subscribes the ability to one event of its owner, asks the unit services for a unit type's
 * amount, and numbers linearValue behind the members of AbilityAAin. The listing and the visiting
 * pass each start from the number their parent's method returns and hand back the next free one,
 * so both give linearValue its place in the same way.
 */
#include "sim/abilities/classes/ability_abbs.h"

#include "base/game_constants.h"
#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/classes/ref_member_numbering.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/unit_services.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

// --- "ABbs" and "ABqu". ---
void AbilityABbs::SetOwnerSubscription(std::int32_t on) {
    Agent* const owner = GetOwnerAgent(this);
    if (owner == nullptr) return;
    if (on != 0) {
        owner->RegisterSubscription(kOwnerEventCode, static_cast<std::int32_t>(kOwnerEventCode), this);
        return;
    }
    // Removal names the same event code and the same subscriber as the registration above.
    owner->UnsubscribeEngineEvent(kOwnerEventCode, this);
}

std::int32_t AbilityABbs::GetUnitTypeStat5(std::uint32_t unitType) const {
    return GetUnitServices().GetUnitTypeStat5Value(unitType);
}

std::int32_t AbilityABbs::ListRefMembers(RefMemberContext* context) {
    // The parent runs first because its result is linearValue's number: if it returns 5,
    // linearValue becomes member 5 and the caller gets 6.
    const std::int32_t n = AbilityAAin::ListRefMembers(context);
    RegisterLinearValueMember(linearValue, n, context, kRealZero, kRealLowest, kRealHighest, 0);
    return n + 1;
}

std::int32_t AbilityABbs::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = AbilityAAin::VisitRefMembers(context);
    VisitRefMember(linearValue, n, context);
    return n + 1;
}

TESSERA_BIND_CLASS(AbilityABbs, "ABbs")

}  // namespace tessera
