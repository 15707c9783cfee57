/*
 * Drives the death, decay and removal functions on real units in a small game, and checks the
 * experience share and the bounty text on their own. The base fixture gives player 1 a unit of 50
 * life and collects the unit events posted. Tests then kill the unit directly, lower its life
 * through a hit, or run a single routine, and read back flags, the task stack, drained game events
 * and the calls a recording model received. Installed ports and the revival switch outlive a
 * fixture, so they are taken back afterwards. Recorded events pile up across steps, which is why
 * many tests empty them just before the call they examine.
 */
#include "sim/units/combat/unit_death.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/computer_players.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events.h"
#include "game/simulation_events_test_support.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_creation_fixture.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/orders/order_road_fixture.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/search/widget_search.h"
#include "sim/units/sight/unit_detection.h"
#include "sim/units/visuals/unit_fade.h"

namespace tessera {
namespace {

// The fixture is itself the event observer, so its lifetime and its registration must match. The
// unit is replaced by tests that need a fresh one, and its life of 50 is what the hits below are
// reckoned from.
struct UnitDeathTest : testing::OrderRoadTest, UnitEventObserver {
    void SetUp() override {
        OrderRoadTest::SetUp();
        AddUnitEventObserver(this);
        unit = NewUnit(1);
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(unit->life.Create(unit, Real(50), Real(0), Real(0), Real(100)));
    }
    // Unregisters before the game goes down, so that no event of the teardown reaches the fixture
    // and no pointer to it stays registered after it is destroyed.
    void TearDown() override {
        RemoveUnitEventObserver(this);
        OrderRoadTest::TearDown();
    }
    void OnUnitEvent(Unit&, std::uint32_t code, const UnitEventFields&) override { events.push_back(code); }
    // The task codes from the top of the stack down.
    std::vector<std::uint32_t> Tasks() const {
        std::vector<std::uint32_t> codes;
        // Follows the owner list through handles until one no longer resolves. The limit of 32
        // ends the walk even if the links formed a loop, so a broken stack fails a comparison
        // instead of hanging the test.
        for (Task* task = ResolveTask(unit->taskTop); task != nullptr && codes.size() < 32;
             task = ResolveTask(task->nextInOwnerList))
            codes.push_back(task->eventCode);
        return codes;
    }
    Unit* unit = nullptr;
    std::vector<std::uint32_t> events;
};

// Passing keep as true leaves the pushed tasks on the stack unrun, so the whole sequence can be
// read. The expected lists go from the top down: the wait runs first and the removal, pushed
// deepest, runs last.
TEST_F(UnitDeathTest, TheCorpseTasksFollowTheUnitsFlags) {
    struct Case {
        const char* what;
        std::uint32_t flags;
        std::uint32_t type;
        std::vector<std::uint32_t> tasks;
    };
    const std::uint32_t footman = CodeFromString("hfoo");
    // The lethal mark outranks the decay flag: a footman with both gets no corpse wait and a death
    // effect in place of the two stages, while a hero type with the mark still gets the plain
    // corpse sequence. In the last case the reached stage wins over the decay flag, so nothing is
    // pushed.
    const Case cases[] = {
        {"corpse without decay", 0, footman, {kTaskWaitCorpse, kTaskEndDying, kTaskRemoveCorpse}},
        {"decaying corpse",
         kUnitFlagCorpseDecays,
         footman,
         {kTaskWaitCorpse, kTaskEndDying, kTaskDecayStage1, kTaskDecayStage2, kTaskRemoveCorpse}},
        {"skips stage 1",
         kUnitFlagCorpseDecays | kUnitFlagSkipsDecayStage1,
         footman,
         {kTaskWaitCorpse, kTaskEndDying, kTaskDecayStage2, kTaskRemoveCorpse}},
        {"no corpse", kUnitFlagNoCorpse, footman, {kTaskWaitNone, kTaskEndDying, kTaskRemoveCorpse}},
        {"lethal mark",
         kUnitFlagLethalMark | kUnitFlagCorpseDecays,
         footman,
         {kTaskWaitNone, kTaskEndDying, kTaskDeathEffect, kTaskRemoveCorpse}},
        {"a hero keeps its corpse",
         kUnitFlagLethalMark,
         CodeFromString("Hpal"),
         {kTaskWaitCorpse, kTaskEndDying, kTaskRemoveCorpse}},
        {"decay reached", kUnitFlagDecayStage1 | kUnitFlagCorpseDecays, footman, {}},
    };
    for (const Case& c : cases) {
        // A fresh unit for each case, because the tasks pushed for the previous one are still on
        // its stack and would show up in the next comparison.
        RemoveAgent(unit);
        unit = NewUnit(1);
        unit->unitFlags = c.flags;
        unit->typeRecord = c.type;
        PushUnitDecayTasks(*unit, true, true);
        EXPECT_EQ(Tasks(), c.tasks) << c.what;
    }
}

TEST_F(UnitDeathTest, ANewLifeWatchesTheLifeForgetsTheKillerAndRefreshesTheUnit) {
    Unit* const killer = NewUnit(2);
    SetUnitKiller(*unit, killer);
    ASSERT_EQ(GetUnitKiller(*unit), killer);
    // Throws away what making the killer and setting it posted, so the refreshes compared below
    // come from RefreshUnitLifeState alone.
    testing::TakeGameEvents();
    RefreshUnitLifeState(*unit);
    EXPECT_TRUE(unit->lifeWatchRef);
    EXPECT_EQ(GetUnitKiller(*unit), nullptr);
    // The stored handle itself must be the empty pair. A null answer from GetUnitKiller would also
    // fit a stale handle whose unit is gone.
    EXPECT_EQ(unit->killer.Handle(), (ObjectHandle{-1, -1}));
    EXPECT_EQ(testing::TakeUnitInterfaceRefreshes(),
              (std::vector<UnitInterfaceRefreshDue>{{unit->Handle(), UnitShownPart::kUnitState},
                                                    {unit->Handle(), UnitShownPart::kAppearance}}));
    // 0.3 lies under the death threshold of 0.4, so this shows that the registered watch really
    // works and is not just a filled reference.
    unit->SetLife(Real(0.3f));
    EXPECT_NE(unit->unitFlags & Unit::kFlagDead, 0u) << "the watch kills";
}

// The setting is read at the time of the call, so the same wait of 32 answers 32 before the switch
// and 32 / 16 = 2 after it. The wait of 5 gives 0.3125, which shows that the result is not rounded
// to whole seconds.
TEST_F(UnitDeathTest, DecayWaitsAreSixteenTimesShorterUnderFastDecay) {
    EXPECT_EQ(DecayWait(Real(32)), Real(32));
    SetGameSetting(kSettingFastDecay, true);
    EXPECT_EQ(DecayWait(Real(32)), Real(2));
    EXPECT_EQ(DecayWait(Real(5)), Real(5) / Real(16));
}

TEST_F(UnitDeathTest, AKilledUnitAnnouncesItsDeathOnceAndASecondKillDoesNothing) {
    // Kills at full life and without a life watch: KillUnit does not depend on the listener and
    // brings the life to 0 itself.
    KillUnit(*unit);
    // No slice is advanced in this test, so even a corpse wait of zero length is still pending and
    // the removal beneath it has not run.
    ASSERT_EQ(ResolveHandle(unit->Handle()), unit) << "the corpse waits";
    EXPECT_EQ(Tasks(), (std::vector<std::uint32_t>{kTaskWaitCorpse, kTaskEndDying, kTaskRemoveCorpse}));
    EXPECT_NE(unit->unitFlags & kUnitFlagTakesNoDamage, 0u);
    EXPECT_EQ(unit->GetLife(), Real(0));
    const auto deaths = [&] { return std::count(events.begin(), events.end(), 0x80235u); };
    EXPECT_EQ(deaths(), 1) << "a killer-less death is still announced";
    // The second call has to leave both the stack and the event count as they were. Pushing the
    // sequence again would give the corpse two removals, and announcing again would count one
    // death twice.
    const std::vector<std::uint32_t> before = Tasks();
    KillUnit(*unit);
    EXPECT_EQ(Tasks(), before);
    EXPECT_EQ(deaths(), 1);
}

// A unit whose life a hit brings to 0 dies through its life watch and goes through its corpse,
// its two decay stages and its removal by itself as the game runs; a second game plays the same.
TEST_F(UnitDeathTest, ALethalHitKillsDecaysAndRemovesTheUnitOnItsOwnAlikeInTwoGames) {
    const auto play = [this] {
        // The second game runs on the same fixture object, whose event list still holds the first
        // game's codes. Without this the two results could not be equal.
        events.clear();
        UseDemoConstants();
        unit->unitFlags |= kUnitFlagCorpseDecays;
        unit->armorType = 1;  // hits of attack type 1 take their whole amount
        WatchUnitLife(*unit);
        const ObjectHandle handle = unit->Handle();
        // The first hit takes 50 to 20 and must leave the unit in play. The second, also of 30,
        // exceeds what is left; the life stops at 0 and the watch starts the death inside that
        // call.
        DamageInfo hit = InitDamageInfo(Real(30), 0, nullptr, 0, 0);
        ApplyDamageToUnit(*unit, hit);
        EXPECT_EQ(unit->GetLife(), Real(20));
        EXPECT_EQ(unit->unitFlags & kUnitFlagTakesNoDamage, 0u);
        // The slices at which the unit's state changed, with the state (or "removed").
        std::vector<std::string> steps;
        std::uint32_t last = unit->unitFlags;
        // Looks the unit up by handle at each call, since the object may have been removed in the
        // slice just played and the fixture's pointer would then dangle. All bits set stands for a
        // removed unit, and an unchanged state adds no step.
        const auto note = [&](int slice) {
            Agent* const alive = ResolveHandle(handle);
            const std::uint32_t state = alive != nullptr ? static_cast<Unit*>(alive)->unitFlags : 0xFFFFFFFFu;
            if (state == last) return;
            last = state;
            steps.push_back(std::to_string(slice) +
                            (alive != nullptr ? " flags " + std::to_string(state) : " removed"));
        };
        hit = InitDamageInfo(Real(30), 0, nullptr, 0, 0);
        ApplyDamageToUnit(*unit, hit);
        note(0);
        // The removal is expected at slice 2480, so 2600 leaves some slack and still ends the loop
        // if the corpse is never removed. One slice is 0.025 s, which makes 40 slices a second.
        for (int slice = 1; slice <= 2600 && ResolveHandle(handle) != nullptr; ++slice) {
            AdvanceFirstClock(0.025f);
            note(slice);
        }
        return std::make_pair(steps, events);
    };
    const auto first = play();
    // Ends the first game and builds a new one by hand, which also replaces the unit. The test
    // framework's own teardown later ends the second game.
    TearDown();
    SetUp();
    const auto second = play();
    EXPECT_EQ(second, first);
    // These two flags last until the removal. The dead flag is present in the first step alone,
    // and the stage flags replace each other: stage 1 is cleared when stage 2 is set.
    const std::uint32_t dying = kUnitFlagCorpseDecays | kUnitFlagTakesNoDamage;
    // Dead in the slice of the hit; the corpse wait of 0 ends with the next slice, stage 1 waits
    // 2 s (80 slices), stage 2 60 s (2400 more, the time queue's sums of slices coming due one
    // slice early), then the corpse goes.
    EXPECT_EQ(first.first, (std::vector<std::string>{
                               "0 flags " + std::to_string(dying | Unit::kFlagDead),
                               "1 flags " + std::to_string(dying | kUnitFlagDecayStage1),
                               "81 flags " + std::to_string(dying | kUnitFlagDecayStage2),
                               "2480 removed",
                           }));
    EXPECT_EQ(std::count(first.second.begin(), first.second.end(), 0x80235u), 1) << "one death";
}

// Records what death and removal ask of the model layer.
struct RecordingDeathModel : UnitDeathModel {
    void HiddenHook(Unit&) override { calls.push_back("hidden"); }
    // The two arguments are written without a separator, so a call with 0 and 1 is recorded as
    // "leave world 01".
    void LeaveWorld(Unit&, std::int32_t a, std::int32_t b) override {
        calls.push_back("leave world " + std::to_string(a) + std::to_string(b));
    }
    void RemoveGroundVisuals(Unit&) override { calls.push_back("ground visuals"); }
    // One list for all hooks, so a test checks the order between different calls as well as the
    // calls themselves.
    std::vector<std::string> calls;
};

// The ability framework's answer whether an effect holds a unit for its revival.
bool heldForRevival = false;
class RevivalHolds final : public UnitAbilityHooks {
  public:
    // Reads the switch at each query, so a test can change the answer while this constant object
    // stays installed.
    bool ReviveHeld(const Unit&) const override { return heldForRevival; }
};
const RevivalHolds kRevivalHolds;

// The queue takes a plain function and an untyped context, so the vector to fill travels through
// the context pointer.
void Collect(const SimulationEvent& event, void* context) {
    static_cast<std::vector<SimulationEvent>*>(context)->push_back(event);
}

// The records the game's event queue holds, drained.
std::vector<SimulationEvent> DrainedEvents() {
    std::vector<SimulationEvent> drained;
    SimulationEventQueue& queue = GetGame()->Events();
    // The drain points at a local vector, so it must be removed before the function returns. The
    // queue is empty afterwards, and callers that ignore the result use the call just to clear it.
    queue.AddDrain(Collect, &drained);
    queue.DrainAll();
    queue.RemoveDrain(Collect, &drained);
    return drained;
}

// Installs the recorder after the base has made its unit and takes it back before the game goes
// down, so the calls of setup and teardown stay out of the record and the port keeps no pointer to
// a destroyed member.
struct UnitRemovalTest : UnitDeathTest {
    void SetUp() override {
        UnitDeathTest::SetUp();
        UnitDeathModelPort::Install(services);
    }
    void TearDown() override {
        UnitDeathModelPort::TakeBack();
        UnitDeathTest::TearDown();
    }
    std::size_t Deaths() const {
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), 0x80235u));
    }
    RecordingDeathModel services;
};

