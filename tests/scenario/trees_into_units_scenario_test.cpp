// The Grovecaller wakes the trees of the field's tree line: the trees within the spell's area fall
// and as many grove spirits as trees fell stand at the point she aimed at, never more than the
// spell's number; they are still there after a save and go when their time is up. Open ground
// refuses the cast.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "scenario_fixture.h"

#include "game/game.h"
#include "game/simulation_events.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/abilities/ability_aefn_trees_into_units.h"
#include "sim/abilities/classes/summons/summon_point_check.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/widgets/destructable.h"

namespace tessera {
namespace {

using namespace scenario;

using TreesIntoUnitsScenarioTest = testing::ScenarioTest;

std::vector<Destructable*> StandingTrees() {
    std::vector<Destructable*> trees;
    for (Destructable* const tree : CollectAgentsOfType<Destructable>(kDestructableCode, true))
        if (!tree->IsDead()) trees.push_back(tree);
    std::ranges::sort(trees, {}, [](const Destructable* t) { return t->GetPosition().GetPosition().x; });
    return trees;
}

std::vector<Unit*> Spirits() {
    std::vector<Unit*> spirits;
    for (Agent* const agent : CollectAgentsOfType<Agent>(kUnitCode, true)) {
        Unit* const unit = AsUnit(agent);
        if (unit != nullptr && !unit->IsDead() && unit->typeRecord == AbilityAEfn::kSummonedType)
            spirits.push_back(unit);
    }
    return spirits;
}

// Hears whether player 0 is told that no tree stands at the point.
void HearNoTrees(const SimulationEvent& event, void* const context) {
    const auto* const message = std::get_if<JobMessageDue>(&event);
    if (message != nullptr && message->player == 0 && message->message == AbilityAEfn::kMessageNoTrees)
        *static_cast<bool*>(context) = true;
}

struct TreeCase {
    const char* what;
    // Where the Grovecaller aims: halfway between two trees of the line (by their order from the
    // west), raised from the line by `off`.
    int westTree;
    int eastTree;
    Real off;
    // Whether the aimed ground is closed, as a tree's is (open ground refuses the order itself).
    bool closed;
    Real area;
    Real most;
    int felled;
    int risen;
    // The player is told that no tree stands there.
    bool toldNoTrees;
};

TEST_F(TreesIntoUnitsScenarioTest, TheTreesAroundThePointRiseThereUpToTheSpellsNumber) {
    const TreeCase cases[] = {
        // Trees stand 128 apart: 140 around the second tree reaches the first three.
        {"three trees, at most five", 1, 1, 0, true, 140, 5, 3, 3, false},
        {"the whole line, at most five", 2, 3, 0, true, 400, 5, 6, 5, false},
        {"the whole line, at most two", 2, 3, 0, true, 400, 2, 6, 2, false},
        {"open ground refuses the order", 2, 3, -600, false, 100, 5, 0, 0, false},
        {"closed ground without trees", 2, 3, -600, true, 100, 5, 0, 0, true},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Scenario grove{
            .name = c.what,
            .units = {{.name = "caller", .type = "sgcl", .at = {-1100, 1000}}},
            .steps = Seconds(60),
        };
        ScenarioGame game(grove);
        ASSERT_TRUE(game.Start(kScenarioMap));
        ASSERT_TRUE(game.PlayTo(Seconds(0.5)));
        const std::vector<Destructable*> line = StandingTrees();
        ASSERT_EQ(line.size(), 6u) << "the field's tree line";
        const Vector3 west = line[c.westTree]->GetPosition().GetPosition();
        const Vector3 east = line[c.eastTree]->GetPosition().GetPosition();
        const Real x = (west.x + east.x) / 2;
        const Real y = (west.y + east.y) / 2 + c.off;

        Unit* const caller = game.FindUnit("caller");
        ASSERT_NE(caller, nullptr);
        auto* const spell = dynamic_cast<AbilityAEfn*>(FindAbility(*caller, AbilityAEfn::kTypeCode));
        ASSERT_NE(spell, nullptr) << "the Grovecaller carries the spell";
        spell->area[spell->level].SetValue(c.area);
        spell->dataA[spell->level].SetValue(c.most);
        const Real mana = caller->mana.GetValue();
        // The demo's trees mark no ground of their own on the path grid: the aimed cell is marked
        // as their ground would be, open ground is left as it is.
        if (c.closed) SetCellFlagsAtPoint(x, y, kSummonPathKind, true);

        std::vector<Unit*> selection = {caller};
        ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
        bool told = false;
        GetGame()->Events().AddDrain(&HearNoTrees, &told);
        ASSERT_TRUE(SendPointOrder(AbilityAEfn::kCastOrderId, x, y, command_flags::kWholeSelection));
        ASSERT_TRUE(game.PlayTo(Seconds(6)));

        EXPECT_EQ(6 - static_cast<int>(StandingTrees().size()), c.felled) << "trees felled";
        const std::vector<Unit*> spirits = Spirits();
        ASSERT_EQ(static_cast<int>(spirits.size()), c.risen) << "grove spirits";
        for (const Unit* const spirit : spirits) {
            const Vector3 at = spirit->position.GetPosition();
            // They stand up at the point itself (pushed aside a little where they crowd).
            EXPECT_LT(std::abs(at.x - x) + std::abs(at.y - y), 200) << "near the aimed point";
            EXPECT_EQ(spirit->OwnerPlayerIndex(), 0);
            EXPECT_NE(FindAbility(*spirit, BuffBEfn::kTypeCode), nullptr) << "for its time";
        }
        GetGame()->Events().RemoveDrain(&HearNoTrees, &told);
        EXPECT_EQ(told, c.toldNoTrees) << "message 90";
        if (c.risen == 0) {
            EXPECT_EQ(caller->mana.GetValue(), mana) << "a refused cast costs nothing";
        }

        const std::string saved = folder_.path() + "/grove.tsav";
        ASSERT_TRUE(game.Save(saved));
        ASSERT_TRUE(game.Load(saved));
        ASSERT_TRUE(game.PlayTo(Seconds(8)));
        EXPECT_EQ(static_cast<int>(Spirits().size()), c.risen) << "after the save";
        EXPECT_EQ(6 - static_cast<int>(StandingTrees().size()), c.felled) << "after the save";
        // 40 seconds from the cast.
        ASSERT_TRUE(game.PlayTo(Seconds(50)));
        EXPECT_TRUE(Spirits().empty()) << "their time is up";
        game.End();
    }
}

}  // namespace
}  // namespace tessera
