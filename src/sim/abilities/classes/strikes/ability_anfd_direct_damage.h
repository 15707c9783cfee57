#pragma once
// "ANfd" (below "AAsm"): a targeted spell that hurts its target unit at once; its effect object
// "MNfd" (below "B-Ro") only carries the cast's picture and its two times.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/timed_world_object.h"

namespace tessera {

class Unit;

class SpellEffectObject : public AgentClass<SpellEffectObject, TimedWorldObject> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("MNfd");
    static constexpr const char* kClassName = "MNfd";
    static constexpr std::uint32_t kStageEvent = 0xD01D2;
    static constexpr std::uint32_t kEndEvent = 0xD01D3;

    // Takes the cast's caster and target and starts both times: the stage removes the object,
    // the end takes its picture away.
    void EffectStart(const Unit& caster, const Unit& target, Real stageTime, Real endTime);
    void DeliverEvent(platform::objects::Event& event) override;
    // Cancels both timers and removes the object (once).
    void EffectRemove();
    // Whether its picture, a beam from the caster to the target, is shown (drawn by the view).
    bool PictureShown() const { return effectId != -1; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("extraHandle", self.extraHandle);
    }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.stageTimer);
        v(self.endTimer);
    }

    // The shown picture (kPictureShown while the beam is drawn); not saved, so a loaded effect
    // shows none until it ends.
    static constexpr std::int32_t kPictureShown = 0;
    std::int32_t effectId = -1;
    TimerMember stageTimer;
    TimerMember endTimer;
    // Kept and saved; nothing of this class sets it.
    AgentHandleField extraHandle;
};

class AbilityANfd : public AgentClass<AbilityANfd, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANfd");
    static constexpr const char* kClassName = "ANfd";
    static constexpr std::uint32_t kOrderId = 0xD0106;
    static constexpr std::uint32_t kDamageKind = 0x4000;
    static constexpr std::uint32_t kDamageFlags = 8;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The effect object of this cast (dataA and dataB its times), then dataC as damage at once.
    void SpellEffect() override;
    // The button reset takes the last effect object away too.
    void OnDisabled() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("effectObject", self.effectObject);
    }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.extraTimer);
        v(self.extraRef);
    }

    // Kept and saved; nothing of this class starts or sets them.
    TimerMember extraTimer;
    platform::objects::RefPtr<ListenerRef> extraRef;
    // The "MNfd" of the last cast.
    AgentHandleField effectObject;
};

}  // namespace tessera
