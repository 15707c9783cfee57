/*
 * Holds a unit's starting values, its in-play and life rules, the release of what hangs under it,
 * and the transfer of its fields to and from a memory stream. SaveState and LoadState go through
 * the base class, the subscription blocks, the unit's own fields and then TypeState in the same
 * order, and that order is the format. References to other objects are kept as handles and
 * resolved when needed. Questions about the unit's type go to the unit services, together with its
 * type record.
 */
#include "sim/units/unit.h"

#include "object/handle_table.h"

#include <vector>

#include "object/agent_link.h"
#include "object/type_registry.h"
#include "pathing/world_engine.h"
#include "sim/units/footprint_blocker.h"
#include "sim/units/unit_services.h"

#include "object/classes/class_binding.h"
#include "object/classes/class_state.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// In a strict query this bit puts the unit out of play unless kFlagStrictKeep is set as well; a
// query that is not strict ignores both bits.
constexpr std::uint32_t kFlagStrictOut = 0x80;
constexpr std::uint32_t kFlagStrictKeep = 0x8000000;
constexpr std::uint32_t kFlagWaiting = 0x20000000;

void WriteUnitRef(MemoryStream& stream, const Unit::UnitRef& ref) {
    // An empty reference is written as kNoHandle, so the field takes two words either way and the
    // reader stays aligned.
    const ObjectHandle handle = ref ? ref.Get()->Handle() : kNoHandle;
    stream.WriteUInt32(static_cast<std::uint32_t>(handle.index));
    stream.WriteUInt32(static_cast<std::uint32_t>(handle.serial));
}

void ReadUnitRef(MemoryStream& stream, Unit::UnitRef& ref) {
    const auto index = static_cast<std::int32_t>(stream.ReadUInt32());
    const auto serial = static_cast<std::int32_t>(stream.ReadUInt32());
    // After a short read the reference keeps its old target and is not resolved from incomplete
    // words.
    if (stream.Failed()) return;
    ref.FromHandle(index, serial);
}

void WriteReal(MemoryStream& stream, Real value) {
    stream.WriteFloat(value);
}

}  // namespace

// The in-play flag is required in both modes. With it and kFlagStrictOut set, the answer is true
// for a plain query and false for a strict one; adding kFlagStrictKeep makes both true.
bool IsUnitInPlay(const Unit& unit, bool strict) {
    if ((unit.unitFlags & Unit::kFlagInPlay) == 0) return false;
    if (strict && (unit.unitFlags & kFlagStrictOut) != 0 && (unit.unitFlags & kFlagStrictKeep) == 0)
        return false;
    return true;
}

Unit::Unit() {
    InitExtra();
}

Unit::~Unit() = default;

void Unit::OnBeforeRemoval() {
    const AgentLink* const link = GetAgentLink(this);
    TypeRegistry* const registry = GetTypeRegistry();
    if (link == nullptr || registry == nullptr || registry->Engine() == nullptr) return;
    // Taken first: each removal changes the list of what hangs under the unit. Its value objects
    // go too, or their handles would outlive the unit.
    std::vector<ObjectHandle> owned;
    for (const HandleObject* child = link->firstChild; child != nullptr; child = child->nextSibling)
        owned.push_back(ObjectHandle{child->index, child->serial});
    // Each handle is looked up just before its release, so no raw pointer is carried across an
    // earlier release that might have freed the object.
    for (const ObjectHandle handle : owned)
        registry->Engine()->ReleaseObject(LookupHandle(handle.index, handle.serial));
}

void Unit::InitExtra() {
    unitWord18 = -1;
    // -1 marks an empty decal slot, which MarkDecals passes over; 0 would count as a decal to
    // mark.
    decalC = -1;
    decalD = -1;
    decalE = -1;
    displayFlags = 0;
    secondDecalAllowed = 0;
    animTagCount = 1;
}

// Gives 0 for a unit in strict play. Otherwise the answer is 1, unless kFlagWaiting is set and
// airCount is not positive: with the flag set, a count of 0 gives 0 and a count of 1 gives 1. The
// count is stored unsigned but compared as signed, so 0xFFFFFFFF is -1 and not positive.
int Unit::IsOutOfPlayWaiting() const {
    if (IsInPlayStrict()) return 0;
    return (unitFlags & kFlagWaiting) == 0 || static_cast<std::int32_t>(airCount) > 0 ? 1 : 0;
}

void Unit::SetLife(Real v) {
    // `!(v > 0)` also catches NaN.
    life.SetValue(!(v > kRealZero) ? kRealZero : v);
}

// Returns the change that took effect, read back from the member, and not the requested delta. If
// the member held its value to 100, adding 30 to 90 would return 10. The floor at zero in SetLife
// is not applied on this path.
Real Unit::AddLife(Real delta) {
    const Real before = life.GetValue();
    life.SetValue(before + delta);
    return life.GetValue() - before;
}

