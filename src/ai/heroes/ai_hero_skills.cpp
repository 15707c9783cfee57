/*
 * Spends hero skill points by asking the player's script for one skill at a time. A level event
 * and the walk over a player's units both lead to AILearnHeroSkills, which finds the computer
 * player from the hero's owner and does nothing for other heroes.
 */
#include "ai/heroes/ai_hero_skills.h"

#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_unit_list.h"
#include "sim/abilities/autouse/arrow_choice.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_events.h"

namespace tessera {
namespace {

AbilityAHer* HeroAbilityOf(const Unit& unit) {
    return ResolveAs<AbilityAHer>(unit.heroAbility);
}

// Hears a hero's level gain through the units' event observers, as the map script does.
class HeroLevelListener final : public UnitEventObserver {
  public:
    void OnUnitEvent(Unit& unit, const std::uint32_t code, const UnitEventFields& /*fields*/) override {
        if (code != unit_event::kHeroLevel) return;
        if (AbilityAHer* const hero = HeroAbilityOf(unit)) AILearnHeroSkills(*hero);
    }
};

// One shared instance, so that removal names the same observer that was added.
HeroLevelListener& Listener() {
    static HeroLevelListener listener;
    return listener;
}

}  // namespace

void AILearnHeroSkills(AbilityAHer& hero) {
    Unit* const unit = OwnerUnit(hero);
    AIPlayer* const player = unit != nullptr ? ComputerPlayerOf(unit->ownerIndex) : nullptr;
    if (player == nullptr || player->heroSkillChooser == 0) return;
    bool learned = false;
    // The chooser is asked afresh for each point. A choice that leaves the count unchanged must
    // end the loop, or it would never finish: with 2 points and a second choice refused, 1 point
    // stays unspent.
    while (hero.skillPoints > 0) {
        const std::int32_t before = hero.skillPoints;
        hero.LearnSkill(static_cast<TypeCode>(player->ChooseHeroSkill(*unit)));
        if (hero.skillPoints == before) break;
        learned = true;
    }
    // A new arrow level may make the other arrow the better one.
    if (learned) ChooseArrow(*unit);
}

void LearnSkillsOfHeroes(AIPlayer& player) {
    if (player.heroSkillChooser == 0) return;
    ForEachUnit(player, [](Unit& unit) {
        AbilityAHer* const hero = HeroAbilityOf(unit);
        // Dead heroes are passed over and keep their points for a later call.
        if (hero != nullptr && hero->skillPoints > 0 && !unit.IsDead()) AILearnHeroSkills(*hero);
        return true;
    });
}

void ListenForComputerHeroLevels(const bool on) {
    if (on) {
        AddUnitEventObserver(&Listener());
    } else {
        RemoveUnitEventObserver(&Listener());
    }
}

}  // namespace tessera
