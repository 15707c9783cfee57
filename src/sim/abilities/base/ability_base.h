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
    // The abilities that run timed jobs take up the game's build rate again; others do nothing.
    virtual void RefreshBuildState() {}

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

// The base of every spell: the cast phases, the cost, the cooldown and the item a spell belongs
// to. Field block: the ability base, then castTimeMember, castPoint, castBackswing,
// durationBonus, item and itemSlot (48 items). State: GameAgent's, poolWatch as a handle, then
// castTimer's and cooldownTimer's own records.
class AbilityAAsp : public AgentClass<AbilityAAsp, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAsp");
    static constexpr const char* kClassName = "AAsp";
    // Events of castTimer's phases and of cooldownTimer.
    static constexpr std::uint32_t kEventSecondPhase = 0xD01BB;
    static constexpr std::uint32_t kEventEffect = 0xD01BC;
    static constexpr std::uint32_t kEventBackswingEnd = 0xD01BD;
    static constexpr std::uint32_t kEventCooldownEnd = 0xD01BE;
    // Flag bits of the spell.
    static constexpr std::uint32_t kFlagCoolingDown = 0x200;
    static constexpr std::uint32_t kFlagCooldownHidden = 0x400;
    // What a shortened cooldown still waits, so that its end comes through the timer as usual.
    static constexpr Real kShortCooldown = 0.01f;

    // Outside the alternate form (while the spell has no running instance): flag 0x200 on, the
    // owner's command card refreshed, cooldownTimer started for the time.
    virtual void AbilityStartCooldown(Real time);
    // Outside the alternate form: flag 0x200 off and the command card refreshed.
    virtual void AbilityEndCooldown();
    // A cooling-down spell outside its alternate form whose cooldown has more than
    // kShortCooldown left ends it kShortCooldown from now.
    void ShortenCooldown();
    // 0 when not cooling down or the cooldown is hidden; otherwise the time left, and the part of
    // the cooldown already passed.
    Real AbilityCooldownRemaining() const;
    Real AbilityCooldownDone() const;
    // kEventCooldownEnd ends the cooldown; other events go to the parent.
    void DeliverEvent(platform::objects::Event& event) override;

    // A stored (-1, -1) keeps poolWatch as it is; another handle gives a new ListenerRef.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.poolWatch);
        v(self.castTimer);
        v(self.cooldownTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("castTimeMember", self.castTimeMember);
        v("castPoint", self.castPoint);
        v("castBackswing", self.castBackswing);
        v("durationBonus", self.durationBonus);
        v("item", self.item);
        v("itemSlot", self.itemSlot);
    }

    // Delay from the start of the cast to its second phase (from the data row).
    RealMember castTimeMember;
    // Delay from the second phase to the effect, and the time the owner stays in the cast after
    // it (the owner type's values; zero for an item's spell).
    RealMember castPoint;
    RealMember castBackswing;
    // Added by the classes to the lifetime they give their effects.
    RealMember durationBonus;
    // The item the spell belongs to (none otherwise) and its inventory slot.
    AgentHandleField item;
    std::int32_t itemSlot = 0;
    // The pending watch on the owner's pool.
    platform::objects::RefPtr<ListenerRef> poolWatch;
    TimerMember castTimer;
    TimerMember cooldownTimer;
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
