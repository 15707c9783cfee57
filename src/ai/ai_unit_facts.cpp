/*
 * Answers small questions about a unit from its bit fields, abilities and vital values, without
 * changing the unit.
 */
#include "ai/ai_unit_facts.h"

#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_initialisation.h"

namespace tessera {
namespace {

constexpr std::uint32_t kClassificationWorker = 0x10;
constexpr std::uint32_t kClassificationHall = 0x40;
constexpr std::uint32_t kHarvestClassBits = 0xd8000;

}  // namespace

bool IsWorkerUnit(const Unit& unit) {
    return (unit.interfaceBits & kClassificationWorker) != 0;
}

bool IsHallLikeUnit(const Unit& unit) {
    return (unit.interfaceBits & kClassificationHall) != 0;
}

bool IsHarvesterUnit(const Unit& unit) {
    return (unit.classBits & kHarvestClassBits) != 0;
}

// Joins the unit's flags with its class bits, so it can report a harvest bit that IsHarvesterUnit,
// which reads the class bits alone, does not see.
std::uint32_t HarvestKindBits(const Unit& unit) {
    return (unit.Flags() | unit.classBits) & kHarvestClassBits;
}

bool CountsAsHero(const Unit& unit) {
    return IsUnitHero(unit);
}

bool CarriesBattleBuff(const Unit& unit) {
    return FindAbility(unit, kBattleBuffCode, true, false, true, false) != nullptr;
}

Real UnitVital(const Unit& unit, const std::int32_t kind) {
    Real value = 0;
    GetUnitVitalValue(unit, &value, kind);
    return value;
}

Real LifeRatio(const Unit& unit) {
    const Real most = UnitVital(unit, 1);
    // Kind 1 is the maximum and kind 0 the current value: 150 of 600 gives 0.25. A maximum of zero
    // gives 0 instead of a division by zero.
    return most == 0 ? 0 : UnitVital(unit, 0) / most;
}

TypeCode UnitTypeOf(const Unit& unit) {
    return static_cast<TypeCode>(unit.typeRecord);
}

}  // namespace tessera
