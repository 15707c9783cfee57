#pragma once
// Buff classes of the third set and the buff bases whose operations come with them: the
// damage-over-time base "BlDT" (below "BDoT", ability_bases.h), the detection base "Bdet" and the stun base
// "BSTN" below it. What the buffs do in play belongs to the ability framework; here are their members, field
// blocks, states, the answers of their own small operations (kAnswers, in definition order) and the
// operations the object model holds for them. The services they call are in ability_services.h.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/ability_bases.h"
#include "object/classes/ability_interface.h"
#include "object/classes/buff_base.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"

namespace tessera {

struct DamageInfo;
class Unit;

// Unit flags under which a unit does not react to hits (it is paused or being changed).
inline constexpr std::uint32_t kUnitFlagsNoReaction = 0x100000 | 0x200000;
// Unit flag: the unit's values are reported to its second record and mana gains skip it.
inline constexpr std::uint32_t kUnitFlagSecondRecord = 0x40000000;

// Damage over time: every tick hurts the owner by damageRate.
class BuffBlDT : public AgentClass<BuffBlDT, BuffBDoT> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BlDT");
    static constexpr const char* kClassName = "BlDT";
    static constexpr AbilityAnswers<1> kAnswers = {0};
    // While this flag bit is set a tick may kill.
    static constexpr std::uint32_t kFlagMayKill = 0x100;
    // Ticks do nothing on an owner that has this ability.
    static constexpr TypeCode kShieldCode = CodeFromString("AUsl");
    static constexpr std::uint32_t kTickDamageFlags = 2;

    // Cancels tickTimer, then the buff's normal removal.
    void RemoveBuff();
    // One tick on the owner.
    void Tick();
};

class BuffBdet : public AgentClass<BuffBdet, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bdet");
    static constexpr const char* kClassName = "Bdet";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("stunWord", self.stunWord);
    }

    std::uint32_t stunWord = 0;
};

class BuffBSTN : public AgentClass<BuffBSTN, BuffBdet> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BSTN");
    static constexpr const char* kClassName = "BSTN";
    static constexpr AbilityAnswers<3> kAnswers = {1, 0, 1};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("source", self.source);
    }

    AgentHandleField source;
};

class BuffBcri : public AgentClass<BuffBcri, BuffBSPD> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bcri");
    static constexpr const char* kClassName = "Bcri";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    // The buff's state, critValue, critWords (count, then that many words), critTimer's record.
    void SaveState(platform::objects::MemoryStream& stream) override;
    // critWords with the counted-array load: a count above 2 fails the stream.
    void LoadState(platform::objects::MemoryStream& stream) override;

    RealMember critValue;
    CountedArray<std::uint32_t, 2> critWords;
    TimerMember critTimer;
};

class BuffBuns : public AgentClass<BuffBuns, BuffBlDT> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Buns");
    static constexpr const char* kClassName = "Buns";
    static constexpr AbilityAnswers<3> kAnswers = {1, 0, 0x400000};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("unsValue1", self.unsValue1);
        v("unsValue2", self.unsValue2);
        v("unsValue3", self.unsValue3);
    }

    RealMember unsValue1;
    RealMember unsValue2;
    RealMember unsValue3;
};

class BuffBUst : public AgentClass<BuffBUst, BuffBSTN> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BUst");
    static constexpr const char* kClassName = "BUst";
};

// Sleep: any real hit wakes the owner.
class BuffBUsl : public AgentClass<BuffBUsl, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BUsl");
    static constexpr const char* kClassName = "BUsl";
    static constexpr AbilityAnswers<2> kAnswers = {1, 1};

    // The buff base's apply with the value, then source names the source's link when that link
    // is live, else (-1, -1); source's extra word is kept either way.
    void ApplyWithSource(Real value, Agent* sourceAgent);
    // A hit of non-zero amount ends the buff's time at once, unless the owner cannot react.
    void OnDamage(const DamageInfo& damage);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("source", self.source);
    }

    AgentHandleField source;
};

// Raises the owner's armor while attached.
class BuffBdef : public AgentClass<BuffBdef, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bdef");
    static constexpr const char* kClassName = "Bdef";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    // Attaches for the time, then adds armor to the unit's armor.
    void Apply(Unit& unit, Real time, Real armor);
    // Takes armorBonus off the owner's armor again.
    void RemoveBuff();
    // Reports armorBonus into the second value for an owner with kUnitFlagSecondRecord, else
    // into the first; nothing when either is missing.
    void Report(Real* first, Real* second) const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("armorBonus", self.armorBonus);
    }

    RealMember armorBonus;
};

class BuffBbar : public AgentClass<BuffBbar, BuffBdef> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bbar");
    static constexpr const char* kClassName = "Bbar";
};

class BuffBIsv : public AgentClass<BuffBIsv, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BIsv");
    static constexpr const char* kClassName = "BIsv";
    static constexpr AbilityAnswers<3> kAnswers = {0, 0, 1};
};

// The unit the buff or ability is on, when its owner is a unit.
Unit* OwnerUnit(const Agent& agent);
// A unit that is paused, being changed, busy (positive unitWord0) or shielded by one of its
// abilities does not react to what happens to it.
bool UnitCannotReact(Unit& unit);

}  // namespace tessera
