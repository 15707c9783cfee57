/*
 * Helpers without state of their own: each works on the units, handle field or capacity word its
 * caller passes in.
 */
#include "sim/abilities/classes/cargo/cargo_hold_support.h"

#include "base/type_code.h"
#include "object/handle_table.h"
#include "object/typed_ref.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_notices.h"

namespace tessera::cargo_hold {

namespace {

constexpr TypeCode kHeroAbility = CodeFromString("AHer");
constexpr TypeCode kInventoryAbility = CodeFromString("AInv");

}  // namespace

// A handle that resolves to nothing, an agent that is no unit and a unit no longer alive all give
// null.
Unit* LiveUnit(const AgentHandleField& field) {
    auto* const unit = dynamic_cast<Unit*>(ResolveHandle(field.Handle()));
    return unit != nullptr && IsHeldAgentAlive(unit) ? unit : nullptr;
}

Real DistanceBetween(const Unit& a, const Unit& b) {
    const Vector3 at = b.position.GetPosition();
    return a.position.GetDistanceToPoint(at.x, at.y);
}

// The two branches undo each other with the same arguments, so a call on loading needs its
// counterpart on putting down. A unit lacking either ability is simply passed over.
void KeepHeroAbilitiesUsable(Unit& unit, const bool loaded) {
    for (const TypeCode code : {kHeroAbility, kInventoryAbility}) {
        UnitOwnedAgent* const agent = FindAbility(unit, code);
        AbilityOperations* const ops = agent != nullptr ? agent->AsAbility() : nullptr;
        if (ops == nullptr) continue;
        if (loaded) {
            ops->AbilityRemoveDisable(true, 1);
        } else {
            ops->AbilityAddDisable(true, 1);
        }
    }
}

// Unsigned arithmetic wraps, so a raise and a lowering by the same size cancel out: 2 lowered by 3
// gives -1, and raised by 3 gives 2 again.
void AddToWord(std::int32_t& word, const std::uint32_t size, const bool raise) {
    const auto current = static_cast<std::uint32_t>(word);
    word = static_cast<std::int32_t>(raise ? current + size : current - size);
}

void RefreshPanels(Unit& unit) {
    NotifyUnitInterface(unit, UnitShownPart::kUnitState);
}

}  // namespace tessera::cargo_hold
