// Auras in a game: the demo's warding aura (armor +3), its lesser twin (+2) and the forge aura
// (a tenth of the weapons' average damage, at least 1) keep their buffs on the units of their
// owner's side within 600, and a unit keeps its buff up to 4 seconds after no aura refreshed it.
// The sparring swordsman has 0 armor and 10 damage a hit on average.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scenario_event_kinds.h"
#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/drain_areas/ability_aeim_draining_toggle.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr OrderId kMove = move_plan::kMove;

using AuraScenarioTest = testing::ScenarioTest;

// The stronger aura's buff holds while both are near; once its owner has walked off, the buff it
// refreshed last runs out within 4 seconds and the weaker aura gives a new one of its own amount.
TEST_F(AuraScenarioTest, TheStrongerOfTwoLikeAurasCountsAndTheWeakerTakesOverWhenItLeaves) {
    const Scenario scenario{
        .name = "two warding auras, the stronger walks away",
        .units = {{.name = "strong", .type = "kspr", .at = {0, 0}, .abilities = {"Awda"}},
                  {.name = "weak", .type = "kspr", .at = {0, 400}, .abilities = {"Awdl"}},
                  {.name = "soldier", .type = "kspr", .at = {0, 200}}},
        .commands =
            {{.step = Seconds(2.1), .select = {"strong"}, .order = kMove, .point = Point{1600, -800}}},
        .expectations = {{.step = Seconds(1), .unit = "soldier", .armor = Exactly(3), .carries = {"BHad"}},
                         {.step = Seconds(1), .unit = "weak", .armor = Exactly(3)},
                         {.step = Seconds(5.5), .unit = "soldier", .armor = Exactly(3)},
                         {.step = Seconds(8.5), .unit = "soldier", .armor = Exactly(2), .carries = {"BHad"}},
                         {.step = Seconds(8.5), .unit = "strong", .armor = Exactly(3)},
                         {.step = Seconds(8.5), .unit = "weak", .armor = Exactly(2)}},
        .steps = Seconds(9),
        .saveAt = Seconds(4),
    };
    Run(scenario);
}

