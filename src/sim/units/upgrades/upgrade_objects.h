#pragma once
// Researched upgrades as agents: one PlayerUpgrade ("+Wup") per player and upgrade code, holding
// the level reached and the handles of up to four upgrade effects; each effect is an agent of one
// of 29 classes below UpgradeEffect ("+Wue") whose code says what it changes on a unit and which
// holds the effect's value at level 1 and its increase per further level. The record's services
// (research, applying to units) are in player_upgrades.h; each effect class lives in its own
// upgrade_effect_*.cpp.
//
// The record's numbers travel in its state, not in its field block (which stays GameAgent's
// flags word): after GameAgent's state come player, code, bits, level, race, the effects count
// and that many handles. Its dump prints flags, player, code, level, race, bits and the four
// handles (ten items, as CountFields says).

#include <array>
#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"

namespace tessera {

class Unit;
class UpgradeEffect;

inline constexpr TypeCode kPlayerUpgradeCode = CodeFromString("+Wup");
inline constexpr TypeCode kUpgradeEffectCode = CodeFromString("+Wue");

class PlayerUpgrade : public AgentClass<PlayerUpgrade, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = kPlayerUpgradeCode;
    static constexpr const char* kClassName = "PlayerUpgrade";
    static constexpr std::int32_t kEffectSlots = 4;

    // Takes the code and the player and, when the upgrade table has a row for the code, the
    // row's race and bits and one new effect per slot whose effect code is one of the 29 (other
    // slots keep what they hold, none for a new record).
    void InitPlayerUpgrade(TypeCode upgradeCode, std::int32_t playerIndex);
    // 0 at the row's maximum level; else the player's units get the change from the level to the
    // next, the level rises and the answer is 1.
    std::int32_t RaiseUpgradeLevel();
    // Every effect, in slot order, changes every unit of the player that the upgrade concerns.
    // An upgrade without category bits concerns no unit (as when effects are applied to one unit),
    // so that what a level change gives, taking the effects off a unit takes back.
    void ApplyLevelChangeToUnits(std::int32_t fromLevel, std::int32_t toLevel);
    // The live effect of the slot (0 to 3), or null.
    UpgradeEffect* GetEffect(std::int32_t slot) const;

    // GameAgent's count plus the nine items the dump adds.
    std::int32_t CountFields(std::int32_t context) const override;
    void DumpFields(DumpSink& sink) const override;
    // A stored effects count above the current count (the capacity when that is 0), or a state
    // that ends early, fails the stream; the record's own numbers and handles then stay as they
    // were.
    void LoadState(platform::objects::MemoryStream& stream) override;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.player);
        v(self.code);
        v(self.bits);
        v(self.level);
        v(self.race);
        v(self.effects);
    }

    std::int32_t player = 0;
    TypeCode code = 0;
    std::int32_t level = 0;
    // The category bits of the units the upgrade concerns (the row's bits cell).
    std::uint32_t bits = 0;
    // The race number of the units the upgrade concerns.
    std::int32_t race = 0;
    // The count word is the number of slots.
    CountedArray<AgentHandleField, kEffectSlots> effects;
};

class UpgradeEffect : public AgentClass<UpgradeEffect, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = kUpgradeEffectCode;
    static constexpr const char* kClassName = "UpgradeEffect";

    void Init(const Real& baseValue, const Real& stepValue);
    // Zero at level 0; otherwise base + (level - 1) x step, the level taken as a Real.
    Real GetValue(std::int32_t level) const;
    // The change of the value from one level to another (negative when the level falls).
    Real GetValueChange(std::int32_t fromLevel, std::int32_t toLevel) const;
    // Changes the unit's value that the effect class is about, for the unit's level of the
    // upgrade going from one level to the other. The base class changes nothing.
    virtual void ApplyLevelChange(Unit& unit, std::int32_t fromLevel, std::int32_t toLevel);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("base", self.base);
        v("step", self.step);
    }

    // The value at level 1 and the increase per further level.
    RealMember base;
    RealMember step;

  protected:
    // toLevel - fromLevel, which 32 bits may not hold.
    static std::int64_t LevelSteps(std::int32_t fromLevel, std::int32_t toLevel) {
        return std::int64_t{toLevel} - fromLevel;
    }
};

// The 29 effect codes in registration order.
inline constexpr std::array<TypeCode, 29> kUpgradeEffectCodes = {
    CodeFromString("rarm"), CodeFromString("ratt"), CodeFromString("ratx"), CodeFromString("radl"),
    CodeFromString("ratd"), CodeFromString("ratr"), CodeFromString("rats"), CodeFromString("rasd"),
    CodeFromString("rasr"), CodeFromString("ratc"), CodeFromString("raud"), CodeFromString("renw"),
    CodeFromString("rent"), CodeFromString("rhpo"), CodeFromString("rhpx"), CodeFromString("rhpr"),
    CodeFromString("rlum"), CodeFromString("rmim"), CodeFromString("rman"), CodeFromString("rmnx"),
    CodeFromString("rmnr"), CodeFromString("rmin"), CodeFromString("rmov"), CodeFromString("rmvx"),
    CodeFromString("rrai"), CodeFromString("rroo"), CodeFromString("rsig"), CodeFromString("rspi"),
    CodeFromString("ruro"),
};

constexpr bool IsUpgradeEffectCode(TypeCode code) {
    for (const TypeCode effect : kUpgradeEffectCodes) {
        if (effect == code) return true;
    }
    return false;
}

}  // namespace tessera
