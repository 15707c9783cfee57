#pragma once
// The ensnare: "Aens" (below "AAsm") throws the net "Mens" at a unit; where it lands the unit is
// held in place for the net's time (a hero's own): "Bens" (below "Bsha"; as "Bena" on a unit of a
// flying type, else as "Beng") stops it, keeps it from walking and from its work and carrying
// abilities, raises its melee weapons to the net's least range, brings a flying unit down to the
// net's least height over the fall time, and lets the caster's player see it. The net's look ends
// half a second before the hold. A second net on a held unit only renews the time. The web
// "Aweb" is the same net, cast by itself too.
// Field block of "Bens": the share buff's, then ensnareFallRate, ensnareMinRange and the two
// weapons' range changes; its state adds ensnareEndTimer.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"
#include "sim/abilities/classes/buffs/buff_bsha_detect_and_share.h"

namespace tessera {

class Unit;

// What a net carries to the unit it lands on.
struct EnsnareValues {
    Real duration = 0;
    Real fallTime = 0;
    Real minimumHeight = 0;
    Real minimumRange = 0;
};

class BuffBens : public AgentClass<BuffBens, BuffBsha> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bens");
    static constexpr const char* kClassName = "Bens";
    // Half a second before the hold ends the net's look ends.
    static constexpr std::uint32_t kLookEndEvent = 0xD01C1;
    static constexpr Real kLookEndsBefore = 0.5f;

    // The rate a unit at the height falls at to reach the least height in the fall time: 0 on
    // the ground, at or below the least height, or without a fall time.
    static Real FallRate(Real height, Real minimumHeight, Real fallTime);
    void EnsnareAttach(Unit& target, std::int32_t player, const EnsnareValues& values);
    // The hold and its look end on time from now.
    void EnsnareSetDuration(Real duration);
    void RemoveBuff() override;
    void DeliverEvent(platform::objects::Event& event) override;

    using StateBase = BuffBsha;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.ensnareEndTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("ensnareFallRate", self.ensnareFallRate);
        v("ensnareMinRange", self.ensnareMinRange);
        v("ensnareRangeChange[0]", self.ensnareRangeChange[0]);
        v("ensnareRangeChange[1]", self.ensnareRangeChange[1]);
    }

    TimerMember ensnareEndTimer;
    RealMember ensnareFallRate;
    RealMember ensnareMinRange;
    RealMember ensnareRangeChange[2];

  private:
    void RaiseWeaponRanges(Unit& unit);
};

class BuffBena : public AgentClass<BuffBena, BuffBens> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bena");
    static constexpr const char* kClassName = "Bena";
};

class BuffBeng : public AgentClass<BuffBeng, BuffBens> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Beng");
    static constexpr const char* kClassName = "Beng";
};

class BuffBwea : public AgentClass<BuffBwea, BuffBena> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bwea");
    static constexpr const char* kClassName = "Bwea";
};

class BuffBweb : public AgentClass<BuffBweb, BuffBeng> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bweb");
    static constexpr const char* kClassName = "Bweb";
};

// The two forms of a net's hold: on a unit of a flying type, and on any other.
struct NetForms {
    TypeCode air = BuffBena::kTypeCode;
    TypeCode ground = BuffBeng::kTypeCode;
};
inline constexpr NetForms kWebForms{BuffBwea::kTypeCode, BuffBweb::kTypeCode};

// The unit's hold of the form its type asks for renewed (only its time), or a new one.
void EnsnareUnit(Unit& target, std::int32_t player, const EnsnareValues& values, NetForms forms = {});

class AbilityAens : public AgentClass<AbilityAens, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aens");
    static constexpr const char* kClassName = "Aens";
    static constexpr std::uint32_t kOrderId = 0xD008A;
    // How fast the net flies (world units a second); the ability data gives no speed.
    static constexpr Real kNetSpeed = 1000;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    void SpellEffect() override;
};

// The web: "Aweb" (below "AAat") throws the net "Mweb" as the ensnare does, by hand or by itself at
// a unit that no net holds yet; its holds are "Bwea" and "Bweb".
class AbilityAweb : public AgentClass<AbilityAweb, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aweb");
    static constexpr const char* kClassName = "Aweb";
    static constexpr std::uint32_t kCastOrderId = 0xD00F3;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD00F4;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD00F5;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }
    void SpellEffect() override;
    bool IsAutocastTargetAcceptable(Unit& unit) override;
};

// The net lands its hit of nothing, then the unit it reached is held in the form asked for; the
// hold's time travels in the net's buffDuration, the fall time in its thirdValue.
void LandNet(SlowMissile& net, Real minimumHeight, Real minimumRange, std::int32_t player, NetForms forms);

// The spell's net thrown at the unit: value 1 the fall time, 2 the least height, 3 the least
// range, value 6 the time on a hero, else value 5 and the extra duration.
void ThrowNet(AbilityAAsm& spell, Unit& target, bool web);

}  // namespace tessera
