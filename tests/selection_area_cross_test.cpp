// The selection area of a running game on the demo data, fed through the interface's own
// selection controller: a group shows its kinds with their counts, a unit's extra armour shows as
// a bonus, researched upgrades number the stats they raise and a training shows its rank, the hero bar lists
// the player's heroes (five on buttons, the sixth kept), the buff bar shows a single unit's buffs, the
// portrait follows the first selected unit, and every name the panels bind is found in the demo data; a group
// cell and a hero button select their unit, or make it the target of an order being aimed.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_interface_fixture.h"
#include "replay_watch_fixture.h"

#include "base/fixed_names.h"
#include "base/ini_registry.h"
#include "entry/game_start.h"
#include "game/game.h"
#include "game/player.h"
#include "game/selection.h"
#include "gfx/textures_by_name.h"
#include "model/model_instance_stand_in.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/abilities/classes/unit_stat_operations.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "sim/units/widgets/widget.h"
#include "sound/sound_manager.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/layered_object.h"
#include "ui/game/game_ui_facade.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/player_colours.h"
#include "ui/game/selection/buff_bar.h"
#include "ui/game/selection/build_queue_panel.h"
#include "ui/game/selection/fill_bars.h"
#include "ui/game/selection/group_panel.h"
#include "ui/game/selection/hero_ability_reads.h"
#include "ui/game/selection/hero_attribute_frame.h"
#include "ui/game/selection/hero_bar.h"
#include "ui/game/selection/object_info_card.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/time_of_day_indicator.h"
#include "ui/game/selection/unit_info_card.h"
#include "ui/game/selection/unit_info_tip.h"
#include "ui/game/selection/unit_portrait.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

namespace names = selection_names;

class SelectionAreaTest : public testing::GameInterfaceTest {
  protected:
    // The definitions load as the program's start-up loads them, before the game's root.
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void TearDown() override {
        TimeOfDayPort::TakeBack();
        testing::GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
        DestroyIniRegistry();
    }
    QueuePanel* Panel() const { return dynamic_cast<QueuePanel*>(GetFrameByName(names::kSelectionPanel, 0)); }
    HeroBar* Heroes() const { return dynamic_cast<HeroBar*>(GetFrameByName(names::kHeroBar, 0)); }
    // Runs until the session has carried the selection command and the panel has looked again.
    void RunUntilSelected(const std::uint32_t count) {
        for (int frame = 0; frame < 100 && LocalSelection()->Count() != count; ++frame) Run(1);
        ASSERT_EQ(LocalSelection()->Count(), count);
        Run(2);
    }
    // The same for a single selection of the unit, when another single unit was selected.
    void RunUntilSelectedAlone(const Unit& unit) {
        for (int frame = 0; frame < 100 && !LocalSelection()->Contains(unit.Handle()); ++frame) Run(1);
        RunUntilSelected(1);
    }
    // Two footmen and an archer of the local player in a row, none of them missing.
    std::vector<Unit*> TwoFootmenAndAnArcher() {
        std::vector<Unit*> units{Make("kfot", 0, 0.0f), Make("kfot", 0, 60.0f), Make("karc", 0, 120.0f)};
        if (std::find(units.begin(), units.end(), nullptr) != units.end()) return {};
        Run(10);
        return units;
    }
    void SelectAll(const std::vector<Unit*>& units) {
        root_->input().selectionController().SelectUnits(units, false, true);
        RunUntilSelected(static_cast<std::uint32_t>(units.size()));
    }
    Unit* Make(const char* type, const int player, const float dx) {
        Real x = centre_.x + dx;
        Real y = centre_.y;
        Real facing = 0;
        return CreateUnit(player, CodeFromString(type), x, y, facing, 0, 0, 0);
    }
    static void AddBuff(Unit& unit, const TypeCode code) {
        auto* const buff = dynamic_cast<Buff*>(CreateAgent(Buff::kTypeCode));
        ASSERT_NE(buff, nullptr);
        buff->BuffAttachUntimed(unit, false);
        AddAbility(unit, *buff);
        // Its data code, as a buff's data row gives it.
        buff->code = code;
    }
    static TypeCode BuffCode(const int i) { return CodeFromString("Bq00") + static_cast<TypeCode>(i); }
    // A left click of the mouse on the middle of a frame, as the player makes it.
    void ClickOn(const LayoutFrame& frame) {
        UIRect rect;
        ASSERT_TRUE(frame.GetRect(rect));
        const float x = 0.5f * (rect.left + rect.right);
        const float y = 0.5f * (rect.bottom + rect.top);
        testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
        Run(1);  // the frame pass finds the frame under the pointer
        testing::SendMouseEvent(kMouseDownEvent, x, y, kLeftMouseButton);
        testing::SendMouseEvent(kMouseUpEvent, x, y, kLeftMouseButton);
    }
    // Aims the move order, as its button on the card does.
    void AimMove() {
        CommandButtonEvent move;
        move.order = interface_orders::kMove;
        move.targetFlags = 8;
        root_->OnEvent(0, &move);
        ASSERT_TRUE(root_->IsTargetingModeCurrent()) << "refused with " << root_->lastOrderError();
    }
    // Runs until the unit carries out an order aimed at the target.
    void RunUntilOrderedAt(const Unit& unit, const Unit& target) {
        const auto aimedAt = [&] {
            const auto* const order =
                dynamic_cast<const TargetOrder*>(ResolveHandle(unit.currentOrder.Handle()));
            return order != nullptr && order->target.Handle() == target.Handle();
        };
        for (int frame = 0; frame < 100 && !aimedAt(); ++frame) Run(1);
        ASSERT_TRUE(aimedAt());
    }
    UnitPortrait* Portrait() const {
        return dynamic_cast<UnitPortrait*>(GetFrameByName(names::kUnitPortrait, 0));
    }
};

TEST_F(SelectionAreaTest, EveryNameThePanelsBindIsInTheDemoData) {
    for (const char* const name : names::kBoundDefinitions) EXPECT_NE(FindDefinition(name), nullptr) << name;
    char text[256];
    for (const char* const name : names::kBoundStrings)
        EXPECT_EQ(GetDefinitionString(name, text, sizeof text), 1) << name;
    // Their parts are found too: a panel missing one refuses its definition.
    ASSERT_NE(Panel(), nullptr);
    ASSERT_NE(Heroes(), nullptr);
    EXPECT_NE(Panel()->decoration(), nullptr) << "the decoration is a layered object";
    Run(2);
    EXPECT_EQ(Panel()->GetPanelIndex(), QueuePanel::kNone);
    EXPECT_TRUE(Panel()->decoration()->IsVisible()) << "nothing selected";
}

