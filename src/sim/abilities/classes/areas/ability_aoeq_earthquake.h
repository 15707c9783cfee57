#pragma once
// The earthquake, a channelled spell on a point of the ground:
//   "AOeq" (below "AAsm")  a delay after the cast it starts the quake at the point, and ends it
//                          when the channel ends, whatever ends it
//   "XOeq" (below "+q5a")  the quake: it ticks once a second for the duration over a radius that
//                          grows from the start radius to the end radius; a building in it takes
//                          the damage (and carries "BOea"), any other unit is slowed ("BOeq") for
//                          two seconds and takes no damage
//   "BOeq" (below "BSPD")  the slow
//   "BOea" (below "BAOE")  the mark of a building the quake shakes
// The quake shows the spell's effect art on the ground at its point and loops its sound there.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/buffs/buff_baoe_kept_value_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class BuffBOeq : public AgentClass<BuffBOeq, BuffBSPD> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BOeq");
    static constexpr const char* kClassName = "BOeq";
};

class BuffBOea : public AgentClass<BuffBOea, BuffBAOE> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BOea");
    static constexpr const char* kClassName = "BOea";
};

// What a quake is started with.
struct QuakeSetup {
    Real x = 0;
    Real y = 0;
    Real duration = 0;
    Real damage = 0;
    Real startRadius = 0;
    Real endRadius = 0;
    Unit* caster = nullptr;
    std::uint32_t searchFlags = 0;
    Real speedChange = 0;
    std::uint32_t notificationId = 0;
    Ability* ability = nullptr;
};

class QuakeXOeq : public AgentClass<QuakeXOeq, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("XOeq");
    static constexpr const char* kClassName = "XOeq";
    static constexpr std::uint32_t kTickEvent = 0xD01C1;
    static constexpr Real kTickInterval = 1.0f;
    static constexpr Real kSlowTime = 2.0f;
    static constexpr Real kMarkTime = 1.0f;
    static constexpr std::uint32_t kDamageKind = 0x20000;
    static constexpr std::uint32_t kDamageFlags = 0x40;
    // Added for a unit whose abilities took the quake: it takes an empty hit.
    static constexpr std::uint32_t kDamageFlagTaken = 0x10;

    // The first tick runs at once; a duration below one second gives that tick only.
    void QuakeStart(const QuakeSetup& setup);
    void QuakeTick();
    // Ends the quake and removes it; safe to call twice.
    void QuakeStop();
    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.centreX);
        v(self.centreY);
        v(self.ticksLeft);
        v(self.damage);
        v(self.radius);
        v(self.radiusStep);
        v(self.caster);
        v(self.casterPlayer);
        v(self.searchFlags);
        v(self.speedChange);
        v(self.notificationId);
        v(self.ability);
        v(self.abilityCode);
        v(self.groundEffect);
        v(self.tickTimer);
    }

    RealMember centreX;
    RealMember centreY;
    std::int32_t ticksLeft = 0;
    RealMember damage;
    RealMember radius;
    RealMember radiusStep;
    AgentHandleField caster;
    std::int32_t casterPlayer = 0;
    std::uint32_t searchFlags = 0;
    RealMember speedChange;
    std::uint32_t notificationId = 0;
    AgentHandleField ability;
    // The spell's data code: its art and sound.
    std::uint32_t abilityCode = 0;
    // The art on the ground while the quake lasts; none once it stopped.
    AgentHandleField groundEffect;
    TimerMember tickTimer;

  private:
    void ShakeUnit(Unit& unit, Unit* source, Unit* (&hitPerPlayer)[16]);
};

class AbilityAOeq : public AgentClass<AbilityAOeq, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOeq");
    static constexpr const char* kClassName = "AOeq";
    static constexpr std::uint32_t kOrderId = 0xD0099;
    static constexpr std::uint32_t kTargetKinds = 0x1100004;
    static constexpr std::uint32_t kDelayEvent = 0xD01C1;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // The channel time follows the duration whenever the data loads and the cost is checked.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    bool AbilityCostCheck(bool* showAnyway) override;
    void OnCastStarted() override;
    // The quake starts after the delay (value 1).
    void SpellEffect() override;
    void OnCastInterrupted() override;
    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("quakeX", self.quakeX);
        v("quakeY", self.quakeY);
        v("quake", self.quake);
        v("channelTicks", self.channelTicks);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.autoUseListener);
        v(self.channelTimer);
        v(self.delayTimer);
    }

    // Kept for the computer player's use of the spell; nothing here starts them.
    platform::objects::RefPtr<ListenerRef> autoUseListener;
    TimerMember channelTimer;
    std::int32_t channelTicks = 0;
    TimerMember delayTimer;
    RealMember quakeX;
    RealMember quakeY;
    AgentHandleField quake;

  private:
    void SetChannelTime();
    void StartQuake();
};

}  // namespace tessera
