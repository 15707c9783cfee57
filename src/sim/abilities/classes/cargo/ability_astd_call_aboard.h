#pragma once
// "Astd" (below "Adri"): calls the units of one type near its owner into the owner's cargo hold,
// as many as the hold still has room for: idle ones first, nearer before farther; busy ones too
// (after every idle one) when the level's dataB is not 0. Each called unit is stopped and told to
// board. "Amed" is the unload-all spell under another order id.

#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/cargo/ability_adri_unload_all.h"

namespace tessera {

class AbilityAcar;
class AbilityDataRow;
class Unit;

class AbilityAstd : public AgentClass<AbilityAstd, AbilityAdri> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Astd");
    static constexpr const char* kClassName = "Astd";
    static constexpr std::uint32_t kOrderId = 0xD0091;
    static constexpr std::uint32_t kTargetKinds = 0x4000001;
    // Refusals: a unit of another type; one locked or held by a wreck; nobody to call.
    static constexpr std::int32_t kStatusWrongType = 114;
    static constexpr std::int32_t kStatusUnfit = 144;
    static constexpr std::int32_t kStatusNobodyToCall = 162;
    // The level value that lets busy units be called too.
    static constexpr std::int32_t kCallBusySlot = 2;
    static constexpr std::int32_t kAreaSlot = 7;
    // The straight trace's limit in path cells.
    static constexpr int kTraceLimit = 384;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // The type is the level's dataA text.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // Refused (a hold full: nothing to do) before the spell's own answers.
    std::int32_t AbilityCanCastNow() override;
    // 0 when the unit may be called: of the type, unlocked and not held by a wreck.
    std::int32_t CheckCalledUnit(const Unit& unit) const;
    // The spell's check, then 162 when nobody near may be called.
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    void SpellEffect() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("calledType", self.calledType);
    }

    std::uint32_t calledType = 0;

  private:
    struct Candidate {
        Unit* unit;
        bool idle;
        int distance;
    };
    AbilityAcar* Hold() const;
    // Room left in the hold by units held (whole capacity less passengers).
    std::int32_t RoomLeft() const;
    // The units that may be called; with trace, those a straight line reaches, with its length.
    std::vector<Candidate> Candidates(bool trace);
};

class AbilityAmed : public AgentClass<AbilityAmed, AbilityAdri> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amed");
    static constexpr const char* kClassName = "Amed";
    static constexpr std::uint32_t kOrderId = 0xD0056;
    std::uint32_t GetOrderId() const override { return kOrderId; }
};

}  // namespace tessera
