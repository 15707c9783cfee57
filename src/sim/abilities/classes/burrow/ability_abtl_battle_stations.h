#pragma once
// "Abtl" (below "AAsp"): battle stations. Its order (0xD0083) is cast at once and does nothing
// more; what it carries is a unit type (set by the abilities that change it, 0 for any) that its
// owner's hold takes alone, and, for a computer player's building, the call to arms: an enemy
// within the owner's attack range that attacks the owner or a friend while the owner's hold has
// room orders battle stations (unless it was ordered less than 5 seconds before), and 10 seconds
// after the last such attack the owner is ordered to call its units in (0xD0091).
// Saved: the spell's part, then the unit type; state: the spell's, then the stand-down timer.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityAbtl : public AgentClass<AbilityAbtl, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Abtl");
    static constexpr const char* kClassName = "Abtl";
    static constexpr std::uint32_t kOrderId = 0xD0083;
    static constexpr std::uint32_t kTargetKinds = 0x4000001;
    // The order given when the attacks have stopped for the stand-down time.
    static constexpr std::uint32_t kStandDownOrderId = 0xD0091;
    static constexpr std::uint32_t kEventStandDown = 0xD01BF;
    static constexpr Real kStandDownSeconds = 10.0f;
    // Battle stations is not ordered again while the stand-down has more than this left.
    static constexpr Real kReorderSeconds = 5.0f;
    // Refusals of a unit for the hold: another type; one under a lock; one held by a wreck.
    static constexpr std::int32_t kStatusWrongType = 114;
    static constexpr std::int32_t kStatusLocked = 147;
    static constexpr std::int32_t kStatusHeld = 144;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("unitType", self.unitType);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.standDownTimer);
    }

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // 0 when the owner's hold may take the unit as far as the type goes, else the refusal.
    std::int32_t CheckPassenger(const Unit& unit) const;
    void NoticeAttacker(Agent* source, Unit& attacked) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnDisabled() override;
    void OnRemoval() override;

    std::uint32_t unitType = 0;
    TimerMember standDownTimer;

  private:
    void QueueOwnerOrder(std::uint32_t orderId);
};

}  // namespace tessera