TEST_F(UnitRemovalTest, LeavingPlayReleasesTheLifeWatchAndTakesBackWhatCreationBooked) {
    Player& owner = *GetGame()->GetPlayer(1);
    const TypeCode code = CodeFromString("hfoo");
    // The type, the owner's count of 1 and the count flags are set by hand to look like a unit
    // that creation has booked. Leaving play must then bring the count from 1 to 0 and clear the
    // flags.
    unit->typeRecord = code;
    owner.AddTypeCount1(code);
    unit->countFlags = 0x9;
    WatchUnitLife(*unit);
    ASSERT_TRUE(unit->lifeWatchRef);
    ASSERT_TRUE(owner.GetSelection().Add(unit->Handle(), 0));
    RemoveUnitFromPlay(*unit, false);
    EXPECT_FALSE(owner.GetSelection().Contains(unit->Handle())) << "the owner lets go of the unit";
    EXPECT_FALSE(unit->lifeWatchRef) << "the life watch goes";
    EXPECT_EQ(unit->countFlags, 0u);
    EXPECT_EQ(owner.TypeCount1().Get(code), 0);
    EXPECT_EQ(Deaths(), 0u) << "not announced";
    // The order matters: the hidden hook first, then the ground visuals, and leaving the world
    // last, here with 0 and 1, whereas the end of dying passes 1 and 1.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"hidden", "ground visuals", "leave world 01"}));
    const std::vector<SimulationEvent> drained = DrainedEvents();
    EXPECT_NE(std::find(drained.begin(), drained.end(), SimulationEvent{UnitDisplayChanged{unit->Handle(), false}}),
              drained.end())
        << "the view hides the unit";
    // A life of 0 would start a death if the watch were still registered. The clear flag also
    // shows that RemoveUnitFromPlay, unlike KillUnit, does not set it.
    unit->SetLife(0);
    EXPECT_EQ(unit->unitFlags & kUnitFlagTakesNoDamage, 0u) << "no watch kills it any more";
}

