#pragma once
// Ability classes of the first set: their members, field blocks, states and the answers of their
// own small operations. What they do in play belongs to the ability framework.
//
// kAnswers lists the constants of the class's own small operations that the ability interface
// (ability_interface.h) does not name, in the order the operations are defined.
//
// Field counts (whole object): Amov 50, Abou 48, AIvu 58, Alit 44, Amor 52, Afbs 43, Aren 62,
// Arst 62, Arng 48, Arev 44, AIsp 58, Aupg 44, Afla 59, Arej 58, Acal 42, Amil 44, Amic 42.

#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/ability_base.h"
#include "object/classes/ability_bases.h"
#include "object/classes/ability_interface.h"
#include "object/classes/buff_base.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"

namespace tessera {

// The move ability that every mobile unit holds.
class AbilityAmov : public AgentClass<AbilityAmov, AbilityPowr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amov");
    static constexpr const char* kClassName = "Amov";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    // 3 for 0xD0002, 14 for 0xD0003, 1 for 0xD000F and 0xD0012, 12 for 0xD00BD, else 0.
    std::int32_t GetOrderRank(std::uint32_t orderId) const override;

    // GameAgent's state, then timerA's and timerB's own records.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    // handleB leads the block although it is the last member.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("handleB", self.handleB);
        v("baseSpeed", self.baseSpeed);
        v("speedFactor", self.speedFactor);
        v("stopCount", self.stopCount);
        v("holdCount", self.holdCount);
        v("handleA", self.handleA);
        v("realA", self.realA);
        v("realB", self.realB);
    }

    // The unit's base move speed and the factor applied to it.
    RealMember baseSpeed;
    RealMember speedFactor;
    // While nonzero the unit's move speed is zero.
    std::uint32_t stopCount = 0;
    std::uint32_t holdCount = 0;
    AgentHandleField handleA;
    TimerMember timerA;
    TimerMember timerB;
    RealMember realA;
    RealMember realB;
    AgentHandleField handleB;
};

class AbilityAbou : public AgentClass<AbilityAbou, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Abou");
    static constexpr const char* kClassName = "Abou";
};

class AbilityAIvu : public AgentClass<AbilityAIvu, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIvu");
    static constexpr const char* kClassName = "AIvu";
    static constexpr AbilityAnswers<2> kAnswers = {2, 1};

    std::uint32_t GetOrderId() const override { return 0xD0140; }
};

class AbilityAlit : public AgentClass<AbilityAlit, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Alit");
    static constexpr const char* kClassName = "Alit";
    static constexpr AbilityAnswers<1> kAnswers = {21};

    // GameAgent's state, then wordA.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("realA", self.realA);
        v("handleA", self.handleA);
    }

    RealMember realA;
    AgentHandleField handleA;
    // Set first by the class's users; zero until then so that two runs save the same bytes.
    std::uint32_t wordA = 0;
};

class AbilityAmor : public AgentClass<AbilityAmor, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amor");
    static constexpr const char* kClassName = "Amor";
    static constexpr AbilityAnswers<1> kAnswers = {kNoOrderId};
    // While this flag is set the ability shows its alternate order.
    static constexpr std::uint32_t kFlagAlternate = 0x80;
    // A stored pair list longer than this (or than the current list, when there is one) fails
    // the load.
    static constexpr std::uint32_t kMaxPairsOnLoad = 0xFFFF0;

    struct Pair {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        bool operator==(const Pair&) const = default;
    };

    // The alternate order id while kFlagAlternate is set, else the base order id.
    std::uint32_t GetDisplayedOrderId() const {
        return (flags & kFlagAlternate) != 0 ? GetAlternateOrderId() : GetOrderId();
    }

    // AAsp's state, then the timers, words and Reals below in declaration order with the pair
    // list (count, then two words an entry) ahead of realF and realG.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("valueA", self.valueA);
        v("valueB", self.valueB);
        v("wordH", self.wordH);
        v("wordI", self.wordI);
    }

    TimerMember timerA;
    TimerMember timerB;
    TimerMember timerC;
    std::uint32_t wordA = 0;
    std::uint32_t wordB = 0;
    std::uint32_t wordC = 0;
    std::uint32_t wordD = 0;
    std::uint32_t wordE = 0;
    Real realA = kRealZero;
    std::uint32_t wordF = 0;
    Real realB = kRealZero;
    Real realC = kRealZero;
    Real realD = kRealZero;
    std::uint32_t wordG = 0;
    Real realE = kRealZero;
    // Set first by the class's users; zero until then so that two runs save the same bytes.
    Real realF = kRealZero;
    Real realG = kRealZero;
    std::vector<Pair> pairList;
    RealMember valueA;
    RealMember valueB;
    std::uint32_t wordH = 0;
    std::uint32_t wordI = 0;
};

