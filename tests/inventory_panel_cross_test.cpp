// The item slots beside the selection area in a running game on the demo data, fed through the
// interface's own selection controller: a hero's items show in their slots with their charges,
// titles and orders, a unit without an inventory hides the panel, a slot's click reaches the
// interface root, and an item being aimed ends the aiming when it leaves the hero.
#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include "game/selection.h"
#include "object/handle_table.h"
#include "platform/app/input_events.h"
#include "sim/abilities/base/item_support.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/widgets/widget.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/input/targeting_mode.h"
#include "ui/game/selection/inventory_panel.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

class InventoryPanelTest : public testing::GameInterfaceTest {
  protected:
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void TearDown() override {
        testing::GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
    }
    InventoryPanel* Panel() const {
        auto* const area = dynamic_cast<QueuePanel*>(GetFrameByName(selection_names::kSelectionPanel, 0));
        return area != nullptr ? area->inventory() : nullptr;
    }
    Unit* Make(const char* type, const float dx) {
        Real x = centre_.x + dx;
        Real y = centre_.y;
        Real facing = 0;
        return CreateUnit(0, CodeFromString(type), x, y, facing, 0, 0, 0);
    }
    Item* GiveInSlot(Unit& unit, const char* type, const std::int32_t slot) {
        Item* const item = CreateItemAtPoint(CodeFromString(type), centre_.x, centre_.y);
        EXPECT_NE(item, nullptr) << type;
        if (item != nullptr) {
            EXPECT_NE(PutItemInSlot(unit, *item, slot, 0), 0) << type;
        }
        return item;
    }
    void Select(Unit& unit) {
        root_->input().selectionController().ClickSelect(unit, false, true);
        for (int frame = 0; frame < 100 && !LocalSelection()->Contains(unit.Handle()); ++frame) Run(1);
        ASSERT_TRUE(LocalSelection()->Contains(unit.Handle()));
        // The selection area looks again four times a second.
        Run(15);
    }
};

TEST_F(InventoryPanelTest, AHerosItemsShowInTheirSlotsAndAUnitWithoutAnInventoryHidesThePanel) {
    Unit* const hero = Make("Kpal", 0.0f);
    Unit* const footman = Make("kfot", 80.0f);
    ASSERT_TRUE(hero != nullptr && footman != nullptr);
    Item* const draught = GiveInSlot(*hero, "ihpt", 0);
    Item* const amulet = GiveInSlot(*hero, "iamu", 3);
    ASSERT_TRUE(draught != nullptr && amulet != nullptr);
    Run(5);
    InventoryPanel* const panel = Panel();
    ASSERT_NE(panel, nullptr) << "the demo data holds the panel's definition";
    EXPECT_FALSE(panel->IsVisible()) << "nothing selected";

    Select(*hero);
    ASSERT_TRUE(panel->IsVisible());
    // The draught is used from its slot: its title names the slot's key, it shows its charge.
    const CommandEntry& used = *panel->button(0)->entry();
    ASSERT_TRUE(IsUsableItem(*draught));
    EXPECT_EQ(used.title, "Healing Draught [7]");
    EXPECT_EQ(used.orders[0], InventoryPanel::kUseOrderBase);
    EXPECT_EQ(used.agents[0], draught->Handle());
    EXPECT_EQ(used.orders[1], InventoryPanel::kDropOrder);
    EXPECT_EQ(used.flags[1], InventoryPanel::kDropFlags);
    EXPECT_TRUE(used.numberShown);
    EXPECT_EQ(used.number, 1);
    EXPECT_TRUE(panel->button(0)->AcceptsButton(1));
    EXPECT_EQ(panel->shownType(0), CodeFromString("ihpt"));
    // The amulet only moves or drops: no use order, no left button, no charge, its plain name.
    const CommandEntry& worn = *panel->button(3)->entry();
    EXPECT_FALSE(IsUsableItem(*amulet));
    EXPECT_EQ(worn.title, "Amulet of Warding");
    EXPECT_EQ(worn.FindSlot(kLeftButtonKind), -1);
    EXPECT_EQ(worn.FindSlot(kRightButtonKind), 1);
    EXPECT_FALSE(panel->button(3)->AcceptsButton(1));
    EXPECT_FALSE(worn.numberShown);
    // An empty slot is shown and takes both buttons, but no click names an order.
    const CommandButton& empty = *panel->button(1);
    EXPECT_TRUE(empty.IsVisible());
    EXPECT_TRUE(empty.AcceptsButton(1) && empty.AcceptsButton(2));
    EXPECT_EQ(empty.entry()->FindSlot(kLeftButtonKind), -1);
    EXPECT_EQ(empty.entry()->FindSlot(kRightButtonKind), -1);

    // Only a slot with a use order answers its hot key.
    OrderId order = 0;
    std::uint32_t flags = 0;
    ObjectHandle agent;
    ASSERT_TRUE(panel->FindHotKey(InventoryPanel::kSlotKeys[0], order, flags, agent));
    EXPECT_EQ(order, InventoryPanel::kUseOrderBase);
    EXPECT_EQ(agent, draught->Handle());
    EXPECT_FALSE(panel->FindHotKey(InventoryPanel::kSlotKeys[3], order, flags, agent));

    // Both items show their pictures from the demo data; the empty slot shows none.
    for (const auto& [slot, icon] : {std::pair{0, "icons\\ihpt"}, std::pair{3, "icons\\iamu"}}) {
        const CommandButton& button = *panel->button(slot);
        EXPECT_TRUE(button.icon()->IsVisible()) << icon;
        EXPECT_EQ(button.icon()->fileName(), icon);
    }
    EXPECT_FALSE(empty.icon()->IsVisible());

    Select(*footman);
    EXPECT_FALSE(panel->IsVisible()) << "a footman carries nothing";
}