TEST_F(SelectionAreaTest, AGroupShowsEachKindWithItsCount) {
    const std::vector<Unit*> units = TwoFootmenAndAnArcher();
    ASSERT_EQ(units.size(), 3u);
    Unit* const c = units[2];
    ASSERT_NO_FATAL_FAILURE(SelectAll(units));
    QueuePanel* const panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetPanelIndex(), QueuePanel::kGroup);
    GroupPanel* const group = panel->groupPanel();
    ASSERT_EQ(group->shownCells(), 2);
    EXPECT_FALSE(panel->unitCard()->IsVisible());
    EXPECT_FALSE(panel->decoration()->IsVisible());
    const std::string first = group->cells()[0].count->GetText(false);
    const std::string second = group->cells()[1].count->GetText(false);
    // The two footmen share a cell; the archer's shows no count.
    EXPECT_TRUE((first == "2" && second == " ") || (first == " " && second == "2")) << first << "|" << second;

    root_->input().selectionController().ClickSelect(*c, false, true);
    RunUntilSelected(1);
    EXPECT_EQ(panel->GetPanelIndex(), QueuePanel::kUnit);
    EXPECT_EQ(panel->unitCard()->nameText()->GetText(false), "Archer");
}

// A click on a kind's cell of the group goes to the input mode as the click on its first unit's
// button: it selects that unit, or while an order is aimed makes the unit its target.
TEST_F(SelectionAreaTest, AGroupCellSelectsItsUnitOrIsTheTargetWhileAiming) {
    const std::vector<Unit*> units = TwoFootmenAndAnArcher();
    ASSERT_EQ(units.size(), 3u);
    Unit* const a = units[0];
    Unit* const b = units[1];
    Unit* const c = units[2];
    const auto cellOf = [this](const Unit& unit) -> const GroupCell* {
        for (const GroupPanel::Cell& cell : Panel()->groupPanel()->cells()) {
            if (cell.frame->IsVisible() && cell.frame->unit() == unit.Handle()) return cell.frame;
        }
        return nullptr;
    };
    for (const bool aiming : {true, false}) {
        SCOPED_TRACE(aiming ? "aiming" : "selecting");
        ASSERT_NO_FATAL_FAILURE(SelectAll(units));
        ASSERT_EQ(Panel()->GetPanelIndex(), QueuePanel::kGroup);
        const GroupCell* const archers = cellOf(*c);
        ASSERT_NE(archers, nullptr);
        const GroupCell* const footmen = cellOf(*a) != nullptr ? cellOf(*a) : cellOf(*b);
        ASSERT_NE(footmen, nullptr);
        if (aiming) {
            // The active kind takes the order; the unit of the other kind's cell is its target.
            const Unit* const active = SelectionActiveUnit(*LocalSelection());
            ASSERT_NE(active, nullptr);
            const bool archerActive = active == c;
            const GroupCell& target = archerActive ? *footmen : *archers;
            ASSERT_NO_FATAL_FAILURE(AimMove());
            ASSERT_NO_FATAL_FAILURE(ClickOn(target));
            EXPECT_TRUE(root_->IsStandardModeCurrent()) << "refused with " << root_->lastOrderError();
            const Unit* const aimedAt = LiveUnitOf(target.unit());
            ASSERT_NE(aimedAt, nullptr);
            ASSERT_NO_FATAL_FAILURE(RunUntilOrderedAt(*active, *aimedAt));
            EXPECT_EQ(LocalSelection()->Count(), 3u) << "the aimed click selects nothing";
        } else {
            ASSERT_NO_FATAL_FAILURE(ClickOn(*archers));
            RunUntilSelected(1);
            EXPECT_EQ(LocalSelection()->FirstUnit(), c->Handle());
        }
    }
}

// While an order is aimed, the mouse's click on a hero's button makes the hero the target; the
// hot key's click ends the aim and selects him.
TEST_F(SelectionAreaTest, WhileAimingAHeroButtonMakesItsHeroTheTargetAndItsHotKeySelectsHim) {
    Unit* const footman = Make("kfot", 0, 0.0f);
    ASSERT_NE(footman, nullptr);
    Run(20);
    HeroBar* const bar = Heroes();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->heroes().empty()) << "the map's hero";
    Unit* const hero = LiveUnitOf(bar->button(0)->hero());
    ASSERT_NE(hero, nullptr);
    root_->input().selectionController().ClickSelect(*footman, false, true);
    RunUntilSelected(1);

    ASSERT_NO_FATAL_FAILURE(AimMove());
    ASSERT_NO_FATAL_FAILURE(ClickOn(*bar->button(0)));
    EXPECT_TRUE(root_->IsStandardModeCurrent());
    ASSERT_NO_FATAL_FAILURE(RunUntilOrderedAt(*footman, *hero));
    EXPECT_EQ(LocalSelection()->FirstUnit(), footman->Handle()) << "the aimed click selects nothing";

    ASSERT_NO_FATAL_FAILURE(AimMove());
    bar->ClickHero(0);
    EXPECT_TRUE(root_->IsStandardModeCurrent());
    RunUntilSelectedAlone(*hero);
    EXPECT_EQ(LocalSelection()->FirstUnit(), hero->Handle());
}

TEST_F(SelectionAreaTest, FourteenSelectedShowTwelve) {
    std::vector<Unit*> units;
    for (int i = 0; i < 14; ++i) {
        Unit* const unit = Make("kfot", 0, 40.0f * static_cast<float>(i));
        ASSERT_NE(unit, nullptr);
        units.push_back(unit);
    }
    Run(10);
    root_->input().selectionController().SelectUnits(units, false, true);
    RunUntilSelected(12);
    GroupPanel* const group = Panel()->groupPanel();
    ASSERT_EQ(Panel()->GetPanelIndex(), QueuePanel::kGroup);
    ASSERT_EQ(group->shownCells(), 1) << "one kind";
    EXPECT_EQ(group->cells()[0].count->GetText(false), "12");
}

