/*
 * Drives the setup slot model against a fake session and checks the slots, the published bytes,
 * the notifications and the players refused or kicked. A test sets the fake's inputs first (who
 * hosts, the local player's session info, whether a map is accepted) and afterwards reads what the
 * model left in it. Slots come from InitSlots for a fresh game, LoadSetup for a saved one, a
 * map-ready event, or a list received as participant; the mode is set before any of these. The
 * local player has id 1 here, joiners get ids from 2 up, and id 0 marks a seat without a person.
 * Several tests end in ExpectConsistent, which ties the colour table, the records and the last
 * published list together.
 */
#include "ui/frontend/setup/game_setup_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/random_stream.h"
#include "net/session_message.h"
#include "object/command_message.h"
#include "ui/frontend/setup/setup_session_fake.h"

namespace tessera::frontend {
namespace {

// Four map players, teams 0 1 0 1, colours 0 to 3, races 1 2 4 8.
MapPlayers FourPlayerMap() {
    MapPlayers map;
    // A default MapPlayer has controller 0, which counts as a seat, so without this loop the map
    // would offer all its entries instead of four.
    for (auto& p : map.players) p.controller = 2;  // not a player
    const std::uint8_t races[4] = {1, 2, 4, 8};
    // The fields are controller, team, colour and race: p = 3 gives {0, 1, 3, 8}. Teams alternate
    // so that the fixed-team test finds two slots for each team.
    for (std::uint8_t p = 0; p < 4; ++p) map.players[p] = {0, static_cast<std::uint8_t>(p % 2), p, races[p]};
    return map;
}

// The owner table and the records agree, and what was last published is a valid list.
void ExpectConsistent(const GameSetupModel& model, const FakeSetupSession& session) {
    const auto& owners = model.ColourOwners();
    const auto& records = model.List().records;
    for (std::uint8_t c = 0; c < kNoColour; ++c) {
        // An owner is either a real slot or exactly kMaxSetupSlots. With four slots, an owner of 4
        // to 11 fails here, as it would name a slot that does not exist.
        if (owners[c] < model.SlotCount()) {
            EXPECT_EQ(records[owners[c]].colour, c);
        } else {
            EXPECT_EQ(owners[c], kMaxSetupSlots);
        }
    }
    // The opposite direction is needed too: two slots holding the same colour could pass the first
    // loop, since the table names only one of them. Slots without a colour have no owner to check.
    for (std::uint32_t s = 0; s < model.SlotCount(); ++s) {
        if (records[s].colour < kNoColour) {
            EXPECT_EQ(owners[records[s].colour], s);
        }
    }
    // Reading back the stored bytes shows two things: the list passes the check a participant
    // applies, and no change was left unpublished, since the records must equal the model's
    // current ones.
    SetupSlotList published;
    EXPECT_TRUE(ReadSetupSlotList(session.stored, published));
    EXPECT_EQ(published, model.List());
}

class GameSetupModelTest : public ::testing::Test {
  protected:
    // The map players go in before InitSlots, which reads them, and the listener too, so that
    // changes also holds what InitSlots itself notifies.
    void Start(std::uint32_t mode, std::uint32_t settings, bool observers = false) {
        model.SetMode(mode);
        model.SetMapPlayers(map);
        model.SetListener([this](const SetupChangeRecord& change) { changes.push_back(change); });
        ASSERT_TRUE(model.InitSlots(observers, true, false, settings));
    }
    const SetupSlotRecord& Slot(std::uint32_t s) const { return model.List().records[s]; }
    // The qualification is required: inside the class the plain name finds this member, which
    // hides the free function.
    void ExpectConsistent() const { frontend::ExpectConsistent(model, session); }

