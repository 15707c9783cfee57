/*
 * Drives the popup through its free functions and through direct key and pre-draw calls, with
 * listeners that record each code and result they hear. The fixture loads the popup's definition
 * but shows nothing, so every test makes its own first request. Comparing the recorded pairs tells
 * which listener was answered, and whether the result came from a button index or from a key.
 */
#include "ui/frontend/controls/message_popup.h"

#include <gtest/gtest.h>

#include "base/game_context.h"
#include "net/net_session.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/frontend_test_support.h"

namespace tessera {
namespace {

using platform::objects::Event;
using platform::objects::RefPtr;

using testing::kMessagePopupFrames;

// A listener that counts as a shared object, as screens do.
class Answers final : public platform::objects::RefObject, public platform::objects::EventListener {
  public:
    // A missing event is recorded as -1, which differs from the button results 0 to 2.
    int OnEvent(std::int32_t value, Event* event) override {
        heard.push_back({value, event != nullptr ? event->data : -1});
        return 1;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> heard;
};

class MessagePopupTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        Load(kMessagePopupFrames);
        GetScreenManager();
        first_ = RefPtr<Answers>(new Answers());
        second_ = RefPtr<Answers>(new Answers());
    }
    // Dereferences without a check, so a test must have shown a popup before using this, Key or
    // Update.
    MessagePopupFrame& Popup() { return *GetMessagePopup(); }
    std::string Text() { return dynamic_cast<TextFrame*>(GetFrameByName("PopupText", 0))->GetText(false); }
    // Calls the handler directly, so these tests do not depend on focus or key capture.
    void Key(const std::uint32_t key) {
        FrameKeyEvent event(kKeyDownEvent, key);
        Popup().OnKeyDown(event);
    }
    // Stands for one drawn frame; zero elapsed time is enough, because PreDraw looks only at
    // visibility.
    void Update() {
        UIRect clip;
        Popup().PreDraw(0.0f, 0.0f, clip);
    }
    RefPtr<Answers> first_;
    RefPtr<Answers> second_;
};

TEST_F(MessagePopupTest, ANewMessageReplacesTheShownOneWithoutAnsweringIt) {
    ShowMessagePopup(0, "First question", 41, first_.Get(), 1, 2, false);
    ASSERT_NE(GetMessagePopup(), nullptr);
    EXPECT_TRUE(Popup().IsVisible());
    EXPECT_TRUE(Popup().shade()->IsVisible());
    ShowMessagePopup(0, "Second question", 42, second_.Get(), 1, 2, false);
    EXPECT_EQ(Text(), "Second question");
    // The first button answers with its index, so the pair is 42 and 0, not 42 and the enter
    // result 1.
    dynamic_cast<ControlFrame*>(GetFrameByName("PopupButtonOne", 0))->FireClick(1);
    EXPECT_TRUE(first_->heard.empty());
    EXPECT_EQ(second_->heard, (std::vector<std::pair<std::int32_t, std::int32_t>>{{42, 0}}));
    EXPECT_FALSE(Popup().IsVisible());
    EXPECT_FALSE(Popup().shade()->IsVisible());
}

TEST_F(MessagePopupTest, ALockedPopupIgnoresShowAndCloseButAnswersItsKeys) {
    // The key results 5 and 6 lie outside the button indexes 0 to 2, so the pair 7 and 6 below can
    // only come from the Escape path.
    ShowMessagePopup(MessagePopupFrame::kLockedLayout, "Connection lost", 7, first_.Get(), 5, 6, true);
    ShowMessagePopup(0, "Other", 8, second_.Get(), 0, 0, false);
    EXPECT_EQ(Text(), "Connection lost");
    CloseMessagePopup(0, false);
    EXPECT_TRUE(Popup().IsVisible());
    EXPECT_TRUE(Popup().busy());
    Key(512);
    EXPECT_EQ(first_->heard, (std::vector<std::pair<std::int32_t, std::int32_t>>{{7, 6}}));
    EXPECT_FALSE(Popup().IsVisible());
    EXPECT_FALSE(Popup().busy());
    EXPECT_TRUE(second_->heard.empty());
}

TEST_F(MessagePopupTest, ABusyQuestionHoldsTheSessionsScreensUntilItIsAnswered) {
    // The context is created before the session and destroyed after it.
    CreateGameContext();
    NetSessionCreate();
    // Shown first without busy, to prove that showing a popup does not by itself set the flag.
    ShowMessagePopup(1, "Plain", 3, first_.Get(), 1, 0, false);
    EXPECT_FALSE(NetIsScreenBusy());
    ShowMessagePopup(1, "Delete the profile?", 3, first_.Get(), 1, 0, true);
    EXPECT_TRUE(NetIsScreenBusy());
    Key(512);
    EXPECT_FALSE(NetIsScreenBusy()) << "the answer ends it";
    NetSessionDestroy();
    DestroyGameContext();
}

TEST_F(MessagePopupTest, SpaceAnswersOnlyAfterThePopupWasUpdatedOnce) {
    ShowMessagePopup(1, "Leave the game?", 3, first_.Get(), 1, 0, false);
    // No pre-draw has run since the show, so shownOnce_ is still false and this press is ignored.
    // After Update the same key gives the enter result 1.
    Key(32);
    EXPECT_TRUE(Popup().IsVisible());
    Update();
    Key(32);
    EXPECT_EQ(first_->heard, (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 1}}));
}

TEST_F(MessagePopupTest, WithoutAListenerThePopupShowsAndClosesAlike) {
    // A null text returns before the frame is built, so there is not even a hidden popup.
    ShowMessagePopup(2, nullptr, 3, first_.Get(), 1, 0, false);
    EXPECT_EQ(GetMessagePopup(), nullptr);
    ShowMessagePopup(2, "Saved", 3, nullptr, 1, 0, false);
    EXPECT_TRUE(Popup().IsVisible());
    // Answer hides the popup first and then returns for want of a listener, so no event is sent.
    Key(513);
    EXPECT_FALSE(Popup().IsVisible());
    EXPECT_TRUE(first_->heard.empty());
}

TEST_F(MessagePopupTest, APopupDefinitionWithoutAChildIsNotMade) {
    // Removes the full definition loaded by SetUp. The one below has the text but no backdrop, so
    // LoadFromDefinition fails and no popup is kept.
    ClearDefinitionRegistry();
    Load(R"(Define "Frame" "MessagePopup" { Define "TextFrame" "PopupText" { } })");
    ShowMessagePopup(0, "Question", 1, nullptr, 0, 0, false);
    EXPECT_EQ(GetMessagePopup(), nullptr);
}

}  // namespace
}  // namespace tessera
