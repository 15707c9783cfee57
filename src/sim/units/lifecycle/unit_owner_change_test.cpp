// A unit changing hands: its counts move between the owners, it drops its orders, and its
// listeners hear the change once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "game/computer_players.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events.h"
#include "object/agent_link.h"
#include "object/classes/visible_model.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "sim/units/abilities/ability_activation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_creation_fixture.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/order_road_fixture.h"
#include "sim/units/visuals/unit_fade.h"

namespace tessera {
namespace {

constexpr TypeCode kFootman = CodeFromString("hfoo");

// Units here get their type and count flags written by hand, and the two getters read the players'
// footman counts back, so the tests see both sides of a move.
struct OwnerChangeTest : testing::OrderRoadTest {
    // Writing the fields books nothing with the player, so the matching count is added here.
    // Without it the owner change would take back a count the old owner never had.
    Unit* Counted(std::int32_t owner, std::uint32_t countFlags) {
        Unit* const unit = NewUnit(owner);
        unit->typeRecord = kFootman;
        unit->countFlags = countFlags;
        Player* const player = GetGame()->GetPlayer(owner);
        if ((countFlags & kCountFinished) != 0) player->AddTypeCount1(kFootman);
        if ((countFlags & kCountUnfinished) != 0) player->AddTypeCount2(kFootman);
        return unit;
    }
    static std::int32_t Finished(std::int32_t player) {
        return GetGame()->GetPlayer(player)->TypeCount1().Get(kFootman);
    }
    static std::int32_t Unfinished(std::int32_t player) {
        return GetGame()->GetPlayer(player)->TypeCount2().Get(kFootman);
    }
};

// Each case takes a unit from player 1 to 2 and back, once with a finished count, once with an
// unfinished one and once with none. The listener is registered for the first move and removed
// before the second.
TEST_F(OwnerChangeTest, TheCountsMoveWithTheUnitAndItsListenersHearOnce) {
    struct Case {
        std::uint32_t countFlags;
        // Expected counts after the move from 1 to 2: the first entry is player 1's, the second
        // player 2's. For the finished case {0, 1} means player 1 fell from 1 to 0 and player 2
        // rose from 0 to 1.
        std::int32_t finished[2];
        std::int32_t unfinished[2];
    };
    for (const Case& c : {Case{kCountFinished, {0, 1}, {0, 0}}, Case{kCountUnfinished, {0, 0}, {0, 1}},
                          Case{0, {0, 0}, {0, 0}}}) {
        SCOPED_TRACE(c.countFlags);
        Unit* const unit = Counted(1, c.countFlags);
        testing::TestAbility* const listener = testing::GiveTestAbility(*unit, "ear");
        ListenForOwnerChange(*unit, *listener, true);
        // Set by hand, so the call with the same owner can show that it leaves the flag alone and
        // the real change can show that it clears it.
        unit->unitFlags |= Unit::kFlagComputerControlled;
        // Taking the log also empties it, so each later check sees just what happened since the
        // one before.
        TakeLog();

        ChangeUnitOwner(*unit, 1, false);
        EXPECT_TRUE(TakeLog().empty()) << "to its own owner: nothing happens";
        EXPECT_NE(unit->unitFlags & Unit::kFlagComputerControlled, 0u);

        ChangeUnitOwner(*unit, 2, false);
        EXPECT_EQ(unit->ownerIndex, 2);
        EXPECT_EQ(Finished(1), c.finished[0]);
        EXPECT_EQ(Finished(2), c.finished[1]);
        EXPECT_EQ(Unfinished(1), c.unfinished[0]);
        EXPECT_EQ(Unfinished(2), c.unfinished[1]);
        EXPECT_EQ(unit->countFlags, c.countFlags) << "the flags stay for the next change";
        EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event ear d01a2", "deactivate ear"}))
            << "heard once, then the abilities are switched off";
        EXPECT_EQ(unit->unitFlags & Unit::kFlagComputerControlled, 0u) << "until a computer player adopts it";

        // With the listener gone the way back logs only the deactivation, which reaches the
        // ability through the unit's ability list and needs no registration.
        ListenForOwnerChange(*unit, *listener, false);
        ChangeUnitOwner(*unit, 1, false);
        EXPECT_EQ(TakeLog(), std::vector<std::string>{"deactivate ear"});
        // Player 1 gets back what player 2 held, hence the second entry: 1 in the finished case, 0
        // in the other two.
        EXPECT_EQ(Finished(1), c.finished[1]) << "and back";
        // The players outlive the pass. A finished footman left on player 1 would make the next
        // case read 1 where it expects 0.
        GetGame()->GetPlayer(1)->RemoveTypeCount1(kFootman);
        GetGame()->GetPlayer(1)->RemoveTypeCount2(kFootman);
        ClearUnitOrders(*unit);
        RemoveAllAbilities(*unit);
    }
}

// The unit goes from player 3 to 15, then to 12, then to the refused 16, and the marks are read
// after each step.
TEST_F(OwnerChangeTest, TheUnitDropsItsOrdersAndANeutralStructureIsMarked) {
    Unit* const unit = NewUnit(3);
    // Two orders, so that the empty queue later shows the waiting one gone as well as the first.
    QueueUnitOrder(*unit, CreatePointOrder(0xD0012, 3, 100, 100), true, false);
    QueueUnitOrder(*unit, CreatePointOrder(0xD0012, 3, 200, 100), false, false);
    // The neutral-structure mark is touched only for a structure that also has interface bit
    // 0x100, so both are set before the change.
    unit->unitFlags |= Unit::kFlagStructure;
    unit->interfaceBits |= 0x100;
    ChangeUnitOwner(*unit, 15, false);
    EXPECT_TRUE(testing::QueuedOrderIds(*unit).empty()) << "the stop order ends the queue";
    EXPECT_NE(unit->unitFlags & 0x40000, 0u);
    // Owner 12 takes the same branch as 15, but the mark is set for 15 alone, so this move clears
    // it.
    ChangeUnitOwner(*unit, 12, false);
    EXPECT_EQ(unit->unitFlags & 0x40000, 0u);
    // 16 is one past the last accepted owner, so the call returns before it changes anything and
    // the unit stays with 12.
    ChangeUnitOwner(*unit, 16, false);
    EXPECT_EQ(unit->ownerIndex, 12) << "no such player";
    ClearUnitOrders(*unit);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// Every step that shows outside the unit, in the order the change takes them.
std::vector<std::string>& StepLog() {
    // The ramp and adoption entries share the test abilities' log. With separate logs the order
    // between an event, a deactivation and an adoption could not be checked.
    return testing::AbilityLog();
}

// Logs the ramp and then lets the base do its work. The cast cuts off the fraction, so a sight
// change of less than 1 also reads "ramp 0".
struct StepRecordingUnits : testing::AbilityRecordingUnits {
    void StartUnitValueRamp(Unit& unit, Real delta) override {
        StepLog().push_back("ramp " + std::to_string(static_cast<int>(delta)));
        AbilityRecordingUnits::StartUnitValueRamp(unit, delta);
    }
};

// Only logs the adoption and leaves the unit as it is, so the computer-controlled flag is not set
// again here.
struct StepRecordingComputers : ComputerPlayers {
    void AdoptUnit(Player& player, Agent&) override {
        StepLog().push_back("adopt " + std::to_string(player.Index()));
    }
};

// Static because the drain is a plain function registered with a null context and has no fixture
// to write to. The contents therefore outlast a test, and SetUp clears them.
std::vector<std::string>& Notices() {
    static std::vector<std::string> notices;
    return notices;
}

// What the interface was told, by name and in order, as the view side's drain hears it.
void RecordNotice(const SimulationEvent& event, void*) {
    if (std::holds_alternative<UnitFadeAlphaPushed>(event)) {
        Notices().push_back("alpha");
        return;
    }
    if (const auto* const mask = std::get_if<UnitPlayerMaskChanged>(&event)) {
        Notices().push_back(std::string(mask->players == 0xFFFF ? "mask all " : "mask some ") +
                            std::to_string(mask->mode));
        return;
    }
    const auto* const due = std::get_if<UnitInterfaceRefreshDue>(&event);
    // Event kinds other than the three handled here leave no entry, so the expected lists say
    // nothing about them.
    if (due == nullptr) return;
    struct Name {
        UnitShownPart part;
        const char* name;
        // True where the mode is part of what is checked: the hero bar with mode 1 is logged as
        // "hero bar 1", while the world view is logged by name alone.
        bool withMode;
    };
    static constexpr Name kNames[] = {
        {UnitShownPart::kHeroBar, "hero bar", true},
        {UnitShownPart::kListPanel, "list", true},
        {UnitShownPart::kCameraTracking, "camera", true},
        {UnitShownPart::kWorldView, "world view", false},
        {UnitShownPart::kActiveUnit, "active unit", false},
        {UnitShownPart::kUnitPanels, "panels", false},
        {UnitShownPart::kAppearance, "appearance", false},
        {UnitShownPart::kSelectionState, "selection", false},
        {UnitShownPart::kOwnerDisplay, "owner display", true},
        {UnitShownPart::kSelectedUnitAbility, "selected ability", true},
        {UnitShownPart::kHover, "hover", false},
    };
    // A part that is not in the table is dropped silently. A new kind of notice needs a row here
    // before a test can expect it.
    for (const Name& name : kNames) {
        if (name.part != due->part) continue;
        Notices().push_back(name.withMode ? std::string(name.name) + " " + std::to_string(due->mode)
                                          : name.name);
    }
}

// Creates units through the real creation path, with recorders in place of the unit services and
// the computer players and a drain that writes down the interface notices.
struct OwnerChangeStepsTest : testing::UnitCreationTest {
    void SetUp() override {
        UnitCreationTest::SetUp();
        testing::RegisterTestAbilityClass();
        UnitServicesPort::Install(recording);
        SetComputerPlayers(&computers);
        GetGame()->Events().AddDrain(&RecordNotice, nullptr);
        // Cleared last, so that entries from an earlier test or from the set-up above do not count
        // as steps.
        StepLog().clear();
        Notices().clear();
    }
    void TearDown() override {
        // Orders and abilities go while the recorders and the game still stand; the base fixture
        // is torn down last.
        for (Agent* agent : made) {
            if (auto* const unit = dynamic_cast<Unit*>(agent)) {
                ClearUnitOrders(*unit);
                RemoveAllAbilities(*unit);
            }
        }
        GetGame()->Events().RemoveDrain(&RecordNotice, nullptr);
        // The recorder is a member of this fixture, so the global pointer to it is reset before
        // the fixture goes away.
        SetComputerPlayers(nullptr);
        UnitCreationTest::TearDown();
    }
    Unit* Make(const char* type, std::int32_t owner, std::uint32_t options = 0) {
        Real x = 50, y = 60, facing = 0;
        Unit* const unit = CreateUnit(owner, CodeFromString(type), x, y, facing, options, 0, 0);
        // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns
        // a value. A failed creation hands null to the caller.
        EXPECT_NE(unit, nullptr) << type;
        if (unit != nullptr) made.push_back(unit);
        return unit;
    }
    // An ability that hears the change and is switched off by it.
    testing::TestAbility* Ear(Unit& unit) {
        testing::TestAbility* const ear = testing::GiveTestAbility(unit, "ear");
        ListenForOwnerChange(unit, *ear, true);
        return ear;
    }

    StepRecordingUnits recording;
    StepRecordingComputers computers;
};

// Runs the change once as seen by the machine that loses the unit and once by the one that gains
// it, and compares the simulation steps and the interface notices separately.
TEST_F(OwnerChangeStepsTest, TheStepsRunInTheirOrderForTheLosingAndTheGainingMachine) {
    // The simulation's own steps run at once; what the interface is told reaches it, in its own
    // order, when the step's records are drained.
    struct Case {
        const char* type;
        std::uint32_t unitFlags;
        std::int32_t from, to, local;
        std::vector<std::string> steps;
        std::vector<std::string> notices;
    };
    // These endings are common to both cases. The adoption names player 3, so a new case must hand
    // its unit to player 3 too.
    const std::vector<std::string> tailSteps = {"event ear d01a2", "deactivate ear", "adopt 3"};
    const std::vector<std::string> tailNotices = {"owner display 0", "selected ability 1", "world view",
                                                  "hover"};
    // In the first case local player 2 loses the unit: the panels go out with mode 1, the new
    // owner is not local, so the three view notices and the mask follow, and the selected unit
    // adds "selection". In the second, player 3 gains it: flag 0x40000000 keeps it off the list,
    // which leaves "camera 0", and no mask is sent.
    const Case cases[] = {
        // A faded hero leaves this machine's player.
        {"Hpal",
         Unit::kFlagFaded,
         2,
         3,
         2,
         {"ramp 0"},
         {"hero bar 1", "list 1", "camera 1", "world view", "active unit", "panels", "alpha", "mask all 0",
          "selection"}},
        // A unit with a look of its own comes to it: it is no hero and stays out of the lists.
        {"hpea", 0x40000000, 2, 3, 3, {"ramp 0"}, {"camera 0", "appearance"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GetGame()->SetLocalPlayerIndex(static_cast<std::uint16_t>(c.local));
        Unit* const unit = Make(c.type, c.from);
        Ear(*unit);
        unit->unitFlags |= c.unitFlags;
        // 0x50 is the list bit 0x10 and the camera bit 0x40. With both set, the missing list
        // notice in the second case can only come from the unit flag.
        unit->interfaceBits |= 0x50;
        // Only the losing player has the unit selected, which is why "selection" is expected in
        // the first case alone.
        if (c.local == c.from) PlayerAt(c.local).GetSelection().Add(unit->Handle(), 0);
        // Creation has queued notices of its own. They are drained first and the logs cleared
        // after; the other way round they would turn up among the expected ones.
        GetGame()->Events().DrainAll();
        StepLog().clear();
        Notices().clear();
        ChangeUnitOwner(*unit, c.to, false);
        std::vector<std::string> steps = c.steps;
        steps.insert(steps.end(), tailSteps.begin(), tailSteps.end());
        EXPECT_EQ(StepLog(), steps);
        EXPECT_TRUE(Notices().empty()) << "nothing reaches the interface within the step";
        GetGame()->Events().DrainAll();
        std::vector<std::string> notices = c.notices;
        notices.insert(notices.end(), tailNotices.begin(), tailNotices.end());
        EXPECT_EQ(Notices(), notices);
    }
}

TEST_F(OwnerChangeStepsTest, ThePathGridKeepsApartTheUnitsOfUserPlayers) {
    for (const Controller controller : {Controller::kUser, Controller::kComputer}) {
        PlayerAt(5).SetController(controller);
        Unit* const unit = Make("hpea", 2);
        // The path body is made and attached by hand, so the occupant's flag and value can be read
        // directly after the change.
        PathBody* const body = CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(unit), true);
        ASSERT_NE(body, nullptr);
        unit->position.SetFromBody(body);
        ChangeUnitOwner(*unit, 5, false);
        // Fatal, because the next check reads through this pointer.
        ASSERT_NE(body->occupant, nullptr);
        EXPECT_EQ((body->occupant->flags & PathBody::kOccupantFlagHeld) != 0,
                  controller == Controller::kUser);
        EXPECT_EQ(body->occupantValue, 5) << "the path grid knows the new owner";
    }
}

// The buff arrives after creation, so player 2 has booked the supply of the unit's own type, but
// the change moves that of the kept type.
TEST_F(OwnerChangeStepsTest, ATransformedUnitMovesTheSupplyOfTheTypeItCountsAs) {
    Unit* const unit = Make("hpea", 2, kCreateUseSupply | kCreateCountFinished);
    ASSERT_EQ(PlayerAt(2).Stat(kStatSupplyUsed), 1);
    testing::TestAbility* const buff = testing::GiveTestAbility(*unit, "transform");
    // The class code is what the supply lookup searches for, and the kept type is what it then
    // uses instead of the unit's own.
    buff->classCode = CodeFromString("Bply");
    buff->keptType = CodeFromString("Hpal");
    ChangeUnitOwner(*unit, 3, false);
    EXPECT_EQ(PlayerAt(3).TypeCount1().Get(CodeFromString("hpea")), 1) << "the counts go by its own type";
    // Player 2 booked 1 and gives back 5, which ends at -4: the stat is not held at zero.
    EXPECT_EQ(PlayerAt(2).Stat(kStatSupplyUsed), 1 - 5) << "the kept type's supply leaves";
    EXPECT_EQ(PlayerAt(3).Stat(kStatSupplyUsed), 5);
    EXPECT_EQ(PlayerAt(3).StatPeak(kStatSupplyUsed), 5);
}

TEST_F(OwnerChangeStepsTest, TheRecolourTakesTheNewOwnersColourAndAbilitiesOffStayDisabled) {
    Unit* const unit = Make("hpea", 2);
    testing::TestAbility* const off = testing::GiveTestAbility(*unit, "off");
    // Set before the change, so the switching-off meets one disabled and one enabled ability, both
    // marked active below.
    off->disable = 1;
    testing::TestAbility* const on = testing::GiveTestAbility(*unit, "on");
    on->SetFlags(on->Flags() | kAbilityFlagActive);
    off->SetFlags(off->Flags() | kAbilityFlagActive);
    StepLog().clear();
    ChangeUnitOwner(*unit, 4, true);
    // The expected colour is asked of the service, so the test does not assume that player 4 has
    // colour 4.
    EXPECT_EQ(unit->colourIndex, GetVisibleModelServices().GetPlayerColourIndex(4));
    EXPECT_EQ(on->Flags() & kAbilityFlagActive, 0u);
    EXPECT_NE(off->Flags() & kAbilityFlagActive, 0u) << "a disabled ability is left alone";
    const auto& log = StepLog();
    // Counted by entry, since the same log also holds the ramp and adoption steps.
    EXPECT_EQ(std::count(log.begin(), log.end(), "deactivate on"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "deactivate off"), 0);
}

}  // namespace
}  // namespace tessera
