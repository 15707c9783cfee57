#pragma once
// Effect objects: visible agents that stand for a visual effect, attached to a widget's model or
// standing at a point of the map.
//   "+EIm"  EffectObject         timer, state word, attachment tags, the target it belongs to
//   "+EIP"  PointEffect          an effect with a position object and a point
//   "+EIf"  DetachedModelEffect  an effect whose model is let go of its widget once it is set up,
//                                with one more 16-bit value
//   "+ERs"  TwoPointEffect       a point effect with a second moving point, a watcher and three values
// Their field block is GameAgent's flags word and target (count 2), and the three values of
// "+ERs"; everything else travels in their state.
//
// Starting values (sim/units/widgets/widget_effects.h makes the effects): the value handed on goes into
// the state word (a point effect's Real value as its bit pattern), the attachment index (or a
// point effect's extra value) into the one-entry list, the attachment names into the tags.

#include <cstdint>

#include "base/port.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/linear_value_ref.h"
#include "object/moving_point_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"

namespace tessera {

inline constexpr TypeCode kPointEffectCode = CodeFromString("+EIP");

class EffectObject : public AgentClass<EffectObject, VisibleAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("+EIm");
    static constexpr const char* kClassName = "+EIm";
    static constexpr std::int32_t kMaxAttachTags = 10;
    // Set while the effect's model hangs on its target's model.
    static constexpr std::uint32_t kFlagAttached = 0x2;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("target", self.target);
    }

    // VisibleAgent's state, the timer, effectState, extraValues, attachTags.
    // A stored count above an array's bound fails the stream and leaves that array as it was.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.timer);
        v(self.effectState);
        v(self.extraValues);
        v(self.attachTags);
    }

    // Takes the art's model in the colour of the widget's owner, the value, the attachment index
    // and names, and hangs the model on the widget (AttachEffectToTarget). Without the start flag
    // the effect waits hidden until Start.
    virtual void InitOnWidget(Agent& widget, const char* art, bool start, std::int32_t attachIndex,
                              std::uint32_t value, const std::uint32_t* names, std::int32_t count);
    // Shows the effect.
    virtual void Start() { ClearHidden(); }
    // Leaving the world, the effect releases its target: a widget still there resets its model.
    void OnBeforeRemoval() override;
    // The effect's timer events go to the handler the ability framework installs.
    void DeliverEvent(platform::objects::Event& event) override;

    TimerMember timer;
    std::uint32_t effectState = 0;
    CountedArray<std::uint32_t, 1> extraValues;
    // Tag values naming the attachment point on the target's model.
    CountedArray<std::uint32_t, kMaxAttachTags> attachTags;
    // The agent the effect belongs to (its link handle).
    AgentHandleField target;
};

// Makes target the effect's target (its link handle, or (-1, -1)) and copies the tags (a count
// of 10 or more copies 10, a negative one none), without attaching anything.
void SetEffectTarget(EffectObject& effect, const Agent* target, const std::uint32_t* tags, std::int32_t count);
// SetEffectTarget, then hangs the effect's model on the target's model when the target's link
// allows it, setting kFlagAttached. Answers whether it was attached.
bool AttachEffectToTarget(EffectObject& effect, const Agent* target, const std::uint32_t* tags,
                          std::int32_t count);

// What becomes of an effect's timer events: the ability framework gives effects their life
// (birth, end, removal). The defaults take none, and they go to the parent class.
class EffectEvents {
  public:
    virtual ~EffectEvents() = default;
    // True when the event was taken.
    virtual bool TakeEvent(EffectObject& /*effect*/, std::uint32_t /*code*/) { return false; }
};
using EffectEventPort = Port<EffectEvents>;

class PointEffect : public AgentClass<PointEffect, EffectObject> {
  public:
    static constexpr TypeCode kTypeCode = kPointEffectCode;
    static constexpr const char* kClassName = "+EIP";

    // The effect's state, then the point.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.point.x);
        v(self.point.y);
        v(self.point.z);
    }

    // Takes the art's model at the point with the value and the extra value; without the start
    // flag the effect waits hidden until Start.
    void InitAtPoint(const Vector3& at, Real value, const char* art, bool start, std::uint32_t extra);

    // position under the next number.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    // The effect's position object in the world engine.
    MovingPointRef position;
    Vector3 point;
};

// "+EIf": an effect set up on a widget like "+EIm" whose model is then detached from the
// widget's (it stays where it was made) and no longer counts as attached, with its view mask
// cleared. The view mask is this machine's: its 16 bits in the saved form are written as 0 and
// read and dropped in every case (also after a list of the effect's state failed the load), so
// two participants save the same bytes and a loaded effect is attached again when seen.
class DetachedModelEffect : public AgentClass<DetachedModelEffect, EffectObject> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("+EIf");
    static constexpr const char* kClassName = "+EIf";

    void InitOnWidget(Agent& widget, const char* art, bool start, std::int32_t attachIndex,
                      std::uint32_t value, const std::uint32_t* names, std::int32_t count) override;

    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    // The players (bits 0 to 11) that have had the effect in their view, and the local view bit
    // (kLocalViewBit) while a watched player sees it.
    std::uint16_t viewMask = 0;
};

// The world view's two passes over a detached effect, with the players that see it (mask) and the
// local view's players (watchBits); they change only what this machine shows. The first pass adds
// the players to the view mask; when that adds a watched player, the effect's model is hung on its
// target's model: the copy a ghost shows when the target is a ghost, else the target's own; nothing
// without a live target or without a model.
void UpdateEffectSeenMask(DetachedModelEffect& effect, std::uint16_t mask, std::uint16_t watchBits);
// The second pass, with the players for whom the effect's place is not explored (mask): when
// whether a watched player has it hidden changed, the model's hidden switch takes it and its
// lights and emitters go off while hidden; the local view bit keeps it.
void UpdateEffectHiddenState(DetachedModelEffect& effect, std::uint16_t mask, std::uint16_t watchBits);

inline constexpr TypeCode kTwoPointEffectCode = CodeFromString("+ERs");

class TwoPointEffect : public AgentClass<TwoPointEffect, PointEffect> {
  public:
    static constexpr TypeCode kTypeCode = kTwoPointEffectCode;
    static constexpr const char* kClassName = "+ERs";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("value1", self.value1);
        v("value2", self.value2);
        v("value3", self.value3);
    }

    // The point effect's state, then watchRef (index and serial, or -1, -1).
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.watchRef);
    }

    // position, sourcePoint.
    std::int32_t ListRefMembers(RefMemberContext* context) override;
    std::int32_t VisitRefMembers(RefMemberContext* context) override;

    MovingPointRef sourcePoint;
    platform::objects::RefPtr<PositionListenerRef> watchRef;
    RealMember value1;
    RealMember value2;
    RealMember value3;
};

}  // namespace tessera
