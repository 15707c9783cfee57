#pragma once
// "Aenc" (below "Acar"): the hold of an entangled gold mine, in which its workers ride while they
// mine. Each load and unload tells the mine ("Aegm") the share of the room in use (the used
// capacity over per-level value 1) and shows the count of riders, one to five, by animation tags:
// 37 and 38 + the count.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"

namespace tessera {

class Unit;

class AbilityAenc : public AgentClass<AbilityAenc, AbilityAcar> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aenc");
    static constexpr const char* kClassName = "Aenc";
    static constexpr std::uint32_t kOccupiedTag = 37;
    static constexpr std::uint32_t kFirstCountTag = 38;
    static constexpr std::int32_t kMostCountShown = 5;

    // The look and the mine follow the riders from `previous` to the used capacity now.
    void UpdateLook(std::int32_t previous);

  protected:
    void OnPassengerLoaded(Unit& passenger) override;
    void OnPassengerLeft(Unit& passenger) override;
};

}  // namespace tessera
