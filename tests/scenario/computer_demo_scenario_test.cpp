// The demo computer player on the demo map (maps/demo_one_computer.tmap: the demo map with the
// north host a computer's seat, written by tools/make-demo-map from maps/demo_one_computer.json):
// against the south host, who gives no command, within 15 minutes of game time it mines 1,000 gold
// from the mine by its hall, chops lumber from the trees beside it, puts a barracks and two
// cottages up, each finished by the worker that placed it, trains laborers and soldiers into the
// room the cottages make (who follow their captain in its move groups until they have gathered),
// has its hero learn skills, and strikes at the south host's base, all in
// less real time than the game time played. Played twice, and in a second process, its units are
// given the same orders and the games stay the same; a game saved while its laborers mine and chop
// goes on alike after the load. With both hosts computers' (maps/demo_two_computers.tmap), each
// mines the gold beside its own hall, and within an hour one beats the other. With the north
// host's units of another race (maps/demo_<race>_computer.tmap) its computer plays that race.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "scenario_fixture.h"
#include "second_process.h"
#include "step_watch.h"

#include "ai/ai_captain.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "pathing/move_group.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/orders/move_group_ref.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr const char* kOneComputerMap = "maps\\demo_one_computer.tmap";
// The same map with both hosts computers' seats.
constexpr const char* kTwoComputersMap = "maps\\demo_two_computers.tmap";
constexpr std::int32_t kComputer = 0;
constexpr std::int32_t kPassive = 1;
constexpr std::int32_t kNeutralHostile = 12;
constexpr TypeCode kHall = CodeFromString("khal");
constexpr TypeCode kWardenSkills[] = {CodeFromString("Ahea"), CodeFromString("Aaur"), CodeFromString("Ablz")};
// Within this of the passive player's hall a computer soldier is at its base.
constexpr Real kBaseReach = 1200.0f;
constexpr const char* kDigestVariable = "TESSERA_COMPUTER_DEMO_DIGEST";
// The buff of a unit digesting one it swallowed.
constexpr TypeCode kDigesting = CodeFromString("Bdvv");

// What the computer player did on the demo map, watched after every step (one watch at a time).
class PlayWatch final : public StepWatch, public UnitEventObserver {
  public:
    static constexpr Step kNever = -1;
    std::int32_t goldMined = 0;
    // The lumber the computer's workers brought to its halls (refunds not counted).
    std::int32_t lumberGathered = 0;
    // The gold each host's workers brought home, by player.
    std::map<std::int32_t, std::int32_t> goldBrought;
    // The gold taken from each mine so far, by the mine's place from south to north.
    std::map<Real, std::int32_t> goldTakenByMineHeight;
    // The most skill levels the computer's hero held.
    std::int32_t heroSkillLevels = 0;
    // The most structures standing beyond those of the map.
    std::int32_t structuresBuilt = 0;
    std::set<ObjectHandle> unitsMade;
    // The units made, by type.
    std::map<TypeCode, std::int32_t> madeByType;
    // The most of the map's neutral units that were down at once, and the step the first fell.
    std::int32_t neutralsKilled = 0;
    Step firstNeutralKilled = kNever;
    // The most of the map's neutral units that were digesting a unit they swallowed at once.
    std::int32_t neutralsDigesting = 0;
    Step reachedBase = kNever;
    // The most members that followed the attack captain at once, each in a move group that
    // follows the captain's body.
    std::size_t mostFollowingInGroups = 0;
    // The step a computer's unit first struck at one of the passive player's within reach of its
    // hall.
    Step attackedBase = kNever;
    // The step a unit of each type first came within reach of the base.
    std::map<TypeCode, Step> typeReachedBase;
    // The step one of the two hosts was out of play, and which host it was.
    Step ended = kNever;
    std::int32_t beaten = -1;
    // Whether each host was out of play at the last look.
    std::map<std::int32_t, bool> outOfPlay;
    // Each host's live units and, of them, structures, at the last look.
    std::map<std::int32_t, std::int32_t> unitsLeft;
    std::map<std::int32_t, std::int32_t> structuresLeft;
    // The hosts' live units at the last look of every ten seconds: owner, type and place.
    std::string survivors;

    PlayWatch() { AddUnitEventObserver(this); }
    ~PlayWatch() override {
        RemoveUnitEventObserver(this);
        if (Game* const game = GetGame()) game->Events().RemoveDrain(&CountDeliveries, this);
    }

