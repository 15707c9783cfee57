/*
 * Keeps a unit ordered at a source unit while a buff lasts. HoldOrRenew changes the buff the unit
 * already has, or creates, attaches and lists a new one. Attaching gives the order unless the
 * source's abilities are locked; the buff is then marked inert, which tells RemoveBuff that there
 * is nothing to undo.
 */
#include "sim/abilities/classes/buffs/buff_bpse_compel_toward_source.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/base/buff_bases_resume.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_event_dispatch.h"

namespace tessera {

namespace {

// The unit flag under which a unit's abilities are locked.
constexpr std::uint32_t kUnitFlagAbilitiesLocked = 0x40000000;

}  // namespace

bool IsUnitCompelled(const Unit& unit, const BuffBPSE* const except) {
    bool held = false;
    ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
        const auto* const buff = dynamic_cast<const BuffBPSE*>(&agent);
        if (buff != nullptr && buff != except && (buff->flags & BuffBPSE::kFlagInert) == 0) held = true;
        // One holding buff settles the answer, so the walk is told to go on only until then.
        return !held;
    });
    return held;
}

void BuffBPSE::CompelBuffAttach(Unit& target, const Real duration, Unit& source) {
    BuffAttach(target, duration, true);
    SetToLiveAgent(compelSource, &source);
    // Tested after the source is stored, so even an inert buff names its source.
    if ((source.unitFlags & kUnitFlagAbilitiesLocked) != 0) {
        flags |= kFlagInert;
        return;
    }
    CompelUnit(target, source);
}

void BuffBPSE::HoldOrRenew(Unit& target, const Real duration, Unit& source) {
    if (auto* const held =
            dynamic_cast<BuffBPSE*>(FindAbility(target, kTypeCode, false, false, true, true))) {
        held->CompelBuffChange(duration, source);
        return;
    }
    auto* const buff = dynamic_cast<BuffBPSE*>(CreateAgent(kTypeCode));
    if (buff == nullptr) return;
    buff->CompelBuffAttach(target, duration, source);
    AddAbilityAndNotify(target, *buff);
}

void BuffBPSE::CompelBuffChange(const Real duration, Unit& source) {
    BuffExtendTo(duration);
    SetToLiveAgent(compelSource, &source);
}

void BuffBPSE::RemoveBuff() {
    // Taken before the base removal, because the steps that free the unit need its owner once the
    // buff is off.
    Unit* const owner = OwnerUnit(*this);
    Buff::RemoveBuff();
    if (owner == nullptr || (flags & kFlagInert) != 0) return;
    ReleaseCompel(*owner);
    BuffCheckHome(*owner);
    BuffResumeOrder(*owner);
}

TESSERA_BIND_CLASS(BuffBPSE, "BPSE")

}  // namespace tessera
