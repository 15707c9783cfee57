// The card of a transport in a running game on the demo data, selected through the interface's
// own selection controller, with the cargo read through the panels' reader: its slots are laid
// out by its slot count, a unit larger than one fills further slots with grey stand-ins up to the
// eighth, a full-mode hold shows one slot, and a click on a portrait reaches the interface root.
#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include "game/selection.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/selection/cargo_hold.h"
#include "ui/game/selection/cargo_panel.h"
#include "ui/game/selection/fill_bars.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/unit_info_card.h"

namespace tessera {
namespace {

// The hold the test's reader reports for its transport.
struct TestHold {
    ObjectHandle transport;
    CargoHold hold;
};
TestHold& Held() {
    static TestHold held;
    return held;
}

class TestHolds final : public CargoReader {
  public:
    bool Read(const Unit& transport, CargoHold& hold) const override {
        if (transport.Handle() != Held().transport) return false;
        hold = Held().hold;
        return true;
    }
};
TestHolds gTestHolds;

class CargoPanelTest : public testing::GameInterfaceTest {
  protected:
    void BeforeGameStarts() override {
        ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1);
        CargoReaderPort::Install(gTestHolds);
    }
    void TearDown() override {
        CargoReaderPort::TakeBack();
        Held() = {};
        testing::GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
    }
    QueuePanel* Area() const {
        return dynamic_cast<QueuePanel*>(GetFrameByName(selection_names::kSelectionPanel, 0));
    }
    void Load(const Unit& transport, const std::int32_t slots, const bool fullMode,
              const std::vector<std::pair<Unit*, std::int32_t>>& units) {
        Held().transport = transport.Handle();
        Held().hold = {};
        Held().hold.slotCount = slots;
        Held().hold.fullMode = fullMode;
        for (const auto& [unit, size] : units) Held().hold.units.push_back({unit->Handle(), true, size});
    }
    void SelectAndLook(Unit& unit) {
        root_->input().selectionController().ClickSelect(unit, false, true);
        for (int frame = 0; frame < 100 && !LocalSelection()->Contains(unit.Handle()); ++frame) Run(1);
        ASSERT_TRUE(LocalSelection()->Contains(unit.Handle()));
        Run(15);
    }
};

TEST_F(CargoPanelTest, ATransportShowsItsCargoLaidOutByItsSlotsWithStandInsForLargeUnits) {
    Unit* const transport = MakeUnit(0, 0.0f, 0.0f);
    Unit* const big = MakeUnit(0, 60.0f, 0.0f);
    Unit* const small = MakeUnit(0, 120.0f, 0.0f);
    ASSERT_TRUE(transport != nullptr && big != nullptr && small != nullptr);
    Load(*transport, 4, false, {{big, 3}, {small, 1}});
    Run(5);
    SelectAndLook(*transport);
    QueuePanel* const area = Area();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->GetPanelIndex(), QueuePanel::kCargo);
    CargoInfoCard* const card = area->cargoCard();
    EXPECT_TRUE(card->IsVisible());
    EXPECT_FALSE(area->unitCard()->IsVisible());
    EXPECT_EQ(card->nameText()->GetText(false), "Footman");
    CargoPanel& slots = *card->slots();
    EXPECT_EQ(slots.layout(), (CargoGrid{2, 2}));
    EXPECT_FALSE(card->subtitleText()->IsVisible()) << "two rows leave no room";
    ASSERT_EQ(slots.ShownSlots(), 4);
    EXPECT_EQ(slots.ShownBackgrounds(), 4);
    // The large unit's own slot has its bars; its two stand-ins are grey and bare.
    EXPECT_EQ(slots.slot(0)->unit(), big->Handle());
    EXPECT_FALSE(slots.slot(0)->filler());
    EXPECT_TRUE(slots.slot(0)->lifeBar()->IsVisible());
    for (const int i : {1, 2}) {
        EXPECT_TRUE(slots.slot(i)->filler()) << i;
        EXPECT_EQ(slots.slot(i)->iconColour(), CargoSlot::kFillerColour) << i;
        EXPECT_FALSE(slots.slot(i)->lifeBar()->IsVisible()) << i;
    }
    EXPECT_EQ(slots.slot(3)->unit(), small->Handle());
    EXPECT_EQ(slots.slot(3)->iconColour(), CargoSlot::kPlainColour);

    // A click on a portrait goes to the root, whose input mode asks the transport to unload that
    // unit (refused aloud: no ability of a footman takes the order).
    const int errors = root_->orderErrorCount();
    FrameMouseEvent click(kMouseUpEvent);
    click.buttonMask = 1;
    slots.slot(3)->OnMouseUp(click);
    EXPECT_EQ(root_->orderErrorCount(), errors + 1);
}

TEST_F(CargoPanelTest, FillingStopsAtTheEighthSlotAndAFullModeHoldShowsOne) {
    Unit* const transport = MakeUnit(0, 0.0f, 0.0f);
    Unit* const a = MakeUnit(0, 60.0f, 0.0f);
    Unit* const b = MakeUnit(0, 120.0f, 0.0f);
    Unit* const c = MakeUnit(0, 180.0f, 0.0f);
    ASSERT_TRUE(transport != nullptr && a != nullptr && b != nullptr && c != nullptr);
    // More slots asked than there are; a size below one takes one.
    Load(*transport, 8, false, {{a, 0}, {b, 5}, {c, 5}});
    Run(5);
    SelectAndLook(*transport);
    CargoPanel& slots = *Area()->cargoCard()->slots();
    ASSERT_EQ(slots.ShownSlots(), CargoPanel::kSlots);
    EXPECT_EQ(slots.slot(0)->unit(), a->Handle());
    EXPECT_FALSE(slots.slot(1)->filler()) << "the unit of size 0 took one slot";
    EXPECT_EQ(slots.slot(6)->unit(), c->Handle());
    EXPECT_TRUE(slots.slot(7)->filler());

    Load(*transport, 8, true, {{a, 3}});
    Run(15);
    EXPECT_EQ(slots.layout(), (CargoGrid{1, 1}));
    EXPECT_EQ(slots.ShownSlots(), 1);
    EXPECT_EQ(slots.ShownBackgrounds(), 1);
}

}  // namespace
}  // namespace tessera
