// The transmission frame's times: what shows, how long it talks, and what a saved game keeps.
#include "ui/game/dialogs/transmission_frame.h"

#include <gtest/gtest.h>

#include "platform/objects/memory_stream.h"
#include "platform/objects/ref_object.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using platform::objects::RefPtr;

// LoadFromDefinition is not called here, so these tests exercise the timers and stored values
// without a definition.
RefPtr<TransmissionFrame> MakeFrame() {
    return RefPtr<TransmissionFrame>(new TransmissionFrame(nullptr));
}

TEST(TransmissionFrame, ADurationOfNothingLeavesTheRunningTransmission) {
    const RefPtr<TransmissionFrame> frame = MakeFrame();
    frame->Show(7, 1, "Scout", "Riders!", 5.0f, 2.0f, 0.0f);
    // A duration of 0 is not above kTransmissionNoTime, so this call must return before it
    // replaces unit type 7 or its name.
    frame->Show(8, 1, "Other", "Never shown", 0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(frame->active());
    EXPECT_EQ(frame->unitType(), 7u);
    EXPECT_EQ(frame->name(), "Scout");
}

TEST(TransmissionFrame, TalkingStopsWithItsTimerOrRunsToTheEnd) {
    struct Case {
        float talk;
        bool talkTimer;
        bool talkingAfter3s;
    };
    // Against a duration of 5, a talk of 2 gets its own timer and is over at 3 seconds. Talks of 5
    // and 9 reach the end, so no talk timer runs and talking lasts as long as the transmission. A
    // talk of 0 never starts.
    const Case cases[] = {
        {2.0f, true, false}, {5.0f, false, true}, {9.0f, false, true}, {0.0f, false, false}};
    for (const Case& c : cases) {
        const RefPtr<TransmissionFrame> frame = MakeFrame();
        frame->Show(7, 1, "Scout", "Riders!", 5.0f, c.talk, 0.0f);
        EXPECT_EQ(frame->talkTimerRunning(), c.talkTimer) << c.talk;
        frame->Advance(3.0f);
        EXPECT_EQ(frame->talking(), c.talkingAfter3s) << c.talk;
        // 3 + 2 uses up the whole duration of 5, so the frame must be idle at exactly 0 left.
        frame->Advance(2.0f);
        EXPECT_FALSE(frame->active()) << "the end timer ends it";
    }
}

TEST(TransmissionFrame, AnIdleFrameSavesASingleZeroAndALoadedOneRunsForWhatWasLeft) {
    const RefPtr<TransmissionFrame> frame = MakeFrame();
    MemoryStream idle;
    frame->Save(idle);
    ASSERT_EQ(idle.Length(), 4u);
    EXPECT_EQ(idle.ReadUInt32(), 0u);

    frame->Show(7, 3, "Scout", "Riders!", 10.0f, 4.0f, 0.0f);
    // After 6 of 10 seconds 4 are left, while the talk of 4 seconds has run out.
    frame->Advance(6.0f);
    MemoryStream saved;
    frame->Save(saved);
    const RefPtr<TransmissionFrame> loaded = MakeFrame();
    ASSERT_TRUE(loaded->Load(saved));
    EXPECT_TRUE(loaded->active());
    EXPECT_FLOAT_EQ(loaded->timeLeft(), 4.0f);
    // Never loaded before, the saved start time is 0: the offset is negative and clamps to 0.
    EXPECT_EQ(loaded->startOffset(), 0.0f);
    EXPECT_EQ(loaded->name(), "Scout");
    EXPECT_FALSE(loaded->talking()) << "the talk had ended before the save";

    // A record cut short changes nothing.
    MemoryStream whole;
    frame->Save(whole);
    // Dropping 3 bytes leaves one byte of the last float, so every earlier field still reads and
    // the failure comes at the very end of the record.
    MemoryStream cut(whole.Data(), whole.Length() - 3);
    const RefPtr<TransmissionFrame> untouched = MakeFrame();
    EXPECT_FALSE(untouched->Load(cut));
    EXPECT_FALSE(untouched->active());
}

}  // namespace
}  // namespace tessera
