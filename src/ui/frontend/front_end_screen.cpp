/*
 * Takes a screen in and out as a chain of events: fades and background animations are started with
 * the screen as listener, and their ends come back through OnEvent, which begins the next step.
 * Leaving runs from LeaveToRow over kLeaveFaded and kLeaveAnimated to FinishLeaving. PreDraw polls
 * the fader and watches the entry deadline.
 */
#include "ui/frontend/front_end_screen.h"

#include "ui/frontend/screen_manager.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

// Queued behind what plays now.
constexpr std::uint32_t kQueueBehind = 1;
// How long past its length a screen waits for its entry animation's end.
constexpr float kEntryGraceSeconds = 1.0f;

}  // namespace

FrontEndScreen::FrontEndScreen(Frame* const parent, const std::uint32_t backdropWord)
    : LayoutFrame(parent, 0, 0), backdropWord_(backdropWord) {
    // A parent that is given must be a LayoutFrame, as the cast is not checked.
    if (parent != nullptr) SetFrameAllPoints(*this, *static_cast<LayoutFrame*>(parent), true);
}

void FrontEndScreen::Enter() {
    const std::uint32_t birth[2] = {backdropWord_, kTokenBirth};
    const std::uint32_t stand[2] = {backdropWord_, kTokenStand};
    Enter(birth, stand);
}

void FrontEndScreen::Enter(const std::span<const std::uint32_t> entry,
                           const std::span<const std::uint32_t> queued, const bool showAfterEntry) {
    ScreenManager* const manager = GetScreenManager();
    const auto count = [](const std::span<const std::uint32_t> tokens) {
        return static_cast<int>(tokens.size());
    };
    const float length = manager->PlayBackgroundAnimation(kAllBackgroundFrames, entry.data(), count(entry), 0,
                                                          showAfterEntry ? this : nullptr, kEntryAnimated);
    // Has to follow the entry's call, because it queues behind what is playing.
    manager->PlayBackgroundAnimation(kAllBackgroundFrames, queued.data(), count(queued), kQueueBehind,
                                     nullptr, 0);
    // Keys stay off until the fade-in has ended, or until FadeIn finds no fade time.
    SetScreenKeyInput(false);
    // Without an entry animation there is nothing to wait for.
    if (showAfterEntry && length > 0.0f) {
        // An entry of 2 seconds sets the deadline 3 seconds from now. The animation's end or
        // PreDraw, whichever comes first, then calls FadeIn.
        Hide();
        // An entry whose end never comes (a sequence that loops) must not keep the screen away.
        entryDeadline_ = FaderClockSeconds() + length + kEntryGraceSeconds;
        return;
    }
    FadeIn();
}

void FrontEndScreen::FadeIn() {
    // Marks the wait as over, so that the later of the two triggers does not start a second fade.
    entryDeadline_ = -1.0f;
    Show();
    const float fade = GetFrontEndFadeTime();
    if (fade <= 0.0f) {
        SetAlpha(255, true);
        SetScreenKeyInput(true);
        return;
    }
    SetAlpha(0, true);
    fader_.FadeIn(this, fade, this, kEnterFaded);
}

void FrontEndScreen::LeaveToRow(const int row) {
    if (leaving()) return;
    // A row of 0 or more turns leaving() true, which blocks further calls; the row is kept for
    // FinishLeaving.
    nextRow_ = row;
    SetScreenKeyInput(false);
    const float fade = GetFrontEndFadeTime();
    if (fade <= 0.0f) {
        // With no fade time the fade's end is reported by hand, so the death animation and the row
        // switch still follow the usual path.
        FrameEvent faded(static_cast<std::uint32_t>(kLeaveFaded));
        OnChildEvent(faded);
        return;
    }
    fader_.FadeOut(this, fade, this, kLeaveFaded);
}

int FrontEndScreen::OnChildEvent(FrameEvent& event) {
    // The frame event's code serves as the handler number, so child events and listener events
    // share one switch.
    return OnEvent(static_cast<std::int32_t>(event.code), &event);
}

int FrontEndScreen::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    switch (value) {
        case kEnterFaded:
            SetScreenKeyInput(true);
            return 1;
        case kEntryAnimated:
            // An animation end that comes after the deadline has already shown the screen is
            // ignored.
            if (entryDeadline_ >= 0.0f) FadeIn();
            return 1;
        case kLeaveFaded: {
            Hide();
            const std::uint32_t death[2] = {backdropWord_, kTokenDeath};
            ScreenManager* const manager = GetScreenManager();
            // Without a death animation there is nothing to wait for.
            if (manager->PlayBackgroundAnimation(leaveFrames_, death, 2, 0, this, kLeaveAnimated) <= 0.0f)
                FinishLeaving(nextRow_);
            return 1;
        }
        case kLeaveAnimated:
            FinishLeaving(nextRow_);
            return 1;
        default:
            return OnScreenEvent(value, event);
    }
}

void FrontEndScreen::FinishLeaving(const int row) {
    GetScreenManager()->SwitchTo(row, 0);
}

bool FrontEndScreen::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (entryDeadline_ >= 0.0f && FaderClockSeconds() >= entryDeadline_) FadeIn();
    fader_.Poll();
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

}  // namespace tessera
