#pragma once
// Four passive markers ("Agyb", "Asth", "Aimp", "Amgl", below "APas"): other code finds them on a
// unit by their code; each answers one order id and has nothing else of its own.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

// "APas" has no behaviour of its own yet beyond "AAbt"'s; the markers sit on it.
template <typename Self, std::uint32_t kCode, std::uint32_t kOrder>
class MarkerPassive : public AgentClass<Self, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = kCode;
    static constexpr std::uint32_t kMarkerOrderId = kOrder;
    std::uint32_t GetOrderId() const override { return kOrder; }
};

class MarkerAgyb : public MarkerPassive<MarkerAgyb, CodeFromString("Agyb"), 0xD005D> {
  public:
    static constexpr const char* kClassName = "Agyb";
};
class MarkerAsth : public MarkerPassive<MarkerAsth, CodeFromString("Asth"), 0xD006E> {
  public:
    static constexpr const char* kClassName = "Asth";
};
class MarkerAimp : public MarkerPassive<MarkerAimp, CodeFromString("Aimp"), 0xD00B8> {
  public:
    static constexpr const char* kClassName = "Aimp";
};
class MarkerAmgl : public MarkerPassive<MarkerAmgl, CodeFromString("Amgl"), 0xD00BA> {
  public:
    static constexpr const char* kClassName = "Amgl";
};

}  // namespace tessera
