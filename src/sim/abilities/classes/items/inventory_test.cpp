// A unit's inventory and the items it carries, with the demo item types: the slots, the
// abilities an item gives its carrier, its charges, the items that fall on death and the saved
// form of a carried item.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "object/handle_table.h"
#include "objectdata/object_data_test_support.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/attack_modifiers/ability_aiva_life_steal.h"
#include "sim/abilities/classes/attack_modifiers/item_orbs.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/inventory_access.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// The expected quarters follow from cutting toward zero and then wrapping into one turn: -100 / 90
// is cut to -1, which is -90 and so 270. Wrapping first would give 260 and the quarter 180. In the
// same way 359 is cut to 270 rather than rounded up to a full turn, and 720 wraps to 0.
TEST(ItemFacingTest, DefaultFacingsLieAtTheirQuarter) {
    const struct {
        Real degrees;
        std::int32_t quarter;
    } cases[] = {{100, 90}, {-100, 270}, {0, 0}, {359, 270}, {45, 0}, {720, 0}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ItemFacingOfDegrees(c.degrees), static_cast<Real>(c.quarter) * 0.017453292f)
            << c.degrees;
    }
}

// Gives each test a hero at (500, 500) with an empty inventory, and the demo item types to fill it
// from. Items come from NewItem, which notes them for removal in TearDown.
struct InventoryTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        demo.emplace();
        InventoryAccessPort::Install(GetInventoryAbilityAccess());
        hero = PlacedUnit(Vector2{500, 500}, 0);
        hero->typeRecord = CodeFromString("Kpal");
        inventory = Make<AbilityAInv>(AbilityAInv::kTypeCode);
        inventory->AttachAbilityToOwner(*hero);
        AddAbility(*hero, *inventory);
    }
    void TearDown() override {
        // Handles are kept instead of pointers because a test may use an item up; its handle then
        // resolves to null and is passed over.
        for (const ObjectHandle handle : made) {
            if (Agent* const item = ResolveHandle(handle)) RemoveAgent(item);
        }
        // The world is torn down while the inventory access and the demo tables are still in
        // place; those two then go in the reverse of the order SetUp brought them in.
        AbilityWorldTest::TearDown();
        InventoryAccessPort::TakeBack();
        demo.reset();
    }
    // The default point differs from the hero's (500, 500), so a later position of 500 proves that
    // the item was moved. A failed creation is only recorded here, since a function that returns a
    // value cannot use the ASSERT macros; callers can get null.
    Item* NewItem(const char* code, Vector2 at = Vector2{400, 400}) {
        Item* const item = CreateItemAtPoint(CodeFromString(code), at.x, at.y);
        EXPECT_NE(item, nullptr) << code;
        if (item != nullptr) made.push_back(item->Handle());
        return item;
    }
    // Returning true from the visitor keeps the walk going to the end of the list. The inventory
    // itself is on that list, so tests compare a count before and after instead of expecting a
    // fixed number.
    std::int32_t AbilityCount() const {
        std::int32_t count = 0;
        ForEachAbility(*hero, [&](UnitOwnedAgent&, AbilityOperations&) {
            ++count;
            return true;
        });
        return count;
    }

    // The item and ability tables of the demo data.
    std::optional<testing::DemoDataScope> demo;
    Unit* hero = nullptr;
    AbilityAInv* inventory = nullptr;
    std::vector<ObjectHandle> made;
};

