#pragma once
// The summons of fixed unit types in front of their owner: "AIfg" (below "AAsm", an item's or a
// unit's spell without a target) and its six forms, each with its own types, and "Asod" (below
// the ability root) with two forms, which leave their types behind at their owner's death. The
// level gives the number of each type (dataA, dataB; "Asod" only dataA) and their life (the
// duration, for "AIfg" with the spell's extra duration); a life of nothing makes them stay,
// otherwise they carry "BFig" (below "BTLF"), which marks them summoned and ends them.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/items/item_use.h"

namespace tessera {

class Ability;
class AbilityDataRow;
class Unit;

inline constexpr TypeCode kNoSummonType = CodeFromString("____");

class BuffBFig : public AgentClass<BuffBFig, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BFig");
    static constexpr const char* kClassName = "BFig";
    // The unit's extra flag bit of a summoned unit.
    static constexpr std::uint32_t kExtraFlagSummoned = 0x4;

    void DeliverEvent(platform::objects::Event& event) override;
};

// `count` units of the type summoned in front of the owner for the ability: each wears the
// ability's effect, carries "BFig" when |life| is at least 0.001 (else it stays, made with the
// creation flags 0x500), gets unit flag 0x2000 and is announced as the owner's summon.
void SummonUnitsInFront(Ability& ability, Unit& owner, TypeCode type, std::int32_t count, Real life);

class AbilityAIfg : public ItemSlotSpell<AbilityAIfg, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIfg");
    static constexpr const char* kClassName = "AIfg";
    static constexpr std::uint32_t kOrderId = 0xD0125;
    static constexpr std::uint32_t kTargetKinds = 0x100001;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    virtual TypeCode FirstType() const { return CodeFromString("ogru"); }
    virtual TypeCode SecondType() const { return kNoSummonType; }
    void LoadData(Unit& /*unit*/, const AbilityDataRow* /*row*/) {}
    void SpellEffect() override;
};

#define TESSERA_SUMMON_FORM(Name, Code, First, Second)                          \
    class Name : public AgentClass<Name, AbilityAIfg> {                         \
      public:                                                                   \
        static constexpr TypeCode kTypeCode = CodeFromString(Code);             \
        static constexpr const char* kClassName = Code;                         \
        TypeCode FirstType() const override { return CodeFromString(First); }   \
        TypeCode SecondType() const override { return CodeFromString(Second); } \
    };
TESSERA_SUMMON_FORM(AbilityAIff, "AIff", "nfrl", "____")
TESSERA_SUMMON_FORM(AbilityAIfd, "AIfd", "nrdr", "____")
TESSERA_SUMMON_FORM(AbilityAIfr, "AIfr", "ngst", "____")
TESSERA_SUMMON_FORM(AbilityAIfu, "AIfu", "nbal", "____")
TESSERA_SUMMON_FORM(AbilityAIfh, "AIfh", "nfel", "____")
TESSERA_SUMMON_FORM(AbilityAIfs, "AIfs", "nske", "nska")
#undef TESSERA_SUMMON_FORM

class AbilityAsod : public AgentClass<AbilityAsod, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Asod");
    static constexpr const char* kClassName = "Asod";
    // After the death passes of priorities 1 and 2.
    static constexpr std::int32_t kDeathPass = 3;

    virtual TypeCode SpawnedType() const { return CodeFromString("nske"); }
    std::int32_t Phase() const override { return kDeathPass; }
    // The owner's death: its spawns, unless the ability cannot act or the owner counts as none,
    // carries flag 0x80000000 or is out of the world.
    void RunPhase() override;
};

class AbilityAspd : public AgentClass<AbilityAspd, AbilityAsod> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aspd");
    static constexpr const char* kClassName = "Aspd";
    TypeCode SpawnedType() const override { return CodeFromString("nspr"); }
};

class AbilityAssp : public AgentClass<AbilityAssp, AbilityAsod> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Assp");
    static constexpr const char* kClassName = "Assp";
    TypeCode SpawnedType() const override { return CodeFromString("nspd"); }
};

}  // namespace tessera