TEST_F(SelectionAreaTest, ArmourBeyondTheTypesShowsAsABonusInItsColour) {
    Unit* const unit = Make("kfot", 0, 0.0f);
    ASSERT_NE(unit, nullptr);
    AddUnitArmor(*unit, 3);
    Run(10);
    root_->input().selectionController().ClickSelect(*unit, false, true);
    RunUntilSelected(1);
    ASSERT_EQ(Panel()->GetPanelIndex(), QueuePanel::kUnit);
    EXPECT_EQ(Panel()->unitCard()->armorFrame()->valueText()->GetText(false), "2|cFF30E030 +3|r");
    EXPECT_FALSE(Panel()->unitCard()->foodFrame()->IsVisible()) << "a footman uses food and provides none";
    // A slowed walk is a bonus below zero its move ability reports: the speed class takes the
    // colour of a loss.
    auto* const move = dynamic_cast<AbilityAmov*>(FindAbility(*unit, AbilityAmov::kTypeCode));
    ASSERT_NE(move, nullptr);
    move->AddMoveSpeedFactor(-0.5f);
    Run(15);
    const std::string speedTip = Panel()->unitCard()->armorFrame()->tooltipDescription();
    EXPECT_NE(speedTip.find("Speed: " + PanelString(names::kBonusDown)), std::string::npos) << speedTip;

    // A hall provides food, shown beside its armour.
    Unit* const hall = Make("khal", 0, 300.0f);
    ASSERT_NE(hall, nullptr);
    Run(10);
    root_->input().selectionController().ClickSelect(*hall, false, true);
    RunUntilSelectedAlone(*hall);
    ASSERT_TRUE(Panel()->unitCard()->foodFrame()->IsVisible());
    EXPECT_EQ(Panel()->unitCard()->foodFrame()->valueText()->GetText(false), "20");
}

TEST_F(SelectionAreaTest, TheStatFramesShowTheIconsAndTooltipsOfTheUnitsAttackAndDefenceTypes) {
    // The settings name the icons by type, as the program loads them at start.
    ASSERT_TRUE(GetIniRegistry().Load(fixed_names::kIniRegistryFile));
    struct Case {
        const char* type;
        const char* attackIcon;  // null: the unit has no attack
        const char* armorIcon;
        const char* foodIcon;  // null: the unit provides no food
        const char* attackTip;  // the attack tooltip's description
        const char* armorTip;   // the armour tooltip's description
    };
    // The kindred's blades upgrade applies to their soldiers' attack (its icon and its line, at
    // level 0 the upgrade's first name); none of theirs to armour.
    const Case cases[] = {
        {"kfot", "icons\\stat_attack_normal_up", "icons\\stat_armor_medium", nullptr,
         "Normal attack|nRange: Melee|nCooldown: Average|nUpgrade: Iron Blades",
         "Medium armour|nArmour: 2|nSpeed: Average"},
        {"karc", "icons\\stat_attack_pierce_up", "icons\\stat_armor_medium", nullptr,
         "Piercing attack|nRange: 500|nCooldown: Average|nUpgrade: Iron Blades",
         "Medium armour|nArmour: 2|nSpeed: Average"},
        {"khal", nullptr, "icons\\stat_armor_fortified", "icons\\stat_food", nullptr, "Fortified|nArmour: 5"},
    };
    float dx = 0.0f;
    for (const Case& c : cases) {
        Unit* const unit = Make(c.type, 0, dx);
        dx += 300.0f;
        ASSERT_NE(unit, nullptr) << c.type;
        Run(10);
        root_->input().selectionController().ClickSelect(*unit, false, true);
        RunUntilSelectedAlone(*unit);
        ASSERT_EQ(Panel()->GetPanelIndex(), QueuePanel::kUnit) << c.type;
        const UnitInfoCard& card = *Panel()->unitCard();
        const auto expectIcon = [&](const InfoStatFrame& frame, const char* const icon) {
            ASSERT_NE(frame.icon(), nullptr) << c.type;
            EXPECT_TRUE(frame.IsVisible()) << c.type << " " << icon;
            EXPECT_EQ(frame.icon()->fileName(), icon) << c.type;
            EXPECT_EQ(frame.icon()->mode(), kFileFrameImage) << c.type << " " << icon;
            EXPECT_TRUE(ImageFileExistsByBaseName(icon)) << icon;
        };
        if (c.attackIcon != nullptr) expectIcon(*card.attackFrame(0), c.attackIcon);
        expectIcon(*card.armorFrame(), c.armorIcon);
        // The type's name, the range (melee within the melee range), the cooldown's class, the
        // armour and the speed's class of a unit that moves.
        if (c.attackTip != nullptr) {
            EXPECT_EQ(card.attackFrame(0)->tooltipDescription(), c.attackTip);
        }
        EXPECT_EQ(card.armorFrame()->tooltipDescription(), c.armorTip);
        if (c.foodIcon != nullptr) expectIcon(*card.foodFrame(), c.foodIcon);
    }

    // The extended tooltip adds the type's description below; the plain one leaves it out.
    const UnitInfoCard& card = *Panel()->unitCard();
    const InfoStatFrame& armor = *card.armorFrame();
    const std::string fortified = PanelString(names::kArmorTypeTips[4]);
    ASSERT_FALSE(fortified.empty());
    EXPECT_EQ(armor.tooltipExtra(), fortified);
    const std::string plain = "Armour|nFortified|nArmour: 5";
    for (const std::int32_t option : {1, 0, 1}) {
        root_->SetOption34(option);
        Run(15);  // the panel looks again
        ASSERT_NE(armor.tooltipText(), nullptr);
        EXPECT_EQ(armor.tooltipText()->GetText(false), option != 0 ? plain + "|n|n" + fortified : plain)
            << option;
    }
}

