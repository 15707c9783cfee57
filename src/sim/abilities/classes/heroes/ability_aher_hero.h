#pragma once
// "AHer" (below "AAin"): the ability that makes a unit a hero. It keeps the hero's level and
// experience, its three attributes (a base and a gain per level each) and the bonuses they give
// the unit, the up to five skills it may learn with its skill points, and its proper name.
//
// Every bonus keeps the amount it has applied to the unit, so that a change applies only the
// difference and a saved game brings back exactly what the unit holds. The regeneration bonuses
// are added to the unit's regeneration rates in the same way.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAOmi;
class Unit;
struct HeroInitRecord;

// What a change of unit type carries from the old hero to the new one.
struct HeroSnapshot {
    struct LearnedSkill {
        TypeCode code = 0;
        // Counted from 1.
        std::int32_t level = 0;
    };
    static constexpr std::int32_t kMaxSkills = 5;

    std::int32_t experience = 0;
    // The level less 1.
    std::int32_t level = 0;
    std::int32_t skillPoints = 0;
    std::uint32_t properName = 0;
    std::int32_t lifeBase = 0;
    Real lifePerLevel = 0;
    std::int32_t speedBase = 0;
    Real moveSpeedBonus = 0;
    Real attackRateBonus = 0;
    Real speedPerLevel = 0;
    std::int32_t manaBase = 0;
    Real manaPerLevel = 0;
    Real maxLife = 0;
    Real maxMana = 0;
    std::int32_t skillCount = 0;
    LearnedSkill skills[kMaxSkills];
};

