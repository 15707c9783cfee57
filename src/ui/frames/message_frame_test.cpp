/*
 * Checks the message log's fading, shared lines, overflow, clearing and pool by calling PreDraw
 * directly with chosen time steps. No drawing is needed, because the frame's displayed texts,
 * alphas and positions can be read back after each update. The pool outlives a single frame, so
 * the test that uses it empties it before and after.
 */
#include "ui/frames/message_frame.h"

#include <gtest/gtest.h>

#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// Bottom, left, top, right: 0.6 high and 0.8 wide.
constexpr UIRect kScreen{0.0f, 0.0f, 0.6f, 0.8f};

class MessageFrameTest : public testing::TextFrameFixture {
  protected:
    void SetUp() override {
        TextFrameFixture::SetUp();
        // Create already holds a reference for the caller. Adopt takes it over, where a plain
        // RefPtr would add a second that is not released.
        messages_ = RefPtr<MessageFrame>::Adopt(MessageFrame::Create(root_.Get(), 0, 500));
        messages_->SetFont(text::testing::DemoFontPath().c_str(), 0.015f, 0);
        PlaceAt(*messages_, kScreen);
    }
    // The default step of one second outlasts the timers of 0.5 used here, so a running timer
    // expires in a single update.
    void Update(float elapsed = 1.0f) { ASSERT_TRUE(messages_->PreDraw(elapsed, 0.0f, kScreen)); }

    RefPtr<MessageFrame> messages_;
};

TEST_F(MessageFrameTest, AnExpiredMessageFadesByTenAndLeavesAtTheTwentySixthUpdate) {
    messages_->AddMessage("going", 0.5f, nullptr, 0xFFFFFFFFu, false);
    messages_->AddMessage("staying", 0.0f, nullptr, 0xFFFFFFFFu, false);
    Update();  // the timer starts
    std::vector<std::uint32_t> seen;
    for (int update = 1; update <= 25; ++update) {
        Update();
        ASSERT_EQ(messages_->DisplayedTexts().size(), 2u) << "update " << update;
        // Index 1 is "going": the later message, "staying", stands in front of it.
        seen.push_back(messages_->DisplayedAlphas()[1]);
        EXPECT_EQ(messages_->DisplayedAlphas()[0], 0xFFu) << "a message without a duration never fades";
    }
    // 255 - 10 = 245 after the first step, and 255 - 25 * 10 = 5 after the last.
    EXPECT_EQ(seen.front(), 245u);
    EXPECT_EQ(seen.back(), 5u);
    // An alpha of 5 is less than one step of 10, so this update removes the message instead of
    // fading it.
    Update();
    EXPECT_EQ(messages_->DisplayedTexts(), std::vector<std::string>{"staying"});
}

TEST_F(MessageFrameTest, ContinuedMessagesShareTheNewestLineLeftToRight) {
    messages_->AddMessage("first", 0.0f, nullptr, 0xFFFFFFFFu, false);
    messages_->AddMessage("one", 0.0f, nullptr, 0xFFFFFFFFu, false);
    messages_->AddMessage("two", 0.0f, nullptr, 0xFFFFFFFFu, true);
    messages_->AddMessage("three", 0.0f, nullptr, 0xFFFFFFFFu, true);
    // The newest line comes first, but reads left to right within itself, so "three" stands behind
    // "one".
    EXPECT_EQ(messages_->DisplayedTexts(), (std::vector<std::string>{"one", "two", "three", "first"}));
    Update();
    float one[2], two[2], three[2], first[2];
    ASSERT_TRUE(messages_->DisplayedPosition(0, one));
    ASSERT_TRUE(messages_->DisplayedPosition(1, two));
    ASSERT_TRUE(messages_->DisplayedPosition(2, three));
    ASSERT_TRUE(messages_->DisplayedPosition(3, first));
    EXPECT_FLOAT_EQ(one[1], two[1]);
    EXPECT_FLOAT_EQ(two[1], three[1]);
    EXPECT_LT(one[0], two[0]);
    EXPECT_LT(two[0], three[0]);
    EXPECT_GT(first[1], one[1]) << "from the bottom, older lines sit higher";
}

TEST_F(MessageFrameTest, FromTheTopLinesThatNoLongerFitStayDisplayed) {
    messages_->SetArrangementFlags(kMessagesFromTop);
    // With text about 0.015 high and spacing of 0.002, 80 lines need some 1.36, far more than the
    // 0.6 there is.
    for (int i = 0; i < 80; ++i) messages_->AddMessage("line", 0.0f, nullptr, 0xFFFFFFFFu, false);
    Update();
    EXPECT_EQ(messages_->DisplayedTexts().size(), 80u);
    float newest[2], oldest[2];
    ASSERT_TRUE(messages_->DisplayedPosition(0, newest));
    ASSERT_TRUE(messages_->DisplayedPosition(79, oldest));
    // The newest line hangs from the top edge, so its lower corner is just one text height below
    // it.
    EXPECT_GT(newest[1], kScreen.top - 0.05f);
    // Arrange stopped before this message, so it still has its initial position and can be
    // compared exactly.
    EXPECT_EQ(oldest[1], 0.0f) << "never placed";
}

TEST_F(MessageFrameTest, ClearAllEmptiesTheDisplay) {
    messages_->AddMessage("a", 1.0f, nullptr, 0xFFFFFFFFu, false);
    // Moves the timer into the running list, so the clear has to drop a live timer and the next
    // update must not meet it.
    Update();
    messages_->ClearAll();
    Update();
    EXPECT_TRUE(messages_->DisplayedTexts().empty());
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(MessageFrameTest, StashedMessagesWaitInThePoolForAnotherFrame) {
    // The pool is static, so leftovers from another test would spoil the count of 2.
    MessageFrame::FreeMessagePool();
    messages_->AddMessage("kept", 0.0f, nullptr, 0xFFFFFFFFu, false);
    messages_->AddMessage("timed", 0.5f, nullptr, 0xFFFFFFFFu, false);
    messages_->StashMessages();
    EXPECT_TRUE(messages_->DisplayedTexts().empty());
    EXPECT_EQ(MessageFrame::MessagePoolSize(), 2u);

    const auto other = RefPtr<MessageFrame>::Adopt(MessageFrame::Create(root_.Get(), 0, 501));
    PlaceAt(*other, kScreen);
    other->RestoreMessages();
    EXPECT_EQ(MessageFrame::MessagePoolSize(), 0u);
    EXPECT_EQ(other->DisplayedTexts(), (std::vector<std::string>{"timed", "kept"}));
    // The timed message fades again from its own duration; the other one never does.
    for (int update = 0; update < 30; ++update) ASSERT_TRUE(other->PreDraw(1.0f, 0.0f, kScreen));
    // The timed message needs 27 updates, one to start its timer and 26 to fade and leave, so 30
    // are enough.
    EXPECT_EQ(other->DisplayedTexts(), std::vector<std::string>{"kept"});
    // Leaves nothing behind for tests that run later in the same process.
    MessageFrame::FreeMessagePool();
}

}  // namespace
}  // namespace tessera