TEST_F(SelectionAreaTest, ResearchedUpgradesNumberTheirStatsAndATrainingShowsTheRankReached) {
    ASSERT_TRUE(GetIniRegistry().Load(fixed_names::kIniRegistryFile));
    const TypeCode blades = CodeFromString("Rkrg");
    const TypeCode training = CodeFromString("Rkmt");
    const TypeCode bones = CodeFromString("Rhbx");
    Unit* const archer = Make("karc", 0, 0.0f);
    Unit* const footman = Make("kfot", 0, 300.0f);
    Unit* const ghast = Make("hgst", 0, 600.0f);
    Unit* const strangersArcher = Make("karc", 1, 900.0f);
    ASSERT_TRUE(archer != nullptr && footman != nullptr && ghast != nullptr && strangersArcher != nullptr);
    Run(10);
    root_->input().selectionController().ClickSelect(*archer, false, true);
    RunUntilSelected(1);
    const UnitInfoCard& card = *Panel()->unitCard();
    const LeveledTypeStatFrame& rank = *card.leveledTypeFrame();
    ASSERT_TRUE(rank.IsVisible()) << "the archer's training";
    EXPECT_EQ(rank.valueText()->GetText(false), "Marksman") << "the first rank before any training";
    EXPECT_EQ(rank.levelText()->GetText(false), "0");
    EXPECT_EQ(rank.icon()->fileName(), "icons\\Rkmt0");
    EXPECT_EQ(card.attackFrame(0)->levelText()->GetText(false), "0");
    // It stands beside the single attack frame.
    UIRect attackRect;
    UIRect rankRect;
    ASSERT_TRUE(card.attackFrame(0)->GetRect(attackRect));
    ASSERT_TRUE(rank.GetRect(rankRect));
    EXPECT_FLOAT_EQ(rankRect.left, attackRect.right);
    EXPECT_FLOAT_EQ(rankRect.top, attackRect.top);

    // Two levels of blades and the first training: the level, the name of the level reached and
    // the next rank with its description; the training's rank reaches 50 farther.
    ASSERT_EQ(ResearchUpgrade(blades, 0), 1);
    ASSERT_EQ(ResearchUpgrade(blades, 0), 1);
    ASSERT_EQ(ResearchUpgrade(training, 0), 1);
    Run(15);
    EXPECT_EQ(card.attackFrame(0)->levelText()->GetText(false), "2");
    EXPECT_EQ(card.attackFrame(0)->tooltipDescription(),
              "Piercing attack|nRange: 550|nCooldown: Average|nUpgrade: Steel Blades");
    EXPECT_EQ(rank.valueText()->GetText(false), "Sharpshooter");
    EXPECT_EQ(rank.levelText()->GetText(false), "1");
    EXPECT_EQ(rank.icon()->fileName(), "icons\\Rkmt1");
    EXPECT_EQ(rank.tooltipTitle(), "Training");
    EXPECT_EQ(rank.tooltipDescription(), "Training: Sharpshooter|nUpgrade: Marksman");
    EXPECT_EQ(rank.tooltipExtra(),
              "About this training:|nThe surest shots of the kindred.|nTrained to level 1.");
    // Past the last rank the last one stays.
    ASSERT_EQ(ResearchUpgrade(training, 0), 1);
    Run(15);
    EXPECT_EQ(rank.valueText()->GetText(false), "Sharpshooter");
    EXPECT_EQ(rank.levelText()->GetText(false), "2");
    EXPECT_EQ(rank.tooltipDescription(), "Training: Sharpshooter|nUpgrade: Sharpshooter");

    // The levels are the owner's: another player's archer has none of them.
    root_->input().selectionController().ClickSelect(*strangersArcher, false, true);
    RunUntilSelectedAlone(*strangersArcher);
    EXPECT_EQ(card.attackFrame(0)->levelText()->GetText(false), "0");
    EXPECT_EQ(rank.valueText()->GetText(false), "Marksman");
    EXPECT_EQ(rank.levelText()->GetText(false), "0");

    // A footman has no training; its blades still count.
    root_->input().selectionController().ClickSelect(*footman, false, true);
    RunUntilSelectedAlone(*footman);
    EXPECT_FALSE(rank.IsVisible());
    // A training without names or icons in the profile hides the frame.
    card.leveledTypeFrame()->Update(*footman, CodeFromString("Rxno"));
    EXPECT_FALSE(rank.IsVisible());
    EXPECT_EQ(card.attackFrame(0)->levelText()->GetText(false), "2");
    EXPECT_EQ(card.armorFrame()->levelText()->GetText(false), " ") << "no armour upgrade of its race: blank";

    // An armour upgrade numbers the armour and shows on its icon and in its tooltip.
    ASSERT_EQ(ResearchUpgrade(bones, 0), 1);
    root_->input().selectionController().ClickSelect(*ghast, false, true);
    RunUntilSelectedAlone(*ghast);
    const ArmorStatFrame& armor = *card.armorFrame();
    EXPECT_EQ(armor.levelText()->GetText(false), "1");
    EXPECT_NE(armor.icon()->fileName().find("_up"), std::string::npos) << armor.icon()->fileName();
    EXPECT_TRUE(ImageFileExistsByBaseName(armor.icon()->fileName().c_str())) << armor.icon()->fileName();
    const std::string tip = armor.tooltipDescription();
    EXPECT_EQ(tip.substr(tip.rfind("|n")), "|nUpgrade: Bone Binding");
}

TEST_F(SelectionAreaTest, AMineShowsItsGoldAndASharingOwnersUnitShowsTheOwnersResources) {
    Unit* const mine = Make("ngol", 15, 0.0f);
    Unit* const stranger = Make("kfot", 1, 400.0f);
    ASSERT_TRUE(mine != nullptr && stranger != nullptr);
    // The demo's mine carries the gold mine's ability, a class below the mine class.
    EXPECT_NE(mine->unitFlags & Unit::kFlagMine, 0u) << "made a mine";
    SetUnitMineAmount(*mine, 12500);
    ASSERT_EQ(GetUnitMineAmount(*mine), 12500);
    Player& owner = *GetGame()->GetPlayer(1);
    owner.SetStat(kStatGold, 12345);
    owner.SetStat(kStatLumber, 500);
    Run(10);

    root_->input().selectionController().ClickSelect(*mine, false, true);
    RunUntilSelected(1);
    UnitInfoCard* const card = Panel()->unitCard();
    ASSERT_EQ(Panel()->GetPanelIndex(), QueuePanel::kUnit);
    ASSERT_TRUE(card->goldFrame()->IsVisible());
    EXPECT_EQ(card->goldFrame()->valueText()->GetText(false), "12,500");
    EXPECT_EQ(card->goldFrame()->tooltipTitle(), "Gold");
    EXPECT_EQ(card->goldFrame()->tooltipDescription(), "12,500");
    EXPECT_EQ(card->goldFrame()->tooltipExtra(), PanelString(names::kGoldDescription))
        << "the mine's description is the extended tooltip's";
    EXPECT_FALSE(card->resourceFrame()->IsVisible()) << "a mine never shows its owner's resources";
    EXPECT_FALSE(card->foodFrame()->IsVisible()) << "a mine provides no food";
    EXPECT_EQ(card->armorFrame()->tooltipDescription(), "Fortified|nArmour: 5");

    // Another player's unit shows nothing of its owner's until the owner shares with us.
    root_->input().selectionController().ClickSelect(*stranger, false, true);
    RunUntilSelectedAlone(*stranger);
    EXPECT_FALSE(card->resourceFrame()->IsVisible());
    owner.SetAlliance(Alliance::kSharedControl, LocalPlayerIndex(), true);
    Run(15);
    ASSERT_TRUE(card->resourceFrame()->IsVisible());
    EXPECT_EQ(card->resourceFrame()->goldText()->GetText(false), "1,234") << "gold is kept in tenths";
    EXPECT_EQ(card->resourceFrame()->lumberText()->GetText(false), "50");
    EXPECT_FALSE(card->foodFrame()->IsVisible()) << "the owner's resources take the food frame's place";
    EXPECT_FALSE(card->goldFrame()->IsVisible());

    // An invulnerable unit shows the text and no armour number.
    stranger->SetFlags(stranger->Flags() | kAgentFlagInvulnerable);
    Run(15);
    EXPECT_EQ(card->armorFrame()->valueText()->GetText(false), "Invulnerable");
    stranger->SetFlags(stranger->Flags() & ~kAgentFlagInvulnerable);
    Run(15);
    EXPECT_EQ(card->armorFrame()->valueText()->GetText(false), "2");
}

