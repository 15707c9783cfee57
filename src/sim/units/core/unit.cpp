/*
 * Holds the out-of-line parts of Unit: its starting words, the tests of whether it is in play or
 * able to react, changes of life and armor, and the clean-up before removal. Most of these read
 * the unit's flag word and counters directly. Questions that need type data or the ability code go
 * through GetUnitServices, and links to other agents are kept as handles and resolved when asked.
 */
#include "sim/units/core/unit.h"

#include "object/handle_table.h"

#include <vector>

#include "object/agent_link.h"
#include "object/type_registry.h"
#include "pathing/world_engine.h"
#include "sim/units/widgets/footprint_blocker.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit_services.h"

#include "object/classes/class_binding.h"

namespace tessera {

namespace {

constexpr std::uint32_t kFlagStrictOut = 0x80;
constexpr std::uint32_t kFlagStrictKeep = 0x8000000;
constexpr std::uint32_t kFlagWaiting = 0x20000000;

}  // namespace

bool IsUnitInPlay(const Unit& unit, bool strict) {
    if ((unit.unitFlags & Unit::kFlagInPlay) == 0) return false;
    // Flags 0x10080 count as in play only when not strict; with 0x8000000 added they count both
    // ways.
    if (strict && (unit.unitFlags & kFlagStrictOut) != 0 && (unit.unitFlags & kFlagStrictKeep) == 0)
        return false;
    return true;
}

Unit::Unit() {
    InitExtra();
}

Unit::~Unit() = default;

// Drops the unit's references first, then releases every object linked under it. Without a link, a
// registry or an engine the second part is left out.
void Unit::OnBeforeRemoval() {
    ReleaseUnitReferences(*this);
    const AgentLink* const link = GetAgentLink(this);
    TypeRegistry* const registry = GetTypeRegistry();
    if (link == nullptr || registry == nullptr || registry->Engine() == nullptr) return;
    // Taken first: each removal changes the list of what hangs under the unit. Its value objects
    // go too, or their handles would outlive the unit.
    std::vector<ObjectHandle> owned;
    for (const HandleObject* child = link->firstChild; child != nullptr; child = child->nextSibling)
        owned.push_back(ObjectHandle{child->index, child->serial});
    // Each handle is looked up again by index and serial just before its release, as an earlier
    // release may already have taken that object away.
    for (const ObjectHandle handle : owned)
        registry->Engine()->ReleaseObject(LookupHandle(handle.index, handle.serial));
}

void Unit::InitExtra() {
    typeSplat = -1;
    ownSelectionCircle = -1;
    indicatorDecal = -1;
    otherPlayerCircle = -1;
    statusWord = 0;
    secondDecalAllowed = 0;
    animTagCount = 1;
}

int Unit::IsOutOfPlayWaiting() const {
    if (IsInPlayStrict()) return 0;
    // The conditional covers the whole `||`: a unit out of play answers 0 only when the waiting
    // flag is set and no height lock is held.
    return (unitFlags & kFlagWaiting) == 0 || heightLockCount > 0 ? 1 : 0;
}

void Unit::SetLife(Real v) {
    // `!(v > 0)` also catches NaN.
    life.SetValue(!(v > kRealZero) ? kRealZero : v);
}

Real Unit::AddLife(Real delta) {
    const Real before = life.GetValue();
    life.SetValue(before + delta);
    // Read back after the set, so the answer is what really changed: at life 80 with a maximum of
    // 100, adding 50 answers 20.
    return life.GetValue() - before;
}

void Unit::MarkDecals() const {
    DecalWidget::MarkDecals();
    if (ownSelectionCircle >= 0) MarkDecal(ownSelectionCircle);
    if (indicatorDecal >= 0) MarkDecal(indicatorDecal);
    if (otherPlayerCircle != -1) MarkDecal(otherPlayerCircle);
}

Real Unit::GetValueFactor() const {
    return GetUnitServices().ApplyUnitValueFactor(ownerIndex, typeRecord);
}

// The flags and the hold counter are tested first, so the abilities are asked only when neither
// has settled the answer.
bool UnitCannotReact(Unit& unit) {
    if ((unit.unitFlags & kUnitFlagsNoReaction) != 0) return true;
    if (unit.holdCounter > 0) return true;
    return GetUnitServices().UnitHasBlockingAbility(unit);
}

Agent* UnitMoveAbility(const Unit& unit) {
    return ResolveHandle(unit.moveAbility.Handle());
}

void AddUnitArmor(Unit& unit, const Real delta) {
    unit.armor.SetValue(unit.armor.Value() + delta);
}

// Null both when the agent has no owner and when the owner is not a unit, since AsUnit accepts
// null.
Unit* OwnerUnit(const Agent& agent) {
    return AsUnit(GetOwnerAgent(&agent));
}

TESSERA_BIND_CLASS(Unit, "+q5u")

}  // namespace tessera
