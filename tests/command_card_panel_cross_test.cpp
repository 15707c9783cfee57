// The console's command buttons in a single-player game on the demo map: a selected unit's orders
// and its spell show on the card, a click on a button goes through the input mode and the session
// like any order, and the buttons show their tooltips and the spell's cooldown.

#include <gtest/gtest.h>

#include "command_card_test_support.h"
#include "game_interface_fixture.h"
#include "regeneration_off.h"

#include <string>
#include <variant>
#include <vector>

#include "base/ini_registry.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "object/object_creation.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_aasp_plain_spell.h"
#include "sim/abilities/classes/economy/ability_ahar_gold_harvest.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/orders/order_commands.h"
#include "sound/unit_sounds.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/game/command/ability_command_reporter.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/command/tooltip_frame.h"
#include "ui/game/input/command_events.h"
#include "ui/game/player_colours.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

constexpr OrderId kSpellOrder = 0xD0000 + 700;
constexpr OrderId kHoldOrder = 0xD0019;

class OrderRecorder final : public platform::objects::EventListener {
  public:
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        if (const CommandMessage* const message = AsCommandMessage(event)) {
            if (const auto* const order = std::get_if<OrderPayload>(&message->payload))
                orders.push_back({message->actionId, *order});
        }
        return 0;
    }
    std::vector<std::pair<std::uint8_t, OrderPayload>> orders;
};

class CommandCardPanelCrossTest : public testing::GameInterfaceTest {
  protected:
    void SetUp() override {
        GameInterfaceTest::SetUp();
        for (const std::uint8_t action : {16, 17, 18}) RegisterCommandListener(action, 0, &recorder_, kGameRecord);
        panel_ = testing::FindCommandCardPanel(*root_);
        ASSERT_NE(panel_, nullptr);
    }
    void TearDown() override {
        for (const std::uint8_t action : {16, 17, 18}) UnregisterCommandListener(action, &recorder_, kGameRecord);
        GameInterfaceTest::TearDown();
    }
    void Select(std::vector<Unit*> units) {
        ASSERT_TRUE(SendSelectionChange(units, selection_mode::kReplace));
        Run(15);
    }
    PlainSpell* GiveSpell(Unit& unit, const Real cooldown) {
        auto* const spell = static_cast<PlainSpell*>(CreateAgent(PlainSpell::kTypeCode));
        spell->orderId = kSpellOrder;
        for (std::int32_t i = 0; i < 3; ++i) {
            spell->cost[i] = 25;
            spell->cooldown[i].SetValue(cooldown);
        }
        spell->AttachAbilityToOwner(unit);
        AddAbility(unit, *spell);
        return spell;
    }
    static void Centre(const CommandButton& button, float& x, float& y) {
        UIRect rect;
        ASSERT_TRUE(button.GetRect(rect));
        x = 0.5f * (rect.left + rect.right);
        y = 0.5f * (rect.bottom + rect.top);
    }
    void Click(const CommandButton& button, const std::uint32_t mouse) {
        float x = 0.0f;
        float y = 0.0f;
        Centre(button, x, y);
        testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
        Run(1);
        testing::SendMouseEvent(kMouseDownEvent, x, y, mouse);
        testing::SendMouseEvent(kMouseUpEvent, x, y, mouse);
        Run(12);
    }
    const CommandButton* ButtonOf(const OrderId order) const {
        return testing::ShownCommandButton(*panel_, order);
    }

    OrderRecorder recorder_;
    CommandCardPanel* panel_ = nullptr;
};