TEST_F(SelectionAreaTest, ASelectedItemOnTheGroundShowsItsCardUntilItIsGone) {
    Item* const draught = CreateItemAtPoint(CodeFromString("ihpt"), centre_.x, centre_.y);
    ASSERT_NE(draught, nullptr);
    Run(5);
    // No item is made selectable yet, so the panel is given a selection that holds it.
    Selection selection;
    selection.SelectItem(draught->Handle());
    Panel()->Refresh(selection);
    ASSERT_EQ(Panel()->GetPanelIndex(), QueuePanel::kItem);
    const ObjectInfoCard& card = *Panel()->itemCard();
    EXPECT_TRUE(card.IsVisible());
    EXPECT_EQ(card.nameText()->GetText(false), AbilityUI::GetName(CodeFromString("ihpt"), 0));
    const std::string description = ObjectTypeDescription(CodeFromString("ihpt"));
    ASSERT_FALSE(description.empty()) << "the demo's draught has a description";
    EXPECT_EQ(card.descriptionText()->GetText(false), description);
    EXPECT_FALSE(Panel()->decoration()->IsVisible());

    // An item that is gone leaves nothing to show.
    RemoveAgent(draught);
    Panel()->Refresh(selection);
    EXPECT_EQ(Panel()->GetPanelIndex(), QueuePanel::kNone);
    EXPECT_TRUE(Panel()->decoration()->IsVisible());
}

TEST_F(SelectionAreaTest, TheHeroBarShowsFiveHeroesAndKeepsTheSixth) {
    ASSERT_TRUE(GetIniRegistry().Load(fixed_names::kIniRegistryFile)) << "the attribute icons' names";
    // The map's own hero of player 0 comes first: it has the lowest handle.
    std::vector<Unit*> heroes;
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* context) {
            auto* const unit = static_cast<Unit*>(agent);
            if (unit->ownerIndex == 0 && unit->typeRecord == CodeFromString("Kpal"))
                static_cast<std::vector<Unit*>*>(context)->push_back(unit);
            return 1;
        },
        &heroes, true);
    ASSERT_EQ(heroes.size(), 1u);
    for (int i = 1; i < 6; ++i) {
        heroes.push_back(Make("Kpal", 0, 60.0f * static_cast<float>(i)));
        ASSERT_NE(heroes.back(), nullptr);
    }
    ASSERT_NE(Make("Kpal", 1, 500.0f), nullptr) << "another player's hero";
    Run(20);
    HeroBar* const bar = Heroes();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->heroes().size(), 6u);
    for (int i = 0; i < HeroBar::kButtons; ++i) {
        EXPECT_TRUE(bar->button(i)->IsVisible()) << i;
        EXPECT_EQ(bar->button(i)->hero(), heroes[static_cast<std::size_t>(i)]->Handle()) << i;
    }
    EXPECT_EQ(bar->button(2)->tooltipText()->GetText(false), UnitDisplayName(*heroes[2]) + " (3) - Level 1");
    EXPECT_TRUE(bar->button(2)->enabled());
    // A new hero has his first skill point to spend: its count and the glow show until it is spent.
    ASSERT_EQ(HeroUnspentSkillPoints(*heroes[2]), 1);
    EXPECT_EQ(bar->button(2)->badge()->GetText(false), "1");
    EXPECT_TRUE(bar->button(2)->glowing());
    auto* const heroAbility = dynamic_cast<AbilityAHer*>(ResolveHandle(heroes[2]->heroAbility.Handle()));
    ASSERT_NE(heroAbility, nullptr);
    heroAbility->skillPoints = 0;
    bar->Refresh();
    EXPECT_EQ(bar->button(2)->badge()->GetText(false), " ") << "the blank text";
    EXPECT_FALSE(bar->button(2)->glowing());
    bar->UpdateHero(heroes[1], true);
    EXPECT_EQ(bar->button(4)->hero(), heroes[5]->Handle()) << "the sixth takes the freed place";
    EXPECT_EQ(bar->button(1)->hero(), heroes[2]->Handle());

    // A hero that is down keeps his button, disabled, without bars.
    heroes[3]->unitFlags |= Unit::kFlagRefusesOrders;
    bar->Refresh();
    EXPECT_FALSE(bar->button(2)->enabled());
    EXPECT_FALSE(bar->button(2)->glowing()) << "a fallen hero spends no points";
    // The kindred's altar of the demo data is named where he is revived.
    EXPECT_EQ(bar->button(2)->tooltipText()->GetText(false),
              UnitDisplayName(*heroes[3]) +
                  " (3) - Fallen: revive him at an altar|nRevive him at the Altar of Heroes");
    EXPECT_TRUE(bar->button(2)->IsVisible());
    EXPECT_EQ(bar->button(2)->hero(), heroes[3]->Handle());
    heroes[3]->unitFlags &= ~Unit::kFlagRefusesOrders;
    bar->Refresh();
    EXPECT_TRUE(bar->button(2)->enabled());

    // A click of the mouse on a button selects its hero.
    ASSERT_NO_FATAL_FAILURE(ClickOn(*bar->button(3)));
    RunUntilSelected(1);
    EXPECT_EQ(LocalSelection()->FirstUnit(), heroes[4]->Handle());

    // The hot key's click does the same; the card shows the hero's experience.
    bar->ClickHero(0);
    for (int frame = 0; frame < 100 && LocalSelection()->FirstUnit() != heroes[0]->Handle(); ++frame) Run(1);
    RunUntilSelected(1);
    ASSERT_EQ(Panel()->GetPanelIndex(), QueuePanel::kUnit);
    EXPECT_TRUE(Panel()->unitCard()->experienceBar()->IsVisible());
    char properName[64];
    ASSERT_TRUE(GetHeroProperName(*heroes[0], properName, sizeof properName));
    EXPECT_EQ(Panel()->unitCard()->nameText()->GetText(false), properName) << "a hero shows his own name";
    // His attributes in their order, with the icon of the one his damage follows; no food, gold
    // or owner's resources.
    const UnitInfoCard& card = *Panel()->unitCard();
    ASSERT_TRUE(card.heroAttributeFrame()->IsVisible());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(card.heroAttributeFrame()->attributeText(i)->GetText(false),
                  std::to_string(GetHeroAttribute(*heroes[0], i)))
            << i;
    }
    const int primary = PrimaryAttributeIndex(HeroPrimaryAttribute(*heroes[0]));
    ASSERT_GE(primary, 0);
    const char* const icon = GetIniRegistry().Lookup(names::kHeroPrimaryIconKeys[primary]);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(card.heroAttributeFrame()->icon()->fileName(), icon);
    EXPECT_TRUE(ImageFileExistsByBaseName(icon)) << icon;
    // The extended tooltips (the option's default) give what a point is worth below the title's
    // line; the plain ones only explain the attributes.
    const std::string detailed = card.heroAttributeFrame()->tooltipExtra();
    EXPECT_TRUE(card.heroAttributeFrame()->tooltipDescription().empty());
    for (const std::string& part : {PanelString(names::kHeroPrimaryMarker),
                                    FormatPanelString(names::kHeroAttributeDetailFormat, {"25"}),
                                    FormatPanelString(names::kHeroAttributeDetailFormat, {"0.3"}),
                                    FormatPanelString(names::kHeroPrimaryDetailFormat, {"1"})})
        EXPECT_NE(detailed.find(part), std::string::npos) << part << " in " << detailed;
    root_->SetOption34(0);
    Run(15);
    const std::string plain = card.heroAttributeFrame()->tooltipDescription();
    EXPECT_NE(plain.find(PanelString(names::kHeroPrimaryMarker)), std::string::npos);
    EXPECT_EQ(plain.find(FormatPanelString(names::kHeroAttributeDetailFormat, {"25"})), std::string::npos);
    EXPECT_TRUE(card.heroAttributeFrame()->tooltipExtra().empty());
    root_->SetOption34(1);
    EXPECT_FALSE(card.foodFrame()->IsVisible() || card.goldFrame()->IsVisible() ||
                 card.resourceFrame()->IsVisible());

    // Two quick clicks on the only selected hero take the camera to him; a slow pair does not.
    Unit* const first = heroes[0];
    const Vector3 at = GetUnitViewPosition(*first).point;
    root_->view().camera().JumpTo(at.x + 500.0f, at.y);
    bar->OnClick(0, 100000.0f);
    bar->OnClick(0, 100001.0f);
    EXPECT_NE(root_->view().camera().TargetPoint().x, at.x) << "too slow for a double click";
    bar->OnClick(0, 100001.25f);
    EXPECT_EQ(root_->view().camera().TargetPoint().x, at.x);
    EXPECT_EQ(root_->view().camera().TargetPoint().y, at.y);
}

