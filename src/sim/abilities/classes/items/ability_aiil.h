/*
 * Declares an ability below AbilityAAsm with a fixed table of answers and one counted reference as
 * its own state.
 */
#pragma once
// "AIil" (below "AAsm").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAIil : public AgentClass<AbilityAIil, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIil");
    static constexpr const char* kClassName = "AIil";
    static constexpr AbilityAnswers<4> kAnswers = {0xD0132, 0, 10, 2};

    // Self is deduced, so one body serves const and mutable visits. A field left out here is not
    // seen by visitors of this state.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.watchRef);
    }

    platform::objects::RefPtr<PositionListenerRef> watchRef;
};

}  // namespace tessera