// The keypad key of a slot uses its item as a click on it would; another slot's key, whose item
// has no use, does nothing.
TEST_F(InventoryPanelTest, ASlotsKeypadKeyUsesTheItemThere) {
    Unit* const hero = Make("Kpal", 0.0f);
    ASSERT_NE(hero, nullptr);
    Item* const draught = GiveInSlot(*hero, "ihpt", 0);
    Item* const amulet = GiveInSlot(*hero, "iamu", 1);
    ASSERT_TRUE(draught != nullptr && amulet != nullptr);
    const ObjectHandle used = draught->Handle();
    hero->SetLife(100.0f);
    Run(5);
    Select(*hero);
    const auto press = [](const std::uint32_t key) {
        FrameKeyEvent down(kKeyDownEvent, key);
        DispatchFrameEvent(down);
        FrameKeyEvent up(kKeyUpEvent, key);
        DispatchFrameEvent(up);
    };
    press(platform::app::kInterfaceKeyKeypad0 + 8);
    Run(50);
    EXPECT_NE(ResolveHandle(used), nullptr) << "the amulet's slot has no use";
    EXPECT_EQ(GetUnitItemInSlot(*hero, 1), amulet);
    EXPECT_LT(hero->GetLife(), 150.0f);
    press(platform::app::kInterfaceKeyKeypad0 + 7);
    for (int frame = 0; frame < 200 && ResolveHandle(used) != nullptr; ++frame) Run(1);
    EXPECT_EQ(ResolveHandle(used), nullptr) << "the draught went with its one charge";
    EXPECT_GT(hero->GetLife(), 300.0f) << "and gave its 250 life";
}

// The tome of ascension is read by its slot's keypad key: the Warden rises two levels and the
// tome goes with its charge.
TEST_F(InventoryPanelTest, TheTomesKeypadKeyRaisesTheWardenTwoLevels) {
    Unit* const hero = Make("Kpal", 0.0f);
    ASSERT_NE(hero, nullptr);
    Item* const tome = GiveInSlot(*hero, "itma", 0);
    ASSERT_NE(tome, nullptr);
    const ObjectHandle read = tome->Handle();
    Run(5);
    Select(*hero);
    ASSERT_EQ(GetUnitLevel(*hero), 1);
    FrameKeyEvent down(kKeyDownEvent, platform::app::kInterfaceKeyKeypad0 + 7);
    DispatchFrameEvent(down);
    FrameKeyEvent up(kKeyUpEvent, platform::app::kInterfaceKeyKeypad0 + 7);
    DispatchFrameEvent(up);
    for (int frame = 0; frame < 200 && ResolveHandle(read) != nullptr; ++frame) Run(1);
    EXPECT_EQ(ResolveHandle(read), nullptr) << "the tome went with its one charge";
    EXPECT_EQ(GetUnitLevel(*hero), 3);
}

TEST_F(InventoryPanelTest, ASlotsClickReachesTheRootAndAnAimedItemThatLeavesEndsTheAiming) {
    Unit* const hero = Make("Kpal", 0.0f);
    ASSERT_NE(hero, nullptr);
    Item* const amulet = GiveInSlot(*hero, "iamu", 2);
    ASSERT_NE(amulet, nullptr);
    Run(5);
    Select(*hero);
    InventoryPanel* const panel = Panel();
    ASSERT_TRUE(panel != nullptr && panel->IsVisible());

    // Clicks on an empty slot or past the last one reach nobody.
    const int errors = root_->orderErrorCount();
    panel->ClickSlot(0, 2);
    panel->ClickSlot(InventoryPanel::kSlots, 2);
    EXPECT_EQ(root_->orderErrorCount(), errors);
    // The move-or-drop click goes to the root's input mode, which aims the order with the item
    // the hero carries.
    panel->ClickSlot(2, 2);
    EXPECT_EQ(root_->orderErrorCount(), errors);
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    EXPECT_EQ(root_->input().targetingMode().item(), amulet->Handle());
    panel->SetTargetedItem(amulet, hero);
    Run(15);
    EXPECT_TRUE(root_->IsTargetingModeCurrent()) << "the item is still there";
    ASSERT_EQ(DropUnitItem(*hero, *amulet), amulet);
    Run(15);
    EXPECT_FALSE(root_->IsTargetingModeCurrent()) << "the aimed item left the hero";
    EXPECT_EQ(panel->shownType(2), 0u);
}

