#pragma once
// The orbs (below "AIat", item_stat_bonuses.h): items that add their damage bonus to the carrier's
// weapons and take over the attacks they accept. The check before each strike takes an attack on
// a target the orb's targets allow, unless one of a unit target's abilities claims the offer
// kNoOrderId (a locked carrier's attacks are looked at but never taken); of several orbs only the
// first that takes the attack counts. A taken melee blow shows the orb's art on its target and
// gets the orb's effect there; a taken shot flies as the orb's own missile when it has one:
//   "AIDB", "AIDE"  no effect of their own
//   "AIfb"  splashes its damage bonus over the level's area around the target ("Mfir" for shots)
//   "AIzb"  stops the unit hit for the level's time ("Bfre"; shots fly as "Mfre")
//   "AIob"  slows it by frost ("Bfro"; shots fly as "Mfro")
//   "AIlb"  purges it through the carrier's "AIlp" ("MIlp" for shots)
// A hero is held, slowed or purged for the level's hero time.
//
// "AIlp" (below "Aprg"): the purge an "AIlb" carrier holds; its values are the purge's.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/item_carried_ability.h"
#include "sim/abilities/classes/bonuses/item_stat_bonuses.h"
#include "sim/abilities/classes/cleansing/ability_aprg_purge.h"

namespace tessera {

class Unit;
class Widget;
struct AttackShot;
struct DamageInfo;

class AbilityAIDB : public AgentClass<AbilityAIDB, AbilityAIat>, public ItemCarriedAbility {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIDB");
    static constexpr const char* kClassName = "AIDB";
    // The current attack is the orb's.
    static constexpr std::uint32_t kFlagTaken = 0x80;
    // One of the exclusive tiers: a second orb does not add its effect to the same attack.
    static constexpr std::int32_t kAttackEffectTier = 12;
    static constexpr std::int32_t kLaunchTier = 20;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("slotNumber", self.slotNumber);
    }

    std::int32_t AttackEffectTier() const override { return kAttackEffectTier; }
    bool ApplyAttackEffect(Agent* target, DamageInfo& /*info*/) override { return CheckOrb(target); }
    void TakeItemSlot(std::int32_t slot) override { slotNumber = slot; }
    std::int32_t LaunchTier() const override { return kLaunchTier; }
    // A blow (the direct launch) keeps its way and the orb adds to it; a shot may become the
    // orb's missile.
    bool TakeOverLaunch(std::int32_t launch, Agent* target, void* data) override;

    // The two kinds the orb answers.
    virtual std::uint32_t OrbKind() const { return 0x14; }
    virtual std::uint32_t OrbEffectKind() const { return 0x10; }
    // True when the orb takes the attack.
    bool CheckOrb(Agent* target);
    // The orb's art on what it struck.
    void ShowHitArt(Widget& target);
    // The level's time on the target: its hero time for a hero.
    Real OrbTimeFor(const Unit& target) const;

    std::int32_t slotNumber = 0;

  protected:
    // What a taken blow adds at its target, and the missile a taken shot flies as (false: none,
    // the weapon's own flies).
    virtual void OrbHit(Unit& /*owner*/, Widget& /*target*/) {}
    virtual bool OrbLaunch(Unit& /*owner*/, Widget& /*target*/, const DamageInfo& /*hit*/) { return false; }
    // The shot of the owner's current weapon at the target; false without an attack.
    static bool ShotAt(Unit& owner, Widget& target, AttackShot& shot);
};

class AbilityAIDE : public AgentClass<AbilityAIDE, AbilityAIDB> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIDE");
    static constexpr const char* kClassName = "AIDE";
};

class AbilityAIfb : public AgentClass<AbilityAIfb, AbilityAIDB> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIfb");
    static constexpr const char* kClassName = "AIfb";
    // The splash hurts what the orb's targets allow, and its own kind of target besides.
    static constexpr std::uint32_t kSplashTargetFlag = 0x10000;

    std::uint32_t OrbEffectKind() const override { return 0x100; }

  protected:
    void OrbHit(Unit& owner, Widget& target) override;
    bool OrbLaunch(Unit& owner, Widget& target, const DamageInfo& hit) override;
};

class AbilityAIzb : public AgentClass<AbilityAIzb, AbilityAIDB> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIzb");
    static constexpr const char* kClassName = "AIzb";

    std::uint32_t OrbEffectKind() const override { return 0x200; }

  protected:
    void OrbHit(Unit& owner, Widget& target) override;
    bool OrbLaunch(Unit& owner, Widget& target, const DamageInfo& hit) override;
};

class AbilityAIob : public AgentClass<AbilityAIob, AbilityAIDB> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIob");
    static constexpr const char* kClassName = "AIob";

    std::uint32_t OrbEffectKind() const override { return 0x200; }

  protected:
    void OrbHit(Unit& owner, Widget& target) override;
    bool OrbLaunch(Unit& owner, Widget& target, const DamageInfo& hit) override;
};

class AbilityAIlp : public AgentClass<AbilityAIlp, AbilityAprg> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIlp");
    static constexpr const char* kClassName = "AIlp";
    static constexpr std::uint32_t kOrderId = 0xD0133;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // 0 when the purge may act on the unit: one its targets allow for the carrier.
    std::int32_t TargetRefusal(const Unit& target) const;
};

class AbilityAIlb : public AgentClass<AbilityAIlb, AbilityAIDB> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIlb");
    static constexpr const char* kClassName = "AIlb";

    std::uint32_t OrbEffectKind() const override { return 0x400; }

  protected:
    void OrbHit(Unit& owner, Widget& target) override;
    bool OrbLaunch(Unit& owner, Widget& target, const DamageInfo& hit) override;
};

}  // namespace tessera
