// A unit's inventory through its inventory ability: items given to the first slot that takes
// them, counted, found, dropped where the unit stands, and the inventory's value; a unit without
// an inventory (or no hero) holds and takes nothing.
#include "sim/units/abilities/unit_inventory.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "pathing/path_body.h"
#include "pathing/world_engine.h"
#include "sim/units/abilities/inventory_access.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_creation_fixture.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

// Six slots per inventory; a slot listed in `refusing` takes no item.
class FakeInventory final : public InventoryAccess {
  public:
    static constexpr std::int32_t kSlots = 6;
    std::int32_t SlotCount(const Agent& /*inventory*/) override { return kSlots; }
    Agent* ItemInSlot(const Agent& inventory, std::int32_t slot) override {
        // The range test must come before the lookup, because the array index below is unchecked.
        if (slot < 0 || slot >= kSlots) return nullptr;
        // The first lookup of an inventory adds it to the map with a value-initialised array, so
        // all its slots start out null.
        return slots[&inventory][static_cast<std::size_t>(slot)];
    }
    std::int32_t PutItem(Agent& inventory, Agent& item, std::int32_t slot, std::int32_t /*flag*/) override {
        // The refused slot answers 0 even when it is empty, which is how a test makes
        // GiveItemToUnit pass over it.
        if (slot < 0 || slot >= kSlots || slot == refusing) return 0;
        // Whatever the slot held is overwritten without a check, so a put into an occupied slot
        // succeeds here.
        slots[&inventory][static_cast<std::size_t>(slot)] = &item;
        return 1;
    }
    bool TakeItem(Agent& inventory, Agent& item) override {
        // Held is a reference to the array element, so setting it to null empties the slot itself
        // and not a copy.
        for (Agent*& held : slots[&inventory]) {
            if (held != &item) continue;
            held = nullptr;
            return true;
        }
        return false;
    }
    // A fixed value that differs from both the default access's 0 and the -1 of a unit that does
    // not count.
    std::int32_t InventoryValue(const Agent& /*inventory*/) override { return 77; }

    std::map<const Agent*, std::array<Agent*, kSlots>> slots;
    // At -1 no slot refuses, since negative slots are turned away already.
    std::int32_t refusing = -1;
};

// Installs the fake once the base fixture is up and takes it back before the base is torn down, so
// the port does not outlast the access member it refers to.
struct UnitInventoryTest : testing::UnitCreationTest {
    void SetUp() override {
        UnitCreationTest::SetUp();
        InventoryAccessPort::Install(access);
    }
    void TearDown() override {
        InventoryAccessPort::TakeBack();
        UnitCreationTest::TearDown();
    }
    Unit* Make(const char* type, Real x = 0, Real y = 0) {
        Real facing = 0;
        Unit* const unit = CreateUnit(1, CodeFromString(type), x, y, facing, 0, 0, 0);
        // EXPECT is used because ASSERT can only return from a void function; hence the separate
        // null test before the unit is recorded.
        EXPECT_NE(unit, nullptr);
        if (unit != nullptr) made.push_back(unit);
        return unit;
    }
    Item* MakeItem(Real x, Real y) {
        auto* const item = dynamic_cast<Item*>(CreateAgent(kItemCode));
        EXPECT_NE(item, nullptr);
        if (item == nullptr) return nullptr;
        made.push_back(item);
        // The item gets its path body before it is put at the wanted point.
        item->position.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(item), true));
        item->position.SetPosition({x, y});
        return item;
    }
    FakeInventory access;
};

