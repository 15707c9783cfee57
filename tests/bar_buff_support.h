#pragma once
// A bar buff put on a unit the way a timed-life attach leaves it, for the card's tests.

#include "object/object_creation.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera::testing {

// A bar buff of the class on the unit: it runs out after the time, which is its bar's whole. Null
// when the class cannot be made.
template <typename BarBuff>
BarBuff* AttachBarBuff(Unit& unit, const float time) {
    auto* const buff = dynamic_cast<BarBuff*>(CreateAgent(BarBuff::kTypeCode));
    if (buff == nullptr) return nullptr;
    buff->BuffAttach(unit, time, false);
    buff->barValue.SetValue(time);
    if (FindAbility(unit, BarBuff::kTypeCode) == nullptr) AddAbility(unit, *buff);
    return buff;
}

}  // namespace tessera::testing
