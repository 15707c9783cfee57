#pragma once
// "Ablr" (below the ability root): the life regeneration of a unit that heals only on blight. Its
// unit type's regeneration kind gives it the ability as it is made; every 2 seconds (and at once
// when the unit comes back into play) it looks whether the unit stands on blighted ground, and
// switches the unit's regeneration on while it does and off when it leaves. A unit that left play,
// or that went over to a neutral owner who keeps no regeneration, is no longer looked at.
// Saved: the ability base, then the check's timer (the state flag is in the ability's flags).

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityAblr : public AgentClass<AbilityAblr, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ablr");
    static constexpr const char* kClassName = "Ablr";
    // The flag while the owner stands on blight and regenerates.
    static constexpr std::uint32_t kFlagOnBlight = 0x80;
    // The check's timer: its event and its interval.
    static constexpr std::uint32_t kEventCheck = 0xD01C1;
    static constexpr Real kCheckInterval = 2.0f;
    // The owner came back into play: looked at at once.
    static constexpr std::uint32_t kEventReturnedToPlay = 0xD01A7;
    // Neutral owners under whom the checking stops.
    static constexpr std::int32_t kNeutralVictimOwner = 13;
    static constexpr std::int32_t kNeutralPassiveOwner = 15;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.blightCheckTimer);
    }

    // Attached (or usable again): the owner is heard and the check starts.
    void OnEnabled() override;
    void OnRemoval() override;
    void DeliverEvent(platform::objects::Event& event) override;

    // Unless already running: a check now, then every kCheckInterval.
    void StartBlightCheck();
    // The owner's regeneration is off again and the checks stop.
    void StopBlightCheck();
    // Switches the owner's regeneration when its standing on blight changed.
    void UpdateBlightState();
    bool OnBlight() const { return (flags & kFlagOnBlight) != 0; }

    TimerMember blightCheckTimer;

  private:
    void ListenToOwner(bool on);
};

}  // namespace tessera
