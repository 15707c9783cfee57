#pragma once
// A living unit turned into a unit of another type without being made again: it keeps its
// handle, orders, items, buffs and bonuses, and takes from the new type its model, values, flags,
// supply bookkeeping and the default abilities that follow the type (move, attack, train,
// research, upgrade, the undead's and the spawner's).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "platform/objects/event_dispatch.h"

namespace tessera {

class Unit;

// Change options besides CreateUnit's 0x1, 0x2, 0x100 and 0x400.
inline constexpr std::uint32_t kChangeCountFlag = 0x20;     // handed to the owner's counts
inline constexpr std::uint32_t kChangeKeepSupply = 0x1000;  // the supply statistics are left alone

// Told to the unit when its type has changed.
struct UnitTypeChangeEvent : platform::objects::Event {
    UnitTypeChangeEvent(TypeCode from, TypeCode to);
    TypeCode oldCode;
    TypeCode newCode;
};

// Nothing happens for the unit's own type or a code that is no unit type. lifeFlag and manaFlag
// let a unit that is no hero take the new type's maximum life and mana; its maximum life moves
// by the new type's less its own base maximum in lifeMode (AdjustUnitMaxLife), which tells the
// unit's listeners. With modelFlag the model takes the new type's animation time scale. The model
// always takes the owner's colour, the new type's optional setting and variation when it has
// them. A structure's stamped footprint is laid again for the new type.
void ChangeUnitType(Unit& unit, TypeCode newCode, std::uint32_t flags, bool lifeFlag, bool manaFlag,
                    std::int32_t lifeMode = 0, bool modelFlag = false);

}  // namespace tessera
