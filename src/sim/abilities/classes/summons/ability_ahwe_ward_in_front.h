#pragma once
// "AHwe" (below "AAsp") and "AEst" (below "AHwe"): a ward of the level's unit type (the level's
// dataA text) summoned 200 in front of its caster and facing as the caster does, living for the
// level's duration plus the spell's extra duration under its timed life: "BHwe" for "AHwe",
// "BEst" for "AEst". "AEst" keeps one timer more, saved and loaded; nothing starts it.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class BuffBHwe : public AgentClass<BuffBHwe, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BHwe");
    static constexpr const char* kClassName = "BHwe";
    void DeliverEvent(platform::objects::Event& event) override;
};

class BuffBEst : public AgentClass<BuffBEst, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BEst");
    static constexpr const char* kClassName = "BEst";
    void DeliverEvent(platform::objects::Event& event) override;
};

class AbilityAHwe : public AgentClass<AbilityAHwe, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHwe");
    static constexpr const char* kClassName = "AHwe";
    static constexpr std::uint32_t kOrderId = 0xD0081;
    static constexpr std::uint32_t kTargetKinds = 0x100001;
    static constexpr std::int32_t kLevels = 3;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // The three levels' types are read with the rest of the row.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void SpellEffect() override;
    // The summoned unit's timed life.
    virtual TypeCode TimedLifeClass() const { return BuffBHwe::kTypeCode; }
    // The type of the current level; 0 for none.
    TypeCode SummonedType() const;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.summonedTypes);
    }

    CountedArray<std::uint32_t, kLevels> summonedTypes;
};

class AbilityAEst : public AgentClass<AbilityAEst, AbilityAHwe> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEst");
    static constexpr const char* kClassName = "AEst";
    static constexpr std::uint32_t kOrderId = 0xD00D5;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    TypeCode TimedLifeClass() const override { return BuffBEst::kTypeCode; }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.spareTimer);
    }

    TimerMember spareTimer;
};

}  // namespace tessera