class AbilityAHer : public AgentClass<AbilityAHer, AbilityAAin> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHer");
    static constexpr const char* kClassName = "AHer";
    static constexpr std::int32_t kSkillSlots = 5;
    // The orders that open and close the skill menu; each skill's order id is its ability id.
    static constexpr OrderId kOpenSkillMenuOrder = 0xD0020;
    static constexpr OrderId kCloseSkillMenuOrder = 0xD0007;
    // Levels above this one (level index 9 and on) give no skill point.
    static constexpr std::int32_t kLastLevelWithPoint = 10;

    // --- Set-up. ---
    // The attributes, gains, primary attribute and proper name of the record, the skills of its
    // list text (an empty entry leaves its position empty), one skill point and every bonus.
    void HeroSetup(Unit& unit, const HeroInitRecord& record);

    // --- Attributes. ---
    // life total = lifeBase + int(level index x lifePerLevel), and so on.
    std::int32_t LifeTotal() const;
    std::int32_t SpeedTotal() const;
    std::int32_t ManaTotal() const;
    // The total of the attribute primaryAttribute names (1 life, 2 mana, any other speed).
    std::int32_t PrimaryTotal() const;
    // changeCurrent: the current life (mana) moves with its maximum.
    void AddHeroLifeAttribute(std::int32_t delta, bool changeCurrent);
    void AddHeroSpeedAttribute(std::int32_t delta, bool changeCurrent);
    void AddHeroManaAttribute(std::int32_t delta, bool changeCurrent);
    // Every bonus again, in a fixed order; those of a missing attack or move ability wait.
    void RecomputeHeroBonuses();

    // --- Experience and levels. ---
    // The experience total at which a hero of level n reaches level n + 1 (n brought into 1 to
    // the highest level).
    static std::int32_t GetHeroXpForLevel(std::int32_t n);
    // Levels the hero up through every threshold passed at once; each level up to 10 gives a
    // point. Nothing for 0, at the highest level or while experience is locked; at the highest
    // level experience stops at the last threshold.
    void AddHeroExperience(std::int32_t amount, bool showEffect, bool skipAutoLearn, bool scaleByPlayer);
    std::int32_t HeroLevel() const { return heroLevel + 1; }

    // --- Skills. ---
    // The position of the skill; -1 for a code that is none of the five.
    std::int32_t SkillPosition(TypeCode code) const;
    // The level the owner has learned the skill of the position at (0 when not learned).
    std::int32_t LearnedLevel(std::int32_t position) const;
    // The hero level the next level of the skill needs: its required level + 2 x learned.
    std::int32_t SkillRequiredLevel(std::int32_t position, std::int32_t learned) const;
    std::int32_t GetSkillMaxLevel(TypeCode code) const;
    // Whether the skill of the position can be learned now; shown (may be null) tells whether
    // its button is shown at all.
    bool CanLearnSkill(std::int32_t position, bool* shown) const;
    // Spends a point on the skill: its first level makes its ability, a further one raises it.
    // The point is spent only when the skill was learned.
    bool LearnSkill(TypeCode code);

    // --- Proper name. ---
    // The entry of the owner's type name list at the low 16 bits of properName, with the number
    // in its high 16 bits appended when that is above 1; false when the list has no such entry.
    bool HeroProperNameText(char* buffer, std::size_t size) const;

    // --- Carried across a change of type. ---
    void HeroExport(HeroSnapshot& snapshot) const;
    // Takes the snapshot's experience, attributes and skills; a larger maximum life or mana the
    // unit has is kept.
    void HeroImport(const HeroSnapshot& snapshot);

    // --- Overrides. ---
    // Brings the regeneration bonuses up to the attributes. The switch-off leaves them: they are
    // the hero's from its set-up on, whoever holds it (every change of hands switches the unit's
    // abilities off and only a computer player switches them on again).
    void Activate() override;
    bool UsesOrder(OrderId orderId) const override;
    OrderCheckStatus CanDoOrder(OrderId orderId, std::int32_t player) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    // The owner changing hands takes the hero's entry from the old player's hero list to the new
    // one's.
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;
    // A dying hero's death passes: the hero tasks run in the first pass, so that they sit below
    // what abilities of later passes push and the hero's reports come last before its body goes.
    static constexpr std::int32_t kHeroTasksPhase = 1;
    std::int32_t Phase() const override { return kHeroTasksPhase; }
    // The hero tasks: the player hears that its hero fell, the body dissolves, then the player
    // hears that it left the world.
    void RunPhase() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("experience", self.experience);
        v("skillPoints", self.skillPoints);
        v("lifeBase", self.lifeBase);
        v("damageBonus", self.damageBonus);
        v("lifeBonus", self.lifeBonus);
        v("armorBonus", self.armorBonus);
        v("manaBonus", self.manaBonus);
        v("moveSpeedBonus", self.moveSpeedBonus);
        v("attackRateBonus", self.attackRateBonus);
        v("speedBase", self.speedBase);
        v("lifePerLevel", self.lifePerLevel);
        v("manaPerLevel", self.manaPerLevel);
        v("speedPerLevel", self.speedPerLevel);
        v("primaryAttribute", self.primaryAttribute);
        v("properName", self.properName);
        v("experienceLocked", self.experienceLocked);
        v("skillCodes", self.skillCodes);
        v("skillMaxLevels", self.skillMaxLevels);
        v("skillRequiredLevels", self.skillRequiredLevels);
        v("lifeRegenBonus", self.lifeRegenBonus);
        v("manaRegenBonus", self.manaRegenBonus);
        v("heroLevel", self.heroLevel);
        v("manaBase", self.manaBase);
    }

    using SkillArray = CountedArray<std::int32_t, kSkillSlots>;

    std::int32_t experience = 0;
    std::int32_t skillPoints = 0;
    std::int32_t lifeBase = 0;
    RealMember damageBonus;
    RealMember lifeBonus;
    RealMember armorBonus;
    RealMember manaBonus;
    RealMember moveSpeedBonus;
    RealMember attackRateBonus;
    std::int32_t speedBase = 0;
    RealMember lifePerLevel;
    RealMember manaPerLevel;
    RealMember speedPerLevel;
    std::int32_t primaryAttribute = 0;
    // Low 16 bits: the index into the type's name list; high 16 bits: a number shown after it.
    std::uint32_t properName = 0;
    // While nonzero the hero gains no experience.
    std::int32_t experienceLocked = 0;
    SkillArray skillCodes{};
    // 1 to 3.
    SkillArray skillMaxLevels{};
    SkillArray skillRequiredLevels{};
    // What the hero adds to the unit's life and mana regeneration rates.
    RealMember lifeRegenBonus;
    RealMember manaRegenBonus;
    // The level less 1.
    std::int32_t heroLevel = 0;
    std::int32_t manaBase = 0;

  private:
    void ApplyDamage();
    void ApplyLifeMax(bool changeCurrent);
    void ApplyLifeRegen();
    void ApplyArmor();
    void ApplyMoveSpeed();
    void ApplyAttackRate();
    void ApplyManaMax(bool changeCurrent);
    void ApplyManaRegen();
    void LevelledUp(bool showEffect);
    // The live images that the mirror-image spell made of the hero take his level and experience.
    void BringImagesToLevel(const AbilityAOmi& images) const;
};

}  // namespace tessera
