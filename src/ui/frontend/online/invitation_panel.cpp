/*
 * Fills the invitation's frames, counts the seconds down and reports one answer to the listener.
 * ShowInvitation sets the texts, arms a one-second timer and enables the buttons; PreDraw polls
 * that timer and feeds a tick into OnEvent, where the button clicks arrive too. A click and the
 * end of the countdown both go through Answer, which stops the clock before it calls the listener.
 * LoadFromDefinition must have succeeded first, because the other methods use the frame pointers
 * without checking them.
 */
#include "ui/frontend/online/invitation_panel.h"

#include <algorithm>

#include "ui/frames/control_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/screen_lookups.h"

namespace tessera {

namespace names = invitation_names;
using platform::objects::Event;

namespace frontend {

// One slot is kept back for the own name, so at most three members are copied. With five members
// count is 3, the own name lands in names[3] and shown is 4; with none it lands in names[0] and
// shown is 1.
InvitationSlots MakeInvitationSlots(const std::vector<std::string>& members, const std::string& ownName) {
    InvitationSlots slots;
    const std::size_t count = std::min(members.size(), kInvitationSlots - 1);
    for (std::size_t i = 0; i < count; ++i) slots.names[i] = members[i];
    slots.names[count] = ownName;
    slots.shown = count + 1;
    return slots;
}

void InvitationCountdown::Show(const std::int32_t seconds) {
    if (seconds == 0) return;
    remaining_ = seconds;
    running_ = true;
}

// After Show(30) the first 29 ticks return false and the thirtieth, reaching 0, returns true once.
// Running is cleared with it, so further ticks return false and leave remaining as it is.
bool InvitationCountdown::Tick() {
    if (!running_) return false;
    --remaining_;
    if (remaining_ > 0) return false;
    running_ = false;
    return true;
}

}  // namespace frontend

bool InvitationPanel::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    title_ = FindNamedFrame<TextFrame>(names::kTitle, context);
    countdownText_ = FindNamedFrame<TextFrame>(names::kCountdown, context);
    accept_ = FindNamedFrame<ControlFrame>(names::kAccept, context);
    decline_ = FindNamedFrame<ControlFrame>(names::kDecline, context);
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i] = FindNamedFrame<TextFrame>(names::kSlots[i], context);
    if (title_ == nullptr || countdownText_ == nullptr || accept_ == nullptr || decline_ == nullptr)
        return false;
    for (TextFrame* const slot : slots_) {
        if (slot == nullptr) return false;
        slot->Hide();
    }
    accept_->SetHandler(kControlClickEvent, this, kAcceptClicked, true);
    decline_->SetHandler(kControlClickEvent, this, kDeclineClicked, true);
    return true;
}

void InvitationPanel::ShowInvitation(const std::string& inviter, const std::vector<std::string>& members,
                                     const std::string& ownName, const std::int32_t seconds) {
    std::string format = ScreenText(names::kTitleFormat, 256);
    // The name is put in by replacement, not by a printf call, so a percent sign in it stays plain
    // text. A format without the placeholder is shown unchanged.
    if (const std::size_t at = format.find("%s"); at != std::string::npos) format.replace(at, 2, inviter);
    titleText_ = inviter.empty() ? std::string() : format;
    title_->SetText(titleText_.c_str());
    const frontend::InvitationSlots slots = frontend::MakeInvitationSlots(members, ownName);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i]->SetText(slots.names[i].c_str());
        SetFrameShown(slots_[i], i < slots.shown);
    }
    // With 0 seconds neither the countdown nor its timer is touched, yet the texts above are
    // renewed and the buttons below enabled.
    if (seconds != 0) {
        countdown_.Show(seconds);
        ShowCountdown();
        timer_.Start(1.0f, kTick);
    }
    accept_->SetEnabled(true);
    decline_->SetEnabled(true);
}

void InvitationPanel::ShowCountdown() {
    countdownText_->SetText(std::to_string(countdown_.remaining()).c_str());
}

void InvitationPanel::SetAnswerHandler(const std::int32_t handler,
                                       platform::objects::EventListener* const listener) {
    handler_ = handler;
    listener_ = listener;
}

void InvitationPanel::Stop() {
    countdown_.Stop();
    timer_.Stop();
}

// Disabling both buttons holds off a second answer until ShowInvitation enables them again. This
// happens even without a listener.
void InvitationPanel::Answer(const bool accept) {
    Stop();
    accept_->SetEnabled(false);
    decline_->SetEnabled(false);
    if (listener_ == nullptr) return;
    Event answer(accept ? kAcceptedEvent : kDeclinedEvent);
    listener_->OnEvent(handler_, &answer);
}

bool InvitationPanel::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // The timer is polled here, so the countdown moves on only while the panel is being drawn.
    if (timer_.Poll() == kTick) OnEvent(kTick, nullptr);
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

int InvitationPanel::OnEvent(const std::int32_t value, Event* /*event*/) {
    switch (value) {
        case kTick:
            if (!countdown_.running()) return 1;
            // The last tick shows 0 before declining; earlier ticks arm the timer for one more
            // second.
            if (countdown_.Tick()) {
                ShowCountdown();
                Answer(false);
                return 1;
            }
            ShowCountdown();
            timer_.Start(1.0f, kTick);
            return 1;
        case kAcceptClicked:
            Answer(true);
            return 1;
        case kDeclineClicked:
            Answer(false);
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
