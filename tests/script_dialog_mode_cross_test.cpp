// A frame the game waits on, shown through the interface root as a script's dialog is shown in a
// single-player game on the demo map: the interface holds and the game pauses through the command
// stream until the frame posts one of its closing events.

#include <gtest/gtest.h>

#include "saved_game_fixture.h"

#include <cstdint>

#include "net/net_session.h"
#include "object/command_message.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/root_frame.h"
#include "ui/game/game_ui.h"
#include "ui/game/modal/modal_frame_mode.h"
#include "ui/game/panels/menu_button_bar.h"

namespace tessera {
namespace {

class CommandsHeard final : public platform::objects::EventListener {
  public:
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        if (AsCommandMessage(event) != nullptr) ++count;
        return 0;
    }
    int count = 0;
};

class ScriptDialogModeTest : public testing::SavedGameTest {
  protected:
    static void Key(const std::uint32_t key) {
        FrameKeyEvent down(kKeyDownEvent, key);
        DispatchFrameEvent(down);
        FrameKeyEvent up(kKeyUpEvent, key);
        DispatchFrameEvent(up);
    }
};

TEST_F(ScriptDialogModeTest, TheShownFrameHoldsTheInterfaceAndPausesTheGameUntilItClosesEitherWay) {
    for (const std::uint32_t closing : {kModalFrameDoneEvent, kModalFrameCancelledEvent}) {
        SCOPED_TRACE(closing);
        CommandsHeard pauses;
        CommandsHeard resumes;
        RegisterCommandListener(action::kPause, 0, &pauses, kGameRecord);
        RegisterCommandListener(action::kResume, 0, &resumes, kGameRecord);
        const platform::objects::RefPtr<LayoutFrame> frame(new LayoutFrame(root_, 0, 0));
        frame->Hide();

        root_->ShowScriptDialog(frame.Get(), 0.0f, 0.1f);
        ASSERT_TRUE(root_->input().IsCurrentInputMode(&root_->input().modalFrameMode()));
        EXPECT_TRUE(frame->IsVisible());
        EXPECT_FALSE(root_->inputEnabled());
        ASSERT_NE(root_->panels().menuBar(), nullptr);
        EXPECT_FALSE(root_->panels().menuBar()->enabled());
        EXPECT_TRUE(root_->input().pointerHold().IsHeld(PointerHold::kDragKind));
        HostFrames(30);
        EXPECT_EQ(pauses.count, 1);
        EXPECT_TRUE(session_->Record(kGameRecord).IsPaused());
        // The menu key reaches no mode while the frame is up.
        Key(static_cast<std::uint32_t>(root_->menuKeys()[0]));
        EXPECT_TRUE(root_->input().IsCurrentInputMode(&root_->input().modalFrameMode()));

        // Another event of the frame leaves it up.
        FrameEvent other(kModalFrameDoneEvent + 2);
        frame->FireEvent(other);
        EXPECT_TRUE(root_->input().IsCurrentInputMode(&root_->input().modalFrameMode()));

        FrameEvent closed(closing);
        frame->FireEvent(closed);
        EXPECT_TRUE(root_->IsStandardModeCurrent());
        EXPECT_FALSE(frame->IsVisible());
        EXPECT_TRUE(root_->inputEnabled());
        EXPECT_TRUE(root_->panels().menuBar()->enabled());
        EXPECT_FALSE(root_->input().pointerHold().IsHeld());
        HostFrames(30);
        EXPECT_EQ(resumes.count, 1);
        EXPECT_FALSE(session_->Record(kGameRecord).IsPaused());
        UnregisterCommandListener(action::kPause, &pauses, kGameRecord);
        UnregisterCommandListener(action::kResume, &resumes, kGameRecord);
        root_->ShowScriptDialog(nullptr, 0.0f, 0.0f);
        EXPECT_EQ(root_->input().modalFrameMode().frame(), nullptr);
    }
}

// While another root is the active one the interface shows no new frame: the frame it was
// handed ends hidden and holds nothing, rather than standing over a game that does not wait for
// it. The dialog already up stays up and held.
TEST_F(ScriptDialogModeTest, AFrameTheInterfaceCannotShowEndsHiddenWhileTheDialogUpStays) {
    const platform::objects::RefPtr<RootFrame> other =
        platform::objects::RefPtr<RootFrame>::Adopt(RootFrame::Create());
    const platform::objects::RefPtr<LayoutFrame> frame(new LayoutFrame(root_, 0, 0));
    ASSERT_TRUE(frame->IsVisible());
    other->Activate();
    root_->ShowScriptDialog(frame.Get(), 0.0f, 0.0f);
    root_->Activate();
    EXPECT_FALSE(frame->IsVisible());
    EXPECT_EQ(root_->input().modalFrameMode().frame(), nullptr);
    EXPECT_TRUE(root_->IsStandardModeCurrent());

    root_->ShowScriptDialog(frame.Get(), 0.0f, 0.0f);
    ASSERT_TRUE(root_->input().IsCurrentInputMode(&root_->input().modalFrameMode()));
    other->Activate();
    root_->ShowScriptDialog(frame.Get(), 0.0f, 0.0f);
    root_->Activate();
    EXPECT_TRUE(frame->IsVisible()) << "the dialog up is not hidden under its own mode";
    EXPECT_TRUE(root_->input().IsCurrentInputMode(&root_->input().modalFrameMode()));
    FrameEvent done(kModalFrameDoneEvent);
    frame->FireEvent(done);
    EXPECT_TRUE(root_->IsStandardModeCurrent());
    root_->ShowScriptDialog(nullptr, 0.0f, 0.0f);
}

}  // namespace
}  // namespace tessera
