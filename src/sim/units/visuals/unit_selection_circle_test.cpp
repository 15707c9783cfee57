/*
 * Drives unit selection against recorded marks and sounds, and checks which ground circles appear,
 * how wide they are and which answers the units ask for. The direct tests call SetUnitSelected
 * themselves or through Click, while the command tests send a selection message through
 * HandleSelectionCommand and so reach the same circles and click counters from the player's end. A
 * test sets what the recorders answer, acts, then reads decals back by index and sounds in the
 * order of their requests. The click counters are shared by all units, so the order of clicks
 * matters. Player 0 is the local player unless a test sets another.
 */
#include "sim/units/visuals/unit_selection_circle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/game_random.h"
#include "object/command_message.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_event_fixture.h"
#include "sim/units/events/unit_interface_queries.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/visuals/unit_marks_fixture.h"
#include "sim/units/visuals/unit_sounds.h"

namespace tessera {
namespace {

using Played = std::vector<std::string>;
using testing::CapturingTransport;

// Fixes the type's scale at 1, so expected widths follow from plain numbers: 2 x 1 = 2 for the own
// circle and 2 x (1 + 0.5) = 3 for another player's.
class SelectionCircleTest : public testing::UnitMarksTest {
  protected:
    // Hides the fixture's Spawn. The scale belongs to the type's record, so setting it here also
    // holds for units of that type spawned earlier in the test.
    Unit* Spawn(const std::string& name, const char* type, std::int32_t player, Real x, Real y, Real radius) {
        Unit* const unit = UnitMarksTest::Spawn(name, type, player, x, y, radius);
        TypeUIRecord::SetScale(CodeFromString(type), 1.0f);
        return unit;
    }
    // The local player clicks the unit: it joins the selection as the selection command does.
    void Click(Unit& unit) {
        // Player -1 means the local player. Sound and visuals are on, notify is off, so a click
        // goes through the answer code and the circle code but not the selected operation.
        SetUnitSelected(unit, true, true, true, false, -1);
        // SetUnitSelected does not stand in for membership of the selection, so the handle is
        // added separately, to player 0, who is the local player here.
        PlayerAt(0).GetSelection().Add(unit.Handle(), 0);
    }
};

// Seven clicks give eight requests: three normal answers, then repeat indices 0, 1 and 2. Index 2
// equals repeatVariants, which means the set has run out, so the sixth click also plays the normal
// answer and counts as the first of a new round.
TEST_F(SelectionCircleTest, RepeatedClicksPlayTheRepeatSetFromTheFourthAndStartOverAtItsEnd) {
    Unit* const unit = Spawn("unit", "hpea", 0, 0, 0, 8);
    sounds.repeatVariants = 2;
    for (int i = 0; i < 7; ++i) Click(*unit);
    EXPECT_EQ(sounds.played, (Played{"0:0:0", "0:0:0", "0:0:0", "1:0:1", "1:1:1", "1:2:1", "0:0:0", "0:0:0"}))
        << "the click that ends the set also plays the normal answer";

    // Another unit in between starts the count again.
    Unit* const other = Spawn("other", "hpea", 0, 50, 0, 8);
    // Only the record is cleared, not the counters. Clicks six and seven already count as one and
    // two, so the next click is the third normal answer and the one after it opens the repeat set.
    sounds.played.clear();
    Click(*unit);
    Click(*unit);
    // After this click the unit's count is lost: its next two clicks both give the normal answer,
    // although the set had just begun.
    Click(*other);
    Click(*unit);
    Click(*unit);
    EXPECT_EQ(sounds.played, (Played{"0:0:0", "1:0:1", "0:0:0", "0:0:0", "0:0:0"}));
}

TEST_F(SelectionCircleTest, ASpeakingUnitLeavesTheCountAndASilentOnePlaysNothing) {
    Unit* const unit = Spawn("unit", "hpea", 0, 0, 0, 8);
    // A busy answer means the request did not lead to a new sound. Such clicks must not count, or
    // a player clicking during one long answer would land in the repeat set.
    sounds.answer = kUnitSoundBusy;
    Click(*unit);
    Click(*unit);
    EXPECT_EQ(GetUnitClickCounters().repeatClicks, 0u);
    // With speech forbidden, not even a request may reach the recorder, which differs from the
    // busy case, where the request is made and turned down.
    sounds.maySpeak = false;
    sounds.played.clear();
    Click(*unit);
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(SelectionCircleTest, FortyTwoSpecialClicksSendCommand33AndEveryFurtherClickAgain) {
    CapturingTransport transport;
    CommandTransportPort::Install(transport);
    // Another player's unit: the special flag alone makes it answer.
    Unit* const unit = Spawn("special", "hpea", 3, 0, 0, 8);
    // Owner 3 is not the local player, so without this flag the clicks would end in a refusal, as
    // the enemy test below shows.
    unit->unitFlags |= kUnitFlagSpecialClicks;
    // One click short of the threshold: 41 send nothing, the 42nd sends the first command and the
    // 43rd a second one, so the count does not start over after sending.
    for (int i = 0; i < 41; ++i) Click(*unit);
    EXPECT_TRUE(transport.commands.empty());
    Click(*unit);
    ASSERT_EQ(transport.commands.size(), 1u);
    const std::vector<std::uint8_t>& bytes = transport.commands[0];
    // One action byte and two 32-bit integers make 1 + 4 + 4 = 9 bytes. The check comes before the
    // reads so that a short message fails here and not inside the stream.
    ASSERT_GE(bytes.size(), 9u);
    EXPECT_EQ(bytes[0], kSpecialClickCommandAction);
    platform::objects::MemoryStream payload(bytes.data() + 1, bytes.size() - 1);
    EXPECT_EQ(payload.ReadInt32(), unit->Handle().index);
    EXPECT_EQ(payload.ReadInt32(), unit->Handle().serial);
    Click(*unit);
    EXPECT_EQ(transport.commands.size(), 2u);
    // The transport is a local object, so the port has to let go of it before the test returns.
    CommandTransportPort::TakeBack();
}

TEST_F(SelectionCircleTest, AUnitThatDoesNotAnswerTheLocalPlayerRefuses) {
    Unit* const unit = Spawn("enemy", "hpea", 3, 0, 0, 8);
    Click(*unit);
    EXPECT_EQ(sounds.played, (Played{"refusal"}));
    // A refused click leaves no last-clicked unit behind, so it cannot count towards a later
    // repeat set.
    EXPECT_TRUE(GetUnitClickCounters().lastClicked.IsNone());
}

TEST_F(SelectionCircleTest, ABuildingUnderConstructionAcknowledgesItsConstruction) {
    Unit* const unit = Spawn("building", "hbar", 0, 0, 0, 8);
    // The owner is the local player, so what replaces the normal answer here is the unit's flags
    // and not a refusal.
    unit->unitFlags |= kUnitFlagStructure | 0x2000000;
    Click(*unit);
    EXPECT_EQ(sounds.played, (Played{"construction"}));
}

TEST_F(SelectionCircleTest, TheLocalSelectionMakesTheOwnCircleAndAnotherPlayersTheLargerOne) {
    Unit* const unit = Spawn("unit", "hpea", 0, 30, 40, 8);
    const Real base = GetUnitSelectionBase(*unit);
    ASSERT_EQ(base, 1.0f) << "the type's scale";
    // Player 5 goes first to show that another player's selection fills only the other circle; the
    // own circle's index stays -1 until the local selection below.
    SetUnitSelected(*unit, true, false, true, false, 5);
    ASSERT_EQ(OwnSelectionCircle(*unit), -1);
    ASSERT_GE(OtherPlayerCircle(*unit), 0);
    const auto& other = marks.At(OtherPlayerCircle(*unit));
    EXPECT_EQ(other.width, (base + 0.5f) * 2) << "(base + extra) x scale";
    EXPECT_EQ(other.alternative, 1);
    EXPECT_TRUE(other.shown);

    SetUnitSelected(*unit, true, false, true, false, -1);
    ASSERT_GE(OwnSelectionCircle(*unit), 0);
    const auto& own = marks.At(OwnSelectionCircle(*unit));
    EXPECT_EQ(own.width, base * 2);
    EXPECT_EQ(own.alternative, 0);
    EXPECT_EQ(own.position.x, 30);
    EXPECT_TRUE(own.shown);

    // Set by hand, so that the check after the deselection proves the bit was cleared and not
    // merely never set.
    unit->statusWord |= 0x1;
    SetUnitSelected(*unit, false, false, true, false, -1);
    EXPECT_FALSE(marks.At(OwnSelectionCircle(*unit)).shown);
    EXPECT_EQ(unit->statusWord & 0x1, 0u) << "a deselection clears status bit 0";
    EXPECT_EQ(marks.decals.size(), 2u) << "the circle is made once";

    // The circle already exists and is hidden from the deselection, so selecting again would show
    // it if the unit's own hidden flag were not consulted.
    unit->SetFlags(unit->Flags() | 0x1);
    SetUnitSelected(*unit, true, false, true, false, -1);
    EXPECT_FALSE(marks.At(OwnSelectionCircle(*unit)).shown) << "a hidden unit's circle stays hidden";
}

// The selection commands as every machine applies them, on player 0's machine.
class SelectionCommandCircleTest : public SelectionCircleTest {
  protected:
    Unit* Selectable(const std::string& name, std::int32_t owner, Real x) {
        Unit* const unit = Spawn(name, "hpea", owner, x, 0, 8);
        unit->SetFlags(unit->Flags() | 0x2);
        return unit;
    }
    // Builds the message as a player's machine would and applies it at once. The payload's count
    // doubles as the next free slot while the handles are written, so named must fit the agents
    // array. A failed ASSERT leaves only this helper, and the calling test goes on.
    static void Select(std::uint8_t player, std::uint8_t mode, const std::vector<Unit*>& named) {
        CommandMessage message(action::kSelectionFirst);
        auto* const selection = message.PayloadAs<SelectionPayload>();
        selection->mode = mode;
        for (Unit* const unit : named) selection->agents[selection->count++] = unit->Handle();
        message.player = player;
        ASSERT_EQ(HandleSelectionCommand(message), 1);
    }
    // An index of -1 means no circle was made; testing it first keeps At from being asked for a
    // decal that does not exist.
    bool Shown(std::int32_t decal) { return decal >= 0 && marks.At(decal).shown; }
};

TEST_F(SelectionCommandCircleTest, TheLocalPlayersClicksAnswerAndRepeatThroughTheCommand) {
    Unit* const unit = Selectable("unit", 0, 0);
    Unit* const other = Selectable("other", 0, 50);
    sounds.repeatVariants = 1;
    // With one variant the set ends sooner: clicks four and five ask for indices 0 and 1, and the
    // fifth adds the normal answer, so five clicks leave six requests.
    for (int i = 0; i < 5; ++i) Select(0, selection_mode::kReplace, {unit});
    EXPECT_EQ(sounds.played, (Played{"0:0:0", "0:0:0", "0:0:0", "1:0:1", "1:1:1", "0:0:0"}))
        << "clicking the kept unit again counts towards the repeat set";
    EXPECT_TRUE(Shown(OwnSelectionCircle(*unit)));

    sounds.played.clear();
    Select(0, selection_mode::kReplace, {other, unit});
    EXPECT_EQ(sounds.played, (Played{"0:0:0"})) << "one answer for a selection of two";
    EXPECT_TRUE(Shown(OwnSelectionCircle(*other)));
    EXPECT_TRUE(Shown(OwnSelectionCircle(*unit)));

    sounds.played.clear();
    Select(0, selection_mode::kRemove, {other});
    EXPECT_FALSE(Shown(OwnSelectionCircle(*other))) << "the removed unit's circle goes out";
    EXPECT_TRUE(Shown(OwnSelectionCircle(*unit)));
    Select(0, selection_mode::kReplace, {});
    EXPECT_FALSE(Shown(OwnSelectionCircle(*unit))) << "an emptied selection hides its circles";
    EXPECT_TRUE(sounds.played.empty()) << "leaving a selection says nothing";
}

TEST_F(SelectionCommandCircleTest, AnotherPlayersSelectionShowsOnlyWhenItSharesItsVisionAndNeverAnswers) {
    Unit* const unit = Selectable("unit", 4, 0);
    Select(4, selection_mode::kReplace, {unit});
    EXPECT_TRUE(PlayerAt(4).GetSelection().Contains(unit->Handle()));
    EXPECT_EQ(OtherPlayerCircle(*unit), -1) << "a player that hides its view shows this machine no circle";

    PlayerAt(4).SetAlliance(Alliance::kSharedVision, 0, true);
    // The unit is already in player 4's selection, so it is taken out and added again to make it
    // join anew now that the vision is shared.
    Select(4, selection_mode::kRemove, {unit});
    Select(4, selection_mode::kAdd, {unit});
    EXPECT_TRUE(Shown(OtherPlayerCircle(*unit)));
    EXPECT_EQ(OwnSelectionCircle(*unit), -1);
    EXPECT_TRUE(sounds.played.empty()) << "only this machine's player hears its units";
    Select(4, selection_mode::kReplace, {});
    EXPECT_FALSE(Shown(OtherPlayerCircle(*unit)));
}

TEST_F(SelectionCommandCircleTest, ADeselectionClearsStatusBitZeroOnEveryMachineAlike) {
    // The same command on the machine whose player deselects, and on one that does not see it.
    for (const std::uint16_t local : {4, 0}) {
        SCOPED_TRACE(local);
        GetGame()->SetLocalPlayerIndex(local);
        Unit* const unit = Selectable("unit" + std::to_string(local), 4, 0);
        Select(4, selection_mode::kAdd, {unit});
        unit->statusWord |= 0x1;
        Select(4, selection_mode::kRemove, {unit});
        EXPECT_EQ(unit->statusWord & 0x1, 0u);
    }
}

TEST_F(SelectionCircleTest, ANewIndicatorIsSizedOnceAndColouredAtHalfAlphaWhenAsked) {
    Unit* const unit = Spawn("unit", "hpea", 3, 0, 0, 8);
    UpdateUnitIndicatorDecal(*unit, true, 0);
    EXPECT_EQ(IndicatorDecal(*unit), -1) << "without the unit's indicator code there is none";

    struct MarkingIndicators final : GroundIndicators {
        void Update(Unit& u, const std::int32_t argument) override {
            arguments.push_back(argument);
            // Made with side 1, so a width of 2 afterwards can only come from the sizing step. It
            // makes a decal just once, which lets the second update meet an existing indicator.
            if (IndicatorDecal(u) < 0) IndicatorDecal(u) = GetGroundMarkServices().CreateDecal(1, 1, {}, 0);
        }
        std::vector<std::int32_t> arguments;
    } indicators;
    GroundIndicatorPort::Install(indicators);
    struct ViewerColours final : UnitInterfaceQueries {
        std::uint32_t SelectionColor(std::int32_t viewer, std::int32_t owner) const override {
            // Packs viewer and owner into separate bytes under full alpha. Viewer 0 and owner 3
            // give 0xFF000003, and replacing the alpha by 128 turns that into the expected
            // 0x80000003.
            return 0xFF000000u | static_cast<std::uint32_t>(viewer) << 8 | static_cast<std::uint32_t>(owner);
        }
    } colours;
    UnitInterfaceQueryPort::Install(colours);
    UpdateUnitIndicatorDecal(*unit, false, 7);
    ASSERT_GE(IndicatorDecal(*unit), 0);
    auto& indicator = marks.At(IndicatorDecal(*unit));
    EXPECT_EQ(indicator.width, 2) << "the own circle's side: base 1 x scale 2";
    EXPECT_EQ(indicator.colour, 0u) << "not coloured without the colour flag";

    // A width no sizing would produce: if the second update sized the decal again, it would be
    // back at 2.
    indicator.width = 5;
    UpdateUnitIndicatorDecal(*unit, true, 8);
    EXPECT_EQ(indicator.width, 5) << "an indicator that was there keeps its size";
    EXPECT_EQ(indicator.colour, 0x80000003u) << "the local player's colour for the owner, alpha 128";
    EXPECT_EQ(indicators.arguments, (std::vector<std::int32_t>{7, 8}));
    // Both ports point at objects on this test's stack and must be emptied before those go out of
    // scope.
    UnitInterfaceQueryPort::TakeBack();
    GroundIndicatorPort::TakeBack();
}

TEST_F(SelectionCircleTest, ResizingGivesEachCircleItsSide) {
    Unit* const unit = Spawn("unit", "hpea", 0, 0, 0, 8);
    SetUnitSelected(*unit, true, false, true, false, -1);
    SetUnitSelected(*unit, true, false, true, false, 4);
    // Zeroing both widths makes sure the values read below were written by the resize and not left
    // from the selection.
    marks.At(OwnSelectionCircle(*unit)).width = 0;
    marks.At(OtherPlayerCircle(*unit)).width = 0;
    ResizeUnitSelectionCircles(*unit);
    EXPECT_EQ(marks.At(OwnSelectionCircle(*unit)).width, 2);
    EXPECT_EQ(marks.At(OtherPlayerCircle(*unit)).width, 3);
}

TEST_F(SelectionCircleTest, ARemovalForOnePlayerTouchesOnlyThatPlayersSelection) {
    Unit* const unit = Spawn("unit", "hpea", 0, 0, 0, 8);
    for (const int p : {0, 2, 3}) PlayerAt(p).GetSelection().Add(unit->Handle(), 0);
    SetUnitSelected(*unit, true, false, true, false, -1);
    // The index is kept because the unit forgets it on removal, while the recorder still has to be
    // asked about that decal.
    const std::int32_t circle = OwnSelectionCircle(*unit);

    // The machine's player becomes 3 so that it differs from the player argument 2; a removal that
    // used the local player by mistake would empty the wrong selection.
    GetGame()->SetLocalPlayerIndex(3);
    RemoveUnitFromSelections(*unit, 2, false);
    EXPECT_TRUE(PlayerAt(0).GetSelection().Contains(unit->Handle()));
    EXPECT_FALSE(PlayerAt(2).GetSelection().Contains(unit->Handle()));
    EXPECT_TRUE(PlayerAt(3).GetSelection().Contains(unit->Handle())) << "not the machine's own player";
    EXPECT_EQ(OwnSelectionCircle(*unit), circle);

    RemoveUnitFromSelections(*unit, -1, true);
    for (const int p : {0, 3}) EXPECT_FALSE(PlayerAt(p).GetSelection().Contains(unit->Handle())) << p;
    EXPECT_EQ(OwnSelectionCircle(*unit), -1);
    EXPECT_TRUE(marks.At(circle).removed);
}

TEST_F(SelectionCircleTest, SharingPlayersSelectionsCountOnlyWhenTheyShareTheirVision) {
    Unit* const unit = Spawn("unit", "hpea", 0, 0, 0, 8);
    // Only player 4's selection holds the unit, so the local query stays false and the sharing
    // query turns on the alliance alone.
    PlayerAt(4).GetSelection().Add(unit->Handle(), 0);
    EXPECT_FALSE(IsUnitSelectedBySharingPlayer(*unit));
    EXPECT_FALSE(IsUnitSelectedByLocalPlayer(*unit));
    PlayerAt(4).SetAlliance(Alliance::kSharedVision, 0, true);
    EXPECT_TRUE(IsUnitSelectedBySharingPlayer(*unit));
}

TEST_F(SelectionCircleTest, IdleSoundsPauseFourToEightRequestsWithoutTouchingTheGamesStreams) {
    Unit* const unit = Spawn("unit", "hpea", 0, 0, 0, 8);
    const std::uint32_t before = GetGameRandom()->HashRandomState();
    std::vector<int> playedAt;
    for (int i = 0; i < 40; ++i) {
        const std::size_t count = sounds.played.size();
        PlayUnitSoundKind5(*unit);
        if (sounds.played.size() > count) playedAt.push_back(i);
    }
    // Gaps are at most 9, so even the slowest run plays at 0, 9, 18, 27 and 36: five sounds within
    // 40 requests. A gap of 5 means four requests were passed over.
    ASSERT_GE(playedAt.size(), 5u);
    EXPECT_EQ(playedAt[0], 0);
    for (std::size_t i = 1; i < playedAt.size(); ++i) {
        const int gap = playedAt[i] - playedAt[i - 1];
        EXPECT_GE(gap, 5) << "4 to 8 requests pass in between";
        EXPECT_LE(gap, 9);
    }
    EXPECT_EQ(GetGameRandom()->HashRandomState(), before) << "the simulation's streams are not drawn from";
}

TEST_F(SelectionCircleTest, KindsTwoAndThreeResetTheCountersAndAnswerOneUnlessTheyPlayed) {
    Unit* const unit = Spawn("unit", "hpea", 0, 0, 0, 8);
    Click(*unit);
    EXPECT_EQ(PlayUnitSoundKind2(*unit), 0);
    EXPECT_TRUE(GetUnitClickCounters().lastClicked.IsNone());
    // From here the recorder reports that nothing was played, which turns the result from 0 to 1.
    // The request is still recorded, so the dismiss sound can be found by its name.
    sounds.answer = kUnitSoundNotPlayed;
    EXPECT_EQ(PlayUnitSoundKind3(*unit), 1);
    EXPECT_EQ(PlayUnitDismissSound(), 1);
    EXPECT_EQ(sounds.played.back(), "name UnitDismiss");
}

}  // namespace
}  // namespace tessera
