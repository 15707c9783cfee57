#pragma once
// "AEmb" (below "AAsm"): a spell that launches the beam "MEmb" at a unit: the beam takes mana from
// it, deals the same amount as damage and shows the number as floating text.

#include <cstdint>

#include "base/real.h"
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

class TimedObjectMEmb;
class Unit;

class AbilityAEmb : public AgentClass<AbilityAEmb, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEmb");
    static constexpr const char* kClassName = "AEmb";
    static constexpr AbilityAnswers<1> kAnswers = {0xD00D3};
    static constexpr std::uint32_t kOrderId = kAnswers[0];
    // embersTimer's event: the beam's time is up.
    static constexpr std::uint32_t kReleaseEvent = 0xD01D3;
    // The beam burns this long after it starts.
    static constexpr Real kBurnDelay = 0.25f;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The cast target gets the beam: it burns the level's dataA of mana and is drawn for the
    // level's duration.
    void SpellEffect() override;
    void AEmbLaunchBolt(Unit& target);
    // Forgets the beam (which ends by itself) and shows the owner's buttons anew.
    void AEmbReleaseBolt();
    // The beam launched last while it lives.
    TimedObjectMEmb* CurrentBolt() const;
    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.embersTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("embersHandle", self.embersHandle);
    }

    AgentHandleField embersHandle;
    // Runs while the beam is drawn.
    TimerMember embersTimer;
};

}  // namespace tessera