// An owner whose abilities are locked (0x40000000) or that is faded out (0x1000000) keeps its
// aura to itself; a locked unit carries the buff without its armor.
TEST_F(AuraScenarioTest, AnOwnerWithALockingFlagRefreshesOnlyItsOwnBuff) {
    struct Case {
        const char* what;
        std::uint32_t flags;
        Real ownArmor;
    };
    const Case cases[] = {
        {"abilities locked", 0x40000000u, 0},
        {"faded out", 0x1000000u, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Scenario scenario{
            .name = std::string("an owner with its aura to itself: ") + c.what,
            .units = {{.name = "warden",
                       .type = "kspr",
                       .at = {0, 0},
                       .abilities = {"Awda"},
                       .unitFlags = c.flags},
                      {.name = "soldier", .type = "kspr", .at = {0, 200}}},
            .expectations =
                {{.step = Seconds(3), .unit = "warden", .armor = Exactly(c.ownArmor), .carries = {"BHad"}},
                 {.step = Seconds(3), .unit = "soldier", .armor = Exactly(0), .lacks = {"BHad"}}},
            .steps = Seconds(3),
        };
        Run(scenario);
    }
}

// In and out of two auras a hundred times, staying out for a moment, for a while and for longer
// than a buff lasts: whatever came and went, the soldier ends with exactly its own armor and
// damage once it has been away long enough.
TEST_F(AuraScenarioTest, AUnitWalkingInAndOutOfAurasAHundredTimesEndsWithItsOwnValues) {
    Scenario scenario{
        .name = "in and out of two auras a hundred times",
        .units = {{.name = "warden", .type = "kspr", .at = {0, 0}, .abilities = {"Awda"}},
                  {.name = "smith", .type = "kspr", .at = {60, 0}, .abilities = {"Afrg"}},
                  {.name = "soldier", .type = "kspr", .at = {0, 540}}},
        .compareEvery = Seconds(5),
    };
    const Real stayOut[] = {0.4, 1.6, 4.6};
    Real at = 0.5;
    for (int trip = 0; trip < 100; ++trip) {
        scenario.commands.push_back(
            {.step = Seconds(at), .select = {"soldier"}, .order = kMove, .point = Point{0, 700}});
        at += stayOut[trip % 3];
        scenario.commands.push_back(
            {.step = Seconds(at), .select = {"soldier"}, .order = kMove, .point = Point{0, 540}});
        at += 0.9;
        if (trip == 50) {
            scenario.expectations.push_back(
                {.step = Seconds(at), .unit = "soldier", .armor = Exactly(3), .damageBonus = Exactly(1)});
        }
    }
    scenario.commands.push_back(
        {.step = Seconds(at), .select = {"soldier"}, .order = kMove, .point = Point{0, 1500}});
    at += 7;
    scenario.expectations.push_back({.step = Seconds(at),
                                     .unit = "soldier",
                                     .armor = Exactly(0, 0),
                                     .damageBonus = Exactly(0, 0),
                                     .lacks = {"BHad", "BOac"}});
    scenario.steps = Seconds(at);
    // Saved once the soldier stands far off with the buffs still on it.
    scenario.saveAt = Seconds(at - 5);
    Run(scenario);
}

// Twenty auras around four soldiers, saved while their buffs run: the loaded game gives the same
// bonuses and goes on as the saved one did.
TEST_F(AuraScenarioTest, ASavedGameWithTwentyOverlappingAurasLoadsToTheSameBonuses) {
    Scenario scenario{.name = "twenty overlapping auras through a save", .compareEvery = Seconds(0.5)};
    const char* const auras[] = {"Awda", "Awdl", "Afrg", "Awdl"};
    for (int i = 0; i < 20; ++i) {
        scenario.units.push_back(
            {.name = "aura" + std::to_string(i),
             .type = "kspr",
             .at = {static_cast<Real>(-380 + 40 * i), static_cast<Real>(i % 2 == 0 ? -80 : 80)},
             .abilities = {auras[i % 4]}});
    }
    for (int i = 0; i < 4; ++i) {
        const std::string name = "soldier" + std::to_string(i);
        scenario.units.push_back(
            {.name = name, .type = "kspr", .at = {static_cast<Real>(-150 + 100 * i), 0}});
        for (const Step step : {Seconds(2), Seconds(6)}) {
            scenario.expectations.push_back({.step = step,
                                             .unit = name,
                                             .armor = Exactly(3),
                                             .damageBonus = Exactly(1),
                                             .carries = {"BHad", "BOac"}});
        }
    }
    scenario.steps = Seconds(6);
    scenario.saveAt = Seconds(3);
    Run(scenario);
}

// Three sparring fights side by side, each two swordsmen hitting each other for 10 every 1.5 s:
// in one the first swordsman stands in a thorn aura (each attacker of his takes 5), in one in a
// bloodthirst aura (he heals 0.15 of what he deals, 1.5 a hit), and one is plain. Three hits each
// by 5 s: the thorned swordsman's foe has lost 15 more, and the thirsty one has healed twice
// (his first hit lands while he is still whole). Saved half-way; the loaded game goes on the same.
TEST_F(AuraScenarioTest, ThornsHurtTheAttackerAndBloodthirstHealsTheHitterThroughASave) {
    const Scenario scenario{
        .name = "thorns and bloodthirst in a fight",
        .units = {{.name = "thorned", .type = "kspr", .at = {0, 0}, .abilities = {"Atha"}},
                  {.name = "thornsFoe", .type = "kspr", .owner = 1, .at = {0, 100}},
                  {.name = "thirsty", .type = "kspr", .at = {1500, 0}, .abilities = {"Abta"}},
                  {.name = "thirstyFoe", .type = "kspr", .owner = 1, .at = {1500, 100}},
                  {.name = "plain", .type = "kspr", .at = {-1500, 0}},
                  {.name = "plainFoe", .type = "kspr", .owner = 1, .at = {-1500, 100}}},
        .expectations = {{.step = Seconds(5), .unit = "plain", .life = Exactly(70)},
                         {.step = Seconds(5), .unit = "plainFoe", .life = Exactly(70)},
                         {.step = Seconds(5), .unit = "thorned", .life = Exactly(70), .carries = {"BEah"}},
                         {.step = Seconds(5), .unit = "thornsFoe", .life = Exactly(55), .lacks = {"BEah"}},
                         {.step = Seconds(5), .unit = "thirsty", .life = Exactly(73), .carries = {"BUav"}},
                         {.step = Seconds(5), .unit = "thirstyFoe", .life = Exactly(70), .lacks = {"BUav"}}},
        .steps = Seconds(5),
        .saveAt = Seconds(2.5),
    };
    Run(scenario);
}

// The weapon auras: the war cry aura raises a swordsman's sword by 0.15 of its average of 10
// (2); the keen eye aura gives nothing to a swordsman, who has no missile weapon, and raises the
// Archer's missiles. The Grove's mending puts half a point a second on the life of a wounded
// swordsman of its side (0.5 % of 100), and none on a swordsman at full life. The grave wind
// reaches a swordsman of its side.
TEST_F(AuraScenarioTest, TheWeaponAurasPickTheirWeaponsAndTheGroveMendsOnlyTheWounded) {
    const Scenario scenario{
        .name = "weapon auras and the grove's mending",
        .units = {{.name = "crier", .type = "kspr", .at = {0, 0}, .abilities = {"Awca"}},
                  {.name = "soldier", .type = "kspr", .at = {0, 200}},
                  {.name = "eye", .type = "kspr", .at = {1500, 0}, .abilities = {"Akea"}},
                  {.name = "archer", .type = "karc", .at = {1500, 200}},
                  {.name = "mender", .type = "kspr", .at = {-1500, 0}, .abilities = {"Agma"}},
                  {.name = "wounded", .type = "kspr", .at = {-1500, 200}},
                  {.name = "foe", .type = "kspr", .owner = 1, .at = {-1500, 300}},
                  {.name = "grave", .type = "kspr", .at = {3000, 0}, .abilities = {"Agra"}},
                  {.name = "graveSoldier", .type = "kspr", .at = {3000, 200}}},
        .expectations =
            {{.step = Seconds(2), .unit = "soldier", .damageBonus = Exactly(2), .carries = {"Bakb"}},
             {.step = Seconds(2), .unit = "crier", .damageBonus = Exactly(2), .carries = {"Bakb"}},
             {.step = Seconds(2), .unit = "eye", .damageBonus = Exactly(0), .lacks = {"BEar"}},
             {.step = Seconds(2), .unit = "archer", .damageBonus = AtLeast(1), .carries = {"BEar"}},
             {.step = Seconds(2), .unit = "mender", .lacks = {"Boar"}},
             {.step = Seconds(6), .unit = "wounded", .carries = {"Boar"}},
             {.step = Seconds(6), .unit = "graveSoldier", .carries = {"BUau"}}},
        .steps = Seconds(6),
        .saveAt = Seconds(3),
    };
    Run(scenario);
}

// The grave rot on one of two fighting swordsmen: besides the three hits of 10 by 5 s his foe has
// lost 2 at once and 2 each second after (five ticks), the swordsman himself nothing but his foe's
// hits; a plain pair beside them for the hits alone. Saved half-way.
TEST_F(AuraScenarioTest, TheGraveRotHurtsTheEnemiesAroundItsOwnerThroughASave) {
    const Scenario scenario{
        .name = "grave rot in a fight",
        .units = {{.name = "rotten", .type = "kspr", .at = {0, 0}, .abilities = {"Apla"}},
                  {.name = "rottenFoe", .type = "kspr", .owner = 1, .at = {0, 100}},
                  {.name = "plain", .type = "kspr", .at = {-1500, 0}},
                  {.name = "plainFoe", .type = "kspr", .owner = 1, .at = {-1500, 100}}},
        .expectations = {{.step = Seconds(5), .unit = "plainFoe", .life = Exactly(70)},
                         {.step = Seconds(5), .unit = "rotten", .life = Exactly(70), .lacks = {"Bapl"}},
                         {.step = Seconds(5), .unit = "rottenFoe", .life = Exactly(60), .carries = {"Bapl"}}},
        .steps = Seconds(5),
        .saveAt = Seconds(2.5),
    };
    Run(scenario);
}

// Where the rot's owner falls, a lingering rot leaves a hidden carrier for 5 seconds whose own rot
// goes on hurting the owner's foe; the grave rot (carrier life -1) leaves none, so its buff runs
// out soon after the owner's death; the fleeting rot (carrier life 0) makes one that goes at once.
// Saved while the carrier stands.
TEST_F(AuraScenarioTest, AFallenOwnersLingeringRotStaysWhereHeFellForItsCarriersLife) {
    struct Case {
        const char* rot;
        Range carriers;
        Range made;
        bool hurtAtFive;
    };
    const Case cases[] = {{"Apll", Exactly(1, 0), Exactly(1, 0), true},
                          {"Apla", Exactly(0, 0), Exactly(0, 0), false},
                          {"Aplf", Exactly(0, 0), Exactly(1, 0), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rot);
        const Scenario scenario{
            .name = std::string("the rot of a fallen owner: ") + c.rot,
            .units = {{.name = "rotten", .type = "kspr", .at = {0, 0}, .abilities = {c.rot}, .life = 5},
                      {.name = "foe", .type = "kspr", .owner = 1, .at = {0, 100}}},
            .expectations =
                {{.step = Seconds(2), .unit = "rotten", .alive = false},
                 {.step = Seconds(2), .live = LiveAgents{.code = "Bplg", .count = c.carriers}},
                 {.step = Seconds(2),
                  .events = EventCount{.kind = EventOf<UnitMade>(), .since = Seconds(0.2), .count = c.made}},
                 {.step = Seconds(5),
                  .unit = "foe",
                  .carries = c.hurtAtFive ? std::vector<const char*>{"Bapl"} : std::vector<const char*>{},
                  .lacks = c.hurtAtFive ? std::vector<const char*>{} : std::vector<const char*>{"Bapl"}},
                 {.step = Seconds(14), .live = LiveAgents{.code = "Bplg", .count = Exactly(0, 0)}},
                 {.step = Seconds(14), .unit = "foe", .lacks = {"Bapl"}}},
            .steps = Seconds(14),
            .saveAt = Seconds(3),
        };
        Run(scenario);
    }
}

// The rallying aura reaches a swordsman beside the Bandit's aura; the clarity aura a hero beside
// it but not a swordsman, who has no mana; the wellspring passes over the Ember Adept while his mana
// is full and mends it once his veil draws on it (5 a second less 1 % of his 300). Saved while all
// three hold.
TEST_F(AuraScenarioTest, TheRallyingClarityAndWellspringAurasReachTheUnitsTheyServe) {
    const Scenario scenario{
        .name = "rallying, clarity and wellspring auras",
        .units = {{.name = "rallier", .type = "kspr", .at = {0, 0}, .abilities = {"Arla"}},
                  {.name = "rallied", .type = "kspr", .at = {0, 200}},
                  {.name = "clear", .type = "kspr", .at = {1500, 0}, .abilities = {"Acla"}},
                  {.name = "hero", .type = "Kpal", .at = {1500, 200}},
                  {.name = "manaless", .type = "kspr", .at = {1500, -200}},
                  {.name = "spring", .type = "kspr", .at = {-1500, 0}, .abilities = {"Awsa"}},
                  {.name = "adept", .type = "kemb", .at = {-1500, 200}}},
        .commands = {{.step = Seconds(1.5), .select = {"adept"}, .order = AbilityAEim::kOnOrderId}},
        .expectations =
            {{.step = Seconds(1), .unit = "rallied", .carries = {"BOae"}},
             {.step = Seconds(1), .unit = "hero", .carries = {"BHab"}},
             {.step = Seconds(1), .unit = "manaless", .lacks = {"BHab"}},
             {.step = Seconds(1), .unit = "adept", .lacks = {"Barm"}},
             {.step = Seconds(5), .unit = "rallied", .carries = {"BOae"}},
             {.step = Seconds(5), .unit = "hero", .carries = {"BHab"}},
             {.step = Seconds(5), .unit = "adept", .manaRate = Exactly(-2), .carries = {"Barm", "BEim"}}},
        .steps = Seconds(5),
        .saveAt = Seconds(3),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
