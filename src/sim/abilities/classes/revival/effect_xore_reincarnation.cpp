#include "sim/abilities/classes/revival/effect_xore_reincarnation.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/lifecycle/unit_revival.h"
#include "sim/units/placement/unit_level_placement.h"

namespace tessera {

namespace {

// The unit counts for its owner's supply again, as it did before it fell.
constexpr std::uint32_t kReincarnationBooking = kReviveUseSupply | kReviveProvideSupply;
// A life of 0 asks the revival for the maximum.
constexpr Real kFullLife = 0;

}  // namespace

void EffectXOre::Start(Unit& held, const Real delay, const TypeCode source) {
    SetToLiveAgent(unit, &held);
    sourceCode = source;
    delayTimer.Start(delay, kDelayEvent, this, false, false);
}

Unit* EffectXOre::HeldUnit() const {
    return dynamic_cast<Unit*>(ResolveHandle(unit.Handle()));
}

bool EffectXOre::HoldsForRevival(const Unit& held) const {
    return !unit.IsEmpty() && unit.Handle() == held.Handle();
}

void EffectXOre::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kDelayEvent) return;
    // The revival may hand out events that remove agents; the object lives until it is done.
    const platform::objects::RefPtr<Agent> keep(this);
    BringBack();
    RemoveAgent(this);
}

void EffectXOre::BringBack() {
    Unit* const held = HeldUnit();
    // Let go first: the revival itself must not see the unit held.
    unit.Clear();
    if (held == nullptr || !held->IsDead()) return;
    const Vector3 at = held->GetPositionRef()->GetPosition();
    Real x = at.x;
    Real y = at.y;
    PlaceUnitAtPoint(*held, x, y, 1, true, -1);
    ReviveUnit(*held, held->ownerIndex, kFullLife, held->mana.GetMaximum(), kReincarnationBooking);
    NotifyUnitInterface(*held, UnitShownPart::kHeroBar, 0);
    UpdateUnitInWorldView(*held);
}

void EffectXOre::OnBeforeRemoval() {
    GameAgent::OnBeforeRemoval();
    delayTimer.Cancel();
}

bool HasPendingReincarnation(const Unit& unit) {
    for (const EffectXOre* const effect : CollectAgentsOfType<EffectXOre>(EffectXOre::kTypeCode, true)) {
        if (effect->HoldsForRevival(unit)) return true;
    }
    return false;
}

TESSERA_BIND_CLASS(EffectXOre, "XOre")

}  // namespace tessera
