/*
 * Saves and loads four timers and then thresholdRef behind the state of AbilityAAat. The loop in
 * LoadState has to name the timers in the order in which SaveState writes them.
 */
#include "sim/abilities/classes/ability_arep.h"

#include "base/game_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/ability_aaat.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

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
    for (TimerMember* timer : {&repTimerA, &repTimerB, &repTimerC, &repTimerD}) {
        // The test at the head of each round covers the parent's load as well as the timer before,
        // so a failure leaves all later members untouched.
        if (stream.Failed()) return;
        timer->Load(stream);
    }
    if (stream.Failed()) return;
    ReadHandleRefPtr(stream, thresholdRef);
}

TESSERA_BIND_CLASS(AbilityArep, "Arep")

}  // namespace tessera
