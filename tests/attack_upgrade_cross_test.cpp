// An attack upgrade in a game started as the program starts one, with its interface: the archers'
// training (its effects add a damage die and range) applied through the game's own upgrade path as
// a finished research applies it, shown on the unit card and felt in the archer's hits; the
// blades researched from the Barracks' command card, shown on the cards of the footmen that were
// there and of those made afterwards. And the steps of a unit's placement and a command's sending
// that the game installs.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "base/ini_registry.h"
#include "game/game.h"
#include "game/player.h"
#include "game/selection.h"
#include "game/simulation_events_test_support.h"
#include "object/command_message.h"
#include "object/object_creation.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/construction/ability_ares_research.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_targets.h"
#include "sim/units/widgets/widget_placement_steps.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/selection/selection_names.h"
#include "ui/game/selection/stat_frames.h"
#include "ui/game/selection/unit_info_card.h"

namespace tessera {
namespace {

constexpr const char* kTraining = "Rkmt";

class AttackUpgradeCrossTest : public testing::GameInterfaceTest {
  protected:
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void TearDown() override {
        testing::GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
        DestroyIniRegistry();
    }
    static QueuePanel* Panel() {
        return dynamic_cast<QueuePanel*>(GetFrameByName(selection_names::kSelectionPanel, 0));
    }
    // What a research of the upgrade does when it is done: the player's level rises and the
    // upgrade's effects reach his units.
    static void FinishResearch(const char* upgrade) {
        ASSERT_EQ(ResearchUpgrade(CodeFromString(upgrade), 0), 1);
        GetGame()->GetPlayer(0)->AddUpgradeLevel(CodeFromString(upgrade));
    }
    void Select(Unit& unit) {
        root_->input().selectionController().ClickSelect(unit, false, true);
        for (int frame = 0; frame < 100 && !LocalSelection()->Contains(unit.Handle()); ++frame) Run(1);
        ASSERT_TRUE(LocalSelection()->Contains(unit.Handle()));
        Run(15);
    }
    // The damage and the upgrade level that the selected unit's card shows for its first weapon.
    std::pair<std::string, std::string> CardOf(Unit& unit) {
        Select(unit);
        const QueuePanel* const panel = Panel();
        if (panel == nullptr) return {};
        const AttackStatFrame& card = *panel->unitCard()->attackFrame(0);
        return {card.valueText()->GetText(false), card.levelText()->GetText(false)};
    }
    // The life the target loses at each hit while the archer shoots it, for the hits.
    std::vector<Real> Hits(Unit& target, const std::size_t hits) {
        std::vector<Real> lost;
        Real before = target.GetLife();
        for (int frame = 0; frame < 4000 && lost.size() < hits; ++frame) {
            Run(1);
            const Real now = target.GetLife();
            if (now < before) lost.push_back(before - now);
            before = now;
        }
        return lost;
    }
};

TEST_F(AttackUpgradeCrossTest, TheArchersTrainingShowsOnTheCardAndItsHitsDealTheExtraDie) {
    Unit* const archer = MakeUnit(0, 0, 0, "karc");
    ASSERT_NE(archer, nullptr);
    auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*archer));
    ASSERT_NE(attack, nullptr);
    Run(10);
    root_->input().selectionController().ClickSelect(*archer, false, true);
    for (int frame = 0; frame < 100 && !LocalSelection()->Contains(archer->Handle()); ++frame) Run(1);
    Run(2);
    ASSERT_NE(Panel(), nullptr);
    const AttackStatFrame& card = *Panel()->unitCard()->attackFrame(0);
    ASSERT_TRUE(card.IsVisible());
    EXPECT_EQ(card.valueText()->GetText(false), "13 - 16") << "a die of four sides and 12";
    EXPECT_NE(card.tooltipDescription().find("Range: 500"), std::string::npos) << card.tooltipDescription();