TEST_F(SelectionAreaTest, TheProgressBarFollowsOnlyTimedJobsAndTheQueuePanelOnlyLiveUnits) {
    Unit* const unit = Make("kfot", 0, 0.0f);
    ASSERT_NE(unit, nullptr);
    BuildQueuePanel* const queue = Panel()->queuePanel();
    AbilityProgressBar* const bar = queue->progressBar();
    bar->SetSubject(unit);
    EXPECT_TRUE(bar->subject().IsNone()) << "a unit is no timed job";
    EXPECT_EQ(bar->GetProgress(), 0.0f);
    EXPECT_FALSE(UnitHasProduction(*unit));

    queue->SetUnit(unit, true);
    EXPECT_TRUE(queue->IsVisible());
    EXPECT_EQ(queue->nameText()->GetText(false), "Footman");
    EXPECT_EQ(queue->status(), 0);
    queue->ShowQueueItem(CodeFromString("kfot"), 2, false);
    EXPECT_EQ(queue->status(), 1);
    EXPECT_TRUE(queue->queueIcon(1)->IsVisible());
    queue->ShowQueueItem(CodeFromString("kfot"), 0, true);
    EXPECT_TRUE(queue->queueIcon(1)->IsVisible()) << "a finished report leaves the icons alone";
    queue->SetStatus(4);
    queue->ShowQueueItem(CodeFromString("karc"), 3, false);
    EXPECT_EQ(queue->status(), 4) << "a shown status stays";

    queue->SetUnit(nullptr, true);
    EXPECT_FALSE(queue->IsVisible()) << "without a live unit the panel hides";
}

TEST_F(SelectionAreaTest, TheBuffBarShowsTheFirstEightBuffsOfASingleUnitEachOnce) {
    Unit* const many = Make("kfot", 0, 0.0f);
    Unit* const twice = Make("kfot", 0, 60.0f);
    ASSERT_TRUE(many != nullptr && twice != nullptr);
    for (int i = 0; i < 9; ++i) AddBuff(*many, BuffCode(i));
    AddBuff(*twice, BuffCode(0));
    AddBuff(*twice, BuffCode(0));
    Run(10);
    BuffBar* const bar = Panel()->buffBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ShownCount(), 0);
    EXPECT_FALSE(bar->label()->IsVisible()) << "nothing selected";

    root_->input().selectionController().ClickSelect(*many, false, true);
    RunUntilSelected(1);
    EXPECT_EQ(bar->ShownCount(), 8) << "a ninth buff is not shown";
    // The list is walked from its newest member: the oldest buff reports ninth.
    for (int cell = 0; cell < BuffBar::kCells; ++cell) EXPECT_EQ(bar->cell(cell)->code, BuffCode(8 - cell));
    EXPECT_TRUE(bar->label()->IsVisible());

    root_->input().selectionController().ClickSelect(*twice, false, true);
    RunUntilSelectedAlone(*twice);
    EXPECT_EQ(bar->ShownCount(), 1) << "two buffs of one type show one icon";
    EXPECT_TRUE(bar->HasEntry(BuffCode(8))) << "entries are kept for the game";

    root_->input().selectionController().SelectUnits({many, twice}, false, true);
    RunUntilSelected(2);
    EXPECT_EQ(bar->ShownCount(), 0) << "only a single unit's buffs are shown";
    EXPECT_FALSE(bar->label()->IsVisible());
}

