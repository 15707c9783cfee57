// The Grave Lord's spells in a game, cast from the command card: his whirl strikes the foe beside
// him for 10 five times a second for 2 seconds, while his own blows strike nothing; his dark pact
// spends a Skeleton Warrior of his own for half a mana point per point of its life. Both play
// through a save taken while the whirl turns.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/areas/ability_adis_dispel.h"
#include "sim/abilities/classes/areas/ability_ahhb_heal_or_harm.h"
#include "sim/abilities/classes/areas/ability_aoww_spin.h"
#include "sim/abilities/classes/areas/ability_audd_decaying_ground.h"
#include "sim/abilities/classes/sacrifice/ability_audr_sacrifice.h"

namespace tessera {
namespace {

using namespace scenario;

using GraveLordScenarioTest = testing::ScenarioTest;

TEST_F(GraveLordScenarioTest, TheWhirlStrikesTheFoeBesideHimAndThePactRefillsHisMana) {
    const Scenario scenario{
        .name = "the Grave Lord whirls beside a footman, then spends a Skeleton Warrior",
        .units = {{.name = "lord", .type = "Hgrl", .at = {0, 0}},
                  {.name = "bone", .type = "uske", .at = {-1200, 0}},
                  {.name = "foe", .type = "kfot", .owner = 1, .at = {120, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"lord"}, .order = AbilityAOww::kOrderId},
             {.step = Seconds(4), .select = {"lord"}, .order = AbilityAUdr::kOrderId, .target = "bone"}},
        // One blow of the Grave Lord (some 45) lands before the whirl; the ten strikes of 10 come
        // in its 2 seconds, and no blow of his counts meanwhile.
        .expectations = {{.step = Seconds(1.3), .unit = "foe", .life = Between(400, 410)},
                         {.step = Seconds(2), .unit = "foe", .life = Between(351, 399), .carries = {"BOww"}},
                         {.step = Seconds(3.3), .unit = "foe", .life = Between(300, 310), .lacks = {"BOww"}},
                         {.step = Seconds(3.9), .unit = "lord", .mana = Between(400, 450)},
                         {.step = Seconds(3.9), .unit = "bone", .alive = true},
                         {.step = Seconds(7), .unit = "bone", .alive = false},
                         {.step = Seconds(7), .unit = "lord", .mana = Between(539.9, 540)}},
        .steps = Seconds(8),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

// The decaying ground under a foe's sentry ward (50 life) takes a twentieth of it (2.5) each second
// while the Grave Lord channels; a move order ends the channel, the field and the decay at once.
Scenario DecayingGroundThenAWalk() {
    return Scenario{
        .name = "the Grave Lord's decaying ground under a foe's ward, then he walks off",
        .units = {{.name = "lord", .type = "Hgrl", .at = {0, 0}},
                  {.name = "ward", .type = "nswd", .owner = 1, .at = {650, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"lord"}, .order = AbilityAUdd::kOrderId, .point = Point{650, 0}},
             {.step = Seconds(4.5), .select = {"lord"}, .order = move_plan::kMove, .point = Point{-600, 0}}},
        .expectations = {{.step = Seconds(2),
                          .unit = "ward",
                          .carries = {"BUdd"},
                          .live = LiveAgents{"XUdd", Exactly(1)}},
                         {.step = Seconds(2), .unit = "lord", .order = AbilityAUdd::kOrderId},
                         {.step = Seconds(4.4), .unit = "ward", .life = Between(39.9, 42.6)},
                         {.step = Seconds(4.7),
                          .unit = "ward",
                          .lacks = {"BUdd"},
                          .live = LiveAgents{"XUdd", Exactly(0)}},
                         {.step = Seconds(7), .unit = "ward", .life = Between(39.9, 42.6)}},
        .steps = Seconds(8),
        .saveAt = Seconds(3),
    };
}

TEST_F(GraveLordScenarioTest, DecayingGroundRotsAFoeUntilAMoveOrderEndsTheChannel) {
    Run(DecayingGroundThenAWalk());
}

// The decay's moments and the scatter of its art come from the game's streams: a second game and a
// second process fed the same commands decay alike.
TEST_F(GraveLordScenarioTest, TheSameGroundDecaysInASecondGameAndASecondProcess) {
    Scenario scenario = DecayingGroundThenAWalk();
    scenario.saveAt = 0;
    ExpectAlikeInASecondGameAndProcess(scenario, "GraveLordScenarioTest.TheSameGround*",
                                       "TESSERA_DECAY_DIGEST");
}

// The unbinding at a blight spire: the blight there is cleared before the spire spreads again, and
// the foe's Warden within the area loses 50 mana (a hero is no summons: he takes no damage). The
// sylvan Vinekeeper's cleansing at the same spire leaves the blight.
TEST_F(GraveLordScenarioTest, TheUnbindingClearsTheBlightAndTheSylvanCleansingLeavesIt) {
    const struct {
        const char* caster;
        const char* type;
        OrderId order;
        bool clears;
    } cases[] = {{"the Grave Lord", "Hgrl", AbilityAdis::kOrderId, true},
                 {"the Vinekeeper", "svin", AbilityAdis::kOrderId, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caster);
        Scenario scenario{
            .name = std::string(c.caster) + " dispels at a blight spire",
            .units = {{.name = "caster", .type = c.type, .at = {-500, 0}},
                      {.name = "spire", .type = "hbls", .owner = 1, .at = {0, 0}},
                      {.name = "warden", .type = "Kpal", .owner = 1, .at = {100, 150}}},
            .commands =
                {{.step = Seconds(0.5), .select = {"caster"}, .order = c.order, .point = Point{0, 0}}},
            .expectations =
                {{.step = Seconds(0.4), .unit = "warden", .mana = Between(300, 10000), .blighted = {{0, 0}}},
                 {.step = Seconds(1.5), .unit = "warden", .life = AtLeast(1)}},
            .steps = Seconds(1.8),
            // Before the cast: a blight spire's load paints its whole disc again, so a save taken
            // after the clearing would not come back as it was saved.
            .saveAt = Seconds(0.3),
        };
        ExpectRow after{.step = Seconds(1.5)};
        (c.clears ? after.unblighted : after.blighted).push_back({0, 0});
        scenario.expectations.push_back(after);
        Run(scenario);
    }
}

// The last rites heal the Grave Lord's wounded footman by 200, and strike a foe's Skeleton Warrior
// (undead, 350 life) for 100.
TEST_F(GraveLordScenarioTest, TheLastRitesHealALivingUnitOfHisAndStrikeAnUndeadFoe) {
    const Scenario scenario{
        .name = "the Grave Lord's last rites on his wounded footman and a foe's skeleton",
        .units = {{.name = "lord", .type = "Hgrl", .at = {0, 0}},
                  {.name = "hurt", .type = "kfot", .at = {200, 0}, .life = 150},
                  {.name = "skeleton", .type = "uske", .owner = 1, .at = {-750, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"lord"}, .order = AbilityAHhb::kOrderId, .target = "hurt"},
             {.step = Seconds(4.5),
              .select = {"lord"},
              .order = AbilityAHhb::kOrderId,
              .target = "skeleton"}},
        .expectations = {{.step = Seconds(0.9), .unit = "hurt", .life = Between(149, 152)},
                         {.step = Seconds(2.2), .unit = "hurt", .life = Between(349, 353)},
                         {.step = Seconds(4.4), .unit = "skeleton", .life = Exactly(350)},
                         {.step = Seconds(5.4), .unit = "skeleton", .life = Between(249, 251)}},
        .steps = Seconds(5.5),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