// A field added, removed or moved here needs the same change at the same place in LoadState;
// otherwise every later field is read from the wrong bytes.
void Unit::SaveState(MemoryStream& stream) {
    DecalWidget::SaveState(stream);
    SaveSubscriptionBlocks(stream, kFirstUnitEvent, kUnitEventEnd - kFirstUnitEvent, kUnitEventBlockLimit);
    helpTimer.Save(stream);
    WriteAgentHandleField(stream, detection);
    WriteAgentHandleField(stream, share);
    platform::objects::StreamWriteInt(stream, shareMaskCache);
    WriteHandleRefPtr(stream, sightRampRef.Get());
    stream.WriteUInt16(sightWord);
    WriteAgentHandleField(stream, taskTop);
    timerC.Save(stream);
    WriteAgentHandleField(stream, currentOrder);
    WriteAgentHandleField(stream, lastOrder);
    WriteAgentHandleField(stream, abilityList);
    WriteAgentHandleField(stream, attackAbility);
    WriteAgentHandleField(stream, moveAbility);
    WriteAgentHandleField(stream, heroAbility);
    WriteAgentHandleField(stream, buildAbility);
    WriteAgentHandleField(stream, killer);
    WriteAgentHandleField(stream, aiRecord);
    WriteHandleRefPtr(stream, lifeWatchRef.Get());
    WriteRealMember(stream, valueMemberA);
    WriteHandleRefPtr(stream, lifeListener.Get());
    WriteRealMember(stream, valueMemberC);
    WriteHandleRefPtr(stream, manaRegenRef.Get());
    WriteRealMember(stream, armor);
    WriteRealMember(stream, valueMemberB);
    stream.WriteUInt32(static_cast<std::uint32_t>(ownerIndex));
    stream.WriteUInt32(unitFlags);
    stream.WriteUInt32(unitWord1);
    stream.WriteUInt32(hideCount);
    stream.WriteUInt32(stateWordB);
    stream.WriteUInt32(holdCounter);
    stream.WriteUInt32(fadeCount);
    stream.WriteUInt32(tintStateA);
    stream.WriteUInt32(tintStateB);
    stream.WriteUInt32(static_cast<std::uint32_t>(orderLock));
    for (const std::int32_t counter : disableCount) stream.WriteUInt32(static_cast<std::uint32_t>(counter));
    stream.WriteUInt32(static_cast<std::uint32_t>(abilityPauseCount));
    stream.WriteUInt32(static_cast<std::uint32_t>(buffPauseCount));
    stream.WriteUInt32(animationKind);
    stream.WriteUInt32(unitWord10);
    stream.WriteUInt32(airCount);
    WriteRealMember16Bounds(stream, flyHeightMember);
    stream.WriteUInt32(unitWord12);
    stream.WriteUInt32(unitWord13);
    stream.WriteUInt32(unitWord2);
    for (const std::uint32_t word : orderItem) stream.WriteUInt32(word);
    WriteHandleRefPtr(stream, fadeRampRef.Get());
    WriteHandleRefPtr(stream, fadeEndRef.Get());
    WriteHandleRefPtr(stream, heightRampRef.Get());
    WriteReal(stream, baseValue);
    for (const Real v : baseVector) WriteReal(stream, v);
    stream.WriteUInt8(secondDecalAllowed != 0 ? 1 : 0);
    stream.WriteUInt8(secondDecalShown != 0 ? 1 : 0);
    // Only row 3 of the transform is written by this function.
    for (const float v : transform[3]) stream.WriteFloat(v);
    WriteUnitRef(stream, linkedUnit);
    // Bit 0 is the only display flag stored; LoadState leaves the other bits as they are in the
    // unit.
    stream.WriteUInt8(static_cast<std::uint8_t>(displayFlags & 1));
    stream.WriteUInt32(ownColor);
    platform::objects::StreamWriteInt(stream, animTagCount);
    // The whole array is written whatever the count is, so the length of this part does not depend
    // on animTagCount.
    for (const std::uint32_t tag : animTags) stream.WriteUInt32(tag);
    stream.WriteFloat(animSpeedA);
    stream.WriteFloat(animSpeedB);
    StateSaver save{stream};
    // The same TypeState function takes a saver here and a loader in LoadState, so its fields are
    // listed once for both directions.
    TypeState(*this, save);
}

