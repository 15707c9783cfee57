#pragma once
// The buff bases below "buff" (buff_base.h) that the ability framework registers, with "Bdet", the
// detection base the stun base stands on:
//   "BINV", "BSPD", "BBAR"      hiding, speed and value buffs;
//   "BDoT" -> "BlDT"            damage over time, and the tick that hurts the owner;
//   "Bdet" -> "BSTN"            detection and stun;
//   "BTLF" (below "BBAR")       timed-life buffs.
// Each lists its own field-block items after its parent's and saves its timers in SaveState after
// its parent's state.
//
// Field counts (whole object): BINV 44, BSPD 46, BBAR 45, BDoT 46.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/handle_ref.h"
#include "object/linear_value_ref.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

// A buff an aura keeps alive: it lives 4 seconds from the last refresh its aura gives it, and an
// aura weaker than the amount it applies does not keep it alive.
class BuffBAUR : public AgentClass<BuffBAUR, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BAUR");
    static constexpr const char* kClassName = "BAUR";
    static constexpr Real kLifetime = 4.0f;

    // Not magic: its aura, not a spell, keeps it on, and would give it back at its next refresh.
    std::int32_t AbilityIsKind(std::uint32_t /*kind*/) const override { return 0; }

    // Attached to the target for its lifetime (its attach hook only on another unit than the
    // source), with nothing applied yet; it hears the source change hands.
    void AuraBuffAttach(Unit& source, Unit& target);
    void AuraBuffRefresh(Real amount);
    // The concrete aura buff applies the new amount; the base keeps it.
    virtual void ApplyChangedAmount(Real amount) { auraAmount.SetValue(amount); }
    void RemoveBuff() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("auraAmount", self.auraAmount);
        v("auraSource", self.auraSource);
    }

    RealMember auraAmount;
    AgentHandleField auraSource;
};

// Hides the unit it is attached to while attached.
class BuffBINV : public AgentClass<BuffBINV, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BINV");
    static constexpr const char* kClassName = "BINV";

    // Not magic: the invulnerability an item gives would otherwise be taken off by the same use.
    std::int32_t AbilityIsKind(std::uint32_t /*kind*/) const override { return 0; }

    // Attach (BuffAttach with 1), then the target's hide counter goes up by one.
    void BuffAttachTo(Agent& target, Real value) override;
    void BuffAttachWithLevelTo(Agent& target) override;
    // The owner unit's hide counter goes down by one.
    void BuffDetach() override;
};

// Changes its owner's move speed factor and attack rate while it lasts, and undoes exactly what
// it changed: a move or attack ability the owner lacks is skipped both ways.
class BuffBSPD : public AgentClass<BuffBSPD, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BSPD");
    static constexpr const char* kClassName = "BSPD";
    // The move change is negative and the owner's move hold is raised.
    static constexpr std::uint32_t kFlagMoveHeld = 0x100;

    void SpeedBuffAttach(Unit& target, Real duration, Real move, Real rate);
    // The target's speed buff of this class renewed with the new time and changes, or, when it
    // carries none, a new one attached.
    static void AttachOrRenew(Unit& target, TypeCode code, Real duration, Real move, Real rate);
    // A longer duration and the new deltas in place of the old ones.
    void BuffApplySpeedChange(Real duration, Real move, Real rate);
    // Undoes both changes, then the buff's normal removal.
    void RemoveBuff() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("moveDelta", self.moveDelta);
        v("rateDelta", self.rateDelta);
    }

    RealMember moveDelta;
    RealMember rateDelta;
};

class BuffBBAR : public AgentClass<BuffBBAR, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BBAR");
    static constexpr const char* kClassName = "BBAR";

    // Attach (BuffAttach with 1), then barValue := value.
    void BuffAttachTo(Agent& target, Real value) override;
    // The first text of the interface record of the buff's code (its name), which the owner's
    // card shows with the buff's bar; null without one.
    const char* BarBuffText() const;
    // The hide hook, once the owner's panel has been refreshed: every other ability of the owner
    // hears that the buff has let go of it.
    void OnBuffAfterRemove() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("barValue", self.barValue);
    }

    RealMember barValue;
};

// Damage over time: while the buff runs, tickTimer fires kTickEvent every kTickInterval seconds
// and each tick hurts the owner (the tick itself is the concrete buff's).
class BuffBDoT : public AgentClass<BuffBDoT, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BDoT");
    static constexpr const char* kClassName = "BDoT";
    static constexpr std::uint32_t kTickEvent = 0xD01C1;
    static constexpr Real kTickInterval = 1.0f;
    // The caller's display switch of the last application.
    static constexpr std::uint32_t kFlagDisplay = 0x100;

    // Attached for the duration at damage per second, from the source (null: none); it ticks at
    // once and then every second.
    void DotBuffAttach(Unit& target, Unit* source, Real duration, Real rate);
    // Another application: it takes the new numbers only when they would deal more in total than
    // what is left of the old ones.
    void DotBuffRestack(Unit* source, Real duration, Real rate, bool display);
    // One tick: the concrete buff deals it.
    virtual void Tick() {}
    void DeliverEvent(platform::objects::Event& event) override;
    // Paused, the ticks stop with the expiry; resumed, they start again.
    void OnPaused() override;
    void OnResumed() override;

    // The buff's state, then tickTimer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.tickTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("damageRate", self.damageRate);
        v("damageSource", self.damageSource);
    }

    LongTimerMember tickTimer;
    // Damage per second.
    RealMember damageRate;
    // The unit the damage is credited to; none when it did not resolve.
    AgentHandleField damageSource;
};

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
    void RemoveBuff() override;
    // One tick on the owner.
    void Tick() override;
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
    // Bits of the stun's flag word.
    static constexpr std::uint32_t kFlagAlsoHide = 0x100;
    static constexpr std::uint32_t kFlagOnlyCounting = 0x200;
    static constexpr std::uint32_t kFlagHidden = 0x400;
    static constexpr std::uint32_t kFlagCreditOnEnd = 0x800;
    static constexpr std::uint32_t kFlagInert = 0x1000;
    // The player a stun without a source is revealed to.
    static constexpr std::uint32_t kNoSourcePlayer = 15;

    // Disables the target's abilities for the duration, all but the three that stay usable under
    // a stun (illusions, the hero's skills, detection); a source whose abilities are locked makes
    // the stun inert.
    void StunBuffAttach(Unit& target, Unit* stunner, Real duration, bool alsoHide, bool onlyCounting,
                        bool raiseHide, bool creditOnEnd);
    // A renewal: a longer time, the new source, and the hide counter raised or lowered as asked.
    void StunBuffChange(Real duration, Unit* stunner, bool raiseHide);
    // Gives the abilities back; with credit, the source is credited with a harmless hit.
    void RemoveBuff() override;
    // An ability added while the stun lasts that is one of the three stays usable too.
    void OnAbilityAdded(const Agent& ability) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("source", self.source);
    }

    AgentHandleField source;
};

// The timed-life buff base: its children attach through the timed-life attach of the framework.
class BuffBTLF : public AgentClass<BuffBTLF, BuffBBAR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BTLF");
    static constexpr const char* kClassName = "BTLF";

    // Not magic: a dispel hurts a summoned unit but never frees it of the end of its time.
    std::int32_t AbilityIsKind(std::uint32_t /*kind*/) const override { return 0; }

    // Attached for the duration, which the bar shows.
    void TimedLifeAttach(Unit& unit, Real duration);
};

}  // namespace tessera