    // A target that stands and takes the hits without striking back, within the archer's reach.
    Unit* const target = MakeUnit(1, 400, 0, "kfot");
    ASSERT_NE(target, nullptr);
    target->SetLifeMaximum(100000);
    target->SetLife(100000);
    auto* const theirs = dynamic_cast<AttackAbility*>(UnitAttackAbility(*target));
    ASSERT_NE(theirs, nullptr);
    theirs->AttackSetWeaponsEnabled(kBothWeapons, false);
    const std::vector<Real> plain = Hits(*target, 12);
    ASSERT_EQ(plain.size(), 12u) << "the archer shoots the target";

    FinishResearch(kTraining);
    // The card looks at its unit again every quarter of a second.
    Run(20);
    EXPECT_EQ(attack->diceCount[0], 2);
    EXPECT_EQ(attack->AttackMaxRange(0), 550.0f);
    EXPECT_EQ(card.valueText()->GetText(false), "14 - 20") << "two dice now";
    EXPECT_NE(card.tooltipDescription().find("Range: 550"), std::string::npos) << card.tooltipDescription();

    const std::vector<Real> trained = Hits(*target, 12);
    ASSERT_EQ(trained.size(), 12u);
    // The same armour takes the same share of each: the bounds and the mean of the hits grow by
    // the die's.
    const auto mean = [](const std::vector<Real>& v) {
        return std::accumulate(v.begin(), v.end(), Real(0)) / static_cast<Real>(v.size());
    };
    const Real share = *std::min_element(plain.begin(), plain.end()) / Real(13);
    EXPECT_LE(*std::max_element(plain.begin(), plain.end()), Real(16) * share + 0.01f);
    EXPECT_GT(*std::max_element(trained.begin(), trained.end()), Real(16) * share + 0.01f)
        << "a hit beyond the untrained most";
    EXPECT_GT(mean(trained), mean(plain) + Real(1.5f) * share) << "the second die's mean of 2.5";
}

// The road of a research: the Barracks' button for the blades, paid and run to its end, and the
// footmen's cards, of one that was there and of one made afterwards, show the sharper blades.
TEST_F(AttackUpgradeCrossTest, TheBladesResearchedFromTheCardShowOnTheFootmensCards) {
    const TypeCode blades = CodeFromString("Rkrg");
    SetGameSetting(kSettingFastBuild, true);
    Player& player = *GetGame()->GetPlayer(0);
    player.SetStat(kStatGold, 10 * 10000);
    player.SetStat(kStatLumber, 10 * 10000);
    Unit* const footman = MakeUnit(0, -300, 0, "kfot");
    ASSERT_NE(footman, nullptr);
    Real x = centre_.x + 400.0f;
    Real y = centre_.y;
    Real facing = 0;
    Unit* const barracks = CreateUnit(0, CodeFromString("kbar"), x, y, facing,
                                      kCreateCountFinished | kCreateProvideSupply, 0, 0);
    ASSERT_NE(barracks, nullptr);
    auto* const research = dynamic_cast<AbilityARes*>(FindAbility(*barracks, AbilityARes::kTypeCode));
    ASSERT_NE(research, nullptr);
    Run(10);
    const auto before = CardOf(*footman);
    EXPECT_EQ(before, (std::pair<std::string, std::string>{"13 - 16", "0"})) << "no blades yet";

    Select(*barracks);
    ASSERT_TRUE(ClickButtonOf(blades)) << "the Barracks' card offers the blades";
    ASSERT_TRUE(research->IsResearching());
    for (int i = 0; i < 400 && research->IsResearching(); ++i) Run(10);
    ASSERT_FALSE(research->IsResearching());
    ASSERT_EQ(GetPlayerUpgradeLevel(blades, 0), 1);

    EXPECT_EQ(CardOf(*footman), (std::pair<std::string, std::string>{"14 - 17", "1"}))
        << "the footman that was there";
    Unit* const recruit = MakeUnit(0, -300, 200, "kfot");
    ASSERT_NE(recruit, nullptr);
    Run(10);
    EXPECT_EQ(CardOf(*recruit), (std::pair<std::string, std::string>{"14 - 17", "1"}))
        << "a footman made afterwards";
}

