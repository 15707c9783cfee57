#pragma once
// "AOsf" (below "AAsp"): a spell without a target that summons units of its level's type next to
// the caster, each living for a time under the buff "BOsf".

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

namespace tessera {

class AbilityAOsf : public AgentClass<AbilityAOsf, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOsf");
    static constexpr const char* kClassName = "AOsf";
    static constexpr AbilityAnswers<3> kAnswers = {0xD009E, 0x100001, 1};

    // AAsp's state, then the spirits' count and that many words.
    // A stored count above the current one (3 when it is 0) fails the stream, words untouched.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.spiritWords);
    }

    CountedArray<std::uint32_t, 3> spiritWords;
};

}  // namespace tessera