// The Warden's warding aura: a footman beside him carries its buff, which the buff bar shows with
// the buff's icon, and the card shows his armour 3 above the type's.
TEST_F(SelectionAreaTest, AHerosAuraShowsOnTheBuffBarAndTheCardOfAnAllyNearHim) {
    Unit* const warden = Make("Kpal", 0, 0.0f);
    Unit* const footman = Make("kfot", 0, 150.0f);
    ASSERT_TRUE(warden != nullptr && footman != nullptr);
    Run(10);
    root_->input().selectionController().ClickSelect(*footman, false, true);
    RunUntilSelected(1);
    BuffBar* const bar = Panel()->buffBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->ShownCount(), 1);
    EXPECT_EQ(bar->cell(0)->code, CodeFromString("BHad"));
    EXPECT_EQ(bar->cell(0)->tipText(), "Warding Aura");
    EXPECT_EQ(Panel()->unitCard()->armorFrame()->valueText()->GetText(false), "2|cFF30E030 +3|r");
}

TEST_F(SelectionAreaTest, ThePortraitShowsTheFirstSelectedUnitWithItsLifeInTheRampColour) {
    Unit* const footman = Make("kfot", 0, 0.0f);
    Unit* const archer = Make("karc", 0, 60.0f);
    ASSERT_TRUE(footman != nullptr && archer != nullptr);
    Run(10);
    UnitPortrait* const portrait = Portrait();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetModelFrameInstance(), nullptr);
    EXPECT_FALSE(portrait->lifeText()->IsVisible());

    root_->input().selectionController().ClickSelect(*footman, false, true);
    RunUntilSelected(1);
    EXPECT_EQ(portrait->unit(), footman);
    EXPECT_NE(portrait->GetModelFrameInstance(), nullptr);
    EXPECT_TRUE(portrait->DrawsModel()) << "the demo's portrait model brings its camera";
    EXPECT_EQ(portrait->lifeText()->GetText(false), "450 / 450");
    EXPECT_EQ(portrait->lifeText()->GetColor(), 0xFF00FF00u) << "full life is green";
    EXPECT_FALSE(portrait->manaText()->IsVisible()) << "a footman has no mana";

    SetUnitVitalValue(*footman, 0, 225.0f);
    Run(15);  // past the portrait's quarter of a second
    EXPECT_EQ(portrait->lifeText()->GetText(false), "225 / 450");
    EXPECT_EQ(portrait->lifeText()->GetColor(), 0xFFFFFF00u) << "half life is yellow";
    EXPECT_EQ(Panel()->unitCard()->lifeBar()->fill()->colour(), 0xFFFFFF00u)
        << "and so is the card's life bar";

    root_->input().selectionController().SelectUnits({archer, footman}, false, true);
    RunUntilSelected(2);
    EXPECT_EQ(portrait->unit(), LiveUnitOf(LocalSelection()->Entries().front().unit))
        << "the first of a group";

    KillUnit(*archer);
    KillUnit(*footman);
    Run(10);
    EXPECT_EQ(portrait->unit(), nullptr);
    EXPECT_EQ(portrait->GetModelFrameInstance(), nullptr) << "a dead unit clears the portrait";
    EXPECT_FALSE(portrait->lifeText()->IsVisible());
}

TEST_F(SelectionAreaTest, AnAttackedHeroBlinksHisButtonForThreeSecondsAndASecondAttackWaits) {
    Unit* const hero = Make("Kpal", 0, 0.0f);
    Unit* const fallen = Make("Kpal", 0, 60.0f);
    Unit* const enemy = Make("Kpal", 1, 120.0f);
    ASSERT_TRUE(hero != nullptr && fallen != nullptr && enemy != nullptr);
    Run(20);
    HeroBar* const bar = Heroes();
    ASSERT_NE(bar, nullptr);
    auto buttonOf = [bar](const Unit& unit) -> HeroButton* {
        for (int i = 0; i < HeroBar::kButtons; ++i)
            if (bar->button(i)->hero() == unit.Handle()) return bar->button(i);
        return nullptr;
    };
    HeroButton* const button = buttonOf(*hero);
    HeroButton* const fallenButton = buttonOf(*fallen);
    ASSERT_TRUE(button != nullptr && fallenButton != nullptr);

    // The game's warning of an attack reaches the bar.
    WarnUnitAttacked(AttackAlertFor(*hero));
    ASSERT_TRUE(button->flashing());
    EXPECT_FALSE(button->flashShown()) << "the first change comes after one interval";
    const bool blinks[] = {true, false, true, false, true};
    for (const bool shown : blinks) {
        button->AdvanceFlash(HeroBar::kFlashInterval);
        EXPECT_EQ(button->flashShown(), shown);
        EXPECT_FALSE(button->StartFlash(1.0f, 0.1f)) << "a running flash takes no other";
    }
    button->AdvanceFlash(HeroBar::kFlashInterval);
    EXPECT_FALSE(button->flashing());
    EXPECT_FALSE(button->flashShown()) << "it ends on the plain button";

    // Within the game's frames a long frame ends a flash shown or not.
    WarnUnitAttacked(AttackAlertFor(*hero));
    Run(10);
    EXPECT_TRUE(button->flashing());
    Run(150);
    EXPECT_FALSE(button->flashing());
    EXPECT_FALSE(button->flashShown());

    fallen->unitFlags |= Unit::kFlagRefusesOrders;
    WarnUnitAttacked(AttackAlertFor(*fallen));
    WarnUnitAttacked(AttackAlertFor(*enemy));
    EXPECT_FALSE(fallenButton->flashing()) << "a fallen hero does not flash";
    for (int i = 0; i < HeroBar::kButtons; ++i) EXPECT_FALSE(bar->button(i)->flashing()) << i;
    EXPECT_FALSE(button->StartFlash(0.0f, 0.5f));
    EXPECT_FALSE(button->StartFlash(3.0f, 0.0f));
    fallen->unitFlags &= ~Unit::kFlagRefusesOrders;
}

