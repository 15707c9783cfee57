/*
 * Starts a beam from a launch record, deals its hit at once and keeps the object until its timer
 * fires, when DeliverEvent calls MlitEnd to remove it.
 */
#include "sim/abilities/classes/effects/effect_mlit_beam_line.h"

#include <algorithm>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"

namespace tessera {

void TimedChainObject::MlitStart(const BeamLaunchRecord& record, const Real lifetime) {
    BeamMissileInit(*this, record);
    BeamMissileDamage(*this, 1.0f);
    // A negative lifetime counts as zero: -1 arms the timer with 0.
    timer.Start(std::max(lifetime, kRealZero), kEndEvent, this, false, false);
}

void TimedChainObject::MlitEnd() {
    timer.Cancel();
    if (ResolveHandle(Handle()) == this) RemoveAgent(this);
}

void TimedChainObject::DeliverEvent(platform::objects::Event& event) {
    const platform::objects::RefPtr<Agent> keep(this);
    if (event.code == kEndEvent) MlitEnd();
}

TESSERA_BIND_CLASS(TimedChainObject, "Mlit")

}  // namespace tessera