    void OnUnitEvent(Unit& unit, const std::uint32_t code, const UnitEventFields& fields) override {
        if (code != unit_event::kAttacked || attackedBase != kNever || !hallSeen_ ||
            unit.ownerIndex != kPassive)
            return;
        const auto* const attacker = dynamic_cast<const Unit*>(ResolveHandle(fields.other));
        if (attacker == nullptr || attacker->ownerIndex != kComputer) return;
        const Vector3 at = unit.position.GetPosition();
        if ((at.x - hallAt_.x) * (at.x - hallAt_.x) + (at.y - hallAt_.y) * (at.y - hallAt_.y) <
            kBaseReach * kBaseReach)
            attackedBase = step_ + 1;
    }

  private:
    static void CountDeliveries(const SimulationEvent& event, void* const context) {
        const auto* const credited = std::get_if<ResourceTextDue>(&event);
        if (credited == nullptr) return;
        auto& watch = *static_cast<PlayWatch*>(context);
        if (!credited->lumber) watch.goldBrought[credited->player] += credited->amount;
        if (credited->lumber && credited->player == kComputer) watch.lumberGathered += credited->amount;
    }

    static bool FollowsInGroup(const Unit& unit, const AICaptain& captain) {
        const auto* const order = dynamic_cast<const TargetOrder*>(ResolveOrder(unit.currentOrder));
        if (order == nullptr || ResolveHandle(order->target.Handle()) != &captain) return false;
        const auto* const group = dynamic_cast<const MoveGroupRef*>(order->heldRef2.Get());
        const MoveGroup* const moveGroup = group != nullptr ? group->Group() : nullptr;
        return moveGroup != nullptr && moveGroup->Leader() != nullptr &&
               moveGroup->Leader() == captain.body.ResolveBody() && group->HasMember(unit.position);
    }

