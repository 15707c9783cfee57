#pragma once
// Buff classes of the second set whose base is the buff root ("buff"). What they do to the unit
// they are attached to belongs to the ability framework; here are their members, field blocks,
// states and the answers of their own small operations (kAnswers, in definition order).

#include <array>
#include <cstdint>

#include "base/type_code.h"
#include "object/classes/ability_bases.h"
#include "object/classes/ability_interface.h"
#include "object/classes/bonus_buff.h"
#include "object/classes/buff_base.h"
#include "object/classes/buffs_third_set.h"
#include "object/classes/class_factory.h"
#include "object/classes/effect_objects.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"

namespace tessera {

struct DamageInfo;

class BuffBHds : public AgentClass<BuffBHds, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BHds");
    static constexpr const char* kClassName = "BHds";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};
};

class BuffBcyc : public AgentClass<BuffBcyc, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bcyc");
    static constexpr const char* kClassName = "Bcyc";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    using EffectRef = TypedRef<EffectObject::kTypeCode>;

    // The buff's state, both effects (each its link index and serial, or -1, -1), then
    // cycloneTimer.
    void SaveState(platform::objects::MemoryStream& stream) override;
    // An effect whose stored handle names no effect object comes back empty.
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("cycloneHandle", self.cycloneHandle);
        v("cycloneValueA", self.cycloneValueA);
        v("cycloneValueB", self.cycloneValueB);
        v("cycloneValueC", self.cycloneValueC);
    }

    AgentHandleField cycloneHandle;
    RealMember cycloneValueA;
    RealMember cycloneValueB;
    RealMember cycloneValueC;
    EffectRef effectA;
    EffectRef effectB;
    TimerMember cycloneTimer;
};

// The timed-life buff base: its children attach through the timed-life attach of the framework.
class BuffBTLF : public AgentClass<BuffBTLF, BuffBBAR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BTLF");
    static constexpr const char* kClassName = "BTLF";
};

class BuffBeye : public AgentClass<BuffBeye, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Beye");
    static constexpr const char* kClassName = "Beye";
    static constexpr AbilityAnswers<2> kAnswers = {1, 1};
};

class BuffBhwd : public AgentClass<BuffBhwd, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bhwd");
    static constexpr const char* kClassName = "Bhwd";
    static constexpr AbilityAnswers<2> kAnswers = {1, 1};
};

class BuffBOmi : public AgentClass<BuffBOmi, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BOmi");
    static constexpr const char* kClassName = "BOmi";
    static constexpr AbilityAnswers<7> kAnswers = {1, 3, 2, 0x10, 1, 1, 0};
    // The GameAgent flags its three setters own, one each.
    static constexpr std::uint32_t kFlagA = 0x2;
    static constexpr std::uint32_t kFlagB = 0x4;
    static constexpr std::uint32_t kFlagC = 0x8;

    // Each sets (on) or clears its own flag, leaves the other bits, and answers the new flags.
    std::uint32_t SetFlagA(bool on) { return SetOwnFlag(kFlagA, on); }
    std::uint32_t SetFlagB(bool on) { return SetOwnFlag(kFlagB, on); }
    std::uint32_t SetFlagC(bool on) { return SetOwnFlag(kFlagC, on); }

    // Scales the hit's amount and its extra amount by factor; answers 0.
    std::int32_t PreDamage(DamageInfo& damage) const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("factor", self.factor);
        v("secondValue", self.secondValue);
    }

    RealMember factor;
    RealMember secondValue;

  private:
    std::uint32_t SetOwnFlag(std::uint32_t flag, bool on) {
        SetFlags(on ? (flags | flag) : (flags & ~flag));
        return flags;
    }
};

class BuffBIil : public AgentClass<BuffBIil, BuffBOmi> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BIil");
    static constexpr const char* kClassName = "BIil";
};

class BuffBOsf : public AgentClass<BuffBOsf, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BOsf");
    static constexpr const char* kClassName = "BOsf";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("spiritHandle", self.spiritHandle);
    }

    AgentHandleField spiritHandle;
};

class BuffBsha : public AgentClass<BuffBsha, BuffBdet> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bsha");
    static constexpr const char* kClassName = "Bsha";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};
};

class BuffBfae : public AgentClass<BuffBfae, BuffBsha> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bfae");
    static constexpr const char* kClassName = "Bfae";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("fireValue", self.fireValue);
    }

    RealMember fireValue;
};

// Its state is the weapon and armor bonus buff's.
class BuffBroa : public AgentClass<BuffBroa, BuffBinf> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Broa");
    static constexpr const char* kClassName = "Broa";
    static constexpr AbilityAnswers<1> kAnswers = {1};
};

}  // namespace tessera
