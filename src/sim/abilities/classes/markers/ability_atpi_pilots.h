#pragma once
// The pilots: "Attu" (below the ability root) marks a vehicle a pilot may enter; "Atpi" (below
// "AAsm") is the pilot's entry into a vehicle of its type (the level-1 dataA text), which turns
// the vehicle into its new type (dataB) and takes the pilot out of the game; "Atlp" (below
// "AAsm") is the vehicle's call, which sends a pilot to it; "Atdp" (below "AAsp") casts without
// an effect of its own. A pilot may only take a vehicle of its own player: 57 for a wrong or
// missing vehicle or pilot, 97 for another player's, 147 for a unit that counts as none, 155 for
// a disabled entry.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAttu : public AgentClass<AbilityAttu, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Attu");
    static constexpr const char* kClassName = "Attu";
};

class AbilityAtdp : public AgentClass<AbilityAtdp, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Atdp");
    static constexpr const char* kClassName = "Atdp";
};

inline constexpr std::int32_t kStatusNoVehicle = 57;
inline constexpr std::int32_t kStatusOtherPlayersVehicle = 97;
inline constexpr std::int32_t kStatusCountsAsNone = 147;
inline constexpr std::int32_t kStatusPilotDisabled = 155;

// Whether the pilot may take the vehicle: 0, or the refusal.
std::int32_t CheckPilotForVehicle(const Unit& vehicle, const Unit& pilot);

class AbilityAtpi : public AgentClass<AbilityAtpi, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Atpi");
    static constexpr const char* kClassName = "Atpi";
    static constexpr std::uint32_t kOrderId = 0xD0071;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // A vehicle of the type with its mark, then the pilot's own checks.
    std::int32_t CheckUnitTarget(Agent& target) override;
    // The vehicle becomes its new type and loses its marks; the pilot leaves the game.
    void SpellEffect() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("vehicleType", self.vehicleType);
        v("newType", self.newType);
    }

    std::uint32_t vehicleType = 0;
    std::uint32_t newType = 0;
};

class AbilityAtlp : public AgentClass<AbilityAtlp, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Atlp");
    static constexpr const char* kClassName = "Atlp";
    static constexpr std::uint32_t kOrderId = 0xD0070;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // A pilot that may take this vehicle.
    std::int32_t CheckUnitTarget(Agent& target) override;
    // The pilot is sent to enter the vehicle.
    void SpellEffect() override;
};

}  // namespace tessera
