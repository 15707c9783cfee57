// The ability interface's root answers, the order-id family of "AAbt" and the operations and
// saved state of the bases of ability_bases.h.

#include "base/game_constants.h"
#include "object/classes/ability_base.h"
#include "object/classes/ability_bases.h"
#include "object/classes/ability_interface.h"
#include "object/classes/ability_services.h"
#include "object/classes/ref_member_numbering.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// Only Ability derives from the interface.
Ability& AsAbility(AbilityInterface& self) {
    return static_cast<Ability&>(self);
}

// The integral part of a Real; a value no integer holds (or a NaN) counts as 0.
std::int32_t WholePart(Real value) {
    // The range test is negated because comparisons with NaN are false, so a NaN ends up here too;
    // converting it, or a value out of range, would be undefined.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<std::int32_t>(value);
}

}  // namespace

// --- Quarter facings. ---

std::int32_t QuarterFacingDegrees(std::int32_t degrees) {
    std::int32_t r = degrees % 360;
    if (r == 0) return 0;
    // Cuts towards zero to a multiple of 90, and a negative result is then turned once round: 135
    // gives 90, -100 gives -90 and then 270, -45 gives 0. The answer is thus 0, 90, 180 or 270.
    r -= r % 90;
    if (r < 0) r += 360;
    return r;
}

std::int32_t QuarterFacingOfConstant(const char* section, const char* key) {
    // The fraction goes before the quarter is taken, so 89.9 counts as 89 and answers 0.
    return QuarterFacingDegrees(WholePart(GetGameConstReal(section, key, 0)));
}

// --- Root answers. ---

void AbilityInterface::AbilityLevelUp() {
    ++AsAbility(*this).levelIndex;
}

Real AbilityInterface::GetDefaultAngle() const {
    return static_cast<Real>(QuarterFacingOfConstant(kDefaultAngleSection, kDefaultAngleKey));
}

// --- "AAbt": abilities cast through orders. ---

std::int32_t AbilityAAbt::CheckOrderForm(std::uint32_t orderId) {
    // The four order checks differ only in the target mask they pass on. The point or target
    // itself is dropped, so the service learns what kind of target the order has, not which one.
    return GetAbilityServices().AbilityCheckOrder(*this, orderId, kTargetMaskNone);
}

std::int32_t AbilityAAbt::CheckPointOrderForm(std::uint32_t orderId, Real /*x*/, Real /*y*/) {
    return GetAbilityServices().AbilityCheckOrder(*this, orderId, kTargetMaskPoint);
}

std::int32_t AbilityAAbt::CheckTargetOrderForm(std::uint32_t orderId, Agent* /*target*/) {
    return GetAbilityServices().AbilityCheckOrder(*this, orderId, kTargetMaskUnit);
}

std::int32_t AbilityAAbt::CheckTargetOrderForm2(std::uint32_t orderId, Agent* /*target*/) {
    return GetAbilityServices().AbilityCheckOrder(*this, orderId, kTargetMaskUnit);
}

std::int32_t AbilityAAbt::IsOwnOrderId(std::uint32_t orderId) const {
    return orderId == GetOrderId() ? 1 : 0;
}

std::int32_t AbilityAAbt::IsItemAbility() const {
    return (flags & kAbilityFlagItem) != 0 ? 1 : 0;
}

std::int32_t AbilityAAbt::IsRunningOwnOrder() const {
    // A running instance with an order id settles the answer without comparing that id to the
    // ability's own. Only otherwise does the current order have to match the first or third id.
    if (GetRunningInstance() != 0 && GetInstanceOrderId() != kNoOrderId) return 1;
    const std::uint32_t current = GetCurrentOrderId();
    return current == GetOrderId() || current == GetThirdOrderId() ? 1 : 0;
}

std::int32_t AbilityAAbt::IsRunningAlternateOrder() const {
    // The second and fourth ids are tested here, and the running instance is not consulted, so
    // this and IsRunningOwnOrder can both answer 1.
    const std::uint32_t current = GetCurrentOrderId();
    return current == GetAlternateOrderId() || current == GetFourthOrderId() ? 1 : 0;
}

// --- "AAat" and "Arep". ---

void AbilityAAat::SaveState(MemoryStream& stream) {
    AbilityAAms::SaveState(stream);
    attackTimer.Save(stream);
}

void AbilityAAat::LoadState(MemoryStream& stream) {
    AbilityAAms::LoadState(stream);
    // After a failed parent load the timer keeps what it had instead of reading from a broken
    // stream.
    if (stream.Failed()) return;
    attackTimer.Load(stream);
}

void AbilityArep::SaveState(MemoryStream& stream) {
    AbilityAAat::SaveState(stream);
    repTimerA.Save(stream);
    repTimerB.Save(stream);
    repTimerC.Save(stream);
    repTimerD.Save(stream);
    WriteHandleRefPtr(stream, thresholdRef.Get());
}