    // The model keeps a reference to the session, so the session is declared first: it is built
    // before the model and destroyed after it.
    FakeSetupSession session;
    GameSetupModel model{session, 0};
    MapPlayers map = FourPlayerMap();
    std::vector<SetupChangeRecord> changes;
};

TEST(GameSetupModelProperty, RandomOperationsKeepColoursUnique) {
    for (const std::uint32_t settings : {0u, kSettingTeamsFixed}) {
        FakeSetupSession session;
        GameSetupModel model(session, 0);
        MapPlayers map = FourPlayerMap();
        // One observer place on top of the four players makes five slots, 0 to 4, so a random slot
        // of 5 is the one past the end.
        map.players[4].controller = kControllerObserverPlace;
        model.SetMode(kModeCustom);
        model.SetMapPlayers(map);
        ASSERT_TRUE(model.InitSlots(true, true, false, settings));
        RandomStream random;
        random.Seed(0x5eed + settings);
        for (int step = 0; step < 2000; ++step) {
            const std::uint32_t r = random.Next();
            const std::uint32_t slot = (r >> 8) % 6;  // one past the end now and then
            // Runs from 0 to 13, so team and colour calls also get 12, the "none" value, and 13,
            // which lies beyond it.
            const std::uint8_t value = static_cast<std::uint8_t>((r >> 16) % 14);
            const std::uint8_t other = static_cast<std::uint8_t>(r >> 24);
            switch (r % 7) {
                case 0: model.SetSlotState(slot, value % 3, other % 2); break;
                case 1: model.SetTeam(slot, value); break;
                case 2: model.SetColour(slot, value); break;
                // Races are single bits, here 1 to 32.
                case 3: model.SetRace(slot, static_cast<std::uint8_t>(1u << (value % 6))); break;
                // Joins and leaves draw on ids 2 to 6. With the local player that is six people
                // for five slots, so full games, double joins and departures of unseated players
                // all come up.
                case 4: model.OnPlayerJoined(static_cast<std::uint8_t>(2 + value % 5)); break;
                case 5: model.OnPlayerLeft(static_cast<std::uint8_t>(2 + value % 5)); break;
                default:
                    // Senders are ids 1 to 6, which includes the local player and people who hold
                    // no seat at that moment.
                    model.OnPlayerMessage(static_cast<std::uint8_t>(17 + value % 3),
                                          static_cast<std::uint8_t>(1 + other % 6), value);
                    break;
            }
            ExpectConsistent(model, session);
            // Stops at the first broken step, because later ones would only repeat the damage. The
            // seed is fixed for each setting, so the printed settings and step lead back to the
            // same operation.
            if (::testing::Test::HasFailure()) FAIL() << "settings " << settings << " step " << step;
        }
    }
}

TEST_F(GameSetupModelTest, GoingToTeam12GivesUpTheColourAndRace) {
    Start(kModeCustom, 0);
    ASSERT_EQ(Slot(0).playerId, 1);
    const std::uint8_t colour = Slot(0).colour;
    ASSERT_LT(colour, kNoColour);
    // A definite race is chosen first, so that the later check for kRandomRace shows a reset.
    ASSERT_TRUE(model.SetRace(0, 4));
    ASSERT_TRUE(model.SetTeam(0, kNoTeam));
    EXPECT_EQ(Slot(0).team, kNoTeam);
    EXPECT_EQ(Slot(0).colour, kNoColour);
    EXPECT_EQ(Slot(0).race, kRandomRace);
    EXPECT_TRUE(model.IsColourFree(colour));
    // Coming back takes the first free colour.
    ASSERT_TRUE(model.SetTeam(0, 1));
    EXPECT_EQ(Slot(0).colour, colour);  // the lowest free colour, the one it gave up
    ExpectConsistent();
}

TEST_F(GameSetupModelTest, WithTeamsFixedATeamChangeMovesToTheNextOpenSlotWrapping) {
    Start(kModeCustom, kSettingTeamsFixed);
    ASSERT_EQ(model.FindSlotById(1), 0u);
    model.OnPlayerJoined(2);
    ASSERT_EQ(model.FindSlotById(2), 1u);
    const std::uint8_t colour = Slot(0).colour;
    // With teams fixed, asking for a team means moving to an open slot of that team, even when it
    // is the player's own. Slots 0 and 2 are team 0 and slot 1 is team 1, so the player goes from
    // 0 to 2, taking the colour along and leaving slot 0 open.
    ASSERT_TRUE(model.SetTeam(0, 0));
    EXPECT_EQ(model.FindSlotById(1), 2u);
    EXPECT_EQ(Slot(2).colour, colour);
    EXPECT_EQ(Slot(0).state, kSlotOpen);
    EXPECT_EQ(changes.back().kind, kSetupPlayerMoved);
    ASSERT_TRUE(model.SetTeam(2, 0));  // 3 is team 1: wraps to 0
    EXPECT_EQ(model.FindSlotById(1), 0u);
    // Slots 0 and 1 are taken, so player 3 gets slot 2, the last open one of team 0.
    model.OnPlayerJoined(3);
    ASSERT_EQ(model.FindSlotById(3), 2u);
    const std::uint32_t publishes = session.publishes;
    // The result is still true, as it only says that this side hosts; the unchanged publish count
    // is what shows that nothing happened.
    ASSERT_TRUE(model.SetTeam(0, 0));  // no open slot of team 0 is left
    EXPECT_EQ(model.FindSlotById(1), 0u);
    EXPECT_EQ(session.publishes, publishes);
    ExpectConsistent();
}

TEST_F(GameSetupModelTest, TheLocalLobbyStartsWithAComputerInSlot1) {
    Start(kModeLocalLobby, 0);
    EXPECT_EQ(Slot(1).state, kSlotOccupied);
    EXPECT_EQ(Slot(1).controller, kControllerComputer);
    // A computer carries player id 0 but does hold a colour, so it takes part in the uniqueness
    // rule like a person.
    EXPECT_EQ(Slot(1).playerId, 0);
    EXPECT_LT(Slot(1).colour, kNoColour);
    ExpectConsistent();
}

TEST_F(GameSetupModelTest, FullGamesRefuseJoinsWithReason12AndSlotChangesKickWith13) {
    Start(kModeCustom, 0);
    // The local player sits in slot 0, so ids 2, 3 and 4 fill slots 1, 2 and 3 in that order. The
    // kicks below rely on this: slot 1 is player 2 and slot 2 is player 3.
    for (std::uint8_t id : {2, 3, 4}) model.OnPlayerJoined(id);
    EXPECT_TRUE(session.refused.empty());
    model.OnPlayerJoined(5);
    ASSERT_EQ(session.refused.size(), 1u);
    EXPECT_EQ(session.refused[0], std::make_pair(std::uint8_t{5}, kRefuseNoSlot));
    model.OnPlayerJoined(2);  // already seated
    EXPECT_EQ(session.refused.size(), 2u);
    ASSERT_TRUE(model.SetSlotState(1, kSlotOccupied, kControllerComputer));
    EXPECT_EQ(session.kicked.back(), std::make_pair(std::uint8_t{2}, kKickSlotChanged));
    EXPECT_EQ(Slot(1).playerId, 0);
    EXPECT_EQ(Slot(1).controller, kControllerComputer);
    ASSERT_TRUE(model.SetSlotMapStatus(2, kMapStatusFailed));
    EXPECT_EQ(session.kicked.back(), std::make_pair(std::uint8_t{3}, kKickMapFailed));
    ExpectConsistent();
}

// A saved game's slots: two people on team 1 and a computer between them.
SetupSlotList SavedThreeSlots() {
    SetupSlotList saved;
    // Fields run player id, map status, state, controller, team, colour, race. Ids 7 and 8 are not
    // used by the players who sit down later, and the colours 5, 9 and 2 differ from the slot
    // numbers, so a stale id or a default colour would show up.
    saved.records = {
        {7, 100, kSlotOccupied, kControllerHuman, 1, 5, 2},
        {0, 255, kSlotOccupied, kControllerComputer, 0, 9, 8},
        {8, 100, kSlotOccupied, kControllerHuman, 1, 2, 4},
    };
    saved.mapPlayerCount = 3;
    return saved;
}

TEST_F(GameSetupModelTest, ASavedGameKeepsTeamsColoursAndRacesAndReseatsPlayers) {
    model.SetMode(kModeSavedGame);
    const SetupSlotList saved = SavedThreeSlots();
    ASSERT_TRUE(model.LoadSetup(saved));
    EXPECT_EQ(Slot(0).playerId, 1);  // the local player, in the slot its (empty) info names
    EXPECT_EQ(Slot(2).state, kSlotOpen);
    // The single byte 2 names the seat. Ids from the saved list play no part: the player who takes
    // the seat has id 4, not 8.
    model.OnPlayerJoined(4, std::vector<std::uint8_t>{2});
    EXPECT_EQ(model.FindSlotById(4), 2u);
    for (std::uint32_t s = 0; s < 3; ++s) {
        EXPECT_EQ(Slot(s).team, saved.records[s].team);
        EXPECT_EQ(Slot(s).colour, saved.records[s].colour);
        EXPECT_EQ(Slot(s).race, saved.records[s].race);
    }
    // Both calls answer true because this side hosts, yet neither takes effect, although colour 0
    // is held by nobody.
    EXPECT_TRUE(model.SetTeam(0, 0));
    EXPECT_TRUE(model.SetColour(0, 0));
    EXPECT_EQ(Slot(0).team, 1);
    EXPECT_EQ(Slot(0).colour, 5);
    ExpectConsistent();
}

// A saved game's host sits where its own session info names, as every joining player does: one
// byte names the seat, anything else seat 0; a seat that is no open slot cannot be taken.
TEST(GameSetupModelSavedGame, TheHostIsSeatedByItsOwnSessionInfo) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> info;
        // 3 equals the slot count of the saved list, which is what FindSlotById answers for a
        // player without a seat.
        std::uint32_t seat;  // 3: none
    };
    const Case cases[] = {
        {"no info", {}, 0},
        {"one byte", {2}, 2},
        {"two bytes", {2, 1}, 0},
        {"a seat beyond the slots", {5}, 3},
        {"a computer's seat", {1}, 3},
    };
    const SetupSlotList saved = SavedThreeSlots();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSetupSession session;
        // Has to be set before LoadSetup, which seats the host during the call.
        session.localInfo = c.info;
        GameSetupModel model(session, 0);
        model.SetMode(kModeSavedGame);
        ASSERT_TRUE(model.LoadSetup(saved));
        EXPECT_EQ(model.FindSlotById(session.localSlot), c.seat);
        // A host without a seat is told through the session's errors, with the same code that a
        // joiner is kicked with.
        EXPECT_EQ(session.errors,
                  c.seat == 3 ? std::vector<std::uint32_t>{kKickSlotChanged} : std::vector<std::uint32_t>{});
    }
}