    void Check() override {
        ++step_;
        if (GetGame() == nullptr || ComputerPlayerOf(kComputer) == nullptr) return;
        std::int32_t goldLeft = 0;
        for (const AbilityAgld* const mine : CollectAgentsOfType<AbilityAgld>(AbilityAgld::kTypeCode, true)) {
            goldLeft += mine->goldRemaining;
            const Unit* const unit = mine->OwnerUnitOfAbility();
            if (unit == nullptr) continue;
            const Real height = unit->position.GetPosition().y;
            const auto first = firstGoldByMineHeight_.try_emplace(height, mine->goldRemaining).first;
            goldTakenByMineHeight[height] = first->second - mine->goldRemaining;
        }
        if (firstGold_ < 0) firstGold_ = goldLeft;
        goldMined = firstGold_ - goldLeft;
        // Each step: a game made anew has no drains (and one added twice is told once).
        GetGame()->Events().AddDrain(&CountDeliveries, this);
        const std::vector<Unit*> units = CollectAgentsOfType<Unit>(kUnitCode, true);
        const Unit* hall = nullptr;
        for (const Unit* const unit : units)
            if (unit->ownerIndex == kPassive && !unit->IsDead() &&
                static_cast<TypeCode>(unit->typeRecord) == kHall)
                hall = unit;
        if (hall != nullptr) {
            hallAt_ = hall->position.GetPosition();
            hallSeen_ = true;
        }
        std::int32_t neutralsStanding = 0;
        std::int32_t digesting = 0;
        for (const Unit* const unit : units) {
            if (unit->ownerIndex != kNeutralHostile || unit->IsDead()) continue;
            ++neutralsStanding;
            if (FindAbility(*unit, kDigesting, false, true, true, true) != nullptr) ++digesting;
        }
        neutralsDigesting = std::max(neutralsDigesting, digesting);
        if (step_ == 1) firstNeutrals_ = neutralsStanding;
        neutralsKilled = std::max(neutralsKilled, firstNeutrals_ - neutralsStanding);
        if (neutralsKilled > 0 && firstNeutralKilled == kNever) firstNeutralKilled = step_;
        std::int32_t standing = 0;
        for (const Unit* const unit : units) {
            if (unit->ownerIndex != kComputer) continue;
            // The map's own units are there at the first look.
            if (step_ == 1) start_.insert(unit->Handle());
            if (const auto* const hero = ResolveAs<AbilityAHer>(unit->heroAbility)) {
                std::int32_t levels = 0;
                for (const TypeCode skill : kWardenSkills)
                    levels += hero->LearnedLevel(hero->SkillPosition(skill));
                heroSkillLevels = std::max(heroSkillLevels, levels);
            }
            const bool structure = IsUnitStructure(*unit);
            // A structure counts while it stands finished: a site given up is none.
            if (structure && !unit->IsDead() && (unit->unitFlags & kUnitFlagUnderConstruction) == 0)
                ++standing;
            if (start_.count(unit->Handle()) == 0 && !structure) {
                if (unitsMade.insert(unit->Handle()).second)
                    ++madeByType[static_cast<TypeCode>(unit->typeRecord)];
            }
            if (hall == nullptr || structure || unit->IsDead()) continue;
            const Vector3 at = unit->position.GetPosition();
            const Vector3 base = hall->position.GetPosition();
            if ((at.x - base.x) * (at.x - base.x) + (at.y - base.y) * (at.y - base.y) <
                kBaseReach * kBaseReach) {
                if (reachedBase == kNever) reachedBase = step_;
                typeReachedBase.try_emplace(static_cast<TypeCode>(unit->typeRecord), step_);
            }
        }
        if (step_ == 1) firstStanding_ = standing;
        if (const AICaptain* const captain = ComputerPlayerOf(kComputer)->AttackCaptain()) {
            std::size_t following = 0;
            for (const Unit* const unit : units)
                if (unit->ownerIndex == kComputer && FollowsInGroup(*unit, *captain)) ++following;
            mostFollowingInGroups = std::max(mostFollowingInGroups, following);
        }
        for (const std::int32_t host : {kComputer, kPassive}) {
            unitsLeft[host] = 0;
            structuresLeft[host] = 0;
        }
        const bool lookAtSurvivors = step_ % kSurvivorLook == 0;
        if (lookAtSurvivors) survivors.clear();
        for (const Unit* const unit : units) {
            if ((unit->ownerIndex != kComputer && unit->ownerIndex != kPassive) || unit->IsDead()) continue;
            ++unitsLeft[unit->ownerIndex];
            if (IsUnitStructure(*unit)) ++structuresLeft[unit->ownerIndex];
            if (!lookAtSurvivors) continue;
            const Vector3 at = unit->position.GetPosition();
            char code[kTypeCodeTextSize];
            CodeToString(static_cast<TypeCode>(unit->typeRecord), code);
            const Order* const order = ResolveOrder(unit->currentOrder);
            char line[128];
            std::snprintf(line, sizeof line, "  %d %s at %.0f, %.0f (flags %x, order %x)\n", unit->ownerIndex,
                          code, static_cast<double>(at.x), static_cast<double>(at.y), unit->unitFlags,
                          order != nullptr ? order->orderId : 0u);
            survivors += line;
        }
        if (lookAtSurvivors) {
            for (const std::int32_t host : {kComputer, kPassive}) {
                const AIPlayer* const ai = ComputerPlayerOf(host);
                const AICaptain* const captain = ai != nullptr ? ai->AttackCaptain() : nullptr;
                if (captain == nullptr) continue;
                const Vector2 at = captain->Position();
                const Unit* const target = ResolveAs<Unit>(captain->attackTarget);
                char line[160];
                std::snprintf(
                    line, sizeof line,
                    "  captain of %d at %.0f, %.0f: mode %d, flags %x, members %d, goal %.0f, %.0f, "
                    "target %s\n",
                    host, static_cast<double>(at.x), static_cast<double>(at.y), captain->mode,
                    captain->captainFlags, captain->memberCount, static_cast<double>(captain->goalX.Value()),
                    static_cast<double>(captain->goalY.Value()), target != nullptr ? "yes" : "none");
                survivors += line;
            }
        }
        for (const std::int32_t host : {kComputer, kPassive}) {
            const Player* const player = GetGame()->GetPlayer(host);
            outOfPlay[host] = player != nullptr && player->IsOutOfPlay();
            if (ended == kNever && outOfPlay[host]) {
                ended = step_;
                beaten = host;
            }
        }
        structuresBuilt = std::max(structuresBuilt, standing - firstStanding_);
    }

    static constexpr Step kSurvivorLook = 2000;
    Step step_ = 0;
    std::int32_t firstGold_ = -1;
    std::map<Real, std::int32_t> firstGoldByMineHeight_;
    std::int32_t firstStanding_ = 0;
    std::int32_t firstNeutrals_ = 0;
    std::set<ObjectHandle> start_;
    // Where the passive player's hall stood at the last look that found it.
    Vector3 hallAt_{};
    bool hallSeen_ = false;
};