TEST_F(UnitRemovalTest, AUnitHeldForItsRevivalDiesUnannounced) {
    UnitAbilityPort::Install(kRevivalHolds);
    for (const bool held : {false, true}) {
        events.clear();
        heldForRevival = held;
        // The unit of the previous pass is already dead, and a second death does nothing, so each
        // pass needs a new unit with its own life and its own watch.
        RemoveAgent(unit);
        unit = NewUnit(1);
        ASSERT_TRUE(unit->life.Create(unit, Real(50), Real(0), Real(0), Real(100)));
        WatchUnitLife(*unit);
        unit->SetLife(Real(0.3f));
        EXPECT_NE(unit->unitFlags & kUnitFlagTakesNoDamage, 0u) << "a fall below 0.4 kills";
        EXPECT_EQ(Deaths(), held ? 0u : 1u) << "held " << held;
    }
    UnitAbilityPort::TakeBack();
    heldForRevival = false;
}

TEST_F(UnitRemovalTest, OnlyHeroesWithHeroStatusAreReported) {
    struct Case {
        const char* what;
        std::uint32_t type;
        std::uint32_t flags;
        bool reported;
    };
    // The real hero comes last on purpose of the check: all cases share one unit, and the case
    // without hero status has the same hero entry. Run after the hero, it would find that entry
    // already listed.
    const Case cases[] = {
        {"unit", CodeFromString("hfoo"), 0, false},
        {"no hero status", CodeFromString("Hpal"), kUnitFlagNoHero, false},
        {"hero", CodeFromString("Hpal"), 0, true},
    };
    for (const Case& c : cases) {
        services.calls.clear();
        DrainedEvents();
        unit->typeRecord = c.type;
        unit->unitFlags = c.flags;
        const Player& owner = *GetGame()->GetPlayer(unit->ownerIndex);
        // The entry holds the type code, so it has to be built after the type was changed for this
        // case.
        const Player::HeroEntry entry = HeroListEntry(*unit);
        // The routines are run directly, without the task stack. A true answer shows that the
        // routine belongs to the death sequence; for a reported hero, A marks it fallen and B then
        // marks it gone.
        ASSERT_TRUE(RunDeathRoutine(*unit, UnitRoutine::kReportHeroA));
        EXPECT_EQ(owner.StateOfHero(entry), c.reported ? HeroState::kFallen : HeroState::kNotListed)
            << c.what;
        ASSERT_TRUE(RunDeathRoutine(*unit, UnitRoutine::kReportHeroB));
        EXPECT_EQ(owner.StateOfHero(entry), c.reported ? HeroState::kGone : HeroState::kNotListed) << c.what;
        ASSERT_TRUE(RunDeathRoutine(*unit, UnitRoutine::kEndDying));
        EXPECT_EQ(services.calls, std::vector<std::string>{"leave world 11"}) << c.what;
        // A reported hero's bar button is refreshed as it falls.
        std::vector<SimulationEvent> expected;
        if (c.reported)
            expected.push_back(UnitInterfaceRefreshDue{unit->Handle(), UnitShownPart::kHeroBar, 0});
        expected.push_back(InterfaceRefreshDue{0});
        if (c.reported) expected.push_back(HeroDisplayRefreshDue{unit->Handle()});
        // The queue is drained once after all three routines, so this compares the order across
        // them. A unit that is not reported leaves just the one general interface refresh.
        EXPECT_EQ(DrainedEvents(), expected) << c.what;
    }
}