// The pending downloads are the seated players whose map status is below 100: a player who has
// not reported yet (255) is not counted, and one who leaves no longer is.
TEST(GameSetupModelDownloads, SeatedPlayersBelowStatus100ArePending) {
    struct Case {
        const char* what;
        std::uint8_t first;
        std::uint8_t second;
        std::uint32_t pending;
        std::uint32_t afterSecondLeaves;
    };
    // In the first row 50 and 40 are both below 100, giving 2, and 1 once player 3 leaves. In the
    // second only player 3 counts, so the departure brings it to 0. The host's own seat adds
    // nothing in any row.
    const Case cases[] = {
        {"both downloading", 50, 40, 2, 1},
        {"one has the map", 100, 40, 1, 0},
        {"no word yet", 255, 255, 0, 0},
        {"both have it", 100, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSetupSession session;
        GameSetupModel model(session, 0);
        std::vector<SetupChangeRecord> changes;
        model.SetListener([&changes](const SetupChangeRecord& change) { changes.push_back(change); });
        model.SetMode(kModeCustom);
        model.SetMapPlayers(FourPlayerMap());
        ASSERT_TRUE(model.InitSlots(false, true, false, 0));
        model.OnPlayerJoined(2);
        model.OnPlayerJoined(3);
        const std::pair<std::uint8_t, std::uint8_t> statuses[] = {{2, c.first}, {3, c.second}};
        model.OnMapProgress(statuses);
        EXPECT_EQ(model.PendingDownloads(), c.pending);
        // Only a change of the count is notified, so where it stays 0 there may be no record to
        // find.
        if (c.pending != 0) {
            // Searches from the newest record, since the statuses are applied one by one and an
            // earlier notification may carry an intermediate count.
            const auto told = std::find_if(changes.rbegin(), changes.rend(), [](const SetupChangeRecord& r) {
                return r.kind == kSetupPendingDownloads;
            });
            ASSERT_NE(told, changes.rend());
            EXPECT_EQ(told->first, c.pending) << "the change is told with the count";
        }
        model.OnPlayerLeft(3);
        EXPECT_EQ(model.PendingDownloads(), c.afterSecondLeaves);
    }
}

TEST_F(GameSetupModelTest, ParticipantsOnlyAskAndTakeValidLists) {
    Start(kModeCustom, 0);
    // Copied while this side still hosts, to serve below as a list that a real host published.
    const std::vector<std::uint8_t> hostList = session.stored;
    session.host = false;
    EXPECT_FALSE(model.SetTeam(0, 1));
    EXPECT_FALSE(model.AssignJoiningPlayer(3));
    model.RequestColour(4);
    EXPECT_EQ(session.sent.back(), std::make_pair(kMessageColour, std::uint8_t{4}));

    GameSetupModel participant(session, 0);
    participant.SetMode(kModeCustom);
    std::vector<std::uint8_t> bad = hostList;
    // The controller is the fourth field of a record, and one byte precedes the first record. A
    // person's id combined with a computer's controller breaks the list's rules, so the whole list
    // is dropped; the good list that follows is still accepted.
    bad[1 + 3] = kControllerComputer;  // slot 0 keeps its player id: a computer with an id
    participant.OnSlotsReceived(bad);
    EXPECT_FALSE(participant.ListPresent());
    participant.OnSlotsReceived(hostList);
    EXPECT_TRUE(participant.ListPresent());
    EXPECT_EQ(participant.SlotCount(), 4u);
}

// The session's word that the map is ready, as the session delivers it: map path, launch state.
SessionMessage MapReadyEvent(const char* path, const char* launchState) {
    SessionMessage ready(session_id::kMapReady);
    // The launch state travels as text and must be parsed, which is why a malformed number is
    // among the cases tested below.
    ready.texts = {path, launchState};
    return ready;
}

class GameSetupModelMapTest : public GameSetupModelTest {
  protected:
    void SetUp() override {
        // Start is not used here, so the model gets its map players from the session when it
        // applies the map. Left at their defaults they would not yield the four slots expected
        // below.
        session.mapPlayers = map;
        SetDescriptionText(session.mapDescription.mapPath, "Maps\\four.tmap");
        model.SetMode(kModeCustom);
        model.SetListener([this](const SetupChangeRecord& change) { changes.push_back(change); });
        model.RegisterHandlers();
    }
    // The last of the six session event handlers, 0 to 5; the player messages follow from 6.
    static constexpr std::int32_t kMapReadyHandler = 5;
};

TEST_F(GameSetupModelMapTest, TheHostsMapReadyBuildsTheSlotsAndSeatsTheLocalPlayer) {
    EXPECT_EQ(session.subscribedEvents, 6u);
    EXPECT_EQ(session.subscribedMessages, 3u);
    SessionMessage ready = MapReadyEvent("Maps\\four.tmap", "1");
    ASSERT_EQ(model.HandleEvent(kMapReadyHandler, &ready), 1);
    EXPECT_EQ(session.appliedPaths, std::vector<std::string>{"Maps\\four.tmap"});
    ASSERT_EQ(model.SlotCount(), 4u);
    EXPECT_EQ(Slot(0).playerId, session.localSlot);
    EXPECT_EQ(Slot(0).mapStatus, kMapStatusDone);
    EXPECT_TRUE(model.MapReady());
    EXPECT_EQ(model.LaunchState(), 1u);
    // Guards the index two from the end. The order is part of the check: the launch state is told
    // before the map kind.
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[changes.size() - 2].kind, kSetupLaunchState);
    EXPECT_EQ(changes.back().kind, kSetupMapKind);
    ExpectConsistent();

    // A participant's wish arrives as its player message: player 1 is slot 2 here.
    ASSERT_TRUE(model.AssignJoiningPlayer(2));
    DirectMessage wish(kMessageColour);
    // Counts from 0 while player ids count from 1, so 1 stands for the player seated with id 2.
    wish.player = 1;
    // The value is a raw byte, not the digit '7', hence the explicit length. Colour 7 belongs to
    // none of the map's players, so it is free.
    const char colour[1] = {7};
    wish.SetText(colour, 1);
    // Handler 7 is the second player message, 18, which asks for a colour.
    EXPECT_EQ(model.HandleEvent(7, &wish), 1);
    EXPECT_EQ(Slot(model.FindSlotById(2)).colour, 7);
    ExpectConsistent();

    model.UnregisterHandlers();
    EXPECT_EQ(session.subscribed, nullptr);
}

