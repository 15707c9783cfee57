// The pilots on the demo map: a pilot may climb only into a golem shell of its own player (57 for
// another type of unit, 97 for another player's shell, 147 for one that counts as none, 155 while
// its climb is disabled); once in, the shell is a golem without its marks and the pilot is gone.
// The shell's call sends a pilot to it.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"

#include <cstdint>
#include <string>

#include "object/handle_table.h"
#include "sim/abilities/classes/markers/ability_atpi_pilots.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;

class DemoPilots : public testing::DemoMapGameTest {
  protected:
    DemoPilots() : DemoMapGameTest(true) {}

    Unit* MakeUnit(const std::int32_t player, const char* type, const Real dx) {
        Real x = midX_ + dx;
        Real y = midY_;
        Real facing = 0;
        return CreateUnit(player, CodeFromString(type), x, y, facing, 0, 0, 0);
    }
    template <typename Spell>
    static Spell* SpellOf(const Unit& unit) {
        return dynamic_cast<Spell*>(FindAbility(unit, Spell::kTypeCode));
    }
};

TEST_F(DemoPilots, APilotTakesOnlyAShellOfItsOwnPlayer) {
    struct Case {
        const char* name;
        const char* vehicle;
        std::int32_t player;
        std::uint32_t vehicleFlags;
        bool disabled;
        std::int32_t status;
    };
    const Case cases[] = {
        {"its own shell", "fshl", 0, 0, false, 0},
        {"a golem", "fgol", 0, 0, false, kStatusNoVehicle},
        {"another player's shell", "fshl", 1, 0, false, kStatusOtherPlayersVehicle},
        {"a shell that counts as none", "fshl", 0, kUnitFlagNoHero, false, kStatusCountsAsNone},
        {"its climb disabled", "fshl", 0, 0, true, kStatusPilotDisabled}};
    Unit* const pilot = MakeUnit(0, "fpil", 0);
    ASSERT_NE(pilot, nullptr);
    auto* const climb = SpellOf<AbilityAtpi>(*pilot);
    ASSERT_NE(climb, nullptr);
    Real dx = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* const vehicle = MakeUnit(c.player, c.vehicle, dx += 80);
        ASSERT_NE(vehicle, nullptr);
        vehicle->unitFlags |= c.vehicleFlags;
        if (c.disabled) climb->AbilityAddDisable(false, 1);
        EXPECT_EQ(climb->CheckUnitTarget(*vehicle), c.status);
        if (std::string(c.vehicle) == "fshl") {
            auto* const call = SpellOf<AbilityAtlp>(*vehicle);
            ASSERT_NE(call, nullptr);
            EXPECT_EQ(call->CheckUnitTarget(*pilot), c.status);
        }
        if (c.disabled) climb->AbilityRemoveDisable(false, 1);
        vehicle->unitFlags &= ~c.vehicleFlags;
    }
}

// The shell calls the pilot, who walks over and climbs in: the shell is a golem without "Attu"
// and "Atlp", and the pilot is gone.
TEST_F(DemoPilots, ACalledPilotClimbsInAndTheShellBecomesAGolem) {
    Unit* const shell = MakeUnit(0, "fshl", 0);
    Unit* const pilot = MakeUnit(0, "fpil", 400);
    ASSERT_NE(shell, nullptr);
    ASSERT_NE(pilot, nullptr);
    const ObjectHandle pilotHandle = pilot->Handle();
    auto* const call = SpellOf<AbilityAtlp>(*shell);
    ASSERT_NE(call, nullptr);
    call->targetHandle.Clear();
    SetToLiveAgent(call->targetHandle, pilot);
    call->SpellEffect();
    const Order* const sent = ResolveOrder(pilot->currentOrder);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->orderId, AbilityAtpi::kOrderId);
    for (int step = 0; step < 600 && shell->typeRecord == CodeFromString("fshl"); ++step)
        StepSimulation(kSlice);
    EXPECT_EQ(shell->typeRecord, CodeFromString("fgol"));
    EXPECT_EQ(FindAbility(*shell, AbilityAttu::kTypeCode), nullptr);
    EXPECT_EQ(FindAbility(*shell, AbilityAtlp::kTypeCode), nullptr);
    for (int step = 0; step < 40; ++step) StepSimulation(kSlice);
    const auto* const gone = dynamic_cast<const Unit*>(ResolveHandle(pilotHandle));
    EXPECT_TRUE(gone == nullptr || gone->IsDead()) << "the pilot is inside for good";
}

}  // namespace
}  // namespace tessera