TEST_F(UnitRemovalTest, AUnitTakenOutOfPlayLeavesWithoutDyingAndIsRemovedWhenAsked) {
    // Starts the lock at 1, so that giving back the tasks' own lock can be told from resetting the
    // count to 0.
    ++unit->orderLock;
    PushOutOfPlayTasks(*unit, false, false);
    EXPECT_NE(unit->unitFlags & kUnitFlagTakesNoDamage, 0u);
    EXPECT_EQ(unit->unitFlags & Unit::kFlagDead, 0u);
    EXPECT_EQ(unit->orderLock, 1) << "the lock taken for the tasks is given back";
    EXPECT_EQ(Deaths(), 0u);
    EXPECT_NE(ResolveHandle(unit->Handle()), nullptr);
    // Copied beforehand, because the removal destroys the unit and its handle can no longer be
    // read from it.
    const ObjectHandle handle = unit->Handle();
    QueueUnitRemoval(*unit);
    EXPECT_EQ(ResolveHandle(handle), nullptr);
    unit = nullptr;
}

TEST_F(UnitRemovalTest, RemovingTheUnitObjectRemovesItsRecordsAndHasItForgotten) {
    // The port refers to this local object, so it must be taken back before the test returns.
    struct Forgetting final : ComputerPlayers {
        void ForgetUnit(Agent& forgotten) override { units.push_back(&forgotten); }
        std::vector<Agent*> units;
    } computers;
    ComputerPlayerPort::Install(computers);
    const TrackedHandles& structures = GetGame()->Structures();
    CreateDetectionRecord(*unit, 3);
    AddUnitShare(*unit, 4);
    // The handles are kept apart from the unit: its own references are emptied by the release, yet
    // the test must still be able to ask whether the records themselves are gone.
    const ObjectHandle detection = unit->detection.Handle();
    const ObjectHandle share = unit->share.Handle();
    ASSERT_NE(ResolveHandle(detection), nullptr);
    ASSERT_NE(ResolveHandle(share), nullptr);
    BeginUnitTimedState(*unit, Real(2));
    ASSERT_TRUE(unit->fadeRampRef);
    ListenForUnitTypeChange(*unit, unit, true);
    services.calls.clear();
    GetGame()->TrackStructure(unit->Handle(), false);

    ReleaseUnitReferences(*unit);
    EXPECT_EQ(ResolveHandle(detection), nullptr);
    EXPECT_EQ(ResolveHandle(share), nullptr);
    EXPECT_TRUE(unit->detection.IsEmpty());
    EXPECT_FALSE(IsUnitDetectedByPlayer(*unit, 3));
    EXPECT_FALSE(unit->fadeRampRef);
    EXPECT_FALSE(unit->fadeEndRef);
    EXPECT_FALSE(unit->HasListeners(kEventUnitTypeChange)) << "its own type-change listener goes";
    EXPECT_EQ(computers.units, std::vector<Agent*>{unit});
    EXPECT_FALSE(structures.Contains(unit->Handle())) << "the game forgot it";

    // The unit's removal does the same.
    CreateDetectionRecord(*unit, 5);
    // The first record no longer exists, so a new one is made and the unit tracked again.
    // RemoveAgent must then clean up without a separate call to ReleaseUnitReferences.
    const ObjectHandle again = unit->detection.Handle();
    computers.units.clear();
    const ObjectHandle handle = unit->Handle();
    GetGame()->TrackStructure(handle, false);
    // Kept to compare the address the computer players were given; the object behind it is gone by
    // then.
    Agent* const removed = unit;
    RemoveAgent(unit);
    unit = nullptr;
    ComputerPlayerPort::TakeBack();
    EXPECT_EQ(ResolveHandle(again), nullptr);
    EXPECT_EQ(computers.units, std::vector<Agent*>{removed});
    EXPECT_FALSE(structures.Contains(handle));
}