TEST_F(GameSetupModelMapTest, AMapThatCannotBeHadIsReportedOrLeft) {
    struct Case {
        const char* launchState;
        bool mapAccepted;
        std::vector<std::uint32_t> left;
        bool ready;
    };
    // The first row is the only one where the host leaves: the map is ready but the game refuses
    // it. In the other two the game would accept the map, so the launch state alone keeps it from
    // being used, and the host stays in the setup.
    const Case cases[] = {
        {"1", false, {kLeaveFailed}, false},  // the game cannot take the map
        {"3", true, {}, false},               // the transfer failed
        {"x1", true, {}, false},              // not a number: no launch state
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launchState);
        FakeSetupSession local;
        local.mapAccepted = c.mapAccepted;
        GameSetupModel each(local, 0);
        each.SetMode(kModeCustom);
        SessionMessage ready = MapReadyEvent("Maps\\four.tmap", c.launchState);
        // HandleEvent is called directly, so these models need no registered handlers.
        each.HandleEvent(kMapReadyHandler, &ready);
        EXPECT_EQ(local.left, c.left);
        EXPECT_EQ(each.MapReady(), c.ready);
        EXPECT_EQ(each.SlotCount(), 0u) << "no slots without the map";
    }
}

}  // namespace
}  // namespace tessera::frontend
