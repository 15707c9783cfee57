// The Squire's promise, the Envoy's sway and the night bonuses on the demo map with the game's
// hooks: a promise whose player already holds an altar makes its footman two timer steps after it
// is given and goes; one that waits follows its unit to a new player and hears only that player;
// the sway's refusals; the Night Watcher's eyes wait for a grove and follow the night, and a
// hollow unit sees at night as far as by day.

#include <gtest/gtest.h>

#include <cstdint>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "game/game.h"
#include "game/player.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/deferred/ability_achb_deferred_change.h"
#include "sim/abilities/classes/deferred/ability_anit_night_bonus.h"
#include "sim/abilities/classes/owner/ability_aico_take_unit.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/sight/unit_sight.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.005f;

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

void Play(const Real seconds) {
    for (Real t = 0; t < seconds; t += kSlice) StepSimulation(kSlice);
}

class DemoDeferredChange : public testing::DemoMapGameTest {
  protected:
    DemoDeferredChange() : DemoMapGameTest(true) {}

    Unit* Make(const std::int32_t player, const char* type, const Real dx, const std::uint32_t flags = 0) {
        Real x = midX_ + dx;
        Real y = midY_;
        Real facing = 0;
        return CreateUnit(player, Code(type), x, y, facing, flags, 0, 0);
    }
    // A finished altar, counted for its player as the requirements read it.
    Unit* Altar(const std::int32_t player, const Real dx) {
        return Make(player, "kalt", dx, kCreateCountFinished);
    }
    static bool Promised(const Unit& unit) { return FindAbility(unit, AbilityAcha::kTypeCode) != nullptr; }
    static std::int32_t Altars(const std::int32_t player) {
        return GetGame()->GetPlayer(player)->TypeCount1().Get(Code("kalt"));
    }
};

TEST_F(DemoDeferredChange, APromiseWhoseSideHoldsAnAltarMakesAFootmanTwoTimerStepsLaterAndGoes) {
    ASSERT_EQ(Altars(0), 0) << "the demo map gives the first player no altar";
    ASSERT_NE(Altar(0, 600), nullptr);
    Unit* const squire = Make(0, "ksqr", 0);
    ASSERT_NE(squire, nullptr);
    ASSERT_TRUE(Promised(*squire));
    Play(0.015f);
    EXPECT_EQ(squire->typeRecord, Code("ksqr")) << "one timer step: the check has passed, the change waits";
    Play(0.01f);
    EXPECT_EQ(squire->typeRecord, Code("kfot"));
    EXPECT_FALSE(Promised(*squire)) << "the promise goes with its change";
}

TEST_F(DemoDeferredChange, AWaitingPromiseHearsItsNewPlayerAndNotItsOldOne) {
    Unit* const squire = Make(1, "ksqr", 0);
    ASSERT_NE(squire, nullptr);
    Play(0.1f);
    ASSERT_EQ(squire->typeRecord, Code("ksqr")) << "no altar: it waits";
    ASSERT_TRUE(GetGame()->GetPlayer(1)->AvailabilityListeners().Has(kPlayerAvailabilityChanged));

    ChangeUnitOwner(*squire, 2, true);
    Play(0.1f);
    EXPECT_FALSE(GetGame()->GetPlayer(1)->AvailabilityListeners().Has(kPlayerAvailabilityChanged));
    ASSERT_NE(Altar(1, 600), nullptr);
    Play(0.1f);
    EXPECT_EQ(squire->typeRecord, Code("ksqr")) << "the old player's altar means nothing to it";

    ASSERT_NE(Altar(2, -600), nullptr);
    Play(0.1f);
    EXPECT_EQ(squire->typeRecord, Code("kfot"));
    EXPECT_FALSE(GetGame()->GetPlayer(2)->AvailabilityListeners().Has(kPlayerAvailabilityChanged));
}

// Handed to a player that holds an altar already, it does not wait for a notice that never comes.
TEST_F(DemoDeferredChange, APromiseHandedToASideWithAnAltarIsKeptAtOnce) {
    ASSERT_NE(Altar(2, 600), nullptr);
    Unit* const squire = Make(1, "ksqr", 0);
    ASSERT_NE(squire, nullptr);
    Play(0.1f);
    ChangeUnitOwner(*squire, 2, true);
    Play(0.05f);
    EXPECT_EQ(squire->typeRecord, Code("kfot"));
}

