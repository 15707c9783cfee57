#pragma once
// "Ashm" (below "AAbt"): hides its unit at night while the unit stays idle, and shows it again when
// it acts or day comes. Hidden, the unit is in its timed state (faded, unseen by other players
// unless detected); it fades out over the night fade time (dataA) as night falls and over the
// other fade time (dataB) otherwise, and hides again after the idle delay (dataC) once it stands.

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

class AbilityDataRow;
class Unit;

class AbilityAshm : public AgentClass<AbilityAshm, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ashm");
    static constexpr const char* kClassName = "Ashm";
    static constexpr AbilityAnswers<3> kAnswers = {0xD00A3, 0x4000001, 1};
    // Flag bits: blocked (it is day), hidden.
    static constexpr std::uint32_t kFlagBlocked = 0x100;
    static constexpr std::uint32_t kFlagHidden = 0x200;
    // The timer's events: show, and hide.
    static constexpr std::uint32_t kEventShow = 0xD01B0;
    static constexpr std::uint32_t kEventHide = 0xD01BE;
    // The owner's events as it turns idle and as it takes up an order.
    static constexpr std::uint32_t kEventOwnerIdle = 0xD0148;
    static constexpr std::uint32_t kEventOwnerBusy = 0xD014C;
    static constexpr Real kReactDelay = 0.01f;
    static constexpr std::int32_t kNightFadeSlot = 1;
    static constexpr std::int32_t kFadeSlot = 2;
    static constexpr std::int32_t kIdleDelaySlot = 3;

    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void Activate() override;
    void Deactivate() override;
    void DeliverEvent(platform::objects::Event& event) override;
    // Hides the owner unless it is day, it is hidden already, the ability is disabled or its cost
    // check fails, or the owner has an order.
    void Hide(bool byNight);
    // Shows a hidden owner (fading in when asked), then hides it again after the idle delay.
    void Show(bool fade);
    bool IsHidden() const { return (flags & kFlagHidden) != 0; }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.shadowTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("idleDelay", self.idleDelay);
        v("nightFadeTime", self.nightFadeTime);
        v("fadeTime", self.fadeTime);
    }

    RealMember idleDelay;
    RealMember nightFadeTime;
    RealMember fadeTime;
    TimerMember shadowTimer;
};

}  // namespace tessera
