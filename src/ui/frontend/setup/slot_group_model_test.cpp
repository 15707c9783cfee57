/*
 * Plays session events, local edits and received lists into a SlotGroupModel on a fake session,
 * then reads the outcome from the model's list, the changes its listener got and the calls the
 * fake recorded. Each test on the model begins with Reset, which seats an editing client's own
 * player in entry 0 and so leaves one place fewer for joins. The last test needs no model: it
 * damages the written bytes of a good list one place at a time and expects the reader to refuse
 * each result.
 */
#include "ui/frontend/setup/slot_group_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/session_message.h"
#include "object/command_message.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/setup/setup_session_fake.h"

namespace tessera::frontend {
namespace {

class SlotGroupModelTest : public ::testing::Test {
  protected:
    SlotGroupModelTest() {
        model.SetListener([this](const SlotGroupChange& change) { changes.push_back(change); });
    }

    // Declared before the model, which holds a reference to it, so that the session is built first
    // and destroyed after the model.
    FakeSetupSession session;
    SlotGroupModel model{session, 0};
    std::vector<SlotGroupChange> changes;
};

TEST_F(SlotGroupModelTest, AFullGroupRefusesTheFifthJoinWithReason12) {
    ASSERT_TRUE(model.Reset(4));
    // The local player already sits in one of the four entries, so these three joins fill the
    // group.
    for (std::uint8_t slot : {2, 3, 4}) model.OnPlayerJoined(slot);
    // 4 is the entry count, which stands for "none"; the real indexes are 0 to 3.
    EXPECT_EQ(model.FirstFreeEntry(), 4u);
    EXPECT_TRUE(session.refused.empty());
    model.OnPlayerJoined(5);
    ASSERT_EQ(session.refused.size(), 1u);
    EXPECT_EQ(session.refused[0], std::make_pair(std::uint8_t{5}, kRefuseNoSlot));
    EXPECT_EQ(model.FindMember(5), 4u);
    // What was published is what the model holds.
    SlotGroupList published;
    ASSERT_TRUE(ReadSlotGroupList(session.stored, published));
    EXPECT_EQ(published, model.List());
    EXPECT_EQ(session.groupSize, 4u);
}

TEST_F(SlotGroupModelTest, SessionEventsAndTheRaceMessageReachTheirHandlers) {
    ASSERT_TRUE(model.Reset(4));
    model.Register();
    EXPECT_EQ(session.subscribedEvents, 3u);
    EXPECT_EQ(session.subscribedMessages, 1u);
    SessionMessage joined(session_id::kPlayerJoined);
    joined.slot = 6;
    EXPECT_EQ(model.HandleEvent(1, &joined), 1);
    const std::uint32_t entry = model.FindMember(6);
    // An index below the count proves the player was seated, and keeps the entries[entry] access
    // below in range.
    ASSERT_LT(entry, 4u);
    // Player 5 is slot 6 here.
    DirectMessage race(kMessageRace);
    race.player = 5;
    // The race travels as one byte of message text, so the length is passed explicitly.
    const char bits[1] = {4};
    race.SetText(bits, 1);
    EXPECT_EQ(model.HandleEvent(3, &race), 1);
    EXPECT_EQ(model.List().entries[entry].race, 4);
    SessionMessage left(session_id::kPlayerLeft);
    left.slot = 6;
    EXPECT_EQ(model.HandleEvent(2, &left), 1);
    EXPECT_EQ(model.FindMember(6), 4u);
    model.Unregister();
    EXPECT_EQ(session.subscribed, nullptr);
}

TEST_F(SlotGroupModelTest, ADisabledGroupRefusesJoinsAndChangesNothing) {
    ASSERT_TRUE(model.Reset(4));
    model.SetEnabled(false);
    // True here means only that the client may edit; the next line shows that nobody was seated.
    EXPECT_TRUE(model.AddMember(7));
    EXPECT_EQ(model.FindMember(7), 4u);
    // A join differs from a local edit: the disabled model turns the player away instead of
    // passing over the call.
    model.OnPlayerJoined(7);
    EXPECT_EQ(session.refused.size(), 1u);
    // The model is still disabled, so a false answer now shows that the right to edit is checked
    // ahead of the enabled flag.
    session.mayEdit = false;
    EXPECT_FALSE(model.AddMember(7));
}

TEST_F(SlotGroupModelTest, ALeaverFreesItsEntryForTheNextJoin) {
    ASSERT_TRUE(model.Reset(4));
    model.OnPlayerJoined(2);
    model.OnPlayerJoined(3);
    model.OnPlayerLeft(2);
    // Slots 2 and 3 took entries 1 and 2. Leaving resets entry 1 in place and does not close the
    // gap, so slot 3 keeps its index and the next joiner gets entry 1.
    EXPECT_EQ(model.FirstFreeEntry(), 1u);
    EXPECT_EQ(model.List().entries[1], (SlotGroupEntry{0, kEntryFree, kRandomRace}));
    model.OnPlayerJoined(9);
    EXPECT_EQ(model.FindMember(9), 1u);
    // Slot 42 is not in the group, and false is the answer even for a client that may edit.
    EXPECT_FALSE(model.RemoveMember(42));
}

TEST_F(SlotGroupModelTest, RaceChangesTakeOnlyRaceBitsAndOnlyChanges) {
    ASSERT_TRUE(model.Reset(2));
    // Drops what Reset reported, so that the counts below cover race messages alone.
    changes.clear();
    // Slot 1 is the fake's local player, seated by Reset. 16 is not among the accepted races 1, 2,
    // 4, 8 and 32.
    model.OnRaceMessage(1, 16);
    EXPECT_TRUE(changes.empty());
    model.OnRaceMessage(1, 4);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, SlotGroupChange::kRaceChanged);
    EXPECT_EQ(changes[0].race, 4u);
    // Race 4 is already set, so the repeat must not reach the listener a second time.
    model.OnRaceMessage(1, 4);
    EXPECT_EQ(changes.size(), 1u);
    model.SendRace(8);
    EXPECT_EQ(session.sent.back(), std::make_pair(kMessageRace, std::uint8_t{8}));
}

TEST_F(SlotGroupModelTest, AParticipantCopiesOnlyAListOfItsOwnSize) {
    ASSERT_TRUE(model.Reset(3));
    session.host = false;
    SlotGroupList other;
    // Four entries against the model's three: the whole list is ignored, not cut to fit.
    other.entries.assign(4, SlotGroupEntry{});
    model.OnDataChanged(WriteSlotGroupList(other));
    EXPECT_EQ(model.EntryCount(), 3u);
    other.entries.assign(3, SlotGroupEntry{});
    other.entries[2] = {6, kEntryTaken, 2};
    other.settings.e = 77;
    changes.clear();
    model.OnDataChanged(WriteSlotGroupList(other));
    EXPECT_EQ(model.List(), other);
    // One kReplaced stands for the whole copied list, although both an entry and a setting differ.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, SlotGroupChange::kReplaced);
}

// A reset sizes the entries on every client, so that a participant takes the host's lists; only a
// client that may edit sits down itself.
TEST(SlotGroupModelReset, EveryClientSizesItsEntriesAndOnlyAnEditorSitsDown) {
    struct Case {
        const char* what;
        bool mayEdit;
        bool seated;
    };
    const Case cases[] = {
        {"the host", true, true},
        {"a participant", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSetupSession session;
        session.mayEdit = c.mayEdit;
        session.host = c.mayEdit;
        SlotGroupModel model(session, 0);
        EXPECT_TRUE(model.Reset(4));
        EXPECT_EQ(model.EntryCount(), 4u);
        // FindMember answers 4 when the slot is absent, so "below 4" reads as "seated".
        EXPECT_EQ(model.FindMember(session.localSlot) < 4u, c.seated);
        EXPECT_EQ(session.publishes, c.seated ? 1u : 0u) << "only an editor publishes";
        if (c.mayEdit) continue;
        SlotGroupList hosts;
        hosts.entries.assign(4, SlotGroupEntry{});
        hosts.entries[0] = {5, kEntryTaken, kRandomRace};
        // The participant gets its seat from the host's list, at entry 1 here, and not from its
        // own Reset.
        hosts.entries[1] = {session.localSlot, kEntryTaken, 8};
        model.OnDataChanged(WriteSlotGroupList(hosts));
        EXPECT_EQ(model.List(), hosts) << "the host's list is taken";
    }
}

TEST(SlotGroupList, ReaderRefusesBadLists) {
    SlotGroupList good;
    good.entries = {{1, kEntryTaken, 1}, {0, kEntryFree, kRandomRace}, {2, kEntryTaken, 8}};
    const std::vector<std::uint8_t> bytes = WriteSlotGroupList(good);
    SlotGroupList read;
    ASSERT_TRUE(ReadSlotGroupList(bytes, read));
    EXPECT_EQ(read, good);

    struct Case {
        const char* what;
        // Offset 0 is the count and each entry takes three bytes (slot, state, race), so entry k
        // starts at 1 + 3k. Offset 7 is therefore the slot of entry 2; writing 1 there repeats the
        // slot of entry 0, which is also taken.
        std::size_t offset;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"count 0", 0, 0}, {"count 13", 0, 13}, {"state 1", 2, 1}, {"race 16", 3, 16}, {"same slot", 7, 1},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that exactly one byte is wrong at a time.
        std::vector<std::uint8_t> bad = bytes;
        bad[c.offset] = c.value;
        EXPECT_FALSE(ReadSlotGroupList(bad, read)) << c.what;
    }
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(ReadSlotGroupList(longer, read));
    EXPECT_FALSE(ReadSlotGroupList(std::span(bytes).first(bytes.size() - 1), read));
    // Two free entries may both hold slot 0.
    good.entries[0] = {0, kEntryFree, kRandomRace};
    EXPECT_TRUE(ReadSlotGroupList(WriteSlotGroupList(good), read));
}

}  // namespace
}  // namespace tessera::frontend