TEST_F(UnitInventoryTest, ItemsGoToTheFirstSlotThatTakesThemUntilTheInventoryIsFull) {
    Unit* const hero = Make("Hpal");
    ASSERT_NE(GetUnitInventory(*hero), nullptr);
    EXPECT_TRUE(UnitHasInventory(*hero));
    // With slot 0 refusing, the first item has to land in slot 1 although slot 0 is empty.
    access.refusing = 0;
    Item* const first = MakeItem(0, 0);
    EXPECT_TRUE(GiveItemToUnit(*hero, *first));
    EXPECT_EQ(GetUnitItemInSlot(*hero, 0), nullptr) << "slot 0 refuses";
    EXPECT_EQ(GetUnitItemInSlot(*hero, 1), first);
    EXPECT_TRUE(UnitHoldsItem(*hero, *first));
    access.refusing = -1;
    // Five more items fill slot 0 and then slots 2 to 5, which with the one in slot 1 makes six.
    for (std::int32_t i = 1; i < FakeInventory::kSlots; ++i)
        EXPECT_TRUE(GiveItemToUnit(*hero, *MakeItem(0, 0)));
    EXPECT_EQ(CountUnitItems(*hero), FakeInventory::kSlots);
    EXPECT_FALSE(UnitInventoryHasRoom(*hero));
    Item* const extra = MakeItem(0, 0);
    EXPECT_FALSE(GiveItemToUnit(*hero, *extra)) << "no room";
    EXPECT_FALSE(UnitHoldsItem(*hero, *extra));
    // Slot 6 is one past the last slot, 5, so it must read as empty.
    EXPECT_EQ(GetUnitItemInSlot(*hero, FakeInventory::kSlots), nullptr);
    // The inventory is full, yet the direct put succeeds because it skips the room check that
    // stopped GiveItemToUnit.
    EXPECT_EQ(PutItemInSlot(*hero, *extra, 0, 0), 1) << "the put operation decides for itself";
}

TEST_F(UnitInventoryTest, DroppedItemsLeaveTheInventoryWhereTheUnitStands) {
    Unit* const hero = Make("Hpal", 320, 448);
    // The position is read back from the hero, so the test compares with where it really stands
    // and not with the numbers passed in.
    const Vector3 at = hero->GetPositionRef()->GetPosition();
    // Both items start far from the hero, so a match at the end proves that the drop moved them.
    Item* const sword = MakeItem(-500, -500);
    Item* const shield = MakeItem(-500, -500);
    ASSERT_EQ(PutItemInSlot(*hero, *sword, 2, 0), 1);
    ASSERT_EQ(PutItemInSlot(*hero, *shield, 4, 0), 1);

    EXPECT_EQ(DropUnitItem(*hero, *sword), sword);
    EXPECT_FALSE(UnitHoldsItem(*hero, *sword));
    EXPECT_EQ(DropUnitItem(*hero, *sword), nullptr) << "no longer held";
    // Slot 2 held the sword, so this also shows that the drop emptied the slot.
    EXPECT_EQ(DropItemInSlot(*hero, 2), nullptr) << "an empty slot";
    EXPECT_EQ(DropItemInSlot(*hero, 4), shield);
    EXPECT_EQ(CountUnitItems(*hero), 0);
    for (const Item* item : {sword, shield}) {
        const Vector3 put = item->GetPosition().GetPosition();
        EXPECT_EQ(put.x, at.x);
        EXPECT_EQ(put.y, at.y);
    }
}

TEST_F(UnitInventoryTest, UnitsWithoutAnInventoryOrNoHeroHoldNothingAndAreWorthMinusOne) {
    Unit* const hero = Make("Hpal");
    Unit* const peon = Make("hpea");
    Item* const item = MakeItem(64, 64);
    EXPECT_EQ(GetHeroInventoryValue(*hero), 77);
    EXPECT_EQ(GetUnitInventory(*peon), nullptr);
    EXPECT_FALSE(UnitHasInventory(*peon));
    EXPECT_FALSE(UnitInventoryHasRoom(*peon));
    EXPECT_FALSE(GiveItemToUnit(*peon, *item));
    EXPECT_EQ(PutItemInSlot(*peon, *item, 0, 0), 0);
    EXPECT_EQ(CountUnitItems(*peon), 0);
    EXPECT_EQ(DropUnitItem(*peon, *item), nullptr);
    EXPECT_EQ(GetHeroInventoryValue(*peon), -1);
    // The hero keeps its type and its inventory, so the flag alone turns 77 into -1.
    hero->unitFlags |= kUnitFlagSecondRecord;
    EXPECT_EQ(GetHeroInventoryValue(*hero), -1) << "counted as no hero";
    // The refused give, put and drop must not have moved the item from 64, 64.
    const Vector3 stays = item->GetPosition().GetPosition();
    EXPECT_EQ(stays.x, 64.0f);
    EXPECT_EQ(stays.y, 64.0f);
}

}  // namespace
}  // namespace tessera
