#include "ui/frontend/setup/setup_session.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/net_test_support.h"
#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/setup/slot_group_model.h"
#include "ui/frontend/start/game_start_objects.h"
#include "ui/frontend/start/game_start_rules.h"

namespace tessera::frontend {
namespace {

using SetupSessionTest = tessera::testing::SessionTest;

// The single-player road through the loopback: the local player edits the setup, and what the
// model publishes is what the record's setup blob then holds.
TEST_F(SetupSessionTest, TheLoopbackPlayerPublishesTheSetupIntoTheRecord) {
    NetConnectData data;
    data.player = PlayerInfo::Make("solo");
    ASSERT_TRUE(NetConnect(net_names::kProviderLoop, data));
    session->ProcessPending(false);
    ASSERT_EQ(session->Record(kGameRecord).State(), kRecordJoined);

    NetSetupSession port;
    ASSERT_TRUE(port.IsHost(kGameRecord));
    GameSetupModel model(port, kGameRecord);
    model.SetMode(kModeLocalLobby);
    MapPlayers map;
    for (auto& p : map.players) p.controller = 2;
    map.players[0] = {0, 0, 0, 1};
    map.players[1] = {0, 1, 1, 2};
    model.SetMapPlayers(map);
    ASSERT_TRUE(model.InitSlots(false, true, false, 0));
    EXPECT_EQ(model.List().records[0].playerId, port.LocalSlot(kGameRecord));
    EXPECT_EQ(model.List().records[1].controller, kControllerComputer);

    std::uint16_t length = 0;
    std::array<std::uint8_t, 128> blob{};
    ASSERT_TRUE(NetGetSetupBlob(length, blob, kGameRecord));
    SetupSlotList stored;
    ASSERT_TRUE(ReadSetupSlotList(std::span(blob).first(length), stored));
    EXPECT_EQ(stored, model.List());
}

TEST_F(SetupSessionTest, WithoutAGameNothingIsHostedOrStored) {
    NetSetupSession port;
    EXPECT_FALSE(port.IsHost(kGameRecord));
    GameSetupModel model(port, kGameRecord);
    EXPECT_FALSE(model.InitSlots(false, true, false, 0));
}

}  // namespace
}  // namespace tessera::frontend