// The remainder is lost: 100 among 3 heroes gives 33 each and 1 goes to nobody, and 2 among 3
// gives 0. No heroes answers 0 instead of dividing by zero.
TEST(KillRewards, HeroesShareTheExperienceByIntegerDivision) {
    struct Case {
        std::int32_t experience, heroes, share;
    };
    for (const Case c : {Case{100, 3, 33}, Case{2, 3, 0}, Case{100, 1, 100}, Case{100, 0, 0}})
        EXPECT_EQ(KillExperienceShare(c.experience, c.heroes), c.share) << c.experience << " / " << c.heroes;
}

// Six bytes hold five characters and the end mark, so the eleven characters of "+2147483647" are
// cut to "+2147" and 5 is answered. With size 0 not even the end mark is written, so a null buffer
// is allowed.
TEST(KillRewards, TheBountyTextIsCutToItsBuffer) {
    char text[6];
    EXPECT_EQ(FormatBountyText(25, text, sizeof text), 3u);
    EXPECT_STREQ(text, "+25");
    EXPECT_EQ(FormatBountyText(2147483647, text, sizeof text), 5u);
    EXPECT_STREQ(text, "+2147");
    EXPECT_EQ(FormatBountyText(7, nullptr, 0), 0u);
}

// Units made as the game makes them, with the bounty text constants of a small data set.
struct MadeUnitDeathTest : testing::UnitCreationTest {
    void SetUp() override {
        UnitCreationTest::SetUp();
        // The file has to be written after the base setup and before the constants are loaded,
        // since the bounty style is read from the loaded constants.
        WriteFile("constants/combat.txt",
                  "[Combat]\nBountyTextSize=0.5\nBountyTextVelocity=1,2,3\nBountyTextLifetime=4\n"
                  "BountyTextColor=255,10,20,30\nBountyTextFadeStart=6\n");
        ASSERT_GE(LoadGameConstants(), 1);
    }
    void TearDown() override {
        ReleaseGameConstants();
        UnitCreationTest::TearDown();
    }
    Unit* Make(std::int32_t player, const char* type, Real x, Real y) {
        Real atX = x, atY = y, facing = 0;
        Unit* const unit = CreateUnit(player, CodeFromString(type), atX, atY, facing, 0, 0, 0);
        // A non-fatal check, because the fatal form cannot be used in a function that returns a
        // value. Callers therefore test the pointer themselves.
        EXPECT_NE(unit, nullptr) << type;
        if (unit != nullptr) made.push_back(unit);
        return unit;
    }
    // Empties the whole queue and keeps the bounty records, so a second call sees just what was
    // posted since the first.
    std::vector<BountyShown> Shown() {
        std::vector<BountyShown> shown;
        for (const SimulationEvent& event : DrainedEvents())
            if (const auto* const bounty = std::get_if<BountyShown>(&event)) shown.push_back(*bounty);
        return shown;
    }
};