TEST_F(SelectionAreaTest, ThePortraitTalksWhileItsUnitsVoicePlays) {
    Unit* const footman = Make("kfot", 0, 0.0f);
    Unit* const archer = Make("karc", 0, 60.0f);
    ASSERT_TRUE(footman != nullptr && archer != nullptr);
    // The portrait's model records what it is asked to play.
    VisibleModelServices* const before = VisibleModelPort::IsDefault() ? nullptr : &VisibleModelPort::Get();
    InstallStandInModelServices();
    Run(5);
    root_->input().selectionController().ClickSelect(*footman, false, true);
    RunUntilSelected(1);
    UnitPortrait* const portrait = Portrait();
    ASSERT_NE(portrait, nullptr);
    auto* const model = dynamic_cast<StandInModelInstance*>(portrait->GetModelFrameInstance());
    ASSERT_NE(model, nullptr);
    const std::vector<std::uint32_t> stand = model->animationTokens;
    const std::vector<std::uint32_t> talk = {stand.front(), 21};

    struct Case {
        const char* what;
        std::uint32_t code;
        const Unit* speaker;
        float length;
        bool talks;
    };
    const Case cases[] = {
        {"another unit's voice", kSoundEventStarted, archer, 1.0f, false},
        {"a voice of no length", kSoundEventStarted, footman, 0.0f, false},
        {"the shown unit's voice", kSoundEventStarted, footman, -1.0f, true},
        {"another unit's end", kSoundEventEnded, archer, -1.0f, true},
        {"its end", kSoundEventEnded, footman, -1.0f, false},
    };
    for (const Case& c : cases) {
        portrait->HearSound(SoundEvent{c.code, c.speaker->Handle(), -1, c.length});
        EXPECT_EQ(portrait->talking(), c.talks) << c.what;
        EXPECT_EQ(model->animationTokens, c.talks ? talk : stand) << c.what;
    }

    // A voice of a known length talks that long when no end is heard.
    portrait->HearSound(SoundEvent{kSoundEventStarted, footman->Handle(), -1, 0.5f});
    Run(20);
    EXPECT_TRUE(portrait->talking());
    Run(10);
    EXPECT_FALSE(portrait->talking());
    EXPECT_EQ(model->animationTokens, stand);
    VisibleModelPort::Set(before);
}

TEST_F(SelectionAreaTest, TheUnitTipShowsTheOwnerAndAHerosNameAndLevelAndFitsItsLines) {
    Unit* const footman = Make("kfot", 0, 0.0f);
    Unit* const hero = Make("Kpal", 0, 60.0f);
    Unit* const neutral = Make("kfot", 12, 120.0f);
    ASSERT_TRUE(footman != nullptr && hero != nullptr && neutral != nullptr);
    Run(5);
    auto* const tip = dynamic_cast<UnitInfoTip*>(GetFrameByName(names::kUnitInfoTip, 0));
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->showing());

    tip->SetObject(footman->Handle());
    ASSERT_TRUE(tip->showing());
    ASSERT_FALSE(GetPlayerName(0).empty());
    EXPECT_EQ(tip->line(0)->GetText(false), GetPlayerName(0));
    EXPECT_EQ(tip->line(0)->GetColor(), GetPlayerColor(0)) << "in the owner's colour";
    EXPECT_FALSE(tip->lineUsed(1)) << "a plain unit shows no name line";
    EXPECT_FALSE(tip->lineUsed(2));
    const float oneLine = tip->GetHeight();

    tip->SetObject(hero->Handle());
    ASSERT_TRUE(tip->lineUsed(1) && tip->lineUsed(2));
    EXPECT_EQ(tip->line(1)->GetText(false), UnitDisplayName(*hero));
    EXPECT_EQ(tip->line(2)->GetText(false), "Level " + std::to_string(GetUnitLevel(*hero)));
    EXPECT_GT(tip->GetHeight(), oneLine) << "the box grows with its lines";
    const int layouts = tip->layouts();
    tip->SetObject(hero->Handle());
    EXPECT_EQ(tip->layouts(), layouts) << "the same unit again changes nothing";

    tip->SetObject(neutral->Handle());
    EXPECT_FALSE(tip->showing()) << "a neutral unit has neither a player nor a name line";
    tip->SetObject(footman->Handle());
    EXPECT_TRUE(tip->showing());
    KillUnit(*footman);
    Run(20);
    tip->SetObject(footman->Handle());
    EXPECT_FALSE(tip->showing()) << "a dead unit hides the tip";
}

class FixedHours final : public TimeOfDaySource {
  public:
    float Hours() const override { return hours; }
    float hours = 0.0f;
};

TEST_F(SelectionAreaTest, TheTimeOfDayTooltipTellsHoursAndMinutesAndFollowsTheClockWhileShown) {
    auto* const indicator = dynamic_cast<TimeOfDayIndicator*>(GetFrameByName(names::kTimeOfDayIndicator, 0));
    ASSERT_NE(indicator, nullptr);
    auto* const hover = dynamic_cast<TimeOfDayHover*>(GetFrameByName(names::kTimeOfDayHover, 0));
    ASSERT_NE(hover, nullptr);
    hover->OnMouseEnter();
    EXPECT_TRUE(indicator->tooltipShown());
    EXPECT_EQ(indicator->tooltip()->GetText(false).rfind("Time of day: 0:00\n", 0), 0u)
        << "without a clock the time is 0: " << indicator->tooltip()->GetText(false);

    FixedHours clock;
    clock.hours = 13.999f;
    TimeOfDayPort::Install(clock);
    Run(1);
    EXPECT_EQ(indicator->tooltip()->GetText(false).rfind("Time of day: 13:59\n", 0), 0u);
    clock.hours = 14.5f;
    Run(1);
    EXPECT_EQ(indicator->tooltip()->GetText(false).rfind("Time of day: 14:30\n", 0), 0u);

    hover->OnMouseLeave();
    EXPECT_FALSE(indicator->tooltipShown());
    clock.hours = 6.0f;
    Run(1);
    EXPECT_EQ(indicator->tooltip()->GetText(false).rfind("Time of day: 14:30\n", 0), 0u)
        << "a hidden tooltip is not rewritten";
}

class SelectionAreaReplayTest : public testing::ReplayWatchTest {
  protected:
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void TearDown() override {
        testing::ReplayWatchTest::TearDown();
        ClearDefinitionRegistry();
    }
};

TEST_F(SelectionAreaReplayTest, AWatchedReplayShowsTheObservedUnit) {
    const std::string replay = RecordReplay();
    ASSERT_FALSE(replay.empty());
    ASSERT_TRUE(StartReplayGame(replay.c_str()));
    root_ = GetGameUI();
    ASSERT_NE(root_, nullptr);
    Unit* const unit = MakeUnit(0, 0, 0);
    ASSERT_NE(unit, nullptr);
    Run(5);
    root_->input().selectionController().ClickSelect(*unit, false, false);
    Run(20);
    auto* const panel = dynamic_cast<QueuePanel*>(GetFrameByName(names::kSelectionPanel, 0));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(LocalSelection()->IsEmpty()) << "a replay selects nothing";
    ASSERT_EQ(panel->GetPanelIndex(), QueuePanel::kUnit);
    EXPECT_EQ(panel->unitCard()->nameText()->GetText(false), "Footman");
    auto* const portrait = dynamic_cast<UnitPortrait*>(GetFrameByName(names::kUnitPortrait, 0));
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->unit(), unit) << "the portrait shows the observed unit too";
}

}  // namespace
}  // namespace tessera