// Each upgrade effect on the attack, applied for a level as a research applies it, changes what it
// names on the unit's weapon through the services the game installs.
TEST_F(AttackUpgradeCrossTest, EachAttackUpgradeEffectChangesItsValueOfTheWeapon) {
    struct Case {
        const char* effect;
        Real base;
        Real (*read)(const AttackAbility& attack);
        Real by;
    };
    const Case cases[] = {
        {"ratx", 3, [](const AttackAbility& a) { return Real(a.damageBonus[0]); }, 3},
        {"ratd", 2, [](const AttackAbility& a) { return Real(a.diceCount[0]); }, 2},
        {"ratr", 75, [](const AttackAbility& a) { return a.weaponRange[0].Value(); }, 75},
        {"radl", 0.25f, [](const AttackAbility& a) { return a.missileFactor[0].Value(); }, 0.25f},
        {"rasd", 40, [](const AttackAbility& a) { return a.spillDistance[0].Value(); }, 40},
        {"rasr", 60, [](const AttackAbility& a) { return a.spillRadius[0].Value(); }, 60},
        {"ratc", 2, [](const AttackAbility& a) { return Real(a.missileValue[0]); }, 2},
        {"rats", 0.5f, [](const AttackAbility& a) { return a.AttackRateFactor(-1); }, 0.5f},
        // The base names the weapons it switches: here the first, off at level 0.
        {"renw", 1, [](const AttackAbility& a) { return Real(a.WeaponEnabled(0) ? 1 : 0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        Unit* const archer = MakeUnit(0, 0, 0, "karc");
        ASSERT_NE(archer, nullptr);
        auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*archer));
        ASSERT_NE(attack, nullptr);
        auto* const effect = dynamic_cast<UpgradeEffect*>(CreateAgentOfClass(CodeFromString(c.effect)));
        ASSERT_NE(effect, nullptr);
        effect->Init(c.base, Real(0));
        const Real before = c.read(*attack);
        effect->ApplyLevelChange(*archer, 0, 1);
        EXPECT_NEAR(c.read(*attack), before + c.by, 1e-5f);
        if (std::string(c.effect) == "renw") {
            effect->ApplyLevelChange(*archer, 1, 0);
            EXPECT_FALSE(attack->WeaponEnabled(0)) << "off at level 0";
        } else {
            effect->ApplyLevelChange(*archer, 1, 0);
            EXPECT_NEAR(c.read(*attack), before, 1e-5f) << "taken back";
        }
        RemoveAgent(effect);
    }
}

TEST_F(AttackUpgradeCrossTest, TheGameInstallsThePlacementStepsAndTheSendersPreSendStep) {
    EXPECT_FALSE(WidgetPlacementPort::IsDefault()) << "the game's placement steps";
    // The pre-send step runs for an order and a hot key, not for a selection command: the local
    // player's selection panels are brought up to date before the order leaves.
    testing::TakeGameEvents();
    ASSERT_TRUE(SendImmediateOrder(AttackAbility::kOrderAttack, 0));
    EXPECT_EQ(testing::TakeGameEventsOf<SelectionRefreshDue>(), (std::vector<SelectionRefreshDue>{{0}}));
    Unit* const archer = MakeUnit(0, 0, 0, "karc");
    ASSERT_NE(archer, nullptr);
    testing::TakeGameEvents();
    ASSERT_TRUE(SendSelectOneUnit(*archer, 3));
    EXPECT_TRUE(testing::TakeGameEventsOf<SelectionRefreshDue>().empty())
        << "a selection command has no pre-send step";
}

}  // namespace
}  // namespace tessera
