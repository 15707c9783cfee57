/*
 * Holds an area-damage request and deals it when its timer fires. Init copies the caller's bands
 * and the words of the hit into the object and starts the timer; DeliverEvent rebuilds a plain
 * band list from those members, passes it to DamageArea and removes the object. The source unit is
 * kept as a handle and resolved only at the blast, so the request can outlive it.
 */
#include "sim/units/combat/delayed_damage.h"

#include <algorithm>

#include "object/classes/class_binding.h"
#include "object/field_dump.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"

namespace tessera {

void DelayedAreaDamage::Init(const Real delay, const Real atX, const Real atY, const DamageBand* const bands,
                             const std::int32_t bandCount, const std::uint32_t hitKind,
                             const std::uint32_t hitFlags, const std::int32_t hitAttackType,
                             const std::uint32_t mask, Unit* const sourceUnit,
                             const std::int32_t sourcePlayer) {
    // A null list counts as no bands, and the count is held between 0 and kMaxDamageBands: five
    // bands passed in keep the first four, and a negative count keeps none.
    const std::int32_t used = bands == nullptr ? 0 : std::clamp(bandCount, 0, kMaxDamageBands);
    for (std::int32_t i = 0; i < used; ++i) {
        radii[i].SetValue(bands[i].radius);
        amounts[i].SetValue(bands[i].amount);
    }
    x.SetValue(atX);
    y.SetValue(atY);
    count = used;
    kind = hitKind;
    damageFlags = hitFlags;
    attackType = hitAttackType;
    targetMask = mask;
    SetToLiveAgent(source, sourceUnit);
    // The player is fixed now, so the blast still has one when the source can no longer be
    // resolved at firing. The sourcePlayer argument counts only when there is no source unit.
    player = sourceUnit != nullptr ? sourceUnit->OwnerPlayerIndex() : sourcePlayer;
    timer.Start(delay, kFireEvent, this, false, false);
}

void DelayedAreaDamage::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kFireEvent) return;
    // A loaded count is whatever the saved game said.
    const std::int32_t used = std::clamp(count, 0, kMaxDamageBands);
    DamageBand bands[kMaxDamageBands];
    for (std::int32_t i = 0; i < used; ++i) bands[i] = {radii[i].Value(), amounts[i].Value()};
    // Null when the handle names nothing any more or names an agent that is not a unit; DamageArea
    // then has only the stored player to go by.
    Unit* const sourceUnit = dynamic_cast<Unit*>(ResolveHandle(source.Handle()));
    // The object stays alive through the blast even when a hit's consequences remove agents.
    const platform::objects::RefPtr<Agent> self(this);
    DamageArea(x.Value(), y.Value(), bands, used, kind, damageFlags, attackType, targetMask, sourceUnit,
               player);
    RemoveAgent(this);
}

void DelayedAreaDamage::OnBeforeRemoval() {
    GameAgent::OnBeforeRemoval();
    timer.Cancel();
}

void DelayedAreaDamage::DumpFields(DumpSink& sink) const {
    GameAgent::DumpFields(sink);
    DumpRealMember(sink, "x", x.Value());
    DumpRealMember(sink, "y", y.Value());
    for (std::int32_t i = 0; i < kMaxDamageBands; ++i) DumpRealMember(sink, "radius", radii[i].Value());
    for (std::int32_t i = 0; i < kMaxDamageBands; ++i) DumpRealMember(sink, "amount", amounts[i].Value());
    DumpInt(sink, "count", count);
    DumpInt(sink, "kind", static_cast<std::int32_t>(kind));
    DumpInt(sink, "damageFlags", static_cast<std::int32_t>(damageFlags));
    DumpInt(sink, "attackType", attackType);
    DumpInt(sink, "targetMask", static_cast<std::int32_t>(targetMask));
    DumpHandle(sink, "source", source.index, source.serial);
    DumpInt(sink, "player", player);
}

TESSERA_BIND_CLASS(DelayedAreaDamage, "ddmg")

}  // namespace tessera
