// The demo's tomes and attribute items in a game, used from their slots as the slots' buttons and
// hot keys send it, through a save taken between the two uses.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/abilities/classes/items/item_use.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using namespace scenario;

using ItemScenarioTest = testing::ScenarioTest;

// The Warden's own values at level 1.
constexpr Real kWardenLife = 1125;
constexpr Real kWardenMana = 555;
constexpr Real kWardenAgility = 13;
constexpr Real kWardenIntelligence = 17;
constexpr Real kWardenBaseDamage = 30;
// What two levels add to his agility (1.5 a level), and a point of intelligence to his mana
// maximum.
constexpr Real kAgilityOfTwoLevels = 3;
constexpr Real kManaPerIntelligence = 15;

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

// The Warden reads the other manuals and tomes from his six slots, one after another, through a
// save: 2 agility, 2 intelligence, 2 base damage, 50 life and 50 mana (his current life and mana
// rising with their maxima) and 150 experience, too little for his second level. Each goes with
// its one charge.
TEST_F(ItemScenarioTest, TheWardenReadsEachManualAndTomeOnceFromItsSlot) {
    std::vector<CommandRow> reads;
    for (OrderId slot = 0; slot < 6; ++slot)
        reads.push_back(
            {.step = Seconds(1 + slot), .select = {"warden"}, .order = kItemUseFirstOrder + slot});
    const Scenario scenario{
        .name = "the Warden reads six manuals and tomes",
        .units = {{.name = "warden",
                   .type = "Kpal",
                   .at = {0, 0},
                   .items = {"imag", "mint", "itst", "itlf", "itmn", "itex"}}},
        .commands = reads,
        .expectations =
            {{.step = Seconds(0.5),
              .unit = "warden",
              .life = Exactly(kWardenLife),
              .mana = Exactly(kWardenMana),
              .level = Exactly(1),
              .agility = Exactly(kWardenAgility),
              .intelligence = Exactly(kWardenIntelligence),
              .experience = Exactly(0),
              .baseDamage = Exactly(kWardenBaseDamage),
              .maxLife = Exactly(kWardenLife),
              .maxMana = Exactly(kWardenMana)},
             {.step = Seconds(1.9),
              .unit = "warden",
              .agility = Exactly(kWardenAgility + 2),
              .intelligence = Exactly(kWardenIntelligence),
              .lacks = {"Amag"}},
             {.step = Seconds(2.9), .unit = "warden", .intelligence = Exactly(kWardenIntelligence + 2)},
             {.step = Seconds(3.9), .unit = "warden", .baseDamage = Exactly(kWardenBaseDamage + 2)},
             {.step = Seconds(4.9),
              .unit = "warden",
              .life = Exactly(kWardenLife + 50),
              .maxLife = Exactly(kWardenLife + 50)},
             {.step = Seconds(5.9),
              .unit = "warden",
              .maxMana = Exactly(kWardenMana + 2 * kManaPerIntelligence + 50),
              .lacks = {"Amag", "Amit", "Atst", "Atlf", "Atmn"}},
             {.step = Seconds(7),
              .unit = "warden",
              .level = Exactly(1),
              .experience = Exactly(150),
              .lacks = {"Atex"}}},
        .steps = Seconds(7),
        .saveAt = Seconds(3.5),
    };
    Run(scenario);
}

// A computer player's Warden reads a tome and a manual as soon as he has them, the one he is
// given and the one he picks up from the ground alike; the circlet he keeps. A Warden of a user
// player keeps his tome until he is ordered to read it.
TEST_F(ItemScenarioTest, AComputerPlayersWardenReadsHisTomesAsSoonAsHeHasThem) {
    const Scenario scenario{
        .name = "a computer player's Warden reads at once",
        .units = {{.name = "warden",
                   .type = "Kpal",
                   .at = {0, 0},
                   .items = {"itma", "icwt"},
                   .unitFlags = Unit::kFlagComputerControlled},
                  {.name = "player's warden", .type = "Kpal", .at = {0, 600}, .items = {"itma"}}},
        // Beyond the watch for items near him (180), so that he takes it when he is told to.
        .groundItems = {{.name = "manual", .type = "imag", .at = {300, 0}}},
        .commands = {{.step = Seconds(1),
                      .select = {"warden"},
                      .order = AbilityAInv::kPickUpOrder,
                      .target = "manual"}},
        .expectations =
            {{.step = Seconds(0.5),
              .unit = "warden",
              .level = Exactly(3),
              .agility = Exactly(kWardenAgility + kAgilityOfTwoLevels + 3),
              .carries = {"Aicw"},
              .lacks = {"Aitl"}},
             {.step = Seconds(4),
              .unit = "warden",
              .agility = Exactly(kWardenAgility + kAgilityOfTwoLevels + 3 + 2),
              .lacks = {"Amag"}},
             {.step = Seconds(4), .unit = "player's warden", .level = Exactly(1), .carries = {"Aitl"}}},
        .steps = Seconds(4),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

// The Warden carries the four lanterns, which only hold their lights' art, and the venom fang,
// which poisons the footman he strikes.
TEST_F(ItemScenarioTest, TheWardensLanternsStayWithHimAndHisFangPoisonsWhatHeStrikes) {
    const Scenario scenario{
        .name = "the Warden's lanterns and fang",
        .units = {{.name = "warden",
                   .type = "Kpal",
                   .at = {0, 0},
                   .items = {"ildm", "ildo", "ilde", "ildn", "ifng"}},
                  {.name = "footman", .type = "kfot", .owner = 1, .at = {150, 0}}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"warden"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "footman"}},
        // Each lantern's light is an effect object on the Warden, kept through the save.
        .expectations = {{.step = Seconds(0.4), .unit = "footman", .lacks = {"Bpoi"}},
                         {.step = Seconds(0.4), .live = LiveAgents{"+EIm", Exactly(4)}},
                         {.step = Seconds(3),
                          .unit = "warden",
                          .carries = {"Aldm", "Aldo", "Alde", "Aldn", "Avnf"}},
                         {.step = Seconds(3), .live = LiveAgents{"+EIm", AtLeast(4)}},
                         {.step = Seconds(3), .unit = "footman", .carries = {"Bpoi"}}},
        .steps = Seconds(4),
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
