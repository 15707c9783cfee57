#include "sim/abilities/base/ability_interface.h"

#include "sim/abilities/base/ability_base.h"

#include "base/game_constants.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

// Only Ability derives from the interface.
Ability& AsAbility(AbilityInterface& self) {
    return static_cast<Ability&>(self);
}

// The integral part of a Real; a value no integer holds (or a NaN) counts as 0.
std::int32_t WholePart(Real value) {
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<std::int32_t>(value);
}

}  // namespace

// --- Quarter facings. ---
std::int32_t QuarterFacingOfConstant(const char* section, const char* key) {
    return QuarterFacingDegrees(WholePart(GetGameConstReal(section, key, 0)));
}

// --- Root answers. ---
void AbilityInterface::AbilityLevelUp() {
    ++AsAbility(*this).level;
}

Real AbilityInterface::GetDefaultAngle() const {
    return static_cast<Real>(QuarterFacingOfConstant(kDefaultAngleSection, kDefaultAngleKey));
}

}  // namespace tessera
