#pragma once
// The data agents of unit events ("wscd" and its classes below "uedb"): the one place that makes
// and reads them by class code. Every data class carries some of the same values: the unit that
// fired the event, a second and a third agent (or a player, by its index), one or two words and
// an amount.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/object_handle.h"

namespace tessera {

class Agent;

inline constexpr TypeCode kEventDataRootCode = CodeFromString("wscd");
inline constexpr TypeCode kUnitEventDataCode = CodeFromString("uedb");

struct UnitEventFields {
    ObjectHandle unit = kNoHandle;
    ObjectHandle other = kNoHandle;
    ObjectHandle third = kNoHandle;
    std::uint32_t value = 0;
    std::uint32_t value2 = 0;
    Real amount = 0;
    friend bool operator==(const UnitEventFields&, const UnitEventFields&) = default;
};

// A new data agent of the class (with its link and a handle of the simulation) holding the
// fields its class has; null when the class gives none.
Agent* CreateUnitEventData(TypeCode classCode, const UnitEventFields& fields);
// The fields a data agent holds (those its class lacks stay at their defaults); false for null or
// an agent that is no unit event data.
bool ReadUnitEventData(const Agent* data, UnitEventFields& fields);

}  // namespace tessera