// Every order the computer's units start, one line each: the step, the unit, the order and its
// target or point.
class OrderLog final : public UnitEventObserver, public StepWatch {
  public:
    OrderLog() { AddUnitEventObserver(this); }
    ~OrderLog() override { RemoveUnitEventObserver(this); }

    void OnUnitEvent(Unit& unit, const std::uint32_t code, const UnitEventFields& fields) override {
        if (unit.ownerIndex != kComputer || (code != unit_event::kOrder && code != unit_event::kPointOrder &&
                                             code != unit_event::kTargetOrder))
            return;
        const auto* const order = dynamic_cast<const Order*>(ResolveHandle(fields.third));
        if (order == nullptr) return;
        text_ << step_ << ' ' << unit.Handle().index << ' ' << std::hex << order->orderId << std::dec;
        if (const auto* const point = dynamic_cast<const PointOrder*>(order))
            text_ << ' ' << point->x.Value() << ' ' << point->y.Value();
        if (const auto* const targeted = dynamic_cast<const TargetOrder*>(order))
            text_ << ' ' << targeted->target.Handle().index;
        text_ << '\n';
        ++count_;
    }
    std::string Text() const { return text_.str(); }
    std::int32_t Count() const { return count_; }

  private:
    void Check() override { ++step_; }

    std::ostringstream text_;
    Step step_ = 0;
    std::int32_t count_ = 0;
};

class ComputerDemoScenarioTest : public testing::ScenarioTest {
  protected:
    std::vector<Checkpoint> RunOnDemoMap(const Scenario& scenario) {
        return RunScenario(scenario, kOneComputerMap, folder_.path());
    }
    std::vector<Checkpoint> RunOnTwoComputerMap(const Scenario& scenario) {
        return RunScenario(scenario, kTwoComputersMap, folder_.path());
    }
    // Plays a game, then a second one in this process, which must reach the same checkpoints and
    // give the same orders; answers the first game's checkpoints and orders.
    template <typename Play>
    std::vector<Checkpoint> PlayTwiceAlike(const Play& play, std::string& orders) {
        std::vector<Checkpoint> first = play(orders);
        if (HasFailure()) return first;
        std::string againOrders;
        const std::vector<Checkpoint> second = play(againOrders);
        ExpectSameCheckpoints(first, second, "the second game", Sameness::kSimulation);
        EXPECT_EQ(againOrders, orders) << "the second game's orders";
        return first;
    }
};

TEST_F(ComputerDemoScenarioTest, AgainstAPassivePlayerTheComputerMinesBuildsTrainsAndAttacksTheBase) {
    const Scenario scenario{
        .name = "the computer plays the demo map against a passive player",
        .mapSeats = true,
        .steps = Seconds(900),
        .compareEvery = Seconds(60),
    };
    PlayWatch watch;
    const auto began = std::chrono::steady_clock::now();
    RunOnDemoMap(scenario);
    const double realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ASSERT_FALSE(HasFailure());
    std::printf(
        "one computer: gold %d, lumber %d, structures %d, units %zu, skill levels %d, at the south base "
        "at step %d, struck there at step %d, neutral units killed %d (the first at step %d); 900 s "
        "played in %.1f s\n",
        watch.goldMined, watch.lumberGathered, watch.structuresBuilt, watch.unitsMade.size(),
        watch.heroSkillLevels, watch.reachedBase, watch.attackedBase, watch.neutralsKilled,
        watch.firstNeutralKilled, realSeconds);
    // Headless, the game runs as fast as it can be stepped.
    EXPECT_LT(realSeconds, 900.0) << "the game played faster than real time";
    EXPECT_GE(watch.goldMined, 1000) << "gold taken from the mine";
    // The stands of trees by the hall: the laborers on lumber keep chopping.
    EXPECT_GE(watch.lumberGathered, 300) << "lumber brought to the hall";
    // A barracks and two cottages.
    EXPECT_GE(watch.structuresBuilt, 3) << "structures put up";
    // The cottages house what the hall's supply of 20 has no room for.
    EXPECT_GE(watch.unitsMade.size(), 10u) << "units trained";
    // Its first point at once, one more a level it gains in the fights.
    EXPECT_GE(watch.heroSkillLevels, 1) << "skill levels the Warden learned";
    EXPECT_NE(watch.reachedBase, PlayWatch::kNever)
        << "the computer's soldiers reached the south host's base";
    EXPECT_NE(watch.attackedBase, PlayWatch::kNever)
        << "the computer's units struck at the south host's units or structures by its hall";
    // The first wave goes by way of the neutral camp (two wolves and a creature of the map's
    // random group).
    EXPECT_GE(watch.neutralsKilled, 1) << "neutral units the first wave killed";
    // Not yet gathered, the members follow their captain in its move groups.
    EXPECT_GE(watch.mostFollowingInGroups, 2u) << "members that followed the captain in move groups";
}

