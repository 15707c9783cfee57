#pragma once
// "Aspi" (below "ABon"): thorns. An attacker that hurts the unit with an attack (damage kind 16) or
// a spell attack (0x400000) takes the thorns value back as damage of kind 0x200000, which no
// thorns answer in turn. The ability's target kinds name the attackers punished; a hit whose flag
// bit 0 is set is not answered. Field block: the "ABon" part, then thornsValue.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class AbilityAspi : public AgentClass<AbilityAspi, AbilityABon> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aspi");
    static constexpr const char* kClassName = "Aspi";
    static constexpr std::uint32_t kAttackKind = 16;
    static constexpr std::uint32_t kSpellAttackKind = 0x400000;
    static constexpr std::uint32_t kReturnedKind = 0x200000;
    // A thorns value nearer 0 than this returns nothing and shows nothing.
    static constexpr Real kNoThorns = 2e-7f;
    // The owner's unit flag under which added thorns show no effect.
    static constexpr std::uint32_t kUnitFlagNoEffects = 0x100;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("thornsValue", self.thornsValue);
    }

    // The target kinds from the row's targets, the value from its first level's dataA.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void OnRemoval() override;
    std::int32_t DamageHandlerTier() const override { return 1; }
    void HandleDamage(DamageInfo& info) override;
    // An upgrade's change of the value; the effects show once there is something to return.
    void AddThornsValue(Real delta);

    RealMember thornsValue;
};

}  // namespace tessera
