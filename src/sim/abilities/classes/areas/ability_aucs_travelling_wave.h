#pragma once
// The travelling waves, cast towards a point or a unit: a wave leaves the caster and runs along
// the ground for the spell's distance, its area growing from the start radius to the end radius.
// Every tenth of a second it strikes the units inside it that it has not struck on this pass,
// sharing a damage budget among them (no more than the damage per unit each), and it strikes
// nothing more once the budget is spent.
//   "AUcs" (below "AAsm")  sends an "MUcs"
//   "AOsh" (below "AUcs")  sends an "MOsh", and the ground heaves along the path
//   "MUcs" (below "+wbu")  the wave
//   "MOsh" (below "MUcs")
//   "BUcs" (below "buff")  a unit's mark of being struck on this pass, renewed while it stays
//   "BOsh" (below "BUcs")  inside; one that is out of the area longer is struck again

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class Unit;

class BuffBUcs : public AgentClass<BuffBUcs, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BUcs");
    static constexpr const char* kClassName = "BUcs";

    void ApplyToUnit(Agent& unit, Real duration) override;
    std::int32_t QueryBuffB() const override { return 0; }
};

class BuffBOsh : public AgentClass<BuffBOsh, BuffBUcs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BOsh");
    static constexpr const char* kClassName = "BOsh";
};

// What a wave is sent with.
struct WaveLaunch {
    Vector2 from{};
    Vector2 to{};
    Real distance = 0;
    Unit* target = nullptr;
    std::uint32_t targetFlags = 0;
    Unit* caster = nullptr;
    Real startRadius = 0;
    Real endRadius = 0;
    Real damagePerUnit = 0;
    Real damageBudget = 0;
    std::uint32_t damageWord = 0;
    // The spell that sent it, whose art shows on each unit struck.
    Ability* ability = nullptr;
};

class MissileMUcs : public AgentClass<MissileMUcs, TargetMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("MUcs");
    static constexpr const char* kClassName = "MUcs";
    static constexpr std::uint32_t kTickEvent = 0xD01C1;
    static constexpr Real kTickInterval = 0.1f;
    // How long a struck unit keeps its mark: a tick and a little, so that one still inside at the
    // next tick is known.
    static constexpr Real kMarkTime = 0.12f;
    static constexpr Real kRevealTime = 3;
    static constexpr std::int32_t kMostUnitsPerTick = 64;
    static constexpr std::uint32_t kDamageKind = 0x8000;
    static constexpr std::uint32_t kHitFlags = 0x41;
    static constexpr std::uint32_t kRefusedHitFlags = 0x51;
    // Every relation bit: the cast target itself is struck whatever side it is on.
    static constexpr std::uint32_t kRelationBits = 0x1F000;
    static constexpr std::uint32_t kFriendBit = 0x8000;

    virtual TypeCode MarkCode() const { return BuffBUcs::kTypeCode; }
    virtual std::uint32_t WaveOrderId() const { return 0xD00FA; }

    // The wave sets out from `from` to `to` at the speed, and strikes at once.
    void LaunchWave(const WaveLaunch& launch, Real speed);
    void WaveTick();
    // Puts the mark on the unit for the time.
    void MarkUnit(Unit& unit, Real time);
    // A last strike while the budget lasts, then the wave ends where it reached.
    void MissileArrive() override;
    void DeliverEvent(platform::objects::Event& event) override;
    // Where the wave has got to on its path (the launch point before it set out, the end after).
    Vector2 WavePosition() const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("launchX", self.launchX);
        v("launchY", self.launchY);
        v("distance", self.distance);
        v("target", self.target);
        v("targetFlags", self.targetFlags);
        v("caster", self.caster);
        v("casterPlayer", self.casterPlayer);
        v("startRadius", self.startRadius);
        v("endRadius", self.endRadius);
        v("damagePerUnit", self.damagePerUnit);
        v("damageBudget", self.damageBudget);
        v("damageWord", self.damageWord);
        v("revealTime", self.revealTime);
        v("ability", self.ability);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.tickTimer);
    }

    RealMember launchX;
    RealMember launchY;
    RealMember distance;
    AgentHandleField target;
    std::uint32_t targetFlags = 0;
    AgentHandleField caster;
    std::int32_t casterPlayer = 0;
    RealMember startRadius;
    RealMember endRadius;
    RealMember damagePerUnit;
    RealMember damageBudget;
    std::uint32_t damageWord = 0;
    RealMember revealTime;
    AgentHandleField ability;
    TimerMember tickTimer;

  private:
    Real RadiusAt(Vector2 at) const;
    void StrikeUnit(Unit& unit, Unit* source, Real amount);
};

class MissileMOsh : public AgentClass<MissileMOsh, MissileMUcs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("MOsh");
    static constexpr const char* kClassName = "MOsh";

    TypeCode MarkCode() const override { return BuffBOsh::kTypeCode; }
    std::uint32_t WaveOrderId() const override { return 0xD009D; }
};

class AbilityAUcs : public AgentClass<AbilityAUcs, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUcs");
    static constexpr const char* kClassName = "AUcs";
    static constexpr std::uint32_t kOrderId = 0xD00FA;
    static constexpr std::uint32_t kTargetKinds = 0x210000C;
    // World units a second; the ability data gives no speed.
    static constexpr Real kWaveSpeed = 1000;
    // A point nearer the caster than this gives no direction: the wave runs the way it faces.
    static constexpr Real kLeastAimDistance = 20;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // Towards the cast target unit's place, or the cast point.
    void SpellEffect() override;
    // The wave towards the point; null when none could be sent.
    MissileMUcs* SendWave(Real x, Real y);

  protected:
    virtual MissileMUcs* MakeWave() const;
    // What shows the path besides the wave itself: nothing for this one.
    virtual void ShowPath(Vector2 /*from*/, Vector2 /*direction*/, Real /*distance*/, Real /*radius*/) {}
};

class AbilityAOsh : public AgentClass<AbilityAOsh, AbilityAUcs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOsh");
    static constexpr const char* kClassName = "AOsh";
    static constexpr std::uint32_t kOrderId = 0xD009D;
    // The heave of the ground along the path: its height and how long its tail lags (ms).
    static constexpr float kHeaveHeight = 150.0f;
    static constexpr std::int32_t kHeaveLag = 200;

    std::uint32_t GetOrderId() const override { return kOrderId; }

  protected:
    MissileMUcs* MakeWave() const override;
    void ShowPath(Vector2 from, Vector2 direction, Real distance, Real radius) override;
};

}  // namespace tessera