// Values go straight into the members, so a failure midway leaves the unit partly loaded. The
// function returns nothing; the stream's failed state is how a caller learns of it.
void Unit::LoadState(MemoryStream& stream) {
    DecalWidget::LoadState(stream);
    LoadSubscriptionBlocks(stream, kFirstUnitEvent, kUnitEventEnd - kFirstUnitEvent, kUnitEventBlockLimit);
    if (stream.Failed()) return;
    StateLoader load{stream};
    load(helpTimer);
    load(detection);
    load(share);
    load(shareMaskCache);
    load(sightRampRef);
    load(sightWord);
    load(taskTop);
    load(timerC);
    load(currentOrder);
    load(lastOrder);
    load(abilityList);
    load(attackAbility);
    load(moveAbility);
    load(heroAbility);
    load(buildAbility);
    load(killer);
    load(aiRecord);
    load(lifeWatchRef);
    load(valueMemberA);
    load(lifeListener);
    load(valueMemberC);
    load(manaRegenRef);
    load(armor);
    load(valueMemberB);
    load(ownerIndex);
    load(unitFlags);
    load(unitWord1);
    load(hideCount);
    load(stateWordB);
    load(holdCounter);
    load(fadeCount);
    load(tintStateA);
    load(tintStateB);
    load(orderLock);
    for (std::int32_t& counter : disableCount) load(counter);
    load(abilityPauseCount);
    load(buffPauseCount);
    load(animationKind);
    load(unitWord10);
    load(airCount);
    if (!stream.Failed()) ReadRealMember16Bounds(stream, flyHeightMember);
    load(unitWord12);
    load(unitWord13);
    load(unitWord2);
    for (std::uint32_t& word : orderItem) load(word);
    load(fadeRampRef);
    load(fadeEndRef);
    load(heightRampRef);
    load(baseValue);
    for (Real& v : baseVector) load(v);
    if (stream.Failed()) return;
    // Both bytes are read and checked before either member changes, so a short read cannot update
    // just one of the pair. Any nonzero byte becomes 1.
    const std::uint8_t storedFlagA = stream.ReadUInt8();
    const std::uint8_t storedFlagB = stream.ReadUInt8();
    if (stream.Failed()) return;
    secondDecalAllowed = storedFlagA != 0 ? 1 : 0;
    secondDecalShown = storedFlagB != 0 ? 1 : 0;
    for (float& v : transform[3]) load(v);
    if (stream.Failed()) return;
    ReadUnitRef(stream, linkedUnit);
    const std::uint8_t storedDisplay = stream.ReadUInt8();
    if (stream.Failed()) return;
    // Replaces bit 0 and keeps the rest: flags of 6 with a stored 1 become 7, and flags of 7 with
    // a stored 0 become 6.
    displayFlags = (displayFlags & ~1u) | (storedDisplay != 0 ? 1u : 0u);
    load(ownColor);
    const std::int32_t tagCount = platform::objects::StreamReadInt(stream);
    if (stream.Failed()) return;
    // The tags are indexed by the count: one above the capacity would read past them.
    if (tagCount < 0 || tagCount > animTagCapacity || tagCount > kAnimTagCapacity) {
        // Failing the stream reports a bad count in the same way as a short read. animTagCount has
        // not been touched yet and keeps its former value.
        stream.MarkFailed();
        return;
    }
    animTagCount = tagCount;
    // Reads the full array, as SaveState writes it, and not just the first tagCount entries.
    for (std::uint32_t& tag : animTags) load(tag);
    load(animSpeedA);
    load(animSpeedB);
    TypeState(*this, load);
}

void Unit::MarkDecals() const {
    DecalWidget::MarkDecals();
    if (decalC >= 0) MarkDecal(decalC);
    if (decalD >= 0) MarkDecal(decalD);
    if (decalE != -1) MarkDecal(decalE);
}

Real Unit::GetValueFactor() const {
    return GetUnitServices().ApplyUnitValueFactor(ownerIndex, typeRecord);
}

std::uint32_t Unit::ReadTypeFirst() const {
    return GetUnitServices().ReadUnitType(UnitTypeAccessor::kFirst, typeRecord);
}

std::uint32_t Unit::ReadTypeSecond() const {
    return GetUnitServices().ReadUnitType(UnitTypeAccessor::kSecond, typeRecord);
}

std::uint32_t Unit::ReadTypeThird() const {
    return GetUnitServices().ReadUnitType(UnitTypeAccessor::kThird, typeRecord);
}

bool UnitCannotReact(Unit& unit) {
    if ((unit.unitFlags & kUnitFlagsNoReaction) != 0) return true;
    // The counter is stored unsigned and tested as signed, so one that has dropped below zero does
    // not hold the unit. The service is asked only when the flags and the counter have not settled
    // the answer.
    if (static_cast<std::int32_t>(unit.holdCounter) > 0) return true;
    return GetUnitServices().UnitHasBlockingAbility(unit);
}

Agent* UnitAttackAbility(const Unit& unit) {
    return ResolveHandle(unit.attackAbility.Handle());
}

Agent* UnitMoveAbility(const Unit& unit) {
    return ResolveHandle(unit.moveAbility.Handle());
}

// The delta may be negative, and no limit is applied here to the sum.
void AddUnitArmor(Unit& unit, const Real delta) {
    unit.armor.SetValue(unit.armor.Value() + delta);
}

Unit* OwnerUnit(const Agent& agent) {
    // The cast gives null both when the agent has no owner and when the owner is not a Unit, so
    // callers must test the result.
    return dynamic_cast<Unit*>(GetOwnerAgent(&agent));
}

TESSERA_BIND_CLASS(Unit, "+q5u")

}  // namespace tessera
