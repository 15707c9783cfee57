#pragma once
// Two form changes of the "Amor" kind. "Arav" only has its own orders. "Astn" strips its owner's
// removable buffs as the new form takes effect and runs the owner's life up or down at the
// level's rate (dataD, per second) until the form is left again.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_amor_morph_base.h"

namespace tessera {

class AbilityArav : public AgentClass<AbilityArav, AbilityAmor> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arav");
    static constexpr const char* kClassName = "Arav";
    static constexpr AbilityAnswers<4> kAnswers = {0xD00BB, 0xD00BC, 2, 2};

    std::uint32_t GetOrderId() const override { return kAnswers[0]; }
    std::uint32_t GetAlternateOrderId() const override { return kAnswers[1]; }
};

class AbilityAstn : public AgentClass<AbilityAstn, AbilityAmor> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Astn");
    static constexpr const char* kClassName = "Astn";
    static constexpr AbilityAnswers<4> kAnswers = {0xD00EE, 0xD00EF, 1, 1};
    static constexpr std::int32_t kLifeRateSlot = 4;

    std::uint32_t GetOrderId() const override { return kAnswers[0]; }
    std::uint32_t GetAlternateOrderId() const override { return kAnswers[1]; }

    void OnEnterFormB() override;
    void OnLeaveFormB() override { EndLifeRamp(); }
    void OnRemoval() override;
    // The running change of the owner's life stops and is dropped.
    void EndLifeRamp();
    // The answer the form gives about another ability of its owner: kStatusRefusesOther for a
    // critical strike, an item's damage orb, frost missiles or a spell while the form is usable
    // (its owner alive, its current form not flying, the ability enabled and affordable); else 0.
    // No query of the framework asks it yet.
    static constexpr std::int32_t kStatusRefusesOther = 50;
    std::int32_t CheckOtherAbility(std::uint32_t orderId, const Ability* other);

    // Every item of Amor's state, then the life ramp (index and serial) and the timer.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.lifeRamp);
        v(self.timer);
    }

    platform::objects::RefPtr<ThresholdListenerRef> lifeRamp;
    // Saved; nothing of this class starts it.
    TimerMember timer;
};

}  // namespace tessera
