/*
 * Runs a beam that burns mana from its target once and later removes itself. MEmbStart takes over
 * the launch record and arms two timers, whose events come back through DeliverEvent to MEmbBurn
 * and MEmbEnd. The target is kept as a handle and looked up when the burn fires, because the unit
 * may be gone or dead by then.
 */
#include "sim/abilities/classes/effects/effect_memb_mana_burning_beam.h"

#include <algorithm>

#include "base/real_math.h"
#include "game/game.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_texts.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

Real BurnUnitMana(Unit& unit, const Real amount) {
    const Real before = unit.mana.GetValue();
    // A negative amount counts as 0, so a burn cannot add mana. The loss is measured from what
    // SetValue left: with 30 mana and an amount of 50, a value that stops at 0 gives 30.
    unit.mana.SetValue(before - std::max(amount, kRealZero));
    return std::max(before - unit.mana.GetValue(), kRealZero);
}

void TimedObjectMEmb::MEmbStart(const BeamLaunchRecord& record, const Real amount, const Real burnDelay,
                                const Real lifetime) {
    BeamMissileInit(*this, record);
    manaAmount.SetValue(amount);
    const Real burnAt = std::max(burnDelay, kRealZero);
    timerA.Start(burnAt, kBurnEvent, this, false, false);
    // A lifetime shorter than the delay is raised to it: delay 0.5 and lifetime 0.2 give 0.5 for
    // both timers.
    timerB.Start(std::max(lifetime, burnAt), kEndEvent, this, false, false);
}

void TimedObjectMEmb::MEmbBurn() {
    Unit* const target = AsUnit(ResolveHandle(targetHandle.Handle()));
    if (target == nullptr || target->IsDead()) return;
    const Real taken = BurnUnitMana(*target, manaAmount.Value());
    DamageInfo hit = InitDamageInfo(taken, kBurnDamageKind, ResolveHandle(sourceHandle.Handle()),
                                    taken == kRealZero ? kEmptyBurnFlag : 0u, 0);
    GetUnitServices().DamageUnit(*target, hit);
    // The view shows the amount taken over the target where the local player sees it.
    AppendGameEvent(ManaBurnTextShown{target->Handle(), RealToInt32(taken)});
}

void TimedObjectMEmb::MEmbEnd() {
    timerA.Cancel();
    timerB.Cancel();
    if (ResolveHandle(Handle()) == this) RemoveAgent(this);
}

void TimedObjectMEmb::DeliverEvent(platform::objects::Event& event) {
    // Holds a reference, because MEmbEnd may remove this agent while the method is still running.
    const platform::objects::RefPtr<Agent> keep(this);
    if (event.code == kBurnEvent) {
        MEmbBurn();
    } else if (event.code == kEndEvent) {
        MEmbEnd();
    }
}

TESSERA_BIND_CLASS(TimedObjectMEmb, "MEmb")

}  // namespace tessera
