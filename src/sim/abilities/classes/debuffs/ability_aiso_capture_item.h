#pragma once
// The capture item, cast on a unit:
//   "AIso" (below "AAsm")  puts "Asou" on its target
//   "Asou" (below "abil")  the captured unit rides hidden inside the caster, its buffs gone and its
//                          abilities held, while its player sees and detects the caster, who
//                          carries "BIsv"; when the caster leaves play the unit is set down where
//                          the caster (or the outermost transport around it) stands, and one set
//                          down where no ground unit may stand dies there

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/teleports/aimed_item_spell.h"

namespace tessera {

class Unit;

class AbilityAsou : public AgentClass<AbilityAsou, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Asou");
    static constexpr const char* kClassName = "Asou";
    static constexpr std::uint32_t kCaptorLeftEvent = 0xD01A0;

    // The unit is taken into the captor.
    void Capture(Unit& unit, Unit& captor);
    Unit* Captor() const;
    // The captor left play: the captured unit is let go.
    void DeliverEvent(platform::objects::Event& event) override;
    // Set down where the captor is, out of its hold and with its abilities back.
    void OnRemoval() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("captor", self.captor);
        v("captorBuff", self.captorBuff);
        v("viewerPlayer", self.viewerPlayer);
    }

    AgentHandleField captor;
    AgentHandleField captorBuff;
    std::int32_t viewerPlayer = 0;

  private:
    void SetDown(Unit& unit, Unit& holder);
    bool released_ = false;
};

// Carried, it is cast at its target by the use order of its slot.
class AbilityAIso : public AimedItemSpell<AbilityAIso> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIso");
    static constexpr const char* kClassName = "AIso";
    static constexpr std::uint32_t kOrderId = 0xD013C;
    static constexpr std::int32_t kStatusImage = 147;
    static constexpr std::int32_t kStatusCannotCapture = 103;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // An image cannot be captured.
    std::int32_t CheckUnitTarget(Agent& target) override;
    // The refusals a player is told as they are; any other says the unit cannot be captured.
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    void SpellEffect() override;
};

}  // namespace tessera
