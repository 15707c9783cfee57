// The mana, restoration and armor item abilities and the ranked area abilities.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/classes/abilities/ability_acsp_structure_sleep.h"
#include "sim/abilities/classes/abilities/ability_alam_sacrifice_worker.h"
#include "sim/abilities/classes/abilities/ability_asla_night_sleep.h"
#include "sim/abilities/classes/abilities/unit_holding_ability_test.h"
#include "sim/abilities/classes/buffs/buff_bdef_armor_bonus.h"
#include "sim/abilities/classes/items/ability_aida_item_area_armor.h"
#include "sim/abilities/classes/items/ability_aidm_item_unit_spell.h"
#include "sim/abilities/classes/items/ability_aima_item_mana.h"
#include "sim/abilities/classes/items/ability_aimr_item_area_mana.h"
#include "sim/abilities/classes/items/ability_aira_item_area_restore.h"
#include "sim/abilities/classes/items/ability_aire_item_restore.h"
#include "sim/abilities/classes/items/item_use.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

using ItemAbilityTest = testing::UnitHoldingAbilityTest;

// Every class is pinned by its field count and the names at the end of its field list. Classes
// that add nothing to the 58 shared fields end in orderTargetY, and each value of their own adds
// one: AIma has 59 with amount, AIra 61 with lifeAmount, manaAmount and radius. Adding, removing
// or reordering a field in one of them needs a matching change to its row here.
TEST_F(ItemAbilityTest, FieldCountsOwnItemsAndStateRoundTrips) {
    const testing::ClassLayoutCase cases[] = {
        {"Acri", 58, {"orderTargetY"}},
        {"Alam", 58, {"orderTargetY"}},
        {"Auns", 58, {"orderTargetY"}},
        {"AUsl", 58, {"orderTargetY"}},
        {"AIda", 58, {"orderTargetY"}},
        {"Abar", 58, {"orderTargetY"}},
        {"AIdm", 58, {"orderTargetY"}},
        {"AIma", 59, {"orderTargetY", "amount"}},
        {"AImr", 60, {"orderTargetY", "amount", "radius"}},
        {"AIre", 60, {"orderTargetY", "lifeAmount", "manaAmount"}},
        {"AIra", 61, {"orderTargetY", "lifeAmount", "manaAmount", "radius"}},
        {"Asla", 43, {"cooldown[2]", "sleepValue"}},
        {"ACsp", 43, {"cooldown[2]", "sleepValue"}},
    };
    testing::ExpectLayoutsAndRoundTrips(cases);
}

TEST_F(ItemAbilityTest, OrderRanksAndPerLevelQueries) {
    auto* const alarm = Make<AbilityAlam>(CodeFromString("Alam"));
    ASSERT_NE(alarm, nullptr);
    struct Rank {
        std::uint32_t orderId;
        std::int32_t rank;
    };
    // Only two order ids have a rank. Their direct neighbours 0xD0001 and 0xD0004 and the id 0
    // must answer 0, which catches a range test written in place of two exact matches.
    for (const Rank& r :
         {Rank{0xD0002, 2}, Rank{0xD0003, 11}, Rank{0xD0001, 0}, Rank{0xD0004, 0}, Rank{0, 0}}) {
        EXPECT_EQ(alarm->GetOrderRank(r.orderId), r.rank) << std::hex << r.orderId;
    }

    auto* const armor = Make<AbilityAIda>(CodeFromString("AIda"));
    auto* const damage = Make<AbilityAIdm>(CodeFromString("AIdm"));
    ASSERT_TRUE(armor && damage);
    // All three levels are filled before any is read, so a query that ignored the current level
    // would be wrong for at least two of them. The small whole numbers are exact as floats, so
    // plain equality is enough.
    for (std::int32_t level = 0; level < 3; ++level) {
        armor->dataB[level].SetValue(100.0f + level);
        damage->dataA[level].SetValue(10.0f + level);
    }
    // The level works as a zero-based index here: level 1 must answer 101 as the radius from dataB
    // and 11 from dataA.
    for (std::int32_t level = 0; level < 3; ++level) {
        armor->level = level;
        damage->level = level;
        EXPECT_EQ(armor->GetEffectRadius(), 100.0f + level);
        EXPECT_EQ(damage->GetLevelSlot1(), 10.0f + level);
    }
}

