/*
 * Shows a notice whose button becomes usable after a delay. Show creates the dialog on first need
 * and sets the due time, Poll must be called regularly to enable the button, and the accept event
 * comes back through OnEvent to hide it.
 */
#include "ui/game/dialogs/wait_notice.h"

#include "ui/frames/dialog_frame.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/dialogs/dialog_texts.h"
#include "ui/game/selection/panel_parts.h"

namespace tessera {
namespace {

constexpr std::int32_t kNoticeOrder = 710;
constexpr FramePoint kCentrePoint = 4;
constexpr float kNoticeRaise = 0.05f;
constexpr std::int32_t kAccepted = 1;

}  // namespace

WaitNotice::~WaitNotice() {
    // The listener was registered when the dialog was made, so without a dialog there is nothing
    // to drop.
    if (dialog_ != nullptr) platform::objects::GetSubscriptionTable().DropListener(this);
}

void WaitNotice::Show(const bool on, const float now) {
    if (!on) {
        buttonDueAt_ = -1.0f;
        if (dialog_ != nullptr) dialog_->Hide();
        return;
    }
    if (dialog_ == nullptr) {
        dialog_ = CreateDialogFrame<NoticeDialog>(notice_names::kNoticeDefinition, &parent_, kNoticeOrder, 0);
        if (dialog_ == nullptr) return;
        if (auto* const anchor = dynamic_cast<LayoutFrame*>(&parent_)) {
            // The existing points go first, so that the centre anchor alone places the dialog.
            ClearFramePoints(*dialog_, false);
            SetFramePoint(*dialog_, kCentrePoint, *anchor, kCentrePoint, 0.0f, kNoticeRaise, true);
        }
        dialog_->RegisterHandler(kDialogAcceptEvent, this, kAccepted);
    }
    dialog_->SetText(PanelString(wait_notice_names::kText).c_str());
    dialog_->EnableButton(false);
    // Shown at 12.0, the button is enabled by the first Poll at or after 13.0. Another Show
    // restarts the delay.
    buttonDueAt_ = now + kButtonDelaySeconds;
    dialog_->Show();
}

void WaitNotice::Poll(const float now) {
    if (buttonDueAt_ < 0.0f || now < buttonDueAt_ || dialog_ == nullptr) return;
    buttonDueAt_ = -1.0f;
    dialog_->EnableButton(true);
}

int WaitNotice::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event == nullptr || event->code != kDialogAcceptEvent || value != kAccepted) return 0;
    Show(false, 0.0f);
    return 1;
}

}  // namespace tessera
