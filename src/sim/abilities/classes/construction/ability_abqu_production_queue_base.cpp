/*
 * Forwards queue searches, with the queue itself as an argument, to the ability services, and on
 * being added lets the timed-job base finish its own step before ensuring the rally ability on the
 * owner unit.
 */
#include "sim/abilities/classes/construction/ability_abqu_production_queue_base.h"

#include "base/game_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"
#include "sim/abilities/classes/construction/ability_aral_gathering_point.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

void AbilityABqu::SearchQueue(std::int32_t value) {
    GetAbilityServices().ABquQueueSearch(*this, value);
}

void AbilityABqu::OnAdded() {
    AbilityABbs::OnAdded();
    // With no owner unit to resolve, only the base's part of being added takes place.
    if (Unit* const owner = OwnerUnitOfAbility()) EnsureRallyAbility(*owner);
}

TESSERA_BIND_CLASS(AbilityABqu, "ABqu")

}  // namespace tessera