TEST_F(ItemAbilityTest, ManaItemCheckAnswersFullOnlyAtTheMaximum) {
    struct Case {
        const char* name;
        Real mana;
        Real manaMax;
        std::int32_t handles;
        std::int32_t status;
    };
    // A maximum of 0 counts as full, since 0 of 0 leaves nothing to restore. In the last row mana
    // is full too, yet the answer is 7 and not kStatusManaFull: a nonzero answer from the order
    // handling wins over the item's own check.
    const Case cases[] = {
        {"full", 100.0f, 100.0f, 0, kStatusManaFull},
        {"one below", 99.0f, 100.0f, 0, 0},
        {"empty", 0.0f, 100.0f, 0, 0},
        {"no mana at all", 0.0f, 0.0f, 0, kStatusManaFull},
        {"own order", 100.0f, 100.0f, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* const item = Make<AbilityAIma>(CodeFromString("AIma"));
        ASSERT_NE(item, nullptr);
        // The arguments are life, maximum life, mana, maximum mana and the ability the unit holds.
        // The item reads its owner's mana, so it needs a fresh unit in each case.
        ASSERT_NE(NewUnit(50.0f, 100.0f, c.mana, c.manaMax, item), nullptr);
        services.handlesOrder = c.handles;
        EXPECT_EQ(item->CheckUse(0xD0134), c.status);
    }
}

TEST_F(ItemAbilityTest, RestorationItemCheckAnswersFullOnlyWhenLifeAndManaAre) {
    struct Case {
        const char* name;
        Real life;
        Real mana;
        std::int32_t handles;
        std::int32_t status;
    };
    // One value short by a single point is enough to allow the use; the refusal needs both at
    // their maximum. The last row keeps both short, so its 3 can only come from the order
    // handling.
    const Case cases[] = {
        {"both full", 200.0f, 100.0f, 0, kStatusLifeAndManaFull},
        {"life short", 199.0f, 100.0f, 0, 0},
        {"mana short", 200.0f, 99.0f, 0, 0},
        {"both short", 10.0f, 10.0f, 0, 0},
        {"own order", 10.0f, 10.0f, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* const item = Make<AbilityAIre>(CodeFromString("AIre"));
        ASSERT_NE(item, nullptr);
        ASSERT_NE(NewUnit(c.life, 200.0f, c.mana, 100.0f, item), nullptr);
        services.handlesOrder = c.handles;
        EXPECT_EQ(item->CheckUse(0xD0139), c.status);
    }
}

TEST_F(ItemAbilityTest, ItemUseRaisesTheOwnersManaAndLife) {
    auto* const mana = Make<AbilityAIma>(CodeFromString("AIma"));
    auto* const restore = Make<AbilityAIre>(CodeFromString("AIre"));
    ASSERT_TRUE(mana && restore);
    // The maxima of 200 and 100 lie above every expected result, so the sums below are plain
    // additions and no limit takes part in them.
    Unit* const first = NewUnit(50.0f, 200.0f, 10.0f, 100.0f, mana);
    Unit* const second = NewUnit(50.0f, 200.0f, 10.0f, 100.0f, restore);
    ASSERT_TRUE(first && second);
    mana->amount.SetValue(30.0f);
    mana->Use();
    EXPECT_EQ(first->mana.GetValue(), 40.0f);
    restore->lifeAmount.SetValue(70.0f);
    restore->manaAmount.SetValue(20.0f);
    restore->Use();
    EXPECT_EQ(second->GetLife(), 120.0f);
    EXPECT_EQ(second->mana.GetValue(), 30.0f);
    // Each use shows exactly one effect on the owner, in order of use, even where the restoration
    // item raises two values at once.
    EXPECT_EQ(services.effectsOn, (std::vector<Unit*>{first, second}));
}

TEST_F(ItemAbilityTest, AreaManaGivesManaOnlyToUnitsThatHaveSome) {
    struct Case {
        const char* name;
        Real manaMax;
        std::uint32_t unitFlags;
        std::int32_t dispatch;
        bool effect;
        Real manaAfter;
    };
    // The effect and the gain are decided separately. The tiny maximum is not zero but lies below
    // kLeastMaximumMana, so that unit gets neither. The flagged unit shows the effect but stays at
    // 10, and a nonzero dispatch answer stops both. Only the first row gains: 10 + 25 = 35.
    const Case cases[] = {
        {"has mana", 100.0f, 0, 0, true, 35.0f},
        {"no mana", 0.0f, 0, 0, false, 0.0f},
        {"below the least maximum", 1.0e-7f, 0, 0, false, 0.0f},
        {"second record", 100.0f, 0x40000000, 0, true, 10.0f},
        {"an ability takes it", 100.0f, 0, 5, false, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The services outlive a single case, so the recorded effects, and further down the
        // searches, are emptied to make the counts below belong to this case alone.
        services.effectsOn.clear();
        auto* const item = Make<AbilityAImr>(CodeFromString("AImr"));
        ASSERT_NE(item, nullptr);
        Unit* const owner = NewUnit(50.0f, 100.0f, 0.0f, 100.0f, item);
        // Units start with 10 mana only where the maximum has room for it; with a maximum of 0 or
        // 1.0e-7 they start at 0, so current mana never exceeds the maximum.
        Unit* const unit = NewUnit(50.0f, 100.0f, c.manaMax > 10.0f ? 10.0f : 0.0f, c.manaMax);
        ASSERT_TRUE(owner && unit);
        unit->unitFlags = c.unitFlags;
        item->amount.SetValue(25.0f);
        item->radius.SetValue(500.0f);
        item->targetFlags = 0x42;
        services.dispatchAnswer = c.dispatch;
        services.unitsFound = {unit};
        services.searches.clear();
        item->AreaEffect();
        ASSERT_EQ(services.searches.size(), 1u);
        EXPECT_EQ(services.searches[0].radius, 500.0f);
        // The item's targetFlags must arrive unchanged as the search's abilityWord, because
        // SearchAroundOwner leaves the choice of units to the search.
        EXPECT_EQ(services.searches[0].abilityWord, 0x42u);
        EXPECT_EQ(services.searches[0].owner, owner);
        EXPECT_EQ(services.effectsOn.size(), c.effect ? 1u : 0u);
        EXPECT_EQ(unit->mana.GetValue(), c.manaAfter);
    }
}

// Carried, every item spell is cast by its slot's use order without a target, and its effect
// spends a charge; the area items reach the units around the owner.
TEST_F(ItemAbilityTest, CarriedItemSpellsAnswerTheirSlotsUseOrder) {
    for (const char* code : {"AIma", "AIre", "AIra", "AImr", "AIda", "AIsp"}) {
        SCOPED_TRACE(code);
        // The cast gives null both for an ability that could not be made and for one of another
        // class, so the one assertion below covers both.
        auto* const spell = dynamic_cast<AbilityAAsp*>(Make<Ability>(CodeFromString(code)));
        ASSERT_NE(spell, nullptr);
        const std::uint32_t own = spell->GetCastOrderId();
        // The class's own order must differ from the slot's order 0xD0028 + 3 = 0xD002B; otherwise
        // the check after setting the flag would pass without showing any change.
        EXPECT_NE(own, kItemUseFirstOrder + 3);
        // The flag alone decides whether a spell counts as carried; itemSlot only selects the
        // order id and is ignored while the flag is clear.
        spell->flags |= AbilityAAsp::kFlagItemSpell;
        spell->itemSlot = 3;
        EXPECT_EQ(spell->GetCastOrderId(), kItemUseFirstOrder + 3);
        EXPECT_EQ(spell->GetCastTargetKinds(), kTargetMaskNone);
        EXPECT_TRUE(spell->OnEffectPhase()) << "the use spends a charge";
    }
    auto* const area = Make<AbilityAIra>(CodeFromString("AIra"));
    ASSERT_NE(area, nullptr);
    ASSERT_NE(NewUnit(50.0f, 100.0f, 0.0f, 100.0f, area), nullptr);
    Unit* const near = NewUnit(20.0f, 100.0f, 5.0f, 100.0f);
    ASSERT_NE(near, nullptr);
    area->lifeAmount.SetValue(30.0f);
    services.unitsFound = {near};
    // This enters through SpellEffect, where the other area tests call AreaEffect directly, and so
    // shows that the spell's effect reaches the search: 20 + 30 = 50 life.
    area->SpellEffect();
    EXPECT_EQ(near->GetLife(), 50.0f);
}

TEST_F(ItemAbilityTest, AreaRestorationSkipsUnitsWithTheSecondRecordFlag) {
    auto* const item = Make<AbilityAIra>(CodeFromString("AIra"));
    ASSERT_NE(item, nullptr);
    ASSERT_NE(NewUnit(50.0f, 100.0f, 0.0f, 100.0f, item), nullptr);
    Unit* const plain = NewUnit(20.0f, 100.0f, 5.0f, 100.0f);
    Unit* const flagged = NewUnit(20.0f, 100.0f, 5.0f, 100.0f);
    ASSERT_TRUE(plain && flagged);
    // Both units start with the same life and mana, so this flag is the only thing that can
    // explain a different result.
    flagged->unitFlags = 0x40000000;
    item->lifeAmount.SetValue(30.0f);
    item->manaAmount.SetValue(15.0f);
    services.unitsFound = {plain, flagged};
    item->AreaEffect();
    EXPECT_EQ(plain->GetLife(), 50.0f);
    EXPECT_EQ(plain->mana.GetValue(), 20.0f);
    EXPECT_EQ(flagged->GetLife(), 20.0f);
    EXPECT_EQ(flagged->mana.GetValue(), 5.0f);
    // The flag holds back the gains but not the effect: both units show it, in the order found.
    EXPECT_EQ(services.effectsOn, (std::vector<Unit*>{plain, flagged}));
}

TEST_F(ItemAbilityTest, ArmorAreaRefreshesAnExistingBuffAndGivesNewOnesOtherwise) {
    auto* const caster = Make<AbilityAIda>(CodeFromString("AIda"));
    ASSERT_NE(caster, nullptr);
    ASSERT_NE(NewUnit(50.0f, 100.0f, 0.0f, 0.0f, caster), nullptr);
    // The level is an index, so the caster must use entry 1 of each array. The other entries are
    // left unset, and a read from the wrong level would miss the 600 radius and the 4 armor.
    caster->level = 1;
    caster->dataA[1].SetValue(4.0f);    // armor
    caster->dataB[1].SetValue(600.0f);  // radius
    caster->duration[1].SetValue(20.0f);   // time
    // The bonus is added to the level's duration: 20 + 2.5 = 22.5, expected below both for the
    // refreshed buff and for the new one.
    caster->durationBonus.SetValue(2.5f);

    Unit* const buffed = NewUnit(50.0f, 100.0f, 0.0f, 0.0f);
    Unit* const bare = NewUnit(50.0f, 100.0f, 0.0f, 0.0f);
    ASSERT_TRUE(buffed && bare);
    auto* const existing = Make<BuffBdef>(CodeFromString("Bdef"));
    ASSERT_NE(existing, nullptr);
    // The existing buff is only entered in the table that answers ability lookups and is never
    // attached to the unit. That is why the armor of the buffed unit is still 0 after the refresh.
    services.abilities[{buffed, CodeFromString("Bdef")}] = existing;
    services.unitsFound = {buffed, bare};

    caster->AreaEffect();
    ASSERT_EQ(services.searches.size(), 1u);
    EXPECT_EQ(services.searches[0].radius, 600.0f);
    ASSERT_EQ(services.refreshes.size(), 1u);
    EXPECT_EQ(services.refreshes[0].first, existing);
    EXPECT_EQ(services.refreshes[0].second, 22.5f);
    // Only the bare unit gets a new buff, attached for the same time with the level's armor.
    ASSERT_EQ(services.added.size(), 1u);
    EXPECT_EQ(services.added[0].first, bare);
    auto* const given = dynamic_cast<BuffBdef*>(services.added[0].second);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->armorBonus.Value(), 4.0f);
    EXPECT_EQ(bare->armor.Value(), 4.0f);
    EXPECT_EQ(buffed->armor.Value(), 0.0f);
    ASSERT_EQ(services.attaches.size(), 1u);
    EXPECT_EQ(services.attaches[0].time, 22.5f);

    // A unit whose abilities take the order gets nothing.
    services.added.clear();
    services.dispatchAnswer = 1;
    services.unitsFound = {bare};
    // Emptying the lookup table rules out the refresh path, so the missing buff can only be due to
    // the nonzero dispatch answer.
    services.abilities.clear();
    caster->AreaEffect();
    EXPECT_TRUE(services.added.empty());
}

// Loads the item's values from a row and checks that neither the load nor the item's leaving
// changes its owner's mana regeneration: the item gives its mana once, when used.
template <typename Item>
void ExpectManaRegenUntouchedByTheItem(ItemAbilityTest& test, const char* code) {
    SCOPED_TRACE(code);
    auto* const item = test.Make<Item>(CodeFromString(code));
    ASSERT_NE(item, nullptr);
    Unit* const unit = test.NewUnit(50.0f, 100.0f, 0.0f, 100.0f, item);
    ASSERT_NE(unit, nullptr);
    // Starting from a nonzero rate makes both an added amount and a reset to zero visible.
    unit->manaRegenRate.SetValue(10.0f);
    // The helper runs several times on the same services, so the load counter is compared with its
    // earlier value and not with 1.
    const int loadsBefore = test.services.spellDataLoads;
    // A null row is enough here: with services installed, LevelOneReal asks them for the column
    // value and does not touch the row itself.
    item->LoadData(*unit, nullptr);
    EXPECT_EQ(test.services.spellDataLoads, loadsBefore + 1);
    EXPECT_EQ(unit->manaRegenRate.Value(), 10.0f);
    item->OnAbilityRemoved(*item);
    EXPECT_EQ(unit->manaRegenRate.Value(), 10.0f);
}

TEST_F(ItemAbilityTest, ItemDataLoadsReadTheLevelOneColumnsAndLeaveTheManaRegeneration) {
    // The columns of higher levels hold -1, so a load that picked one of them would show up as a
    // negative amount or radius.
    services.rowReals = {{"DataA1", 40.0f}, {"DataB1", 25.0f}, {"Area1", 300.0f},
                         {"DataA2", -1.0f}, {"DataB3", -1.0f}, {"Area2", -1.0f}};
    ExpectManaRegenUntouchedByTheItem<AbilityAIma>(*this, "AIma");
    ExpectManaRegenUntouchedByTheItem<AbilityAImr>(*this, "AImr");
    ExpectManaRegenUntouchedByTheItem<AbilityAIre>(*this, "AIre");
    ExpectManaRegenUntouchedByTheItem<AbilityAIra>(*this, "AIra");

    auto* const area = Make<AbilityAIra>(CodeFromString("AIra"));
    auto* const mana = Make<AbilityAImr>(CodeFromString("AImr"));
    ASSERT_TRUE(area && mana);
    // This unit holds neither item; the loads get it as an argument, and only the values stored in
    // the items are checked.
    Unit* const unit = NewUnit(50.0f, 100.0f, 0.0f, 100.0f);
    ASSERT_NE(unit, nullptr);
    area->LoadData(*unit, nullptr);
    EXPECT_EQ(area->lifeAmount.Value(), 40.0f);
    EXPECT_EQ(area->manaAmount.Value(), 25.0f);
    EXPECT_EQ(area->radius.Value(), 300.0f);
    mana->LoadData(*unit, nullptr);
    EXPECT_EQ(mana->amount.Value(), 40.0f);
    // AImr takes its radius from the second data column, 25, while AIra takes its own from the
    // area column, 300. Swapping the two sources would break one of these expectations.
    EXPECT_EQ(mana->radius.Value(), 25.0f);
}

}  // namespace
}  // namespace tessera
