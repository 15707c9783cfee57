#pragma once
// "ABbs" (below "AAin"): its field block has 44 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/handle_ref.h"
#include "object/linear_value_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityABbs : public AgentClass<AbilityABbs, AbilityAAin> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ABbs");
    static constexpr const char* kClassName = "ABbs";
    // The owner's event the ability listens to while it is switched on (and the value it
    // subscribes with).
    static constexpr std::uint32_t kOwnerEventCode = 0xD0008;

    // Nonzero: subscribes to the owner's kOwnerEventCode; 0: removes that subscription. Nothing
    // without an owner.
    void SetOwnerSubscription(std::int32_t on);
    // The amount the unit type adds to its owner's player statistic 5.
    std::int32_t GetUnitTypeStat5(std::uint32_t unitType) const;

    // GameAgent's state, then listenerRef and thresholdRef, each as index and serial.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.listenerRef);
        v(self.thresholdRef);
    }

    // linearValue, numbered after the parent's members.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("buildValueA", self.buildValueA);
        v("buildValueB", self.buildValueB);
    }

    RealMember buildValueA;
    RealMember buildValueB;
    LinearValueRef linearValue;
    platform::objects::RefPtr<ListenerRef> listenerRef;
    platform::objects::RefPtr<ThresholdListenerRef> thresholdRef;
};

}  // namespace tessera
