#pragma once
// "ABqu" (below "ABbs"): the base of queued production (training and hero revival): a queue whose
// front entry runs as a timed job; it gives its owner a gathering point ("ARal"). Its field block
// has 44 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/handle_ref.h"
#include "object/linear_value_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_handle_ref.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"

namespace tessera {

class AbilityABqu : public AgentClass<AbilityABqu, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ABqu");
    static constexpr const char* kClassName = "ABqu";

    // The queue search routine of the queue abilities.
    void SearchQueue(std::int32_t value);
    // The owner gets its gathering point ability with the queue.
    void OnAdded() override;

    // ABbs's state, then queueRefA and queueRefB, each as index and serial.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.queueRefA);
        v(self.queueRefB);
    }

    platform::objects::RefPtr<AbilityHandleRef> queueRefA;
    platform::objects::RefPtr<AbilityHandleRef> queueRefB;
};

}  // namespace tessera
