#pragma once
// "AOmi" (below "AAsp").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/units/core/effect_objects.h"

namespace tessera {

class AbilityAOmi : public AgentClass<AbilityAOmi, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOmi");
    static constexpr const char* kClassName = "AOmi";
    static constexpr AbilityAnswers<5> kAnswers = {0, 1, 0, 0xD009B, 1};
    static constexpr std::int32_t kImageSlots = 10;

    // Field block: AAsp's, then imageHandle, the images (count, then that many handles) and
    // imageWord. State: AAsp's, then imageTimer, then imageEffect as its link index and serial.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.imageTimer);
        v(self.imageEffect);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("imageHandle", self.imageHandle);
        v("images", self.images);
        v("imageWord", self.imageWord);
    }

    AgentHandleField imageHandle;
    CountedArray<AgentHandleField, kImageSlots> images;
    TimerMember imageTimer;
    // Zero from the start so that two runs save the same bytes.
    std::uint32_t imageWord = 0;
    TypedRef<EffectObject::kTypeCode> imageEffect;
};

}  // namespace tessera