void AbilityArep::LoadState(MemoryStream& stream) {
    AbilityAAat::LoadState(stream);
    // The list order is the order SaveState writes the timers in. The stream is tested before each
    // one, so a failure leaves the later timers and thresholdRef untouched.
    for (TimerMember* timer : {&repTimerA, &repTimerB, &repTimerC, &repTimerD}) {
        if (stream.Failed()) return;
        timer->Load(stream);
    }
    if (stream.Failed()) return;
    ReadHandleRefPtr(stream, thresholdRef);
}

// --- "ABbs" and "ABqu". ---

void AbilityABbs::SetOwnerSubscription(std::int32_t on) {
    Agent* const owner = GetOwnerAgent(this);
    if (owner == nullptr) return;
    if (on != 0) {
        // The subscription is keyed by the event code and this object, and the unsubscribe below
        // has to name the same pair to end it.
        owner->RegisterSubscription(kOwnerEventCode, static_cast<std::int32_t>(kOwnerEventCode), this);
        return;
    }
    owner->UnsubscribeEngineEvent(kOwnerEventCode, this);
}

std::int32_t AbilityABbs::GetUnitTypeStat5(std::uint32_t unitType) const {
    return GetAbilityServices().GetUnitTypeStat5Value(unitType);
}

void AbilityABbs::SaveState(MemoryStream& stream) {
    // Saving starts at GameAgent's state, although the member numbering below goes through
    // AbilityAAin. LoadState starts at the same place, and both must change together or the
    // handles are read from the wrong position.
    GameAgent::SaveState(stream);
    WriteHandleRefPtr(stream, listenerRef.Get());
    WriteHandleRefPtr(stream, thresholdRef.Get());
}

void AbilityABbs::LoadState(MemoryStream& stream) {
    GameAgent::LoadState(stream);
    if (stream.Failed()) return;
    ReadHandleRefPtr(stream, listenerRef);
    if (stream.Failed()) return;
    ReadHandleRefPtr(stream, thresholdRef);
}

std::int32_t AbilityABbs::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = AbilityAAin::ListRefMembers(context);
    // Takes the number the parent answered and passes on the next: if the parent answers 5,
    // linearValue is member 5 and a derived class starts at 6. VisitRefMembers must count the same
    // way.
    RegisterLinearValueMember(linearValue, n, context, kRealZero, kRealLowest, kRealHighest, 0);
    return n + 1;
}

std::int32_t AbilityABbs::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = AbilityAAin::VisitRefMembers(context);
    VisitRefMember(linearValue, n, context);
    return n + 1;
}

void AbilityABqu::SearchQueue(std::int32_t value) {
    GetAbilityServices().ABquQueueSearch(*this, value);
}

void AbilityABqu::SaveState(MemoryStream& stream) {
    AbilityABbs::SaveState(stream);
    WriteHandleRefPtr(stream, queueRefA.Get());
    WriteHandleRefPtr(stream, queueRefB.Get());
}

void AbilityABqu::LoadState(MemoryStream& stream) {
    AbilityABbs::LoadState(stream);
    // By now the parent has read listenerRef and thresholdRef, so the two queue handles come last,
    // as they were written.
    if (stream.Failed()) return;
    ReadHandleRefPtr(stream, queueRefA);
    if (stream.Failed()) return;
    ReadHandleRefPtr(stream, queueRefB);
}

// --- Buff bases. ---

void BuffBINV::BuffAttachTo(Agent& target, Real value) {
    AbilityServices& services = GetAbilityServices();
    services.BuffAttach(*this, target, value, 1);
    // Both attach forms raise the hide counter by one, which BuffDetach's single lowering
    // balances. An attach path without this raise would upset the count for other holders.
    services.IncUnitHideCounter(target, 1);
}

void BuffBINV::BuffAttachWithLevelTo(Agent& target) {
    AbilityServices& services = GetAbilityServices();
    services.BuffAttachWithLevel(*this, target, 1);
    services.IncUnitHideCounter(target, 1);
}

void BuffBINV::BuffDetach() {
    Agent* const owner = GetOwnerAgent(this);
    // Without an owner there is no unit whose counter could be lowered, so the detach has to run
    // while the buff still has its owner.
    if (owner == nullptr) return;
    GetAbilityServices().DecUnitHideCounter(*owner, 1);
}

void BuffBBAR::BuffAttachTo(Agent& target, Real value) {
    GetAbilityServices().BuffAttach(*this, target, value, 1);
    // The same value serves twice, as the time given to the attach and as the number kept in
    // barValue.
    barValue.SetValue(value);
}

void BuffBDoT::SaveState(MemoryStream& stream) {
    Buff::SaveState(stream);
    tickTimer.Save(stream);
}

void BuffBDoT::LoadState(MemoryStream& stream) {
    Buff::LoadState(stream);
    // tickTimer follows the whole Buff state in the stream, so it is read only if that part
    // loaded.
    if (stream.Failed()) return;
    tickTimer.Load(stream);
}

}  // namespace tessera
