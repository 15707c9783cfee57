/*
 * Lets code that holds a hero ability only as a plain Agent read and change it, through one shared
 * object behind the HeroAbilityAccess interface. The methods cast the agent to the ability class
 * they need and forward to its fields or methods. An agent of another class makes a call do
 * nothing, or answer false, zero or whatever the base interface answers. The object has no fields,
 * so no call depends on an earlier one.
 */
#include "sim/abilities/classes/heroes/hero_access.h"

#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/abilities/hero_ability_access.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// Attributes 0, 1 and 2 of the hero functions are the life, speed and mana attributes.
class HeroClassAccess final : public HeroAbilityAccess {
  public:
    bool SetUp(Agent& hero, Unit& unit, const HeroInitRecord& record) override {
        auto* const own = dynamic_cast<AbilityAHer*>(&hero);
        if (own == nullptr) return false;
        own->HeroSetup(unit, record);
        return true;
    }
    bool Read(const Agent& hero, HeroValues& out) override {
        const auto* const own = dynamic_cast<const AbilityAHer*>(&hero);
        // On false, out has not been touched, so the caller must not use its values.
        if (own == nullptr) return false;
        out.level = own->heroLevel;
        out.experience = own->experience;
        // The order life, speed, mana follows the attribute numbers 0, 1, 2 of ChangeAttribute;
        // keep the two in step.
        out.base = {own->lifeBase, own->speedBase, own->manaBase};
        out.gain = {own->lifePerLevel.Value(), own->speedPerLevel.Value(), own->manaPerLevel.Value()};
        out.xpSuspended = own->experienceLocked;
        return true;
    }
    void ChangeAttribute(Agent& hero, const int attribute, const std::int32_t delta,
                         const std::int32_t flag) override {
        auto* const own = dynamic_cast<AbilityAHer*>(&hero);
        if (own == nullptr) return;
        // Any nonzero flag counts as true. An attribute outside 0 to 2 matches none of the tests
        // below and changes nothing.
        const bool changeCurrent = flag != 0;
        if (attribute == 0) own->AddHeroLifeAttribute(delta, changeCurrent);
        if (attribute == 1) own->AddHeroSpeedAttribute(delta, changeCurrent);
        if (attribute == 2) own->AddHeroManaAttribute(delta, changeCurrent);
    }
    void AddExperience(Agent& hero, const std::int32_t amount, const bool showEffect, const bool quiet,
                       const bool scaled) override {
        if (auto* const own = dynamic_cast<AbilityAHer*>(&hero))
            own->AddHeroExperience(amount, showEffect, quiet, scaled);
    }
    void SetXpSuspended(Agent& hero, const std::int32_t value) override {
        if (auto* const own = dynamic_cast<AbilityAHer*>(&hero)) own->experienceLocked = value;
    }
    void LearnSkill(Agent& hero, const TypeCode skill) override {
        if (auto* const own = dynamic_cast<AbilityAHer*>(&hero)) own->LearnSkill(skill);
    }
    std::int32_t AbilityLevel(const Agent& ability) override {
        // The cast is to Ability, not to the hero class, so this also answers for abilities that
        // are not heroes.
        const auto* const own = dynamic_cast<const Ability*>(&ability);
        return own != nullptr ? own->level : 0;
    }
    Real MoveSpeedBonus(const Agent& hero) override {
        const auto* const own = dynamic_cast<const AbilityAHer*>(&hero);
        return own != nullptr ? own->moveSpeedBonus.Value() : kRealZero;
    }
    bool ProperName(const Agent& hero, char* const buffer, const std::size_t size) override {
        const auto* const own = dynamic_cast<const AbilityAHer*>(&hero);
        if (own != nullptr) return own->HeroProperNameText(buffer, size);
        // The qualified name calls the base version directly; an unqualified call would come back
        // here without end.
        return HeroAbilityAccess::ProperName(hero, buffer, size);
    }
};

}  // namespace

HeroAbilityAccess& GetHeroAbilityClassAccess() {
    // Built on the first call and kept until the program ends, so callers hold a reference and
    // never delete it.
    static HeroClassAccess access;
    return access;
}

}  // namespace tessera
