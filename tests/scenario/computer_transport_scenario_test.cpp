// A computer player's transport: on the computer field the west player's Supply Wagon takes a
// footman in and is then handed to the east seat's computer. Its computer player asks it for a
// job: with a passenger and nowhere it was asked to take him, it puts him down where it stands,
// and once empty it drives home to its player's hall. The game saved on the way goes on alike
// after the load. And a computer's attack group goes aboard a flying transport of its player,
// which carries it to the target it chose.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "scenario_fixture.h"
#include "step_watch.h"

#include "ai/ai_captain.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "object/type_registry.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_aloa_load_cargo.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/ability_adri_unload_all.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr const char* kComputerField = "maps\\computer.tmap";
constexpr std::int32_t kComputer = 1;
constexpr const char* kRiding = "Acrg";
constexpr TypeCode kFootman = CodeFromString("kfot");
// The middle of the computer's hall (cell 26, 16 of the field).
constexpr Real kHallX = 1344;
constexpr Real kHallY = 64;

class ComputerTransportScenarioTest : public testing::ScenarioTest {};

TEST_F(ComputerTransportScenarioTest, AHandedOverWagonPutsItsPassengerDownWhereItStandsAndDrivesHome) {
    const Scenario scenario{
        .name = "a computer's wagon puts its footman down and drives home",
        .mapSeats = true,
        .units = {{.name = "wagon", .type = "kwgn", .at = {-300, 1400}},
                  {.name = "footman", .type = "kfot", .at = {-450, 1400}}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"footman"},
                      .order = AbilityAloa::kDefaultTargetOrder,
                      .target = "wagon"}},
        .handovers = {{.step = Seconds(5), .unit = "wagon", .owner = kComputer}},
        .expectations =
            {{.step = Seconds(4.5), .unit = "footman", .carries = {kRiding}},
             {.step = Seconds(8), .unit = "footman", .position = Near(-300, 1400, 250), .lacks = {kRiding}},
             {.step = Seconds(30), .unit = "wagon", .position = Near(kHallX, kHallY, 500)}},
        .steps = Seconds(30),
        .saveAt = Seconds(6),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

constexpr TypeCode kBalloon = CodeFromString("kbln");
// The west hall, the first wave's target, where the group is put down.
constexpr Real kTargetX = -1344;
constexpr Real kTargetY = 64;

constexpr Step kWatchedSteps = Seconds(215);

Scenario TransportGame(const char* const type) {
    return Scenario{
        .name = "a computer's flying transport carries footmen of its attack group to the target",
        .mapSeats = true,
        .units =
            {{.name = "transport", .type = type, .owner = kComputer, .at = {kHallX - 300, kHallY + 300}}},
        // The script's first wave sets out after three minutes' gathering; saved in the flight.
        .steps = kWatchedSteps,
        .saveAt = Seconds(185),
        .compareEvery = Seconds(5),
    };
}

// What the computer's attack group and its transport did: the first step of each, and which
// footmen went aboard.
class TripWatch final : public StepWatch {
  public:
    static constexpr Step kNever = -1;
    Step freeTransportSeen = kNever;
    Step firstAboard = kNever;
    // The transport with passengers, far out west of the hall it started by.
    Step flownWest = kNever;
    // A footman that had been aboard stands by the target again, and then fights there.
    Step putDownAtTarget = kNever;
    Step fightingAtTarget = kNever;
    std::set<ObjectHandle> boarded;
    // The group's size when its first footman went aboard, and how many were aboard as it flew.
    std::int32_t groupSize = 0;
    std::int32_t flownAboard = 0;

  private:
    void Check() override {
        // The first game only: the loaded one and a second game replay it.
        if (++step_ > kWatchedSteps) return;
        const AIPlayer* const computer = ComputerPlayerOf(kComputer);
        const AICaptain* const captain = computer != nullptr ? computer->AttackCaptain() : nullptr;
        if (captain == nullptr) return;
        MarkFirstStep(freeTransportSeen, (captain->captainFlags & AICaptain::kFlagFreeTransport) != 0, step_);
        for (const Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true)) {
            if (unit->IsDead() || unit->ownerIndex != kComputer) continue;
            const Vector3 at = unit->position.GetPosition();
            if (unit->typeRecord == kBalloon) {
                const AbilityAcar* const hold = FindCargoHold(*unit);
                if (flownWest == kNever && hold != nullptr && hold->PassengerCount() > 0 &&
                    at.x < kTargetX + 600) {
                    flownWest = step_;
                    flownAboard = hold->PassengerCount();
                }
                continue;
            }
            if (unit->typeRecord != kFootman) continue;
            const bool aboard =
                FindAbility(*unit, CodeFromString(kRiding), false, true, true, false) != nullptr;
            if (aboard && boarded.insert(unit->Handle()).second && firstAboard == kNever) {
                firstAboard = step_;
                groupSize = captain->memberCount;
            }
            if (aboard || !boarded.contains(unit->Handle())) continue;
            const Real dx = at.x - kTargetX;
            const Real dy = at.y - kTargetY;
            if (dx * dx + dy * dy > 500.0f * 500.0f) continue;
            MarkFirstStep(putDownAtTarget, true, step_);
            const AttackAbility* const attack = ResolveAs<AttackAbility>(unit->attackAbility);
            MarkFirstStep(fightingAtTarget, attack != nullptr && attack->CurrentTarget() != nullptr, step_);
        }
    }

    Step step_ = 0;
};

// The computer has a flying transport by its hall. Once its attack group has chosen the west hall
// as its target, every footman of the group goes aboard; the transport flies them there and puts
// them down by the hall, where they fight. A transport that walks is never chosen. The game saved
// in the flight goes on alike after the load, and a second game is the same game.
TEST_F(ComputerTransportScenarioTest, TheComputersFlyingTransportCarriesItsAttackGroupToTheTarget) {
    TripWatch watch;
    const std::vector<Checkpoint> first = RunScenario(TransportGame("kbln"), kComputerField, folder_.path());
    ASSERT_FALSE(HasFailure());
    EXPECT_NE(watch.freeTransportSeen, TripWatch::kNever) << "the attack group knew of it";
    ASSERT_NE(watch.firstAboard, TripWatch::kNever) << "a footman boarded it";
    EXPECT_LE(watch.freeTransportSeen, watch.firstAboard);
    EXPECT_EQ(watch.flownAboard, watch.groupSize) << "every footman of the group flew";
    EXPECT_GE(watch.groupSize, 2);
    EXPECT_LT(watch.firstAboard, watch.flownWest) << "it flew them west";
    EXPECT_LT(watch.flownWest, watch.putDownAtTarget) << "and put them down by the target";
    EXPECT_LE(watch.putDownAtTarget, watch.fightingAtTarget) << "where they fight";
    EXPECT_NE(watch.fightingAtTarget, TripWatch::kNever);
    ExpectSameCheckpoints(first, RunScenario(TransportGame("kbln"), kComputerField, folder_.path()),
                          "the second game", Sameness::kSimulation);
}

TEST_F(ComputerTransportScenarioTest, AWalkingTransportIsNeverChosen) {
    TripWatch watch;
    Scenario game = TransportGame("kwgn");
    game.saveAt = 0;
    RunScenario(game, kComputerField, folder_.path());
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(watch.freeTransportSeen, TripWatch::kNever);
    EXPECT_TRUE(watch.boarded.empty());
}

}  // namespace
}  // namespace tessera