namespace tessera::frontend {
namespace {

// A host of a network game on the recording provider, seated by its info at the seat given.
void HostOnRecordingProvider(const std::uint8_t hostSeat) {
    tessera::GameDescription description;
    ASSERT_TRUE(NetHostGame(description, CreatorRecordOf("host", hostSeat), kGameRecord));
}

// A player joining the host's record with a one-byte session info: the seat it names.
std::vector<std::uint8_t> JoinWithSeat(NetSession& session, const std::uint8_t slot,
                                       const std::uint32_t value, const char* const name = "guest") {
    const PlayerInfo info = JoinRequestRecordOf(name, value);
    EXPECT_NE(session.Record(kGameRecord).slots.Add(slot, info), nullptr);
    const std::span<const std::uint8_t> bytes = SessionInfoOf(info);
    return {bytes.begin(), bytes.end()};
}

// The host of a saved game on the recording provider, seated again by its own session info.
void HostSavedGame(GameSetupModel& model, const SetupSlotList& saved, std::vector<std::string> names = {}) {
    ASSERT_NO_FATAL_FAILURE(HostOnRecordingProvider(SavedHostSeat(saved, 0)));
    model.SetMode(kModeSavedGame);
    ASSERT_TRUE(model.LoadSetup(saved, std::move(names)));
    ASSERT_EQ(model.SlotCount(), saved.records.size()) << "the saved setup was taken";
    ASSERT_EQ(model.FindSlotById(kHostSlot), SavedHostSeat(saved, 0));
}

SetupSlotRecord SavedHuman(const std::uint8_t id, const std::uint8_t team) {
    return {
        .playerId = id, .state = kSlotOccupied, .controller = kControllerHuman, .team = team, .colour = id};
}

constexpr std::uint32_t kRefusedSeat = 99;
struct SavedGameJoiner {
    const char* name;
    std::uint32_t seat;  // kRefusedSeat: refused with reason 12
};

// Hosts the save (its players' names by slot) on the freshly connected recording provider and lets
// the joiners in one after another, each with the join value; checks each one's seat or refusal.
void CheckSeatsOfJoiners(NetSession& session, tessera::testing::RecordingProvider& provider,
                         const std::vector<SetupSlotRecord>& records, std::vector<std::string> names,
                         const std::optional<std::uint32_t> joinValue,
                         const std::vector<SavedGameJoiner>& joiners) {
    SetupSlotList saved;
    saved.records = records;
    saved.mapPlayerCount = static_cast<std::uint8_t>(records.size());
    NetSetupSession port;
    GameSetupModel model(port, kGameRecord);
    ASSERT_NO_FATAL_FAILURE(HostSavedGame(model, saved, std::move(names)));
    const std::uint32_t value = joinValue.value_or(SavedGuestSeat(saved));
    std::vector<std::pair<std::uint8_t, std::uint32_t>> refusals;
    for (std::size_t j = 0; j < joiners.size(); ++j) {
        const auto id = static_cast<std::uint8_t>(2 + j);
        model.OnPlayerJoined(id, JoinWithSeat(session, id, value, joiners[j].name));
        if (joiners[j].seat == kRefusedSeat) {
            EXPECT_EQ(model.FindSlotById(id), model.SlotCount()) << "joiner " << j << ", " << joiners[j].name;
            refusals.emplace_back(id, kRefuseNoSlot);
        } else {
            EXPECT_EQ(model.FindSlotById(id), joiners[j].seat) << "joiner " << j << ", " << joiners[j].name;
        }
    }
    EXPECT_EQ(model.FindSlotById(kHostSlot), SavedHostSeat(saved, 0));
    EXPECT_EQ(provider.refused, refusals);
    NetResetProvider();
    session.Record(kGameRecord).ResetFields();
}

// A saved game continued on the network. Every copy of the save carries the same join value, the
// seat of its first player from another machine; its players join one after another, each
// naming that seat, and each sits in the next seat the save held for a player from another
// machine. One more than the save held is refused with reason 12 by the host's session, as is
// every guest of a game saved by one person (whose join value is the host's seat) and one naming
// the host's seat by an older file's 0.
TEST_F(SetupSessionTest, EveryGuestOfASavedGameSitsDownAgainInTurnAndOneTooManyIsRefused) {
    const SetupSlotRecord host = SavedHuman(kHostSlot, 0);
    const SetupSlotRecord computer{
        .state = kSlotOccupied, .controller = kControllerComputer, .team = 1, .colour = 9};
    struct Case {
        const char* what;
        std::vector<SetupSlotRecord> records;
        std::optional<std::uint32_t> value;  // the join value every joiner names; none: the save's
        std::vector<std::uint32_t> seats;    // per joiner, in the order they join
    };
    const Case cases[] = {
        {"one person", {host, computer}, std::nullopt, {kRefusedSeat}},
        {"two people", {host, computer, SavedHuman(2, 1)}, std::nullopt, {2, kRefusedSeat}},
        {"two people, the guest first", {SavedHuman(2, 1), host}, std::nullopt, {0, kRefusedSeat}},
        {"two people, an older file's 0 where the host sits", {host, SavedHuman(2, 1)}, 0u, {kRefusedSeat}},
        {"three people",
         {host, SavedHuman(2, 0), computer, SavedHuman(3, 1)},
         std::nullopt,
         {1, 3, kRefusedSeat}},
        {"four people, a guest first",
         {SavedHuman(3, 0), host, SavedHuman(2, 1), SavedHuman(4, 1)},
         std::nullopt,
         {0, 2, 3, kRefusedSeat}},
        {"three people, an older file's 0 where the host sits",
         {host, SavedHuman(2, 0), SavedHuman(3, 1)},
         0u,
         {kRefusedSeat, kRefusedSeat}},
        {"three people, a value naming a computer's seat",
         {host, computer, SavedHuman(2, 0), SavedHuman(3, 1)},
         1u,
         {kRefusedSeat}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SavedGameJoiner> joiners;
        for (const std::uint32_t seat : c.seats) joiners.push_back({"guest", seat});
        CheckSeatsOfJoiners(*session, ConnectRecordingProvider(), c.records, {}, c.value, joiners);
    }
}

// The guests of a saved game, whatever order they join in, sit down again in the seats their
// names held when it was saved (the name each connected with, as the host's session has it). A
// joiner the save does not know by name, or one whose seat another of his name already took,
// sits in the order of joining.
TEST_F(SetupSessionTest, EachGuestOfASavedGameSitsDownAgainInTheSeatHisNameHeld) {
    const SetupSlotRecord host = SavedHuman(kHostSlot, 0);
    const SetupSlotRecord computer{
        .state = kSlotOccupied, .controller = kControllerComputer, .team = 1, .colour = 9};
    const std::vector<SetupSlotRecord> three = {host, SavedHuman(2, 0), computer, SavedHuman(3, 1)};
    const std::vector<std::string> threeNames = {"hal", "ann", "", "bob"};
    const std::vector<SetupSlotRecord> four = {SavedHuman(3, 0), host, SavedHuman(2, 1), SavedHuman(4, 1)};
    const std::vector<std::string> fourNames = {"cai", "hal", "ann", "bob"};
    struct Case {
        const char* what;
        const std::vector<SetupSlotRecord>& records;
        std::vector<std::string> names;        // the saved players' names, by slot
        std::vector<SavedGameJoiner> joiners;  // name and seat, in joining order
    };
    const Case cases[] = {
        {"three people, in the saved order", three, threeNames, {{"ann", 1}, {"bob", 3}}},
        {"three people, in reverse order", three, threeNames, {{"bob", 3}, {"ann", 1}}},
        {"four people, in reverse order", four, fourNames, {{"bob", 3}, {"ann", 2}, {"cai", 0}}},
        {"four people, the last seat's player first", four, fourNames, {{"bob", 3}, {"cai", 0}, {"ann", 2}}},
        {"four people, the first seat's player last", four, fourNames, {{"ann", 2}, {"bob", 3}, {"cai", 0}}},
        {"a renamed joiner after the others", three, threeNames, {{"bob", 3}, {"anna", 1}}},
        {"a renamed joiner first takes the seat named, its player the one left",
         three,
         threeNames,
         {{"anna", 1}, {"ann", 3}}},
        {"a renamed joiner among four", four, fourNames, {{"bob", 3}, {"dee", 0}, {"ann", 2}}},
        {"two joiners with one name", three, threeNames, {{"bob", 3}, {"bob", 1}, {"ann", kRefusedSeat}}},
        {"no saved names: the order of joining", three, {}, {{"bob", 1}, {"ann", 3}}},
        {"the host's name is no guest's seat", three, threeNames, {{"hal", 1}, {"bob", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckSeatsOfJoiners(*session, ConnectRecordingProvider(), c.records, c.names, std::nullopt,
                            c.joiners);
    }
}

// A guest of a saved game who leaves frees his seat, and the next joiner takes that one.
TEST_F(SetupSessionTest, AGuestWhoLeavesASavedGamesLobbyFreesHisSeatForTheNextJoiner) {
    tessera::testing::RecordingProvider& provider = ConnectRecordingProvider();
    SetupSlotList saved;
    saved.records = {SavedHuman(kHostSlot, 0), SavedHuman(2, 0), SavedHuman(3, 1), SavedHuman(4, 1)};
    saved.mapPlayerCount = 4;
    NetSetupSession port;
    GameSetupModel model(port, kGameRecord);
    ASSERT_NO_FATAL_FAILURE(HostSavedGame(model, saved));
    const std::uint32_t value = SavedGuestSeat(saved);
    for (const std::uint8_t id : {2, 3, 4}) model.OnPlayerJoined(id, JoinWithSeat(*session, id, value));
    EXPECT_EQ(model.FindSlotById(3), 2u);
    model.OnPlayerLeft(3);
    session->Record(kGameRecord).slots.Remove(3);
    model.OnPlayerJoined(5, JoinWithSeat(*session, 5, value));
    EXPECT_EQ(model.FindSlotById(5), 2u);
    EXPECT_EQ(model.FindSlotById(2), 1u);
    EXPECT_EQ(model.FindSlotById(4), 3u);
    EXPECT_TRUE(provider.refused.empty());
}

// A slot group with no free entry turns the newcomer away through the host's session.
TEST_F(SetupSessionTest, AFullSlotGroupRefusesTheNextPlayerThroughTheSession) {
    tessera::testing::RecordingProvider& provider = ConnectRecordingProvider();
    ASSERT_NO_FATAL_FAILURE(HostOnRecordingProvider(0));
    NetSetupSession port;
    SlotGroupModel group(port, kGameRecord);
    ASSERT_TRUE(group.Reset(2));
    JoinWithSeat(*session, 2, 0);
    group.OnPlayerJoined(2);
    EXPECT_TRUE(provider.refused.empty());
    JoinWithSeat(*session, 3, 0);
    group.OnPlayerJoined(3);
    EXPECT_EQ(provider.refused, (std::vector<std::pair<std::uint8_t, std::uint32_t>>{{3, kRefuseNoSlot}}));
}

TEST_F(SetupSessionTest, OneSetupModelAndOneSlotGroupAtATime) {
    GameSetupModel& first = CreateSetupModel(kGameRecord, kModeCustom);
    EXPECT_EQ(GetSetupModel(), &first);
    EXPECT_EQ(first.Mode(), kModeCustom);
    GameSetupModel& second = CreateSetupModel(kGameRecord, kModeLocalLobby);
    EXPECT_EQ(GetSetupModel(), &second);
    SlotGroupModel& group = CreateSlotGroupModel(kGameRecord, 4);
    EXPECT_EQ(GetSlotGroupModel(), &group);
    EXPECT_EQ(group.EntryCount(), 4u);
    ReleaseGameStartObjects();
    EXPECT_EQ(GetSetupModel(), nullptr);
    EXPECT_EQ(GetSlotGroupModel(), nullptr);
}

}  // namespace
}  // namespace tessera::frontend
