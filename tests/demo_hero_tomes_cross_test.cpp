// The demo's tomes, manual and circlet in a single-player game, given as a player gives orders
// (the selection, the pick-up and the slots' use orders that their hot keys send): the tome of
// ascension, picked up from the ground, raises its reader two levels and goes with its charge;
// at the highest level its use is refused; the manual adds strength for good; the circlet adds
// its attributes while it is carried, shows them on the card and, falling on death, takes them
// along.

#include <gtest/gtest.h>

#include "selected_warden_fixture.h"

#include <cstdint>
#include <vector>

#include "object/handle_table.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/abilities/classes/items/item_use.h"
#include "sim/abilities/classes/tomes/ability_aitm_item_tome.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

constexpr int kStrength = 0;
constexpr int kAgility = 1;
constexpr int kIntelligence = 2;

class DemoHeroTomesCrossTest : public testing::SelectedWardenGameTest {
  protected:
    std::int32_t SlotOf(const Unit& hero, const Item& item) {
        for (std::int32_t slot = 0; slot < 6; ++slot) {
            if (GetUnitItemInSlot(hero, slot) == &item) return slot;
        }
        return -1;
    }
    void Use(const std::int32_t slot) {
        SendImmediateOrder(kItemUseFirstOrder + static_cast<OrderId>(slot), command_flags::kWholeSelection);
        Frames(40);
    }
};

TEST_F(DemoHeroTomesCrossTest, TheTomeOfAscensionRaisesALevelThreeHeroToLevelFiveAndGoes) {
    Unit* const hero = StartWithSelectedWarden();
    ASSERT_NE(hero, nullptr);
    AddHeroExperience(*hero, GetHeroXpThreshold(2), false, false, false);
    ASSERT_EQ(GetUnitLevel(*hero), 3);
    Item* const tome = PickUp(*hero, "itma");
    ASSERT_NE(tome, nullptr) << "picked up from the ground";
    const ObjectHandle tomeHandle = tome->Handle();
    const std::int32_t slot = SlotOf(*hero, *tome);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(CheckOrderWithAbilities(*hero, kItemUseFirstOrder + slot, 0), order_status::kAccepted);

    Use(slot);
    // 3 + 2 - 1: the experience that ends level 4, so he stands at level 5 with nothing over.
    EXPECT_EQ(GetHeroExperience(*hero), GetHeroXpThreshold(4));
    EXPECT_EQ(GetUnitLevel(*hero), 5);
    EXPECT_EQ(ResolveHandle(tomeHandle), nullptr) << "the tome goes with its one charge";
}

TEST_F(DemoHeroTomesCrossTest, AtTheHighestLevelTheTomesUseIsRefusedAndItStays) {
    Unit* const hero = StartWithSelectedWarden();
    ASSERT_NE(hero, nullptr);
    AddHeroExperience(*hero, 1000000, false, false, false);
    ASSERT_TRUE(IsHeroAtMaxLevel(*hero));
    Item* const tome = PickUp(*hero, "itma");
    ASSERT_NE(tome, nullptr);
    const std::int32_t slot = SlotOf(*hero, *tome);
    const std::int32_t experience = GetHeroExperience(*hero);
    EXPECT_EQ(CheckOrderWithAbilities(*hero, kItemUseFirstOrder + slot, 0), kStatusHeroAtMaxLevel);
    Use(slot);
    EXPECT_EQ(GetHeroExperience(*hero), experience);
    EXPECT_TRUE(UnitHoldsItem(*hero, *tome));
    EXPECT_EQ(tome->charges, 1);
}

// The circlet's three attributes, and the damage they bring, come and go with it and
// show on the card's bonus record; the manual's strength stays after the circlet fell from the
// dead hero.
TEST_F(DemoHeroTomesCrossTest, TheCircletsAttributesLastWhileCarriedAndTheManualsStay) {
    Unit* const hero = StartWithSelectedWarden();
    ASSERT_NE(hero, nullptr);
    const std::int32_t base[3] = {GetHeroAttribute(*hero, kStrength), GetHeroAttribute(*hero, kAgility),
                                  GetHeroAttribute(*hero, kIntelligence)};
    const Real maxLife = hero->GetLifeMaximum();
    Item* const circlet = PickUp(*hero, "icwt");
    ASSERT_NE(circlet, nullptr);
    for (int attribute : {kStrength, kAgility, kIntelligence})
        EXPECT_EQ(GetHeroAttribute(*hero, attribute), base[attribute] + 3) << attribute;
    EXPECT_GT(hero->GetLifeMaximum(), maxLife) << "strength brings life";
    AbilityBonusRecord shown;
    AbilityBonusRecord extra;
    SumAbilityBonuses(*hero, shown, extra);
    EXPECT_EQ(shown.strength, 3);
    EXPECT_EQ(shown.agility, 3);
    EXPECT_EQ(shown.intelligence, 3);
    // The Warden's damage follows his strength, a point a point.
    EXPECT_EQ(shown.weapons[0].amount, 3);

    Item* const manual = PickUp(*hero, "imgt");
    ASSERT_NE(manual, nullptr);
    Use(SlotOf(*hero, *manual));
    EXPECT_EQ(GetHeroAttribute(*hero, kStrength), base[kStrength] + 5);
    EXPECT_EQ(GetHeroAttribute(*hero, kAgility), base[kAgility] + 3);

    KillUnit(*hero);
    Frames(10);
    EXPECT_FALSE(UnitHoldsItem(*hero, *circlet)) << "the circlet falls on death";
    EXPECT_EQ(GetHeroAttribute(*hero, kStrength), base[kStrength] + 2);
    EXPECT_EQ(GetHeroAttribute(*hero, kAgility), base[kAgility]);
    EXPECT_EQ(GetHeroAttribute(*hero, kIntelligence), base[kIntelligence]);
}

}  // namespace
}  // namespace tessera