TEST_F(MadeUnitDeathTest, TheBountyIsShownToItsGainerAtTheOffsetPoint) {
    Unit* const wolf = Make(1, "ulst", 64, 96);  // 2 dice of 6 and 25
    Unit* const killer = Make(2, "hpea", 0, 0);
    ASSERT_TRUE(wolf != nullptr && killer != nullptr);
    // Laid on the ground grid, so that the offset point differs from the unit's own point.
    wolf->SetFlags(wolf->Flags() | kAgentFlagOnGroundCell);
    PlayerAt(1).SetStat(kStatBountySwitch, 1);
    const std::int32_t goldBefore = PlayerAt(2).Stat(kStatGold);

    // Called without a kill, so the wolf stays in place and can be asked again below. The dice
    // make the amount vary: 25 + 2 at least and 25 + 12 at most.
    const std::int32_t bounty = AwardKillBounty(*wolf, *killer);
    ASSERT_GE(bounty, 27);
    ASSERT_LE(bounty, 37);
    EXPECT_EQ(PlayerAt(2).Stat(kStatGold), goldBefore + 10 * bounty) << "gold is kept in tenths";
    const std::vector<BountyShown> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().bounty, bounty);
    EXPECT_EQ(shown.front().gainer, 2) << "the killer's owner gains it";
    // The unit stands at 64, 96; the shown point lies 16 less on both axes.
    EXPECT_EQ(shown.front().point.x, Real(48));
    EXPECT_EQ(shown.front().point.y, Real(80));
    const BountyTextStyle style = ReadBountyTextStyle();
    EXPECT_EQ(style.paramA, Real(0.5f)) << "size";
    EXPECT_EQ(style.vector[0], Real(1));
    EXPECT_EQ(style.vector[1], Real(2));
    EXPECT_EQ(style.vector[2], Real(3));
    EXPECT_EQ(style.paramC, Real(4)) << "lifetime";
    EXPECT_EQ(style.color, PackColor(255, 10, 20, 30));
    EXPECT_EQ(style.paramE, Real(6)) << "fade start";

    // No bounty text for a unit whose agent flag 0x1 is set, and no bounty from an owner who pays none.
    wolf->SetFlags(wolf->Flags() | 0x1);
    EXPECT_GT(AwardKillBounty(*wolf, *killer), 0);
    EXPECT_TRUE(Shown().empty());
    PlayerAt(1).SetStat(kStatBountySwitch, 0);
    EXPECT_EQ(AwardKillBounty(*wolf, *killer), 0);
}

