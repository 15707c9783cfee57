/*
 * Checks who sees a unit, how long reveals last and how hiding and showing are told, on a running
 * game with the demo constants. Sight is stamped by RunSightPass, so a test that places, moves or
 * hides a unit runs a pass before it asks about the fog. What listeners hear comes from the
 * fixture's log and what the view side is told from the game's event queue. Both are compared as
 * whole lists of strings, so order and repeats count too.
 */
#include "sim/units/sight/unit_visibility.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "game/game.h"
#include "game/simulation_events.h"
#include "game/simulation_events_presence.h"
#include "game/simulation_events_sounds.h"
#include "game/simulation_events_unit_display.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/sight/unit_detection.h"
#include "sim/units/sight/unit_sight.h"
#include "sim/units/sight/unit_sight_fixture.h"

namespace tessera {
namespace {

// What the view side is told, as it drains the game's queue.
void RecordView(const SimulationEvent& event, void* context) {
    // The context is the address of view_ that SetUp registers, and the cast holds only while the
    // two agree in type. An event has one alternative, so at most one line below adds a string;
    // other kinds leave no trace.
    auto& view = *static_cast<std::vector<std::string>*>(context);
    const auto shown = [](const bool on) { return on ? " on" : " off"; };
    if (const auto* display = std::get_if<UnitDisplayChanged>(&event)) view.push_back(std::string("display") + shown(display->shown));
    if (const auto* shadow = std::get_if<UnitShadowShown>(&event)) view.push_back(std::string("shadow") + shown(shadow->shown));
    if (const auto* decal = std::get_if<UnitSecondDecalShown>(&event)) view.push_back(std::string("decal") + shown(decal->shown));
    if (std::holds_alternative<UnitForgotten>(event)) view.push_back("forget");
    if (std::holds_alternative<ImpactSoundDue>(event)) view.push_back("sound");
}

// The demo constants, both fog switches on and the view recorded.
struct UnitVisibilityTest : testing::SightTest {
    void SetUp() override {
        // The base goes first because the lines below already use the game.
        SightTest::SetUp();
        UseDemoConstants();
        GetGame()->Vision().SetFogSwitches(true, true);
        GetGame()->Events().AddDrain(&RecordView, &view_);
    }
    void TearDown() override {
        // Names the same function and context as AddDrain, and comes before the base's TearDown so
        // that the queue does not keep the address of view_ beyond the fixture.
        GetGame()->Events().RemoveDrain(&RecordView, &view_);
        SightTest::TearDown();
    }
    // What the view side was told so far.
    std::vector<std::string>& View() {
        // Events wait in the queue until drained, so view_ is current only after this call.
        // Strings pile up over a test; View().clear() drains first and thus drops what is still
        // waiting as well.
        GetGame()->Events().DrainAll();
        return view_;
    }
    std::vector<std::string> view_;
};

// Player 3 owns nothing here and stands for a player without sight of the place.
TEST_F(UnitVisibilityTest, AFadedUnitIsSeenOnlyWhereDetectedOrShared) {
    Unit* const watcher = Place(1, 4, 4, 512);
    Unit* const sneak = Place(2, 5, 4, 128);
    ASSERT_TRUE(watcher != nullptr && sneak != nullptr);
    RunSightPass();
    EXPECT_TRUE(PlayerSeesUnit(*sneak, 1, 0, kVisibilityKindSight));
    EXPECT_FALSE(PlayerSeesUnit(*sneak, 3, 0, kVisibilityKindSight)) << "no sight there";
    EXPECT_TRUE(PlayerSeesUnit(*sneak, 3, 0, kVisibilityKindPresence)) << "presence ignores the fog";

    // The flag counts at the next query without a new sight pass: player 1 loses the unit for both
    // kinds although nothing has moved.
    sneak->unitFlags |= Unit::kFlagFaded;
    EXPECT_FALSE(PlayerSeesUnit(*sneak, 1, 0, kVisibilityKindSight));
    EXPECT_FALSE(PlayerSeesUnit(*sneak, 1, 0, kVisibilityKindPresence));
    EXPECT_TRUE(PlayerSeesUnit(*sneak, 2, 0, kVisibilityKindPresence)) << "its owner";
    CreateDetectionRecord(*sneak, 1);
    EXPECT_TRUE(PlayerSeesUnit(*sneak, 1, 0, kVisibilityKindSight));
    // The same question by other routes: the watcher stands for its owner, player 1, and the
    // unit's own query answers 1 or 0.
    EXPECT_TRUE(GameRelationQuery(*watcher, *sneak, 0, kVisibilityKindSight));
    EXPECT_EQ(sneak->QueryWithValue(1, 0, kVisibilityKindSight), 1);
    EXPECT_EQ(sneak->QueryWithValue(3, 0, kVisibilityKindSight), 0);

    // Seeing everything sees through fog and fading alike.
    EXPECT_FALSE(PlayerSeesUnit(*sneak, 3, 0, kVisibilityKindSight));
    GetGame()->SetSetting(kSettingSeeEverything, true);
    EXPECT_TRUE(PlayerSeesUnit(*sneak, 3, 0, kVisibilityKindSight));
    // Valid players are 0 to 15, and the refusal of 16 wins even over seeing everything.
    EXPECT_FALSE(PlayerSeesUnit(*sneak, 16, 0, kVisibilityKindSight)) << "no such player";
}

TEST_F(UnitVisibilityTest, ARevealLastsAtLeastTheShortestTimeAndReusesItsMarker) {
    Unit* const unit = Place(2, 20, 20, 128);
    ASSERT_NE(unit, nullptr);
    const std::int32_t zeros[16] = {};
    SetUnitVisibleMask(*unit, zeros, 5);
    EXPECT_EQ(ResolveHandle(unit->revealMarker.Handle()), nullptr) << "nobody to reveal to";

    // The mask has one bit per player, so 1 << 1 names player 1 alone.
    RevealUnitToPlayers(*unit, 1u << 1, 0.5f);  // below the demo's shortest, 2 seconds
    Agent* const marker = ResolveHandle(unit->revealMarker.Handle());
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(IsRevealedTo(*unit, 1));
    EXPECT_FALSE(IsRevealedTo(*unit, 4));
    std::int32_t entries[16] = {};
    // An entry counts only as zero or nonzero: the 7 at index 4 gives the mask 1 << 4 = 16.
    entries[4] = 7;
    unit->position.SetPosition({At(25), At(20)});
    SetUnitVisibleMask(*unit, entries, 1);
    EXPECT_EQ(ResolveHandle(unit->revealMarker.Handle()), marker) << "one marker, moved and extended";
    EXPECT_TRUE(IsRevealedTo(*unit, 4));
    RunSightPass();
    // Player 1 from the first reveal, the owner 2 and player 4 from the second: 2 + 4 + 16 = 22. A
    // later reveal adds its players and keeps the earlier ones.
    EXPECT_EQ(GetPlayersSeeingPoint(At(25), At(20)), (1u << 1) | (1u << 2) | (1u << 4));
    AdvanceFirstClock(1.5f);
    EXPECT_TRUE(IsRevealedTo(*unit, 1)) << "still inside the shortest time";
    // 1.5 + 1.0 = 2.5 seconds, past the 2 that both reveals were raised to.
    AdvanceFirstClock(1.0f);
    EXPECT_FALSE(IsRevealedTo(*unit, 1));
    RunSightPass();
    EXPECT_EQ(GetPlayersSeeingPoint(At(25), At(20)), 1u << 2);
}

// The target stands well away from the attacker, so player 2 does not see it at first; otherwise
// the refusals below would prove nothing.
TEST_F(UnitVisibilityTest, AnAttackerIsRevealedToATargetOwnerWhoDoesNotSeeIt) {
    Unit* const attacker = Place(1, 2, 2, 128);
    Unit* const target = Place(2, 12, 2, 128);
    Unit* const ownUnit = Place(1, 3, 2, 128);
    ASSERT_TRUE(attacker != nullptr && target != nullptr && ownUnit != nullptr);
    RunSightPass();
    // Neither call makes a marker: the owner of ownUnit is the attacker's own, who sees it, and
    // the null target has no owner to reveal to.
    RevealAttackerToTarget(*attacker, ownUnit, 3);
    RevealAttackerToTarget(*attacker, nullptr, 3);
    EXPECT_EQ(ResolveHandle(attacker->revealMarker.Handle()), nullptr);
    target->unitFlags |= kUnitFlagNoAttackerReveal;
    RevealAttackerToTarget(*attacker, target, 3);
    EXPECT_FALSE(IsRevealedTo(*attacker, 2));
    // Cleared again so that fading is the only reason left for the next refusal.
    target->unitFlags &= ~kUnitFlagNoAttackerReveal;
    // A concealed attacker stays hidden; a visible one is revealed to the target's owner.
    attacker->unitFlags |= Unit::kFlagFaded;
    RevealAttackerToTarget(*attacker, target, 3);
    EXPECT_FALSE(IsRevealedTo(*attacker, 2));
    attacker->unitFlags &= ~Unit::kFlagFaded;
    RevealAttackerToTarget(*attacker, target, 3);
    EXPECT_TRUE(IsRevealedTo(*attacker, 2));
    // Player 2 now sees it through the marker; the next attack extends the marker.
    RunSightPass();
    EXPECT_TRUE(PlayerSeesUnit(*attacker, 2, 0, kVisibilityKindSight));
    Agent* const marker = ResolveHandle(attacker->revealMarker.Handle());
    RevealAttackerToTarget(*attacker, target, 3);
    EXPECT_EQ(ResolveHandle(attacker->revealMarker.Handle()), marker);

    // A player who sees the attacker without a marker needs none.
    Unit* const near = Place(3, 2, 3, 128);
    ASSERT_NE(near, nullptr);
    // Without this pass player 3 would not yet see the attacker, and the attack would reveal it.
    // The marker for player 2 still exists, so the check asks for player 3's bit and not for a
    // missing marker.
    RunSightPass();
    RevealAttackerToTarget(*attacker, near, 3);
    EXPECT_FALSE(IsRevealedTo(*attacker, 3));
}

TEST_F(UnitVisibilityTest, HidingAndSuspendingTellOnceAndShowingBringsTheUnitBack) {
    Unit* const unit = Place(0, 8, 8, 256);
    testing::TestAbility* const listener = testing::GiveTestAbility(*NewUnit(1), "listener");
    ASSERT_TRUE(unit != nullptr && listener != nullptr);
    ListenForWidgetGone(*unit, listener, true);
    // Drops what the setup logged, so that the next TakeLog holds only the hiding.
    TakeLog();

    HideUnit(*unit);
    HideUnit(*unit);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event listener d01a4"}));
    EXPECT_EQ(View(), (std::vector<std::string>{"shadow off", "decal off", "display off", "forget"}));
    EXPECT_NE(unit->unitFlags & Unit::kFlagHidden, 0u);
    RunSightPass();
    EXPECT_EQ(GetPlayersSeeingPoint(At(8), At(8)), 0u) << "a hidden unit sees nothing";
    // Hiding conceals the unit even from its owner, player 0, and even for the kind that ignores
    // the fog.
    EXPECT_FALSE(PlayerSeesUnit(*unit, 0, 0, kVisibilityKindPresence));

    View().clear();
    ShowUnit(*unit);
    EXPECT_EQ(unit->unitFlags & Unit::kFlagHidden, 0u);
    EXPECT_EQ(unit->Flags() & 0x1, 0u);
    EXPECT_EQ(View(), (std::vector<std::string>{"shadow on", "decal on", "display on"}));
    RunSightPass();
    const Vector3 placed = unit->position.GetPosition();  // placed again where the grid lets it stand
    EXPECT_EQ(GetPlayersSeeingPoint(placed.x, placed.y), 1u);

    SuspendUnit(*unit);
    SuspendUnit(*unit);
    // Two suspensions count 2 but take the unit out of the world once, hence the single event.
    // Each ResumeUnit lowers the count by one, 2 to 1 to 0, and the unit comes back only at 0.
    EXPECT_EQ(unit->orderLock, 2);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event listener d01a4"}));
    ResumeUnit(*unit);
    EXPECT_NE(unit->Flags() & 0x1, 0u) << "held while a suspension remains";
    ResumeUnit(*unit);
    EXPECT_EQ(unit->orderLock, 0);
    EXPECT_EQ(unit->Flags() & 0x1, 0u);
}

TEST_F(UnitVisibilityTest, TheHideCounterHidesOnTheFirstRaiseAndShowsOnTheLastLowering) {
    // A path grid, for the search of the alert.
    ASSERT_TRUE(ReadPathMap({0, 0, 4096, 4096}, nullptr, 0.49f, 1));
    Unit* const unit = Place(0, 8, 8, 256);
    testing::TestAbility* const listener = testing::GiveTestAbility(*NewUnit(1), "listener");
    ASSERT_TRUE(unit != nullptr && listener != nullptr);
    ListenForWidgetGone(*unit, listener, true);
    // The unit's own listener serves for the units around: the alert reaches the shown unit too.
    unit->AddListener(kEventUnitAlert, 0, listener);
    TakeLog();

    IncUnitHideCounter(*unit, true);
    IncUnitHideCounter(*unit, true);
    EXPECT_EQ(unit->hideCount, 2u);
    EXPECT_NE(unit->unitFlags & Unit::kFlagHidden, 0u);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event listener d01a4"})) << "told once";
    DecUnitHideCounter(*unit, true);
    EXPECT_NE(unit->unitFlags & Unit::kFlagHidden, 0u) << "one raise remains";
    DecUnitHideCounter(*unit, true);
    EXPECT_EQ(unit->unitFlags & Unit::kFlagHidden, 0u);
    EXPECT_EQ(unit->Flags() & 0x1, 0u) << "back in the world";
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event listener d01a5"})) << "the units around hear it";
    // The count must stay at 0 here, or the next raise would no longer be the first and would not
    // hide the unit.
    DecUnitHideCounter(*unit, true);
    EXPECT_EQ(unit->hideCount, 0u) << "a lowering without a raise changes nothing";

    // Without notify neither change is announced.
    IncUnitHideCounter(*unit, false);
    EXPECT_NE(unit->unitFlags & Unit::kFlagHidden, 0u);
    DecUnitHideCounter(*unit, false);
    EXPECT_EQ(unit->unitFlags & Unit::kFlagHidden, 0u);
    EXPECT_TRUE(TakeLog().empty());
}

// The expectations rest on player 0 being the local player.
TEST_F(UnitVisibilityTest, AnImpactSoundPlaysOnlyWhereTheLocalPlayerSees) {
    Unit* const unit = Place(0, 8, 8, 256);
    Unit* const far = Place(1, 30, 30, 128);
    ASSERT_TRUE(unit != nullptr && far != nullptr);
    RunSightPass();
    DamageInfo hit;
    PlayWidgetSoundIfVisible(*far, &hit);
    PlayWidgetSoundIfVisible(*unit, nullptr);
    // Two separate reasons for silence: the far unit is out of sight, and the near one has no
    // damage to sound for.
    EXPECT_TRUE(View().empty());
    PlayWidgetSoundIfVisible(*unit, &hit);
    EXPECT_EQ(View(), (std::vector<std::string>{"sound"}));
    EXPECT_TRUE(IsVisibleToLocalPlayer(*unit, 0, kVisibilityKindSight));
    EXPECT_FALSE(IsVisibleToLocalPlayer(*far, 0, kVisibilityKindSight));
}

}  // namespace
}  // namespace tessera