TEST_F(InventoryTest, ItemsAreMadeFromTheirTypeOnTheGround) {
    const Item* const draught = NewItem("ihpt", Vector2{300, 700});
    ASSERT_NE(draught, nullptr);
    EXPECT_EQ(draught->charges, 1);
    // Masking with both flags and comparing with one checks two things at once: the draught is
    // perishable, and it does not fall on death. The amulet below is the opposite case.
    EXPECT_EQ(draught->flags & (kItemFlagPerishable | kItemFlagDroppedOnDeath), kItemFlagPerishable);
    EXPECT_EQ(draught->itemPlayer, kNobodysItemPlayer);
    EXPECT_EQ(draught->firstAbilityId, CodeFromString("Aipt"));
    EXPECT_EQ(draught->position.GetPosition().x, Real(300));
    EXPECT_EQ(draught->position.GetPosition().y, Real(700));
    const Item* const amulet = NewItem("iamu");
    ASSERT_NE(amulet, nullptr);
    EXPECT_EQ(amulet->charges, 0);
    EXPECT_EQ(amulet->flags & (kItemFlagPerishable | kItemFlagDroppedOnDeath), kItemFlagDroppedOnDeath);
    // Calls the creation function directly, because NewItem would record the expected null as a
    // failure.
    EXPECT_EQ(CreateItemAtPoint(CodeFromString("izzz"), 0, 0), nullptr) << "no such item type";
}

TEST_F(InventoryTest, SixSlotsTakeSixItemsAndRefuseTheSeventh) {
    std::vector<Item*> items;
    // One more than the slots hold, so that items[6] is the one refused. The items enter in order,
    // and items[n] therefore lies in slot n.
    for (int n = 0; n < 7; ++n) items.push_back(NewItem("iswd"));
    for (int n = 0; n < 6; ++n) EXPECT_TRUE(GiveItemToUnit(*hero, *items[n])) << n;
    EXPECT_FALSE(GiveItemToUnit(*hero, *items[6]));
    EXPECT_TRUE(inventory->IsInventoryFull());
    EXPECT_TRUE(items[6]->holder.IsEmpty());
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(GetUnitItemInSlot(*hero, slot), items[slot]);

    // An occupied slot changes nothing; a freed one takes the item.
    EXPECT_FALSE(inventory->InvPutItemInSlot(*items[6], 2));
    // Slot 2 has to be emptied first: the same put was refused just above while items[2] lay
    // there.
    ASSERT_TRUE(inventory->InvRemoveItem(*items[2]));
    EXPECT_TRUE(inventory->InvPutItemInSlot(*items[6], 2));
    // Moving to its own slot keeps the order; to another swaps the two.
    EXPECT_TRUE(inventory->InvMoveItemToSlot(*items[0], 0));
    // Slots 0 and 4 are both occupied, so this is a true swap: items[0] goes to 4 and items[4]
    // comes back to 0.
    EXPECT_TRUE(inventory->InvMoveItemToSlot(*items[0], 4));
    EXPECT_EQ(inventory->InvItemInSlot(4), items[0]);
    EXPECT_EQ(inventory->InvItemInSlot(0), items[4]);
}

// The drop and move-to-slot orders reach the inventory through the unit's order queue; one that
// names an item the hero does not hold is taken by nobody.
TEST_F(InventoryTest, DropAndMoveOrdersRunThroughTheOrderQueue) {
    // The sword enters slot 0 and the cloak slot 1, while the amulet stays on the ground as the
    // item the hero does not hold.
    Item* const sword = NewItem("iswd");
    Item* const cloak = NewItem("iclk");
    Item* const ground = NewItem("iamu", Vector2{100, 100});
    ASSERT_TRUE(GiveItemToUnit(*hero, *sword));
    ASSERT_TRUE(GiveItemToUnit(*hero, *cloak));

    OrderTargetArgs item;
    item.target = cloak;
    // The slot is coded in the order id itself: 0xD0022 + 4 is 0xD0026, the order for slot 4.
    QueueUnitOrder(*hero, CreateTargetOrder(AbilityAInv::kMoveToFirstSlot + 4, hero->ownerIndex, item), true,
                   true);
    EXPECT_EQ(inventory->InvItemInSlot(4), cloak);
    // Slot 4 was empty, so the exchange leaves nothing behind in slot 1.
    EXPECT_EQ(inventory->InvItemInSlot(1), nullptr);

    // The point is about 28 away from the hero (20 in x and 20 in y). It has to be that near, as
    // the result is checked right after queueing, with no time passing for a walk.
    OrderTargetArgs at;
    at.x = 520;
    at.y = 480;
    EXPECT_EQ(CheckPointSecondTargetOrder(*hero, AbilityAInv::kDropOrder, hero->ownerIndex, 520, 480, ground),
              order_status::kNobody)
        << "an item on the ground is not this inventory's to drop";
    // The two-target order carries the point in its first target's arguments and the item to drop
    // as its second.
    QueueUnitOrder(*hero, CreateTwoTargetOrder(AbilityAInv::kDropOrder, hero->ownerIndex, at, sword), true,
                   true);
    EXPECT_FALSE(inventory->InvHasItem(*sword));
    EXPECT_TRUE(sword->holder.IsEmpty());
    EXPECT_EQ(sword->position.GetPosition().x, Real(520));
    EXPECT_EQ(sword->position.GetPosition().y, Real(480));
    EXPECT_EQ(inventory->InvItemInSlot(4), cloak);
}