TEST_F(ComputerDemoScenarioTest, TheSameComputerGivesTheSameOrdersInASecondGameASecondProcessAndAfterALoad) {
    const Scenario scenario{
        .name = "the computer's orders on the demo map",
        .mapSeats = true,
        .steps = Seconds(120),
        // While laborers mine and chop: the loaded game must go on as the saved one did.
        .saveAt = Seconds(90),
        .compareEvery = Seconds(20),
    };
    const auto play = [&](std::string& orders) {
        OrderLog log;
        const std::vector<Checkpoint> checkpoints = RunOnDemoMap(scenario);
        orders = log.Text();
        EXPECT_GT(log.Count(), 20) << "the computer gave orders";
        return checkpoints;
    };
    std::string orders;
    if (const char* const output = std::getenv(kDigestVariable)) {
        const std::vector<Checkpoint> checkpoints = play(orders);
        std::ofstream(output) << DigestLines(checkpoints) << orders;
        return;
    }
    testing::SecondProcess other("ComputerDemoScenarioTest.TheSameComputerGives*", kDigestVariable,
                                 folder_.path() + "/other.txt");
    ASSERT_TRUE(other.Started());
    const std::vector<Checkpoint> first = PlayTwiceAlike(play, orders);
    ASSERT_TRUE(other.Passed()) << "the second process played its game";
    EXPECT_EQ(other.Output(), DigestLines(first) + orders) << "the second process played another game";
}

// The first wave's fight at the neutral camp (the first neutral falls at about 223 s, the wave
// coming down the plateau's ramp): a game loaded from a save taken on the way plays on as the
// saved one did, and a second game gives the same orders.
TEST_F(ComputerDemoScenarioTest, TheFirstWavesCampFightPlaysOnAlikeAfterALoadAndInASecondGame) {
    const Scenario scenario{
        .name = "the computer's first wave at the neutral camp",
        .mapSeats = true,
        .steps = Seconds(231),
        .saveAt = Seconds(216),
        .compareEvery = Seconds(5),
    };
    const auto play = [&](std::string& orders) {
        OrderLog log;
        PlayWatch watch;
        const std::vector<Checkpoint> checkpoints = RunOnDemoMap(scenario);
        orders = log.Text();
        EXPECT_GE(watch.neutralsKilled, 1) << "the wave reached the camp and fought";
        EXPECT_GE(watch.neutralsDigesting, 1) << "a wolf swallowed a soldier that struck it";
        return checkpoints;
    };
    std::string orders;
    PlayTwiceAlike(play, orders);
}

// Each hall has a mine beside it: both computers of the two-computer map send laborers to their
// own mine and bring gold home, the south one as the north one does.
TEST_F(ComputerDemoScenarioTest, EachComputerMinesTheGoldBesideItsOwnHall) {
    const Scenario scenario{
        .name = "two computers mine on the demo map",
        .mapSeats = true,
        .steps = Seconds(120),
        .compareEvery = Seconds(60),
    };
    PlayWatch play;
    RunOnTwoComputerMap(scenario);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(play.goldTakenByMineHeight.size(), 2u) << "a mine by each hall";
    EXPECT_GT(play.goldTakenByMineHeight.begin()->second, 0) << "gold taken from the south mine";
    EXPECT_GT(play.goldTakenByMineHeight.rbegin()->second, 0) << "gold taken from the north mine";
    EXPECT_GT(play.goldBrought[kPassive], 0) << "gold the south computer brought home";
    EXPECT_GT(play.goldBrought[kComputer], 0) << "gold the north computer brought home";
}

// The demo map with the north host's kindred units swapped for another race's (its seat's race
// too): its computer plays that race's script. The forgeborn and the sylvans start with a
// workshop or a grove, soldiers and three workers, who mine the gold by it and chop trees, and
// more workers are trained there; the soldiers are trained from what they bring. The hollow start with a
// graveyard, ghasts, the Grave Lord and three gravediggers, who raise a barrow over the mine by
// the graveyard and work it, and the graveyard trains more ghasts from its gold.
struct RaceGame {
    const char* race;
    const char* map;
    // The race's soldiers, trained at its structures: this many at least.
    std::vector<const char*> soldiers;
    std::int32_t soldiersAtLeast;
    std::int32_t structuresAtLeast;
    // The gold the race's workers brought home.
    std::int32_t goldBroughtAtLeast;
    // The race's worker, trained at its first structure (none: not trained).
    const char* worker;
};

