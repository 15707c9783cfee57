#pragma once
// "Xbdt" (below "+EIP"): the reveal effect: shown on the ground at a point, it lets one player
// detect the area around it for a time, then removes itself.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/moving_point_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {

inline constexpr TypeCode kSourcePointEffectCode = CodeFromString("Xbdt");

class SourcePointEffect : public AgentClass<SourcePointEffect, PointEffect> {
  public:
    static constexpr TypeCode kTypeCode = kSourcePointEffectCode;
    static constexpr const char* kClassName = "Xbdt";

    // flags, target, source, xWord: two lines more than CountFields.
    void DumpFields(DumpSink& sink) const override;
    // The point effect's state, sourceRef (index and serial, or -1, -1), source, xWord.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.sourceRef);
        v(self.source);
        v(self.xWord);
    }

    platform::objects::RefPtr<PositionListenerRef> sourceRef;
    AgentHandleField source;
    std::uint32_t xWord = 0;
};

}  // namespace tessera