TEST_F(InventoryTest, ACarriedItemLendsItsAbilitiesUntilItIsDropped) {
    const std::int32_t before = AbilityCount();
    Item* const cloak = NewItem("iclk");
    ASSERT_TRUE(GiveItemToUnit(*hero, *cloak));
    EXPECT_EQ(AbilityCount(), before + 1) << "the unknown id before it is passed over";
    // The lent ability is found at index 0 although the type names an unknown id ahead of it, so
    // an id that is passed over takes up no place in the item's list.
    auto* const lent = dynamic_cast<Ability*>(ResolveHandle(cloak->abilities[0].Handle()));
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(OwnerUnit(*lent), hero);
    EXPECT_NE(lent->flags & kAbilityFlagItem, 0u);
    EXPECT_EQ(ResolveHandle(cloak->holder.Handle()), hero);
    // Taken before the drop, because the drop destroys the ability and leaves the pointer lent
    // dangling; only the handle can still be asked afterwards.
    const ObjectHandle ability = lent->Handle();

    ASSERT_EQ(DropUnitItem(*hero, *cloak), cloak);
    EXPECT_EQ(AbilityCount(), before);
    EXPECT_EQ(ResolveHandle(ability), nullptr);
    EXPECT_TRUE(cloak->holder.IsEmpty());
    EXPECT_TRUE(cloak->abilities[0].IsEmpty());
    EXPECT_EQ(cloak->position.GetPosition().x, Real(500)) << "set down where the hero stands";
}

// The blade is carried when the count rises and the amulet comes in later, which covers both ways
// an item can get the count. Lowering it by the same 2 must bring both back to 0.
TEST_F(InventoryTest, AnItemTakesTheInventorysDisableCountWhenItEntersAndWhileItStays) {
    Item* const blade = NewItem("iswd");
    ASSERT_TRUE(GiveItemToUnit(*hero, *blade));
    inventory->InvAddItemDisable(false, 2);
    Item* const amulet = NewItem("iamu");
    ASSERT_TRUE(GiveItemToUnit(*hero, *amulet));
    // The item must be carried with a live first ability, as the result of the cast is used
    // without a null check.
    const auto disabled = [](const Item& item) {
        return dynamic_cast<Ability*>(ResolveHandle(item.abilities[0].Handle()))->disableCount;
    };
    EXPECT_EQ(disabled(*blade), 2);
    EXPECT_EQ(disabled(*amulet), 2) << "at once on entering";
    inventory->InvRemoveItemDisable(false, 2);
    EXPECT_EQ(disabled(*blade), 0);
    EXPECT_EQ(disabled(*amulet), 0);
}