TEST_F(CommandCardPanelCrossTest, ASelectedUnitsOrdersShowOnTheirButtonsAndAClickSendsOrAims) {
    Unit* const unit = MakeUnit(0, 0.0f, 0.0f);
    ASSERT_NE(unit, nullptr);
    Run(3);
    for (int row = 0; row < CommandCardPanel::kRows; ++row) {
        for (int column = 0; column < CommandCardPanel::kColumns; ++column)
            EXPECT_FALSE(panel_->ButtonAt(column, row)->IsVisible()) << "nothing selected, no buttons";
    }
    Select({unit});

    struct Cell {
        int column;
        int row;
        OrderId order;
        const char* icon;
    };
    // The footman's attack ability takes the attack order: its button stands after hold position.
    // Each button shows the demo data's picture of its order, so no hot key letter stands in.
    const Cell cells[] = {{0, 0, interface_orders::kMove, "icons\\cmd_move"},
                          {1, 0, interface_orders::kStop, "icons\\cmd_stop"},
                          {2, 0, kHoldOrder, "icons\\cmd_hold"},
                          {3, 0, interface_orders::kAttack, "icons\\cmd_attack"},
                          {0, 1, 0xD0016, "icons\\cmd_patrol"}};
    for (const Cell& cell : cells) {
        const CommandButton* const button = panel_->ButtonAt(cell.column, cell.row);
        ASSERT_TRUE(button->IsVisible()) << cell.icon;
        ASSERT_NE(button->entry(), nullptr);
        EXPECT_EQ(button->entry()->orders[0], cell.order);
        EXPECT_TRUE(button->icon()->IsVisible()) << cell.icon;
        EXPECT_EQ(button->icon()->fileName(), cell.icon);
        EXPECT_EQ(button->caption()->GetText(false), "") << cell.icon;
    }

    // Stop leaves at once as an immediate order of the selection.
    Click(*panel_->ButtonAt(1, 0), 1);
    ASSERT_EQ(recorder_.orders.size(), 1u);
    EXPECT_EQ(recorder_.orders[0].first, 16);
    EXPECT_EQ(recorder_.orders[0].second.orderId, interface_orders::kStop);

    // Move needs a target: the button starts aiming, and nothing is sent yet.
    Click(*panel_->ButtonAt(0, 0), 1);
    EXPECT_TRUE(root_->IsTargetingModeCurrent());
    EXPECT_EQ(root_->input().targetingMode().order(), interface_orders::kMove);
    EXPECT_EQ(recorder_.orders.size(), 1u);

    // A right click on a button without a right-button order does nothing.
    root_->input().SetInputMode(root_->input().standardMode(), false);
    Run(2);
    Click(*panel_->ButtonAt(1, 0), 2);
    EXPECT_EQ(recorder_.orders.size(), 1u);
}

