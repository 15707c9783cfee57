// Units that change hands in a game: the Marshal's binding hands player 1's wolf to his player,
// and the warding aura and the keen sight the wolf carries go on working, now for its new side;
// heroes handed over keep their regeneration. The games are saved around the changes, so that
// they happen in the loaded games as well.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/owner/ability_ansl_capture_spell.h"

namespace tessera {
namespace {

using namespace scenario;

using OwnerChangeScenarioTest = testing::ScenarioTest;

// The field whose east seat is a computer's.
constexpr const char* kComputerField = "maps\\computer.tmap";

// The cottage of a third player is hidden by its buff, so only a detector shows it; it stands
// where the wolf's sight reaches all along and beyond where the Marshal or the wolf would go for
// it. The wolf chases the Marshal before it is bound.
TEST_F(OwnerChangeScenarioTest, ABoundWolfsAuraAndDetectorWorkForItsNewPlayer) {
    const Scenario scenario{
        .name = "a wolf with an aura and keen sight is bound and changes hands",
        .units = {{.name = "marshal", .type = "Kmar", .at = {0, 0}},
                  {.name = "wolf", .type = "nwlf", .owner = 1, .at = {0, 350}, .abilities = {"Awda", "Aksi"}},
                  {.name = "cottage",
                   .type = "kcot",
                   .owner = 2,
                   .at = {700, 0},
                   .classes = {"Binv"},
                   .classBuffSeconds = 60}},
        .commands =
            {{.step = Seconds(1), .select = {"marshal"}, .order = AbilityANsl::kOrderId, .target = "wolf"}},
        .expectations = {{.step = Seconds(0.9), .unit = "wolf", .carries = {"BHad"}},
                         {.step = Seconds(0.9), .unit = "marshal", .lacks = {"BHad"}},
                         {.step = Seconds(0.9), .unit = "cottage", .detectedFor = {1}, .undetectedFor = {0}},
                         {.step = Seconds(7), .unit = "wolf", .carries = {"BHad"}, .owner = 0},
                         {.step = Seconds(7), .unit = "marshal", .carries = {"BHad"}},
                         {.step = Seconds(7), .unit = "cottage", .detectedFor = {0}, .undetectedFor = {1}},
                         {.step = Seconds(11), .unit = "marshal", .carries = {"BHad"}},
                         {.step = Seconds(11), .unit = "cottage", .detectedFor = {0}, .undetectedFor = {1}}},
        .steps = Seconds(12),
        .saveAt = Seconds(2.5),
    };
    Run(scenario);
}

// A hero keeps the life and mana regeneration its attributes give whoever it is handed to: the
// Marshal from the computer seat to the user and on to a third player, the Commander from the
// user to the third player. Every change of hands switches a unit's abilities off, and only a
// computer player switches them on again. The game is saved between the changes.
TEST_F(OwnerChangeScenarioTest, AHeroHandedToAnotherPlayerKeepsTheRegenerationItsAttributesGive) {
    constexpr std::int32_t kUser = 0;
    constexpr std::int32_t kComputer = 1;
    constexpr std::int32_t kThird = 2;
    // The heroes' types regenerate nothing of their own: the rates are the attributes' share.
    const Range marshalLife = Exactly(18 * 0.05f);
    const Range marshalMana = Exactly(17 * 0.05f);
    const Range commanderLife = Exactly(22 * 0.05f);
    const Range commanderMana = Exactly(16 * 0.05f);
    const Scenario scenario{
        .name = "heroes change hands from the computer to the user and from the user to a third player",
        .mapSeats = true,
        .units = {{.name = "marshal", .type = "Kmar", .owner = kComputer, .at = {600, -600}},
                  {.name = "commander", .type = "Kcmd", .owner = kUser, .at = {-600, -600}}},
        .handovers = {{.step = Seconds(2), .unit = "marshal", .owner = kUser},
                      {.step = Seconds(3), .unit = "commander", .owner = kThird},
                      {.step = Seconds(4), .unit = "marshal", .owner = kThird}},
        .expectations =
            {{.step = Seconds(1), .unit = "marshal", .lifeRate = marshalLife, .manaRate = marshalMana},
             {.step = Seconds(1), .unit = "commander", .lifeRate = commanderLife, .manaRate = commanderMana},
             {.step = Seconds(2),
              .unit = "marshal",
              .lifeRate = marshalLife,
              .manaRate = marshalMana,
              .owner = kUser},
             {.step = Seconds(3),
              .unit = "commander",
              .lifeRate = commanderLife,
              .manaRate = commanderMana,
              .owner = kThird},
             {.step = Seconds(6),
              .unit = "marshal",
              .lifeRate = marshalLife,
              .manaRate = marshalMana,
              .owner = kThird},
             {.step = Seconds(6), .unit = "commander", .lifeRate = commanderLife, .manaRate = commanderMana}},
        .steps = Seconds(7),
        .saveAt = Seconds(2.5),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

}  // namespace
}  // namespace tessera