TEST_F(InventoryTest, ChargesRunOutAndOnlyAPerishableItemGoesWithTheLast) {
    Item* const replenish = NewItem("imnp");
    Item* const draught = NewItem("ihpt");
    ASSERT_TRUE(GiveItemToUnit(*hero, *replenish));
    ASSERT_TRUE(GiveItemToUnit(*hero, *draught));
    // The item starts with 3 charges, so the fourth use finds none left: 3, 2, 1, 0 and still 0.
    // It is not perishable and stays in its slot.
    for (int use = 0; use < 4; ++use) ItemUseCharge(*replenish);
    EXPECT_EQ(replenish->charges, 0) << "a use without charges changes nothing";
    EXPECT_TRUE(UnitHoldsItem(*hero, *replenish));

    // The draught has a single charge and is destroyed by its use; from then on only this handle
    // may be consulted, not the pointer.
    const ObjectHandle gone = draught->Handle();
    // Counted while the draught is still carried, so that losing its one ability shows as one
    // less.
    const std::int32_t before = AbilityCount();
    ItemUseCharge(*draught);
    EXPECT_EQ(ResolveHandle(gone), nullptr);
    EXPECT_EQ(GetUnitItemInSlot(*hero, 1), nullptr);
    EXPECT_EQ(AbilityCount(), before - 1) << "its ability went with it";
}

TEST_F(InventoryTest, ADyingCarrierLetsFallOnlyTheItemsThatFallOnDeath) {
    Item* const amulet = NewItem("iamu");
    Item* const blade = NewItem("iswd");
    // The blade, which stays, lies in slot 0 ahead of the amulet, so the fall must pick items by
    // their flag and not simply take the first slot.
    ASSERT_TRUE(GiveItemToUnit(*hero, *blade));
    ASSERT_TRUE(GiveItemToUnit(*hero, *amulet));
    ASSERT_TRUE(hero->life.Create(hero, Real(100), Real(0), Real(0), Real(100)));
    KillUnit(*hero);
    EXPECT_FALSE(UnitHoldsItem(*hero, *amulet));
    EXPECT_TRUE(amulet->holder.IsEmpty());
    // The amulet was made at x 400; 500 is where the hero died.
    EXPECT_EQ(amulet->position.GetPosition().x, Real(500));
    // An item without the flag is still held by the dead hero.
    EXPECT_TRUE(UnitHoldsItem(*hero, *blade));
}

// The orbs and the life steal keep the slot their item lies in, through a move as well; a lantern
// shows its light on the hero who takes it, and on nobody while it lies about.
TEST_F(InventoryTest, TheOrbsKeepTheirItemsSlotAndALanternShowsItsArtOnItsCarrier) {
    // Only the framework's art is the stand-in's: the unit services stay the world's.
    struct ArtRecorder : AbilityServices {
        // Installed for as long as the object lives. It is a local of the test body, so it is
        // taken back before TearDown runs. Copying is deleted because a copy's destructor would
        // take the port back a second time.
        ArtRecorder() { AbilityServicesPort::Install(*this); }
        ~ArtRecorder() override { AbilityServicesPort::TakeBack(); }
        ArtRecorder(const ArtRecorder&) = delete;
        ArtRecorder& operator=(const ArtRecorder&) = delete;
        void AttachAbilityEffectToUnit(Ability& /*ability*/, Unit& unit) override {
            effectsOn.push_back(&unit);
        }
        std::vector<Unit*> effectsOn;
    } services;
    Item* const sword = NewItem("iswd");
    Item* const orb = NewItem("iomt");
    Item* const mask = NewItem("imsk");
    Item* const lantern = NewItem("ilnt");
    // All four items exist by now, the lantern too, and lying on the ground has shown nothing.
    EXPECT_TRUE(services.effectsOn.empty());
    // The sword fills slot 0 so that the orb and the mask start in slots 1 and 2.
    ASSERT_TRUE(GiveItemToUnit(*hero, *sword));
    ASSERT_TRUE(GiveItemToUnit(*hero, *orb));
    ASSERT_TRUE(GiveItemToUnit(*hero, *mask));
    auto* const might = dynamic_cast<AbilityAIDB*>(ResolveHandle(orb->abilities[0].Handle()));
    auto* const thirst = dynamic_cast<AbilityAIva*>(ResolveHandle(mask->abilities[0].Handle()));
    ASSERT_NE(might, nullptr);
    ASSERT_NE(thirst, nullptr);
    EXPECT_EQ(might->slotNumber, 1);
    EXPECT_EQ(thirst->slotNumber, 2);
    ASSERT_TRUE(inventory->InvMoveItemToSlot(*orb, 5));
    EXPECT_EQ(might->slotNumber, 5);
    // The sword still lies in slot 0, so this move is a swap, whereas the orb's went into an empty
    // slot. The slot number must follow in both cases.
    ASSERT_TRUE(inventory->InvMoveItemToSlot(*mask, 0));
    EXPECT_EQ(thirst->slotNumber, 0);

    // Measured just before the lantern is taken, so effects from the other items do not count;
    // exactly one more is expected.
    const std::size_t before = services.effectsOn.size();
    ASSERT_TRUE(GiveItemToUnit(*hero, *lantern));
    ASSERT_EQ(services.effectsOn.size(), before + 1);
    EXPECT_EQ(services.effectsOn.back(), hero);
}