TEST_F(DemoDeferredChange, TheSwayRefusesARelicAboveItsLimitAndAUnitCarryingOthers) {
    struct Case {
        const char* type;
        Real limit;
        std::int32_t status;
    };
    const Case cases[] = {
        {"nwgt", 0, kStatusLevelTooHigh},   // a relic of level 1, one above
        {"nwgt", 1, 0},                     // exactly the limit
        {"nwgt", 1.9f, 0},                  // the limit's whole part
        {"kwgn", 5, kStatusCarriesOthers},  // a plain cargo hold
        {"kfot", 0, 0},                     // no relic: no limit
    };
    for (const Case& c : cases) {
        Unit* const target = Make(1, c.type, 400);
        ASSERT_NE(target, nullptr) << c.type;
        EXPECT_EQ(TakeOverRefusal(*target, c.limit), c.status) << c.type << " " << c.limit;
    }
}

// The time of day held where it is set, by the clock when the map has one.
void HoldTime(const bool night) {
    Game* const game = GetGame();
    game->HoldTimeOfDay(true);
    game->SetTimeOfDay(night ? 0.0f : 12.0f);
    game->SetDayState(night ? 0 : 1);
}

// The sight a ramp heads for (the ramps take 3 seconds).
Real SightAfterRamps(const Unit& unit) {
    Play(3.2f);
    return GetUnitEffectiveSight(unit);
}

TEST_F(DemoDeferredChange, TheNightEyesWaitForAGroveThenFollowTheNightAndComeOffWithAChangeOfHands) {
    HoldTime(true);
    Unit* const watcher = Make(0, "snwt", 0);
    ASSERT_NE(watcher, nullptr);
    auto* const eyes = dynamic_cast<AbilityAnit*>(FindAbility(*watcher, AbilityAnit::kTypeCode));
    ASSERT_NE(eyes, nullptr);
    const Real night = GetUnitNightSight(*watcher);
    EXPECT_FLOAT_EQ(SightAfterRamps(*watcher), night) << "no grove: no bonus";
    EXPECT_FALSE(eyes->IsApplied());

    ASSERT_NE(Make(0, "sgro", 800, kCreateCountFinished), nullptr);
    EXPECT_TRUE(eyes->IsApplied()) << "the grove's count is the notice";
    EXPECT_FLOAT_EQ(SightAfterRamps(*watcher), night + 400);

    // The day clock's own change of the unit's sight is not run here: the bonus alone moves.
    HoldTime(false);
    EXPECT_FLOAT_EQ(SightAfterRamps(*watcher), night) << "by day the bonus is off";
    HoldTime(true);
    EXPECT_FLOAT_EQ(SightAfterRamps(*watcher), night + 400);

    // Player 2 holds no grove: the bonus comes off and the eyes wait for that player.
    ChangeUnitOwner(*watcher, 2, true);
    EXPECT_FALSE(eyes->IsApplied());
    EXPECT_FLOAT_EQ(SightAfterRamps(*watcher), night);
    ASSERT_NE(Make(2, "sgro", -800, kCreateCountFinished), nullptr);
    EXPECT_FLOAT_EQ(SightAfterRamps(*watcher), night + 400) << "a second apply adds no second bonus";
}

TEST_F(DemoDeferredChange, AHollowUnitSeesAtNightAsFarAsByDay) {
    HoldTime(true);
    Unit* const ghast = Make(0, "hgst", 0);
    ASSERT_NE(ghast, nullptr);
    ASSERT_NE(FindAbility(*ghast, AbilityAult::kTypeCode), nullptr) << "given to every unit of its race";
    ASSERT_LT(GetUnitNightSight(*ghast), GetUnitDaySight(*ghast));
    EXPECT_FLOAT_EQ(SightAfterRamps(*ghast), GetUnitDaySight(*ghast));
    Unit* const footman = Make(0, "kfot", 300);
    ASSERT_NE(footman, nullptr);
    EXPECT_EQ(FindAbility(*footman, AbilityAult::kTypeCode), nullptr);
    EXPECT_FLOAT_EQ(SightAfterRamps(*footman), GetUnitNightSight(*footman));
}

}  // namespace
}  // namespace tessera