TEST_F(CommandCardPanelCrossTest, ASiegeEngineShowsTheAttackGroundButtonAndItAimsAtAPoint) {
    struct Case {
        const char* type;
        bool shown;
    };
    // Only an artillery weapon may be sent at the ground.
    const Case cases[] = {{"kfot", false}, {"ksge", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        root_->input().SetInputMode(root_->input().standardMode(), false);
        Unit* const unit = MakeUnit(0, 0.0f, 0.0f, c.type);
        ASSERT_NE(unit, nullptr);
        Select({unit});
        const CommandButton* const button = ButtonOf(AttackAbility::kOrderAttackPoint);
        ASSERT_EQ(button != nullptr, c.shown);
        if (button == nullptr) continue;
        EXPECT_EQ(button, panel_->ButtonAt(1, 1)) << "beside patrol";
        EXPECT_EQ(button->icon()->fileName(), "icons\\cmd_attack");
        Click(*button, 1);
        EXPECT_TRUE(root_->IsTargetingModeCurrent());
        EXPECT_EQ(root_->input().targetingMode().order(), AttackAbility::kOrderAttackPoint);
        EXPECT_TRUE(recorder_.orders.empty()) << "nothing is sent before the point is chosen";
    }
}

TEST_F(CommandCardPanelCrossTest, TheHoveredButtonShowsItsTooltipAndLeavingHidesIt) {
    Unit* const unit = MakeUnit(0, 0.0f, 0.0f);
    Select({unit});
    panel_->SetDetailedTooltips(false);
    CommandButton* const stop = panel_->ButtonAt(1, 0);
    float x = 0.0f;
    float y = 0.0f;
    Centre(*stop, x, y);
    testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
    // The pass that finds the button shows the tooltip, the next places it, the third lays it out.
    Run(3);
    ASSERT_EQ(stop->tooltipShown(), 1);
    TooltipFrame* const tooltip = panel_->SimpleTooltip();
    EXPECT_TRUE(tooltip->IsVisible());
    EXPECT_EQ(tooltip->title()->GetText(false), "Stop");
    EXPECT_EQ(tooltip->shownEntries(), 0) << "the stop order costs nothing";
    // Placed against the button: its bottom-left at the button's top-right.
    UIRect button;
    UIRect tip;
    ASSERT_TRUE(stop->GetRect(button));
    ASSERT_TRUE(tooltip->GetRect(tip));
    EXPECT_NEAR(tip.bottom, button.top, 1e-4f);
    EXPECT_LE(tip.right, TooltipFrame::kInterfaceRight + 1e-4f);

    testing::SendMouseEvent(kMouseMoveEvent, 0.4f, 0.4f, 0);
    Run(2);
    EXPECT_EQ(stop->tooltipShown(), 0);
    EXPECT_FALSE(tooltip->IsVisible());
}

TEST_F(CommandCardPanelCrossTest, ASpellShowsItsButtonAndTheCooldownOfTheSelectedUnitReadyFirst) {
    Unit* const a = MakeUnit(0, 0.0f, 0.0f);
    Unit* const b = MakeUnit(0, 80.0f, 0.0f);
    Unit* const c = MakeUnit(0, -80.0f, 0.0f);
    for (Unit* const unit : {a, b, c}) ASSERT_TRUE(unit->mana.Create(unit, 100.0f, 0.0f, 0.0f, 200.0f));
    PlainSpell* const slow = GiveSpell(*a, 30.0f);
    PlainSpell* const quick = GiveSpell(*b, 30.0f);
    PlainSpell* const equal = GiveSpell(*c, 30.0f);
    slow->AbilityStartCooldown(20.0f);
    quick->AbilityStartCooldown(10.0f);
    equal->AbilityStartCooldown(10.0f);
    Select({a, b, c});

    const CommandButton* const button = ButtonOf(kSpellOrder);
    ASSERT_NE(button, nullptr) << "every selected unit offers the spell";
    EXPECT_EQ(button->entry()->flags[0] & command_slot_flags::kDisabled, command_slot_flags::kDisabled)
        << "cooling down: not usable";
    EXPECT_FALSE(button->usable());
    EXPECT_TRUE(button->cooldownShown());
    EXPECT_EQ(button->entry()->GetAbility(), quick) << "the smaller cooldown is kept, an equal one does not replace it";
    EXPECT_EQ(button->entry()->cost1, 25) << "the tooltip shows the spell's cost";

    // A selection without the spell takes the button away.
    Select({MakeUnit(0, 0.0f, 80.0f)});
    EXPECT_EQ(ButtonOf(kSpellOrder), nullptr);
    for (Unit* const unit : {a, b, c}) RemoveAllAbilities(*unit);
}

// The interface settings of the demo data, which the program loads at its start, for one test.
class DemoInterfaceSettings {
  public:
    DemoInterfaceSettings() {
        loaded = GetIniRegistry().Load(testing::SourcePath("data/base/settings/interface.ini").c_str());
    }
    ~DemoInterfaceSettings() { DestroyIniRegistry(); }
    DemoInterfaceSettings(const DemoInterfaceSettings&) = delete;
    DemoInterfaceSettings& operator=(const DemoInterfaceSettings&) = delete;
    bool loaded = false;
};

// The demo Warden's plain spell, from its type's list: its button casts it, and the card shows
// the cooldown the cast began.
TEST_F(CommandCardPanelCrossTest, TheWardensSpellButtonCastsItAndShowsItsCooldown) {
    const DemoInterfaceSettings settings;
    ASSERT_TRUE(settings.loaded);
    Unit* const warden = MakeUnit(0, 0.0f, 0.0f, "Kpal");
    ASSERT_NE(warden, nullptr);
    testing::StopRegeneration(*warden);
    Select({warden});
    const CommandButton* const button = panel_->ButtonAt(0, 2);
    ASSERT_TRUE(button->IsVisible());
    ASSERT_NE(button->entry(), nullptr);
    EXPECT_EQ(button->entry()->orders[0], kSpellOrder) << "at the button place of its interface data";
    EXPECT_EQ(button->icon()->fileName(), "icons\\Avow") << "the spell's own picture, no hot key letter";
    EXPECT_EQ(button->caption()->GetText(false), "");
    EXPECT_TRUE(button->usable());

    const Real life = warden->GetLife();
    const Real mana = warden->mana.GetValue();
    Click(*button, 1);
    Run(70);
    EXPECT_NEAR(life - warden->GetLife(), 50.0f, 0.01f);
    EXPECT_NEAR(mana - warden->mana.GetValue(), 30.0f, 0.01f);
    EXPECT_FALSE(panel_->ButtonAt(0, 2)->usable()) << "cooling down";
    EXPECT_TRUE(panel_->ButtonAt(0, 2)->cooldownShown());
    EXPECT_EQ(panel_->ButtonAt(0, 2)->icon()->fileName(), "icons\\disabled\\Avow")
        << "the disabled variant of the demo data, not a greyed picture";
    EXPECT_EQ(panel_->ButtonAt(0, 2)->icon()->colour(), 0xFFFFFFFFu);
    RemoveAllAbilities(*warden);
}

// The demo laborer's gathering: the gather button aims at a mine or a tree; while the laborer
// carries a load the return button stands in its place and sends the laborer home at once.
TEST_F(CommandCardPanelCrossTest, ALaborerGathersFromItsGatherButtonAndReturnsALoadFromItsReturnButton) {
    struct Case {
        const char* what;
        std::int32_t load;
        OrderId shown;
        OrderId hidden;
        int column;
        int row;
        const char* icon;
        const char* title;
        bool aims;
    };
    const Case cases[] = {
        {"nothing carried", 0, AbilityAhrb::kOrderHarvest, AbilityAhrr::kOrderReturn, 2, 1, "icons\\Ahar",
         "Gather", true},
        {"a load of gold", 10, AbilityAhrr::kOrderReturn, AbilityAhrb::kOrderHarvest, 3, 1, "icons\\Artn",
         "Return Resources", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root_->input().SetInputMode(root_->input().standardMode(), false);
        recorder_.orders.clear();
        Unit* const laborer = MakeUnit(0, 0.0f, 0.0f, "kwkr");
        ASSERT_NE(laborer, nullptr);
        auto* const gathering = dynamic_cast<AbilityAhar*>(
            FindAbility(*laborer, AbilityAhar::kTypeCode, true, false, true, false));
        ASSERT_NE(gathering, nullptr);
        if (c.load > 0) gathering->CarryAdd(c.load, false);
        Select({laborer});
        EXPECT_EQ(ButtonOf(c.hidden), nullptr);
        const CommandButton* const button = ButtonOf(c.shown);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button, panel_->ButtonAt(c.column, c.row)) << "where the gathering's data puts it";
        EXPECT_EQ(button->icon()->fileName(), c.icon);
        EXPECT_TRUE(button->usable());
        EXPECT_EQ(button->entry()->title, c.title);

        Click(*button, 1);
        EXPECT_EQ(root_->IsTargetingModeCurrent(), c.aims);
        if (c.aims) {
            EXPECT_EQ(root_->input().targetingMode().order(), c.shown);
            EXPECT_TRUE(recorder_.orders.empty()) << "nothing is sent before the mine or tree is chosen";
        } else {
            ASSERT_EQ(recorder_.orders.size(), 1u);
            EXPECT_EQ(recorder_.orders[0].second.orderId, c.shown);
        }
    }
}

// A button's two pictures: the icon and its disabled variant from the demo data's folder, each
// replaced by the default picture when it does not load; a button without an icon (an empty item
// slot) shows none.
TEST_F(CommandCardPanelCrossTest, AButtonsIconAndItsDisabledVariantFallBackToTheDefaultPicture) {
    const DemoInterfaceSettings settings;
    ASSERT_TRUE(settings.loaded);
    const char* const fallback = GetIniRegistry().Lookup(kIconDefaultKey);
    ASSERT_NE(fallback, nullptr);
    ASSERT_NE(GetIniRegistry().Lookup(kIconDisabledBaseKey), nullptr);
    struct Case {
        const char* path;
        std::string normal;
        std::string disabled;
    };
    const Case cases[] = {
        {"icons\\Avow", "icons\\Avow", "icons\\disabled\\Avow"},
        {"icons/cmd_move", "icons/cmd_move", "icons\\disabled\\cmd_move"},
        {"icons\\no_such_icon", fallback, fallback},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const ButtonIconNames names = GetButtonIcons(c.path);
        EXPECT_EQ(names.normal, c.normal) << c.path;
        EXPECT_EQ(names.disabled, c.disabled) << c.path;
    }
}

// A spell whose owner's pool is below its cost shows its icon tinted, and plain again once the
// pool suffices.
TEST_F(CommandCardPanelCrossTest, TheWardensSpellButtonIsTintedWhileItsManaIsShort) {
    Unit* const warden = MakeUnit(0, 0.0f, 0.0f, "Kpal");
    Unit* const other = MakeUnit(0, 200.0f, 0.0f, "Kpal");
    ASSERT_TRUE(warden != nullptr && other != nullptr);
    warden->mana.SetValue(10.0f);
    Select({warden});
    const CommandButton* button = panel_->ButtonAt(0, 2);
    ASSERT_TRUE(button->IsVisible());
    EXPECT_EQ(button->icon()->colour(), AbilityAAsp::kButtonTintNoPool);
    EXPECT_FALSE(button->usable());

    warden->mana.SetValue(warden->mana.GetMaximum());
    Select({other});
    Select({warden});
    button = panel_->ButtonAt(0, 2);
    EXPECT_EQ(button->icon()->colour(), 0xFFFFFFFFu);
    EXPECT_TRUE(button->usable());
    for (Unit* const unit : {warden, other}) RemoveAllAbilities(*unit);
}

// The voices asked of the sound manager.
class VoiceLog final : public UnitSoundServices {
  public:
    int PlayUnitSound(const Agent& unit, TypeCode, const int kind, const Vector3&, int, int, int& lastVariant,
                      const Agent*) override {
        lastVariant = -1;
        heard.emplace_back(unit.Handle(), kind);
        return kUnitSoundPlayed;
    }
    std::vector<std::pair<ObjectHandle, int>> heard;
};

TEST_F(CommandCardPanelCrossTest, AnOrderOnTheGroundIsAcknowledgedByTheActiveUnitsVoice) {
    VoiceLog voices;
    UnitSoundPort::Set(&voices);
    Unit* const unit = MakeUnit(0, 0.0f, 0.0f);
    Select({unit});
    voices.heard.clear();
    // Aimed through the move button, and given at once as the smart order.
    Click(*panel_->ButtonAt(0, 0), 1);
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    root_->input().targetingMode().OnGroundClick(kLeftMouseButton, centre_.x + 100.0f, centre_.y);
    EXPECT_EQ(root_->input().standardMode()->GroundOrder(centre_.x - 100.0f, centre_.y), 1);
    Run(12);
    UnitSoundPort::Set(nullptr);
    ASSERT_EQ(recorder_.orders.size(), 2u);
    const std::vector<std::pair<ObjectHandle, int>> expected{{unit->Handle(), 2}, {unit->Handle(), 2}};
    EXPECT_EQ(voices.heard, expected) << "the acknowledgement, once per order";
}

}  // namespace
}  // namespace tessera
