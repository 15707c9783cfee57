#pragma once
// Spell bases below the cast-at-a-target abilities ("AAsm", "AAat") that concrete ability classes
// build on:
//   "AHRa" (below "AAat")   automatically cast abilities used through another order;
//   "AUan" (below "AAsm")   raises dead units around the caster for a time;
//   "AHtb" (below "AAsm")   throws a stunning bolt at a unit;
//   "AUfn" (below "AAsm") -> "AHtc"   hit every unit in an area;
//   "Aloa" (below "AAsm") -> "Adev"   take a unit into the owner's hold.
// What they do in play belongs to the ability framework; here are their members, field blocks,
// states and the answers their own operations give.
//
// Field counts (whole object): AHRa 58, AUan 58, AHtb 58, AUfn 58, AHtc 58, Aloa 59, Adev 59.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/ability_base.h"
#include "object/classes/ability_bases.h"
#include "object/classes/ability_interface.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"

namespace tessera {

// Damage kinds the spell bases hand to the hits they deal.
inline constexpr std::uint32_t kDamageKindSpell = 512;

class AbilityAHRa : public AgentClass<AbilityAHRa, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHRa");
    static constexpr const char* kClassName = "AHRa";
    static constexpr AbilityAnswers<5> kAnswers = {2, 1, 0, 0, 0};
};

class AbilityAUan : public AgentClass<AbilityAUan, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUan");
    static constexpr const char* kClassName = "AUan";
    static constexpr std::uint32_t kOrderId = 0xD00F9;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // Nonzero: units of the caster's own player are raised first.
    virtual std::int32_t RaisePrefersOwnUnits() const { return 0; }
    // Nonzero: raised units join the caster's player and come back without their life and mana
    // restored; zero: they come back to their own player whole.
    virtual std::int32_t RaiseForCaster() const { return 0; }

    // AAsm's state, then raiseTimer's own record.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    TimerMember raiseTimer;
};

class AbilityAHtb : public AgentClass<AbilityAHtb, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHtb");
    static constexpr const char* kClassName = "AHtb";
    static constexpr std::uint32_t kOrderId = 0xD007F;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The kind of the bolt's hit.
    virtual std::uint32_t GetDamageKind() const { return kDamageKindSpell; }
};

class AbilityAUfn : public AgentClass<AbilityAUfn, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUfn");
    static constexpr const char* kClassName = "AUfn";
    static constexpr std::uint32_t kOrderId = 0xD0102;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The kind of every hit of the area family.
    virtual std::uint32_t GetDamageKind() const { return kDamageKindSpell; }
};

class AbilityAHtc : public AgentClass<AbilityAHtc, AbilityAUfn> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHtc");
    static constexpr const char* kClassName = "AHtc";
    static constexpr std::uint32_t kOrderId = 0xD0080;

    std::uint32_t GetOrderId() const override { return kOrderId; }
};

class AbilityAloa : public AgentClass<AbilityAloa, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aloa");
    static constexpr const char* kClassName = "Aloa";
    static constexpr std::uint32_t kOrderId = 0xD004E;

    std::uint32_t GetOrderId() const override { return kOrderId; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("allowedUnitType", self.allowedUnitType);
    }

    // The one unit type the ability may load (a type code); 0 loads any.
    std::uint32_t allowedUnitType = 0;
};

class AbilityAdev : public AgentClass<AbilityAdev, AbilityAloa> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Adev");
    static constexpr const char* kClassName = "Adev";
    static constexpr std::uint32_t kOrderId = 0xD0088;

    std::uint32_t GetOrderId() const override { return kOrderId; }
};

}  // namespace tessera
