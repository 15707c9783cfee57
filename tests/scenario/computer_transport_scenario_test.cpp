// A computer player's transport: on the computer field the west player's Supply Wagon takes a
// footman in and is then handed to the east seat's computer. Its computer player asks it for a
// job: with a passenger and nowhere it was asked to take him, it puts him down where it stands,
// and once empty it drives home to its player's hall. The game saved on the way goes on alike
// after the load. And a computer's attack group sends its footmen aboard a flying transport of its
// player for the target it chose.

#include <gtest/gtest.h>

#include "scenario_fixture.h"
#include "step_watch.h"

#include "ai/ai_captain.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/abilities/ability_aloa_load_cargo.h"
#include "sim/abilities/classes/cargo/ability_adri_unload_all.h"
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

// What the computer's attack group did with its flying transport: the first step of each.
class FlightWatch final : public StepWatch {
  public:
    static constexpr Step kNever = -1;
    Step freeTransportSeen = kNever;
    Step footmanAboard = kNever;
    Step westPointStored = kNever;

  private:
    void Check() override {
        ++step_;
        const AIPlayer* const computer = ComputerPlayerOf(kComputer);
        const AICaptain* const captain = computer != nullptr ? computer->AttackCaptain() : nullptr;
        MarkFirstStep(freeTransportSeen,
                      captain != nullptr && (captain->captainFlags & AICaptain::kFlagFreeTransport) != 0,
                      step_);
        for (const Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true)) {
            if (unit->IsDead() || unit->ownerIndex != kComputer) continue;
            if (unit->typeRecord == kFootman)
                MarkFirstStep(
                    footmanAboard,
                    FindAbility(*unit, CodeFromString(kRiding), false, true, true, false) != nullptr, step_);
            if (const auto* const drop =
                    dynamic_cast<const AbilityAdro*>(FindAbility(*unit, AbilityAdro::kTypeCode)))
                MarkFirstStep(westPointStored, drop->HasStoredPoint() && drop->UnloadPoint().x < 0, step_);
        }
    }

    Step step_ = 0;
};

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

Scenario FlyingTransportGame(const char* const type) {
    return Scenario{
        .name = "a computer's flying transport takes a footman of its attack group aboard",
        .mapSeats = true,
        .units = {{.name = "transport",
                   .type = type,
                   .owner = kComputer,
                   .at = {kHallX - 300, kHallY + 300},
                   .abilities = {"Acrh", "Aldw", "Aulw"}}},
        // The script's first wave sets out after three minutes' gathering.
        .steps = Seconds(200),
        .saveAt = Seconds(190),
        .compareEvery = Seconds(5),
    };
}

// The computer has a transport with a hold by its hall. When it flies, its attack group knows of
// it, and once the group has chosen its target in the west a footman is sent aboard and the
// transport keeps the point the group heads for as where to put him down; a transport that walks
// is never chosen. The game saved with him aboard goes on alike after the load.
TEST_F(ComputerTransportScenarioTest, TheComputersFootmanBoardsAFlyingTransportForTheTarget) {
    struct Case {
        const char* what;
        const char* type;
        bool chosen;
    };
    const Case cases[] = {{"a flying sheep", "nshf", true}, {"a sheep that walks", "nshe", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlightWatch watch;
        RunScenario(FlyingTransportGame(c.type), kComputerField, folder_.path());
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(watch.freeTransportSeen != FlightWatch::kNever, c.chosen) << "the attack group knew of it";
        EXPECT_EQ(watch.footmanAboard != FlightWatch::kNever, c.chosen) << "a footman boarded it";
        EXPECT_EQ(watch.westPointStored != FlightWatch::kNever, c.chosen) << "it keeps the target's point";
        if (c.chosen) {
            EXPECT_LE(watch.freeTransportSeen, watch.footmanAboard);
        }
    }
}

}  // namespace
}  // namespace tessera
