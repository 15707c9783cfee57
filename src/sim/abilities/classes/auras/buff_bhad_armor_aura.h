#pragma once
// "BHad" (below "BAUR"): the buff of the armor aura "AHad": its unit's armor is raised by the
// aura's amount while it lasts.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBHad : public AgentClass<BuffBHad, BuffBAUR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BHad");
    static constexpr const char* kClassName = "BHad";

    // The old amount comes off the armor and the new one goes on (the first time the old one
    // is 0), unless the unit's abilities are locked; the amount is kept either way.
    void ApplyChangedAmount(Real amount) override;
    // The armor loses the amount again, then the buff's normal removal.
    void RemoveBuff() override;
    // The armor bonus on the unit's card (the second record for a locked unit).
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;
};

}  // namespace tessera
