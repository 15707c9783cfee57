/*
 * Posts a made-up frame through the library event table and checks what the display handlers did
 * with it through their getters. The fixture resets the table and the display state around each
 * test, since both outlive a single test. RegisterDisplayEventHandlers has to run before PostFrame
 * for the getters to change.
 */
#include "gfx/display_events.h"

#include <gtest/gtest.h>

#include "platform/objects/event_dispatch.h"

namespace tessera {
namespace {

namespace objects = platform::objects;

class DisplayEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        objects::ResetLibraryEventTable();
        ResetDisplayEventState();
    }
    void TearDown() override {
        objects::ResetLibraryEventTable();
        ResetDisplayEventState();
    }

    // Posts one frame's events in turn: elapsed time, the system message, then the draw.
    static void PostFrame(const float seconds, const std::uint32_t message) {
        objects::LibraryEvent time =
            objects::LibraryEvent::WithFloat(objects::kLibraryEventElapsedTime, seconds);
        objects::LibraryEvent system =
            objects::LibraryEvent::WithWord(objects::kLibraryEventSystemMessage, message);
        objects::LibraryEvent draw(objects::kLibraryEventDrawFrame);
        objects::PostLibraryEvent(time);
        objects::PostLibraryEvent(system);
        objects::PostLibraryEvent(draw);
    }
};

TEST_F(DisplayEventsTest, RegisteredHandlersFollowTheFrameLoop) {
    RegisterDisplayEventHandlers();
    PostFrame(0.25f, 0x100);
    EXPECT_FLOAT_EQ(GetAccumulatedFrameTime(), 0.25f);
    EXPECT_FALSE(IsDisplayFlagSet());
    EXPECT_EQ(GetRenderedFrameCount(), 1u);

    // Time adds up over the frames, 0.25 + 0.5 = 0.75, so the handler must not overwrite it.
    PostFrame(0.5f, kDisplayFlagMessage);
    EXPECT_FLOAT_EQ(GetAccumulatedFrameTime(), 0.75f);
    EXPECT_TRUE(IsDisplayFlagSet());
    EXPECT_EQ(GetRenderedFrameCount(), 2u);
}

TEST_F(DisplayEventsTest, UnregisteredHandlersHearNothing) {
    RegisterDisplayEventHandlers();
    UnregisterDisplayEventHandlers();
    // Uses the flag message and a nonzero time, so a handler left registered would show in its
    // getter.
    PostFrame(1.0f, kDisplayFlagMessage);
    EXPECT_FLOAT_EQ(GetAccumulatedFrameTime(), 0.0f);
    EXPECT_FALSE(IsDisplayFlagSet());
    EXPECT_EQ(GetRenderedFrameCount(), 0u);
    // A second start after a stop works again (the stop order runs once per game session).
    RegisterDisplayEventHandlers();
    PostFrame(1.0f, 0);
    EXPECT_EQ(GetRenderedFrameCount(), 1u);
}

}  // namespace
}  // namespace tessera
