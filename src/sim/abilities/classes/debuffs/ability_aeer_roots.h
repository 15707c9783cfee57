#pragma once
// The entangling roots: "AEer" (below "AAsm") roots a unit that is not of a flying type with
// "BEer" (below "BlDT"): for its time (a hero's own) the unit cannot move nor use its work and
// carrying abilities, loses life each second, and the caster's player detects it; a unit in the
// air sinks to 100 within two seconds. A second cast renews the roots by the damage-over-time
// rule. Field block of "BEer": the damage-over-time buff's, then rootFallRate and
// rootDetectPlayer.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class Unit;

class BuffBEer : public AgentClass<BuffBEer, BuffBlDT> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BEer");
    static constexpr const char* kClassName = "BEer";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0x100000};
    // A rooted unit in the air sinks to this height, in kSinkTime seconds.
    static constexpr Real kSinkHeight = 100;
    static constexpr Real kSinkTime = 2;

    // The rate a unit at the height sinks at: 0 on the ground and at or below kSinkHeight.
    static Real FallRate(Real height);
    void RootAttach(Unit& target, Unit& source, Real duration, Real rate);
    // The unit moves, works and hides again, and is told who held it.
    void RemoveBuff() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("rootFallRate", self.rootFallRate);
        v("rootDetectPlayer", self.rootDetectPlayer);
    }

    RealMember rootFallRate;
    std::int32_t rootDetectPlayer = 0;
};

class AbilityAEer : public AgentClass<AbilityAEer, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEer");
    static constexpr const char* kClassName = "AEer";
    static constexpr std::uint32_t kOrderId = 0xD00CB;
    // The refusal of a unit of a flying type.
    static constexpr std::int32_t kStatusFlyingType = 85;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::int32_t CheckUnitTarget(Agent& target) override;
    void SpellEffect() override;
    // The roots on the unit, or the renewal of the ones it carries.
    void RootUnit(Unit& target);
};

}  // namespace tessera