TEST_F(MadeUnitDeathTest, AUnitIsDeadFromTheLethalHitOnAndNoLongerALiveWidget) {
    Unit* const peon = Make(1, "hpea", 64, 96);
    ASSERT_NE(peon, nullptr);
    const auto liveUnits = [] {
        std::vector<Widget*> found;
        // The class option takes the next word as its argument, and the end word closes the list.
        const SearchWord options[] = {kWidgetOfClass, kUnitCode, kWidgetEndOfOptions};
        FindWidgets(
            [](Widget& widget, void* context) -> std::int32_t {
                static_cast<std::vector<Widget*>*>(context)->push_back(&widget);
                return 1;
            },
            &found, options);
        return found;
    };
    EXPECT_FALSE(peon->IsDead());
    EXPECT_EQ(liveUnits(), std::vector<Widget*>{peon});
    DamageInfo hit = InitDamageInfo(Real(1000), 0, nullptr, 0, 0);
    ApplyDamageToUnit(*peon, hit);
    EXPECT_EQ(peon->GetLife(), Real(0));
    EXPECT_TRUE(peon->IsDead()) << "dead within the hit, before any slice passes";
    EXPECT_TRUE(liveUnits().empty());
    // The corpse stays dead after its dying ends.
    ASSERT_TRUE(RunDeathRoutine(*peon, UnitRoutine::kEndDying));
    // The two-game test shows the dead flag gone one slice after the hit, so IsDead must hold for
    // a corpse without that flag.
    EXPECT_TRUE(peon->IsDead());
}

}  // namespace
}  // namespace tessera
