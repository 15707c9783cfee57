/*
 * Runs a confirmation dialog that cancels itself when its seconds run out. PreDraw feeds the frame
 * time to Advance, which steps the number shown; Enter and Escape go through Accept and Cancel,
 * whose events reach ending_ and stop the count. Key bindings and count start together on loading
 * and on Show, and end together on Hide and Detach.
 */
#include "ui/frontend/options/countdown_dialog.h"

#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"

namespace tessera {

bool CountdownDialog::LoadFromDefinition(const std::int32_t context, const std::uint32_t /*creatorValue*/) {
    auto* const accept = dynamic_cast<ControlFrame*>(FindChild(kCountdownAcceptButton, context));
    auto* const cancel = dynamic_cast<ControlFrame*>(FindChild(kCountdownCancelButton, context));
    text_ = dynamic_cast<TextFrame*>(FindChild(kCountdownText, context));
    if (accept == nullptr || cancel == nullptr || text_ == nullptr) return false;
    SetAcceptButton(accept);
    SetCancelButton(cancel);
    // Registered while loading, before an owner can hold the finished dialog and add handlers of
    // its own.
    RegisterHandler(kDialogAcceptEvent, &ending_, 0);
    RegisterHandler(kDialogCancelEvent, &ending_, 0);
    SetFocus(accept, true, 0, nullptr);
    BindKeys();
    StartCounting();
    return true;
}

void CountdownDialog::BindKeys() {
    FrameRegistry::Register(this, kKeyEnter);
    FrameRegistry::Register(this, kKeyEscape);
}

void CountdownDialog::Show() {
    DialogFrame::Show();
    BindKeys();
    StartCounting();
}

void CountdownDialog::Hide() {
    DialogFrame::Hide();
    StopCounting();
    FrameRegistry::Unregister(this);
}

void CountdownDialog::Detach() {
    StopCounting();
    FrameRegistry::Unregister(this);
    DialogFrame::Detach();
}

void CountdownDialog::StartCounting() {
    secondsLeft_ = kSeconds;
    sinceStep_ = 0.0f;
    counting_ = true;
    if (text_ != nullptr) text_->SetTextFromInt(static_cast<std::int32_t>(secondsLeft_));
}

void CountdownDialog::StopCounting() {
    counting_ = false;
    sinceStep_ = 0.0f;
}

void CountdownDialog::Advance(const float seconds) {
    // The negated test turns away a NaN along with zero and negative times.
    if (!counting_ || !(seconds > 0.0f)) return;
    sinceStep_ += seconds;
    // A long frame takes several steps: 6.0 seconds turn 15 into 9. What is left below one second
    // is carried to the next call.
    while (counting_ && sinceStep_ >= 1.0f) {
        sinceStep_ -= 1.0f;
        --secondsLeft_;
        if (text_ != nullptr) text_->SetTextFromInt(static_cast<std::int32_t>(secondsLeft_));
        if (secondsLeft_ == 0) {
            // The count ends before Cancel runs, so that the loop stops and no later frame cancels
            // again.
            StopCounting();
            Cancel();
        }
    }
}

bool CountdownDialog::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    Advance(elapsedSeconds);
    return DialogFrame::PreDraw(elapsedSeconds, depth, clip);
}

void CountdownDialog::OnKeyDown(FrameKeyEvent& event) {
    // Every key is taken while the dialog asks.
    if (event.key == kKeyEnter) {
        PlayInterfaceSoundA();
        Accept();
    } else if (event.key == kKeyEscape) {
        PlayInterfaceSoundA();
        Cancel();
    }
}

}  // namespace tessera
