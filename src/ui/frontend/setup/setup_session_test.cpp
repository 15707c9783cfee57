#include "ui/frontend/setup/setup_session.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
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
                                       const std::uint32_t value) {
    const PlayerInfo info = JoinRequestRecordOf("guest", value);
    EXPECT_NE(session.Record(kGameRecord).slots.Add(slot, info), nullptr);
    const std::span<const std::uint8_t> bytes = SessionInfoOf(info);
    return {bytes.begin(), bytes.end()};
}

// The host of a saved game on the recording provider, seated again by its own session info.
void HostSavedGame(GameSetupModel& model, const SetupSlotList& saved) {
    ASSERT_NO_FATAL_FAILURE(HostOnRecordingProvider(SavedHostSeat(saved, 0)));
    model.SetMode(kModeSavedGame);
    ASSERT_TRUE(model.LoadSetup(saved));
    ASSERT_EQ(model.SlotCount(), saved.records.size()) << "the saved setup was taken";
    ASSERT_EQ(model.FindSlotById(kHostSlot), SavedHostSeat(saved, 0));
}

SetupSlotRecord SavedHuman(const std::uint8_t id, const std::uint8_t team) {
    return {
        .playerId = id, .state = kSlotOccupied, .controller = kControllerHuman, .team = team, .colour = id};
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
    constexpr std::uint32_t kRefused = 99;
    struct Case {
        const char* what;
        std::vector<SetupSlotRecord> records;
        std::optional<std::uint32_t> value;  // the join value every joiner names; none: the save's
        std::vector<std::uint32_t> seats;    // per joiner, in the order they join
    };
    const Case cases[] = {
        {"one person", {host, computer}, std::nullopt, {kRefused}},
        {"two people", {host, computer, SavedHuman(2, 1)}, std::nullopt, {2, kRefused}},
        {"two people, the guest first", {SavedHuman(2, 1), host}, std::nullopt, {0, kRefused}},
        {"two people, an older file's 0 where the host sits", {host, SavedHuman(2, 1)}, 0u, {kRefused}},
        {"three people",
         {host, SavedHuman(2, 0), computer, SavedHuman(3, 1)},
         std::nullopt,
         {1, 3, kRefused}},
        {"four people, a guest first",
         {SavedHuman(3, 0), host, SavedHuman(2, 1), SavedHuman(4, 1)},
         std::nullopt,
         {0, 2, 3, kRefused}},
        {"three people, an older file's 0 where the host sits",
         {host, SavedHuman(2, 0), SavedHuman(3, 1)},
         0u,
         {kRefused, kRefused}},
        {"three people, a value naming a computer's seat",
         {host, computer, SavedHuman(2, 0), SavedHuman(3, 1)},
         1u,
         {kRefused}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tessera::testing::RecordingProvider& provider = ConnectRecordingProvider();
        SetupSlotList saved;
        saved.records = c.records;
        saved.mapPlayerCount = static_cast<std::uint8_t>(c.records.size());
        NetSetupSession port;
        GameSetupModel model(port, kGameRecord);
        ASSERT_NO_FATAL_FAILURE(HostSavedGame(model, saved));
        const std::uint32_t value = c.value.value_or(SavedGuestSeat(saved));
        std::vector<std::pair<std::uint8_t, std::uint32_t>> refusals;
        for (std::size_t j = 0; j < c.seats.size(); ++j) {
            const auto id = static_cast<std::uint8_t>(2 + j);
            model.OnPlayerJoined(id, JoinWithSeat(*session, id, value));
            if (c.seats[j] == kRefused) {
                EXPECT_EQ(model.FindSlotById(id), model.SlotCount()) << "joiner " << j;
                refusals.emplace_back(id, kRefuseNoSlot);
            } else {
                EXPECT_EQ(model.FindSlotById(id), c.seats[j]) << "joiner " << j;
            }
        }
        EXPECT_EQ(provider.refused, refusals);
        NetResetProvider();
        session->Record(kGameRecord).ResetFields();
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