TEST_F(ComputerDemoScenarioTest, EachRacesComputerTrainsItsSoldiersAndAttacksTheBase) {
    const RaceGame games[] = {
        {"forgeborn", "maps\\demo_forgeborn_computer.tmap", {"fcrw", "fgol"}, 3, 0, 1000, "fwkr"},
        {"sylvan", "maps\\demo_sylvan_computer.tmap", {"svin", "sdry"}, 3, 0, 1000, "swkr"},
        {"hollow", "maps\\demo_hollow_computer.tmap", {"hgst"}, 6, 1, 1000, nullptr},
    };
    for (const RaceGame& game : games) {
        SCOPED_TRACE(game.race);
        const Scenario scenario{
            .name = "a computer of another race plays the demo map",
            .mapSeats = true,
            .steps = Seconds(480),
            // While the gravediggers work the barrow: the loaded game must go on as the saved one did.
            .saveAt = Seconds(240),
            .compareEvery = Seconds(120),
        };
        PlayWatch watch;
        RunScenario(scenario, game.map, folder_.path());
        std::int32_t soldiers = 0;
        Step soldierAtBase = PlayWatch::kNever;
        for (const char* const code : game.soldiers) {
            soldiers += watch.madeByType[CodeFromString(code)];
            const auto reached = watch.typeReachedBase.find(CodeFromString(code));
            if (reached != watch.typeReachedBase.end() &&
                (soldierAtBase == PlayWatch::kNever || reached->second < soldierAtBase))
                soldierAtBase = reached->second;
        }
        std::printf(
            "%s computer: gold brought %d, structures %d, soldiers %d, units %zu, at the south base at "
            "step %d\n",
            game.race, watch.goldBrought[kComputer], watch.structuresBuilt, soldiers, watch.unitsMade.size(),
            soldierAtBase);
        EXPECT_GE(soldiers, game.soldiersAtLeast) << "soldiers of the race trained";
        EXPECT_GE(watch.structuresBuilt, game.structuresAtLeast) << "structures put up";
        EXPECT_GE(watch.goldBrought[kComputer], game.goldBroughtAtLeast) << "gold brought home";
        if (game.worker != nullptr) {
            EXPECT_GE(watch.madeByType[CodeFromString(game.worker)], 1) << "workers of the race trained";
        }
        // The map's reinforcements for the north host are the kindred's: they do not count.
        EXPECT_NE(soldierAtBase, PlayWatch::kNever) << "the race's soldiers reached the south host's base";
    }
}

// An hour of game time is long under the sanitizers: it runs as a test of its own
// (computer_game_to_a_winner, which sets TESSERA_LONG_COMPUTER_GAME) with a longer time allowed.
TEST_F(ComputerDemoScenarioTest, TwoComputersPlayEachOtherToAWinnerWithinAnHour) {
    if (std::getenv("TESSERA_LONG_COMPUTER_GAME") == nullptr) GTEST_SKIP() << "an hour of game time";
    const Scenario scenario{
        .name = "the two hosts' computers play each other",
        .mapSeats = true,
        .steps = Seconds(3600),
        .compareEvery = Seconds(600),
    };
    PlayWatch play;
    RunOnTwoComputerMap(scenario);
    ASSERT_FALSE(HasFailure());
    std::printf(
        "two computers: gold %d, structures %d, units %zu, at the south base at step %d, ended at step %d; "
        "left: north %d units (%d structures), south %d units (%d structures)\n",
        play.goldMined, play.structuresBuilt, play.unitsMade.size(), play.reachedBase, play.ended,
        play.unitsLeft[kComputer], play.structuresLeft[kComputer], play.unitsLeft[kPassive],
        play.structuresLeft[kPassive]);
    if (play.ended == PlayWatch::kNever) std::printf("units left:\n%s", play.survivors.c_str());
    ASSERT_NE(play.ended, PlayWatch::kNever) << "a host was beaten";
    // The winner is the other host, still in play with units of its own.
    const std::int32_t winner = play.beaten == kComputer ? kPassive : kComputer;
    EXPECT_FALSE(play.outOfPlay[winner]) << "the winner is still in play";
    EXPECT_GT(play.unitsLeft[winner], 0) << "the winner has units left";
}

}  // namespace
}  // namespace tessera
