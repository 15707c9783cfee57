// The demo's tomes and attribute items in a game, used from their slots as the slots' buttons and
// hot keys send it, through a save taken between the two uses.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/items/item_use.h"

namespace tessera {
namespace {

using namespace scenario;

using ItemScenarioTest = testing::ScenarioTest;

// The Warden (strength 19 at level 1) carries the circlet (3 of each attribute), the manual of
// might (2 strength for good) and the tome of ascension (two levels): he reads the manual, then
// the tome; both are gone, the circlet stays.
TEST_F(ItemScenarioTest, TheWardenReadsTheManualAndTheTomeAndKeepsTheCirclet) {
    const Scenario scenario{
        .name = "the Warden reads his manual and his tome",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}, .items = {"icwt", "imgt", "itma"}}},
        .commands = {{.step = Seconds(1), .select = {"warden"}, .order = kItemUseFirstOrder + 1},
                     {.step = Seconds(4), .select = {"warden"}, .order = kItemUseFirstOrder + 2}},
        .expectations = {{.step = Seconds(1), .unit = "warden", .level = Exactly(1), .strength = Exactly(22)},
                         {.step = Seconds(3), .unit = "warden", .strength = Exactly(24), .lacks = {"Aism"}},
                         {.step = Seconds(6),
                          .unit = "warden",
                          .level = Exactly(3),
                          .carries = {"Aicw"},
                          .lacks = {"Aitl"}}},
        .steps = Seconds(6),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

// The Warden (1125 life, 0.95 life and 0.85 mana a second of his own) carries the ring of renewal
// (2 life a second) and the pendant of clarity (1 mana a second) with 1066 life: his life fills at
// the higher rate, which the saved game keeps, neither lost nor counted twice.
TEST_F(ItemScenarioTest, TheWardensRingAndPendantFillHisPoolsThroughASave) {
    const Scenario scenario{
        .name = "the Warden's ring and pendant",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}, .items = {"irnw", "ipcl"}, .life = 1066}},
        .expectations =
            {{.step = Seconds(1),
              .unit = "warden",
              .lifeRate = Exactly(2.95f),
              .manaRate = Exactly(1.85f),
              .carries = {"Arnw", "Amcl"}},
             {.step = Seconds(10), .unit = "warden", .life = Between(1094.5f, 1096.5f)},
             {.step = Seconds(30), .unit = "warden", .life = Exactly(1125), .lifeRate = Exactly(2.95f)}},
        .steps = Seconds(30),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
