/*
 * Tests two helpers of the local game setup: a map preview that waits for the selection to rest,
 * driven by plain millisecond numbers instead of a clock, and the copying of slot choices from one
 * setup model to another. In the second test both models get the same mode and the same
 * three-player map, each with its own FakeSetupSession, so only the local slot and the choices
 * made on the preview tell them apart.
 */
#include "ui/frontend/setup/local_game_setup_screen.h"

#include <gtest/gtest.h>

#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/setup/setup_session_fake.h"

namespace tessera::frontend {
namespace {

TEST(PendingMapPreviewTest, APreviewWaitsUntilTheSelectionHasRestedFor300Milliseconds) {
    PendingMapPreview pending;
    pending.Select("a.tmap", 1000);
    pending.Select("b.tmap", 1100);
    EXPECT_EQ(pending.TakeDue(1300), "") << "the wait starts again with every selection";
    // 1400 is exactly 300 ms after the second selection and still too early; the preview falls due
    // only once more than 300 ms have passed, at 1401.
    EXPECT_EQ(pending.TakeDue(1400), "");
    EXPECT_EQ(pending.TakeDue(1401), "b.tmap");
    EXPECT_FALSE(pending.pending());
    EXPECT_EQ(pending.TakeDue(5000), "") << "built once";
    pending.Select("c.tmap", 6000);
    EXPECT_EQ(pending.Take(), "c.tmap") << "Create does not wait";
    EXPECT_FALSE(pending.pending());
}

MapPlayers ThreePlayers() {
    MapPlayers map;
    map.playerLimit = 3;
    for (std::uint8_t p = 0; p < 3; ++p) map.players[p] = MapPlayer{0, p, p, kRandomRace};
    // The second test counts on exactly three slots from this map, so the entries past the limit
    // must not count as players.
    for (std::size_t p = 3; p < map.players.size(); ++p) map.players[p].controller = 2;
    return map;
}

TEST(ApplySlotChoicesTest, TheLiveSetupTakesThePreviewsSlotsAndKeepsItsOwnSeat) {
    FakeSetupSession previewSession;
    GameSetupModel preview(previewSession, 0);
    preview.SetMode(kModeLocalLobby);
    preview.SetMapPlayers(ThreePlayers());
    ASSERT_TRUE(preview.InitSlots(false, true, false, 0));
    ASSERT_EQ(preview.SlotCount(), 3u);
    preview.SetSlotState(1, kSlotClosed, kControllerHuman);
    preview.SetSlotState(2, kSlotOccupied, kControllerComputer);
    preview.SetRace(2, 8);
    preview.SetTeam(0, 2);

    FakeSetupSession liveSession;
    // The preview's fake keeps its default local slot 1, so a seat number wrongly copied from the
    // preview would show as 1 instead of 4.
    liveSession.localSlot = 4;
    GameSetupModel live(liveSession, 0);
    live.SetMode(kModeLocalLobby);
    live.SetMapPlayers(ThreePlayers());
    ASSERT_TRUE(live.InitSlots(false, true, false, 0));
    ASSERT_TRUE(ApplySlotChoices(preview.List(), live));
    const auto& slots = live.List().records;
    EXPECT_EQ(slots[0].state, kSlotOccupied);
    EXPECT_EQ(slots[0].controller, kControllerHuman);
    EXPECT_EQ(slots[0].playerId, 4) << "the live game's own seat";
    EXPECT_EQ(slots[0].team, 2) << "with the preview's choices";
    EXPECT_EQ(slots[1].state, kSlotClosed);
    EXPECT_EQ(slots[2].state, kSlotOccupied);
    EXPECT_EQ(slots[2].controller, kControllerComputer);
    EXPECT_EQ(slots[2].race, 8);

    SetupSlotList other = preview.List();
    // Only the record count changes, to two against the live model's three; mapPlayerCount stays
    // as it was.
    other.records.pop_back();
    EXPECT_FALSE(ApplySlotChoices(other, live)) << "a list of another map";
}

}  // namespace
}  // namespace tessera::frontend
