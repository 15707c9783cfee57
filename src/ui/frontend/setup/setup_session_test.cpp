#include "ui/frontend/setup/setup_session.h"

#include <gtest/gtest.h>

#include <array>

#include "net/net_test_support.h"
#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/setup/slot_group_model.h"
#include "ui/frontend/start/game_start_objects.h"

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
