#pragma once
// "Artn" (below "abil"): marks its owner as a depot that workers bring their loads to. Per-level
// value 1 not 0: the owner takes gold; value 2 not 0: it takes lumber. Workers find depots by
// visiting every agent of this class.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

inline constexpr TypeCode kResourceDepotCode = CodeFromString("Artn");
// Unit flags a depot's marker sets: it takes gold, it takes lumber.
inline constexpr std::uint32_t kUnitFlagTakesGold = 0x4000;
inline constexpr std::uint32_t kUnitFlagTakesLumber = 0x8000;

bool DepotTakesGold(const Unit& depot);
bool DepotTakesLumber(const Unit& depot);
// The depot is ready for loads (its construction is over): its player's workers that wait for a
// depot hear of it, and the worker that built it (when there is one) looks for work by it.
void AnnounceDepot(const Unit& depot, Unit* builder);

class AbilityArtn : public AgentClass<AbilityArtn, Ability> {
  public:
    static constexpr TypeCode kTypeCode = kResourceDepotCode;
    static constexpr const char* kClassName = "Artn";
    static constexpr std::int32_t kGoldSlot = 1;
    static constexpr std::int32_t kLumberSlot = 2;

    // The base's load, then the owner's depot flags from the level values (never cleared).
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void MarkOwner(Unit& unit) const;
};

}  // namespace tessera
