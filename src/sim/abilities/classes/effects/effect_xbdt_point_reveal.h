#pragma once
// "Xbdt" (below "+EIP"): the reveal effect: shown on the ground at a point, it lets one player
// detect the area around it for a time, then removes itself.

#include <cstdint>

#include "base/real.h"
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
    static constexpr std::uint32_t kUnitInRangeEvent = 0xD01B4;
    static constexpr std::uint32_t kUnitOutOfRangeEvent = 0xD01B5;
    static constexpr std::uint32_t kEndEvent = 0xD01C4;
    // The effect outlives its duration by this much, so that even a duration of 0 reveals.
    static constexpr Real kEndMargin = 0.1f;

    // Shown at the point: every unit within the radius is detected by the player (one count
    // each) until it walks out or the effect ends, duration + kEndMargin from now.
    void RevealStart(Real x, Real y, std::int32_t player, Real radius, Real duration);
    // Every unit still inside loses its count; the effect goes. Safe to call twice.
    void RevealEnd();
    bool IsRevealing() const { return sourceRef != nullptr; }
    // The units coming and going, and the end; other events go to the point effect.
    void DeliverEvent(platform::objects::Event& event) override;

    // flags, target, source, xWord: two lines more than CountFields.
    void DumpFields(DumpSink& sink) const override;
    // The point effect's state, sourceRef (index and serial, or -1, -1), source, xWord.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.sourceRef);
        v(self.source);
        v(self.xWord);
    }

    // The listener holding the units inside; null before the start and after the end.
    platform::objects::RefPtr<PositionListenerRef> sourceRef;
    AgentHandleField source;
    // The player the units are detected for.
    std::uint32_t xWord = 0;
};

// Makes a reveal effect and starts it; false when none could be made.
bool CreateRevealEffect(Real x, Real y, std::int32_t player, Real radius, Real duration);

}  // namespace tessera