class AbilityAfbs : public AgentClass<AbilityAfbs, AbilityABon> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Afbs");
    static constexpr const char* kClassName = "Afbs";
};

class AbilityAren : public AgentClass<AbilityAren, AbilityArep> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aren");
    static constexpr const char* kClassName = "Aren";

    std::uint32_t GetOrderId() const override { return 0xD00C2; }
    std::uint32_t GetSecondOrderId() const override { return 0xD00C3; }
    std::uint32_t GetThirdOrderId() const override { return 0xD00C1; }
};

class AbilityArst : public AgentClass<AbilityArst, AbilityArep> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arst");
    static constexpr const char* kClassName = "Arst";

    std::uint32_t GetOrderId() const override { return 0xD00EB; }
    std::uint32_t GetSecondOrderId() const override { return 0xD00EC; }
    std::uint32_t GetThirdOrderId() const override { return 0xD00EA; }
};

class AbilityArng : public AgentClass<AbilityArng, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arng");
    static constexpr const char* kClassName = "Arng";
    static constexpr AbilityAnswers<1> kAnswers = {2};

    std::uint32_t GetOrderId() const override { return 0xD0111; }
};

class AbilityArev : public AgentClass<AbilityArev, AbilityABqu> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arev");
    static constexpr const char* kClassName = "Arev";
    static constexpr std::int32_t kTargetSlots = 7;

    // Whether entry i of targets names a live agent; false for (-1, -1) without asking the
    // handle table, and for an index outside the array.
    bool IsTargetLive(std::int32_t i) const;

    // Not part of the saved state.
    CountedArray<AgentHandleField, kTargetSlots> targets;
    CountedArray<std::uint32_t, kTargetSlots> values;
};

class AbilityAIsp : public AgentClass<AbilityAIsp, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIsp");
    static constexpr const char* kClassName = "AIsp";
    static constexpr AbilityAnswers<2> kAnswers = {2, 1};
    static constexpr TypeCode kSpeedBuffCode = CodeFromString("Bspe");

    std::uint32_t GetOrderId() const override { return 0xD013D; }

    // The speed of the current level (slot 5 plus spellValueD) and its duration (slot 1).
    Real GetLevelSpeed() const;
    Real GetLevelDuration() const { return LevelValue(1); }
    // Updates the owner's "Bspe" buff with the level's speed and duration, or makes, attaches and
    // adds a new one. Nothing without an owner or when no buff can be made.
    void ApplySpeedToOwner();
};

class AbilityAupg : public AgentClass<AbilityAupg, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aupg");
    static constexpr const char* kClassName = "Aupg";
};

class AbilityAfla : public AgentClass<AbilityAfla, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Afla");
    static constexpr const char* kClassName = "Afla";

    std::uint32_t GetOrderId() const override { return 0xD005C; }
    std::uint32_t GetOrderTargetKinds() const override { return 0x4100004; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("wordA", self.wordA);
    }

    std::uint32_t wordA = 0;
};

class AbilityArej : public AgentClass<AbilityArej, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arej");
    static constexpr const char* kClassName = "Arej";

    std::uint32_t GetOrderId() const override { return 0xD00C0; }
};

class AbilityAcal : public AgentClass<AbilityAcal, AbilityPowr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acal");
    static constexpr const char* kClassName = "Acal";
    static constexpr AbilityAnswers<8> kAnswers = {kNoOrderId, kNoOrderId, 2, 2, 1, 1, 0, 0};
};

class AbilityAmil : public AgentClass<AbilityAmil, AbilityAcal> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amil");
    static constexpr const char* kClassName = "Amil";

    std::uint32_t GetOrderId() const override { return 0xD0068; }
    std::uint32_t GetSecondOrderId() const override { return 0xD0069; }
    std::uint32_t GetThirdOrderId() const override { return 0xD0067; }

    // Whether the owner's typeRecord equals typeA (typeB); false without a widget owner.
    bool OwnerIsTypeA() const;
    bool OwnerIsTypeB() const;
    // The class's order routine with the argument 0 (two operations run it).
    void RunOrderRoutine();

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("typeA", self.typeA);
        v("typeB", self.typeB);
    }

    std::uint32_t typeA = 0;
    std::uint32_t typeB = 0;
};

class AbilityAmic : public AgentClass<AbilityAmic, AbilityAcal> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amic");
    static constexpr const char* kClassName = "Amic";

    std::uint32_t GetOrderId() const override { return 0xD0072; }
    std::uint32_t GetSecondOrderId() const override { return 0xD0073; }

    // GameAgent's state, then timer's own record.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    TimerMember timer;
};

}  // namespace tessera
