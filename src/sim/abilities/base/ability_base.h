#pragma once
// The common layouts of abilities and buffs: Ability ("abil", below UnitOwnedAgent) and the base
// chain "abil" -> "AAin" -> "powr" -> "AAbt" -> "AAsp" -> "AAsm" that the ability classes build
// on. The buff bases ("ABon", "buff") are in buff_base.h.
//
// The ability base's field block (42 items for the whole object, the GameAgent flags word and
// nextInOwnerList included) is what every ability and buff field block begins with:
//   flags, nextInOwnerList, disableCount, disableCount2, blockCount, abilityWord0, abilityWord1,
//   abilityCode, levelIndex, the nine levelValues triples (count, three Reals each), levelInts
//   (count, three words), levelRanged (count, then value, minimum and maximum per entry), and
//   last abilityTimer's own record (which counts no item and is not dumped).

#include <array>
#include <cstdint>

#include "base/real.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/units/unit_owned_agent.h"

namespace tessera {

class DumpSink;

inline constexpr TypeCode kAbilityCode = CodeFromString("abil");

class Ability : public AgentClass<Ability, UnitOwnedAgent>, public AbilityInterface {
  public:
    static constexpr TypeCode kTypeCode = kAbilityCode;
    static constexpr const char* kClassName = "Ability";
    static constexpr std::int32_t kLevelValueSlots = 9;
    // The ability base's part of CountFields (the whole object up to here).
    static constexpr std::int32_t kBaseFieldCount = 42;

    AbilityOperations* AsAbility() override { return this; }
    TypeCode AbilityDataCode() const override { return abilityCode; }
    std::int32_t AbilityDisableCount() const override { return disableCount; }
    std::int32_t AbilitySecondCount() const override { return disableCount2; }
    void AbilityAddDisable(bool alsoHide, std::int32_t n) override;
    void AbilityRemoveDisable(bool alsoHide, std::int32_t n) override;

    // The current level's element of a per-level triple; zero when the slot or the level index
    // (which a saved game sets) lies outside the triple.
    Real LevelValue(std::int32_t slot) const;
    std::int32_t LevelInt() const;
    Real LevelRanged() const;

    std::int32_t CountFields(std::int32_t context) const override;
    void SaveFields(platform::objects::MemoryStream& stream) override;
    void LoadFields(platform::objects::MemoryStream& stream) override;
    void DumpFields(DumpSink& sink) const override;

    // The ability's own code (its data row and interface texts are found by it).
    std::uint32_t abilityCode = 0;
    // Usable only while both counters are 0 or below.
    std::int32_t disableCount = 0;
    // Raised together with the first on request.
    std::int32_t disableCount2 = 0;
    // While positive the cast check refuses.
    std::int32_t blockCount = 0;
    std::uint32_t abilityWord0 = 0;
    std::uint32_t abilityWord1 = 0;
    // Current level, 0-based: the index into every per-level triple.
    std::int32_t levelIndex = 0;
    std::array<RealMemberTriple, kLevelValueSlots> levelValues{};
    IntTriple levelInts{};
    RealMember16Triple levelRanged{};
    TimerMember abilityTimer;
};

// The ability base's field block, as every ability and buff class begins its own with it.
// AbilityBaseSaveSize is its CountFields (the context is passed on).
std::int32_t AbilityBaseSaveSize(const Ability& ability, std::int32_t context);
void AbilityBaseSave(Ability& ability, platform::objects::MemoryStream& stream);
void AbilityBaseLoad(Ability& ability, platform::objects::MemoryStream& stream);
void AbilityBaseDump(const Ability& ability, DumpSink& sink);

// The root ability classes: no fields of their own, only their answers of the ability interface.
class AbilityAAin : public AgentClass<AbilityAAin, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAin");
    static constexpr const char* kClassName = "AAin";
};

class AbilityPowr : public AgentClass<AbilityPowr, AbilityAAin> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("powr");
    static constexpr const char* kClassName = "powr";
};

class AbilityAAbt : public AgentClass<AbilityAAbt, AbilityPowr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAbt");
    static constexpr const char* kClassName = "AAbt";

    // The order-id family's answers for abilities cast through orders (ability_operations.cpp).
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    std::int32_t CheckTargetOrderForm2(std::uint32_t orderId, Agent* target) override;
    std::uint32_t GetSecondOrderId() const override { return kNoOrderId; }
    std::uint32_t GetThirdOrderId() const override { return kNoOrderId; }
    std::uint32_t GetFourthOrderId() const override { return kNoOrderId; }
    std::uint32_t GetInstanceOrderId() const override { return kNoOrderId; }
    std::int32_t IsOwnOrderId(std::uint32_t orderId) const override;
    std::int32_t IsItemAbility() const override;
    std::int32_t IsRunningOwnOrder() const override;
    std::int32_t IsRunningAlternateOrder() const override;
};

// Abilities cast through orders. Field block: the ability base, then the four spell values,
// spellHandle and spellWord (48 items). State: GameAgent's, pendingObject as a handle, then
// spellTimerA's and spellTimerB's own records.
class AbilityAAsp : public AgentClass<AbilityAAsp, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAsp");
    static constexpr const char* kClassName = "AAsp";

    // A stored (-1, -1) keeps pendingObject as it is; another handle gives a new ListenerRef.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.pendingObject);
        v(self.spellTimerA);
        v(self.spellTimerB);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("spellValueA", self.spellValueA);
        v("spellValueB", self.spellValueB);
        v("spellValueC", self.spellValueC);
        v("spellValueD", self.spellValueD);
        v("spellHandle", self.spellHandle);
        v("spellWord", self.spellWord);
    }

    // The first three are loaded per level from the ability's data row.
    RealMember spellValueA;
    RealMember spellValueB;
    RealMember spellValueC;
    RealMember spellValueD;
    AgentHandleField spellHandle;
    std::uint32_t spellWord = 0;
    // A pending listener that the cost check drops.
    platform::objects::RefPtr<ListenerRef> pendingObject;
    TimerMember spellTimerA;
    TimerMember spellTimerB;
};

// Abilities cast at a target. Field block: AAsp's, then targetHandle, targetWord, targetValueA,
// targetValueB, the four targetWords, targetValueC and targetValueD (58 items).
class AbilityAAsm : public AgentClass<AbilityAAsm, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAsm");
    static constexpr const char* kClassName = "AAsm";

    std::uint32_t GetOrderTargetKinds() const override { return 0x2100008; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("targetHandle", self.targetHandle);
        v("targetWord", self.targetWord);
        v("targetValueA", self.targetValueA);
        v("targetValueB", self.targetValueB);
        v("targetWords[0]", self.targetWords[0]);
        v("targetWords[1]", self.targetWords[1]);
        v("targetWords[2]", self.targetWords[2]);
        v("targetWords[3]", self.targetWords[3]);
        v("targetValueC", self.targetValueC);
        v("targetValueD", self.targetValueD);
    }

    AgentHandleField targetHandle;
    std::uint32_t targetWord = 0;
    RealMember targetValueA;
    RealMember targetValueB;
    std::array<std::uint32_t, 4> targetWords{};
    RealMember targetValueC;
    RealMember targetValueD;
};

}  // namespace tessera
