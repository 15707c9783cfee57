// Every item of the demo data, given to a hero and dropped again, leaves the hero as it was: its
// pools' maxima, armor, weapon bonuses, regeneration, speed and abilities with their disable
// counts.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "object/object_creation.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "regeneration_off.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/item_support.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// What an item may change on its carrier, in words that compare exactly.
struct HeroState {
    Real lifeMaximum = 0;
    Real manaMaximum = 0;
    Real armor = 0;
    Real lifeRate = 0;
    Real manaRate = 0;
    // Stays empty when the hero has no attack ability, and an empty list equals only another empty
    // one.
    std::vector<std::int32_t> weaponBonuses{};
    // Two entries for an ability, its type code and then its disable count, in the order the walk
    // meets them; the same abilities in another order compare unequal.
    std::vector<std::uint32_t> abilities{};
    std::uint32_t hideCount = 0;
    std::uint32_t unitFlags = 0;

    // Memberwise and exact, with no tolerance, so a bonus that leaves a rounding remainder behind
    // counts as a difference. A field added above joins the comparison by itself.
    bool operator==(const HeroState&) const = default;
};

HeroState StateOf(const Unit& hero) {
    HeroState state;
    state.lifeMaximum = hero.GetLifeMaximum();
    state.manaMaximum = hero.mana.GetMaximum();
    state.armor = hero.armor.Value();
    state.lifeRate = hero.life.GetRate();
    state.manaRate = hero.mana.GetRate();
    // The cast gives null both for a missing attack and for one of another class; either way the
    // bonuses stay empty.
    if (const auto* const attack = dynamic_cast<const AttackAbility*>(UnitAttackAbility(hero)))
        state.weaponBonuses = {attack->damageBonus[0], attack->damageBonus[1]};
    ForEachAbility(hero, [&](UnitOwnedAgent& agent, AbilityOperations& ops) {
        state.abilities.push_back(agent.GetTypeCode());
        state.abilities.push_back(static_cast<std::uint32_t>(ops.AbilityDisableCount()));
        return true;
    });
    state.hideCount = hero.hideCount;
    state.unitFlags = hero.unitFlags;
    return state;
}

std::string Describe(const HeroState& s) {
    std::string text = "life " + std::to_string(s.lifeMaximum) + " mana " + std::to_string(s.manaMaximum) +
                       " armor " + std::to_string(s.armor) + " rates " + std::to_string(s.lifeRate) + "/" +
                       std::to_string(s.manaRate) + " flags " + std::to_string(s.unitFlags) + " abilities";
    for (const std::uint32_t word : s.abilities) text += " " + std::to_string(word);
    return text;
}

class DemoItemAttach : public testing::DemoMapGameTest {
  protected:
    DemoItemAttach() : DemoMapGameTest(true) {}
};

TEST_F(DemoItemAttach, EveryItemGivenAndDroppedLeavesTheHeroAsItWas) {
    ItemDataTable* const items = GetItemDataTable();
    ASSERT_NE(items, nullptr);
    ASSERT_GT(items->GetRowCount(), 0);
    // One hero serves for the whole table, and its state is read afresh for each item, so a
    // remainder is reported under the item that left it and not under the ones after it.
    Unit* const hero = testing::MakeUnitWithoutRegeneration(0, "Kpal", midX_, midY_);
    ASSERT_NE(hero, nullptr);
    // The comparison sees what items do: some change the hero while it holds them.
    int changedWhileHeld = 0;
    for (int row = 0; row < items->GetRowCount(); ++row) {
        const TypeCode code = items->GetCodeAt(row);
        if (code == 0) continue;
        // The code's four bytes in memory order; the length is given because no zero byte ends
        // them.
        const std::string name(reinterpret_cast<const char*>(&code), 4);
        SCOPED_TRACE(name);
        StepSimulation(0.025f);
        const HeroState before = StateOf(*hero);
        Item* const item = CreateItemAtPoint(code, midX_ + 50, midY_);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(GiveItemToUnit(*hero, *item));
        for (int slice = 0; slice < 4; ++slice) StepSimulation(0.025f);
        // An item without effect on these values is no failure by itself; it only goes uncounted.
        if (!(StateOf(*hero) == before)) ++changedWhileHeld;
        ASSERT_EQ(DropUnitItem(*hero, *item), item);
        for (int slice = 0; slice < 4; ++slice) StepSimulation(0.025f);
        const HeroState after = StateOf(*hero);
        // A mismatch is recorded and the loop goes on to the next item, while a failed assertion
        // above ends the test.
        EXPECT_TRUE(after == before) << "before: " << Describe(before) << "\nafter:  " << Describe(after);
        RemoveAgent(item);
    }
    // Without this the test would also pass if the snapshot read nothing that items touch.
    EXPECT_GT(changedWhileHeld, 0);
}

}  // namespace
}  // namespace tessera
