#pragma once
// The spells whose second cast on a unit only renews the buff it carries: the carried buff of the
// class gets the new lifetime; a unit without one gets a new buff, attached as the spell says and
// added to its list.

#include "base/real.h"
#include "object/object_creation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

// The buff the unit carries now (renewed or new); null when none could be made.
template <typename BuffType, typename Attach>
BuffType* RenewOrGiveBuff(Unit& target, const Real lifetime, Attach attach) {
    if (auto* const carried =
            dynamic_cast<BuffType*>(FindAbility(target, BuffType::kTypeCode, false, false, true, true))) {
        carried->BuffSetExpiry(lifetime, false);
        return carried;
    }
    auto* const buff = dynamic_cast<BuffType*>(CreateAgent(BuffType::kTypeCode));
    if (buff == nullptr) return nullptr;
    attach(*buff);
    AddAbilityAndNotify(target, *buff);
    return buff;
}

}  // namespace tessera