TEST_F(InventoryTest, ACarriedItemAndTheSlotsRoundTripThroughTheirSavedForms) {
    Item* const replenish = NewItem("imnp");
    ASSERT_TRUE(GiveItemToUnit(*hero, *replenish));
    // One charge is used so that the saved count, 2, differs from the 3 a new item of this type
    // has. A load that merely kept the type's default would be noticed.
    ItemUseCharge(*replenish);
    inventory->InvAddItemDisable(false, 2);
    MemoryStream itemBlock;
    replenish->SaveFields(itemBlock);

    // This copy names the same holder and lent ability as the original, though no slot holds it.
    // The comparisons below are between handle values, not between separate agents.
    auto* const loadedItem = Make<Item>(kItemCode);
    MemoryStream itemReader(itemBlock.Data(), itemBlock.Length());
    loadedItem->LoadFields(itemReader);
    EXPECT_FALSE(itemReader.Failed());
    EXPECT_EQ(loadedItem->charges, 2);
    EXPECT_EQ(loadedItem->firstAbilityId, replenish->firstAbilityId);
    EXPECT_EQ(loadedItem->holder, replenish->holder);
    EXPECT_EQ(loadedItem->abilities[0], replenish->abilities[0]);

    // The slots are the inventory's own part, not its field block.
    MemoryStream fields;
    inventory->SaveFields(fields);
    auto* const bare = Make<AbilityAInv>(AbilityAInv::kTypeCode);
    MemoryStream bareFields;
    bare->SaveFields(bareFields);
    // A filled inventory and a bare one save field blocks of equal length.
    EXPECT_EQ(fields.Length(), bareFields.Length());

    // A pickup under way keeps its item through a save.
    Item* const ground = NewItem("iswd");
    for (const bool marked : {false, true}) {
        // The first pass clears the marker with null, and the second points it at a live item on
        // the ground, so both stored forms are read back.
        SetToLiveAgent(inventory->pickupMarker, marked ? ground : nullptr);
        MemoryStream state;
        inventory->SaveState(state);
        auto* const loaded = Make<AbilityAInv>(AbilityAInv::kTypeCode);
        MemoryStream reader(state.Data(), state.Length());
        loaded->LoadState(reader);
        EXPECT_FALSE(reader.Failed()) << marked;
        // Nothing left over means the load read exactly what the save wrote, the item watch at the
        // end included.
        EXPECT_EQ(reader.Remaining(), 0u) << marked;
        EXPECT_EQ(loaded->items[0], inventory->items[0]) << marked;
        EXPECT_EQ(loaded->items.count, AbilityAInv::kSlots);
        EXPECT_EQ(loaded->itemDisableCount, 2);
        EXPECT_EQ(loaded->pickupMarker.Handle(), (marked ? ground->Handle() : kNoHandle)) << marked;
        RemoveAgent(loaded);
    }
    RemoveAgent(bare);
    RemoveAgent(loadedItem);
}