TEST_F(InventoryPanelTest, AnAimedItemFallsAtTheGroundPointClickedOrGoesToTheHeroClicked) {
    Unit* const hero = Make("Kpal", 0.0f);
    Unit* const other = Make("Kpal", 150.0f);
    ASSERT_TRUE(hero != nullptr && other != nullptr);
    Item* const amulet = GiveInSlot(*hero, "iamu", 2);
    Item* const blade = GiveInSlot(*hero, "iswd", 4);
    ASSERT_TRUE(amulet != nullptr && blade != nullptr);
    Run(5);
    Select(*hero);
    InventoryPanel* const panel = Panel();
    ASSERT_TRUE(panel != nullptr && panel->IsVisible());
    TargetingMode& aim = root_->input().targetingMode();
    const auto waitFor = [this](auto&& done) {
        for (int frame = 0; frame < 400 && !done(); ++frame) Run(1);
        return done();
    };

    // On the ground: the item falls there.
    panel->ClickSlot(2, 2);
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    EXPECT_EQ(aim.item(), amulet->Handle());
    const float x = centre_.x + 60.0f;
    const float y = centre_.y - 40.0f;
    EXPECT_EQ(aim.OnGroundClick(kLeftMouseButton, x, y), 1);
    EXPECT_FALSE(root_->IsTargetingModeCurrent());
    ASSERT_TRUE(waitFor([&] { return ItemCarrier(*amulet) == nullptr; })) << "the amulet is dropped";
    const Vector3 fell = amulet->GetPosition().GetPosition();
    EXPECT_NEAR(fell.x, x, 1.0f);
    EXPECT_NEAR(fell.y, y, 1.0f);

    // On another hero: he is given the item.
    panel->ClickSlot(4, 2);
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    const Vector3 there = other->GetPositionRef()->GetPosition();
    EXPECT_EQ(aim.Apply(other->Handle(), kLeftMouseButton, there.x, there.y, true), 1);
    EXPECT_FALSE(root_->IsTargetingModeCurrent());
    EXPECT_TRUE(waitFor([&] { return ItemCarrier(*blade) == other; })) << "the blade is given";
}

// An item cast at a unit is aimed from its slot: the wand of mirrors, aimed at a footman, makes
// an illusion of it and spends a charge; a draught beside it is still used at once.
TEST_F(InventoryPanelTest, AWandsUseIsAimedAtAUnit) {
    Unit* const hero = Make("Kpal", 0.0f);
    Unit* const footman = Make("kfot", 120.0f);
    ASSERT_TRUE(hero != nullptr && footman != nullptr);
    Item* const wand = GiveInSlot(*hero, "iwnd", 1);
    Item* const draught = GiveInSlot(*hero, "ihpt", 0);
    ASSERT_TRUE(wand != nullptr && draught != nullptr);
    Run(5);
    Select(*hero);
    InventoryPanel* const panel = Panel();
    ASSERT_TRUE(panel != nullptr && panel->IsVisible());
    EXPECT_EQ(panel->button(0)->entry()->flags[0], InventoryPanel::kUseFlags);
    EXPECT_EQ(panel->button(1)->entry()->flags[0], target_flags::kUnit);

    const auto Footmen = [] {
        int footmen = 0;
        ForEachAgentOfType(
            kUnitCode,
            [](Agent* agent, void* context) {
                if (static_cast<Unit*>(agent)->typeRecord == CodeFromString("kfot"))
                    ++*static_cast<int*>(context);
                return 1;
            },
            &footmen, true);
        return footmen;
    };
    const int footmenBefore = Footmen();
    panel->ClickSlot(1, 1);
    ASSERT_TRUE(root_->IsTargetingModeCurrent()) << "the wand waits for its target";
    const Vector3 there = footman->GetPositionRef()->GetPosition();
    EXPECT_EQ(
        root_->input().targetingMode().Apply(footman->Handle(), kLeftMouseButton, there.x, there.y, true), 1);
    for (int frame = 0; frame < 400 && wand->charges == 2; ++frame) Run(1);
    EXPECT_EQ(wand->charges, 1) << "the use spends a charge";
    EXPECT_EQ(Footmen(), footmenBefore + 1) << "the footman's illusion";
}

}  // namespace
}  // namespace tessera