TEST_F(InventoryTest, ADamagedInventoryRecordFailsItsLoadAndLeavesTheSlotsAsTheyWere) {
    Item* const blade = NewItem("iswd");
    ASSERT_TRUE(GiveItemToUnit(*hero, *blade));
    MemoryStream state;
    inventory->SaveState(state);
    // The own part is the record's tail: count, six handles, the disable count, the marker, the
    // item watch.
    const std::uint32_t ownBytes = 4 + 6 * 12 + 4 + 8 + 8;
    // Counted back from the end, so the length of the ability's part in front does not matter. The
    // tail is 4 + 72 + 4 + 8 + 8 = 96 bytes.
    const std::uint32_t countAt = state.Length() - ownBytes;

    // The record is copied with its count changed from 6 to 7, and the three extra words add the
    // 12 bytes a seventh handle would take. Its length thus suits seven slots, which leaves the
    // count itself as the reason to fail.
    MemoryStream sevenSlots;
    sevenSlots.WriteBytes(state.Data(), countAt);
    sevenSlots.WriteUInt32(7);
    sevenSlots.WriteBytes(state.Data() + countAt + 4, ownBytes - 4);
    for (std::uint32_t word : {60u, 61u, 62u}) sevenSlots.WriteUInt32(word);
    // The cuts end inside different parts: countAt + 20 leaves the count, one handle and 4 bytes
    // of the next; 12 bytes off the end leaves half of the marker; 4 off leaves half of the watch.
    const struct {
        const char* what;
        const std::uint8_t* data;
        std::uint32_t length;
    } cases[] = {
        {"a seventh slot", sevenSlots.Data(), sevenSlots.Length()},
        {"cut in the slots", state.Data(), countAt + 20},
        {"cut before the marker's serial", state.Data(), state.Length() - 12},
        {"cut in the item watch", state.Data(), state.Length() - 4},
    };
    // Unlike the empty (-1, -1) and unlike a live item's handle, so even one slot written before
    // the failure would show.
    const AgentHandleField sentinel{-5, -6, -7};
    for (const auto& c : cases) {
        auto* const target = Make<AbilityAInv>(AbilityAInv::kTypeCode);
        for (std::int32_t i = 0; i < AbilityAInv::kSlots; ++i) target->items[i] = sentinel;
        // The record holds a disable count of 0, so a 3 that survives shows that the load did not
        // store what it had read before failing.
        target->itemDisableCount = 3;
        MemoryStream reader(c.data, c.length);
        target->LoadState(reader);
        EXPECT_TRUE(reader.Failed()) << c.what;
        EXPECT_EQ(target->items.count, AbilityAInv::kSlots) << c.what;
        for (std::int32_t i = 0; i < AbilityAInv::kSlots; ++i)
            EXPECT_EQ(target->items[i], sentinel) << c.what;
        EXPECT_EQ(target->itemDisableCount, 3) << c.what;
        RemoveAgent(target);
    }
}

TEST_F(InventoryTest, TheInventoryIsWorthItsLowestItemLevel) {
    EXPECT_EQ(GetHeroInventoryValue(*hero), AbilityAInv::kNoItemLevel) << "nothing carried";
    Item* const blade = NewItem("iswd");
    Item* const amulet = NewItem("iamu");
    ASSERT_TRUE(GiveItemToUnit(*hero, *blade));
    // The blade's level is 3 and the amulet's is 2, so adding the amulet lowers the result; a
    // value taken from the first slot would stay at 3.
    EXPECT_EQ(GetHeroInventoryValue(*hero), 3);
    ASSERT_TRUE(GiveItemToUnit(*hero, *amulet));
    EXPECT_EQ(GetHeroInventoryValue(*hero), 2);
    // Only the count changes and the handles stay in place, which is why restoring it below brings
    // the items back.
    inventory->items.count = 0;
    EXPECT_EQ(inventory->InvLowestItemLevel(), -1) << "no slots";
    inventory->items.count = AbilityAInv::kSlots;
    // The slots are back and would give 2 again, so the -1 comes from the flag alone. It is
    // cleared afterwards so that TearDown meets an ordinary hero.
    hero->unitFlags |= kUnitFlagSecondRecord;
    EXPECT_EQ(GetHeroInventoryValue(*hero), -1) << "a unit that counts as none";
    hero->unitFlags &= ~kUnitFlagSecondRecord;
}

}  // namespace
}  // namespace tessera
