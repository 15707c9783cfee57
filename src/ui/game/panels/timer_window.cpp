/*
 * Turns the seconds a bound timer has left into text and keeps a text frame showing it. PreDraw
 * counts frame time down from kRefreshInterval and, when that runs out, calls UpdateTime, which
 * asks the timer port, formats through CountdownText and writes the frame only when the text
 * changed. LoadFromDefinition finds the child frames by name; until it has, the title and colour
 * setters do nothing and the text getters return empty strings.
 */
#include "ui/game/panels/timer_window.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/game/selection/panel_parts.h"

namespace tessera {
namespace {

namespace names = timer_window_names;

std::string TwoDigits(const std::int64_t n) {
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

}  // namespace

std::string CountdownText(const Real seconds, const float scale, const std::string& format) {
    // The test is on the unscaled seconds: a timer at zero gives no text, while 0.4 s left at
    // scale 1 becomes 0.9, is cut to 0 and still reads as zero hours, minutes and seconds.
    if (std::fabs(static_cast<float>(seconds)) < std::numeric_limits<float>::epsilon()) return {};
    // Rounded to the nearest second; a negative time left shows as none.
    const double scaled = static_cast<double>(seconds) * static_cast<double>(scale) + 0.5;
    // Written as a negation so that a NaN, which fails every comparison, also leaves here and
    // never reaches the integer cast.
    if (!(scaled >= 0.0)) return {};
    // The cap keeps the cast within 64 bits even for an infinite value. The cast drops the
    // fraction, which completes the rounding: 1862.5 became 1863.0, so 0 hours, 31 minutes and 3
    // seconds.
    const auto total = static_cast<std::int64_t>(std::min(scaled, 1e12));
    const std::int64_t hours = total / 3600;
    const std::int64_t minutes = (total - hours * 3600) / 60;
    const std::int64_t rest = total - hours * 3600 - minutes * 60;
    const std::string parts[3] = {std::to_string(hours), TwoDigits(minutes), TwoDigits(rest)};
    std::string text = FillFormat(format, {parts[0], parts[1], parts[2]});
    if (text.size() > TimerWindow::kMaxTimeLength) text.resize(TimerWindow::kMaxTimeLength);
    return text;
}

TimerWindow::TimerWindow(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

bool TimerWindow::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    // The cast gives null for a frame of another type as well as for a missing one, so either
    // makes the load fail.
    backdrop_ = dynamic_cast<LayoutFrame*>(GetFrameByName(names::kBackdrop, context));
    title_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kTitle, context));
    time_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kTime, context));
    return backdrop_ != nullptr && title_ != nullptr && time_ != nullptr;
}

void TimerWindow::Detach() {
    bound_ = false;
    timer_ = kNoHandle;
    LayoutFrame::Detach();
}

void TimerWindow::SetTimer(const ObjectHandle& timer) {
    timer_ = timer;
    bound_ = timer != kNoHandle;
    // The time is written at once below, so the next read is a full interval away.
    countdown_ = kRefreshInterval;
    if (bound_) {
        UpdateTime();
    } else if (time_ != nullptr) {
        time_->SetText("");
    }
}

void TimerWindow::UpdateTime() {
    if (time_ == nullptr) return;
    Real seconds = 0;
    const bool live = bound_ && TimerRemainingPort::Get().Remaining(timer_, seconds);
    char format[64];
    // A result of 0 empties the buffer, so the format is never read uninitialised.
    if (GetDefinitionString(names::kTimeFormat, format, sizeof format) == 0) format[0] = '\0';
    const std::string text = live ? CountdownText(seconds, scale_, format) : std::string();
    if (GetTimeText() != text) time_->SetText(text.c_str());
}

bool TimerWindow::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (bound_) {
        countdown_ -= elapsedSeconds;
        if (countdown_ <= 0.0f) {
            // Set anew instead of added to: a frame of 0.35 s causes one read, not three.
            countdown_ = kRefreshInterval;
            UpdateTime();
        }
    }
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

void TimerWindow::SetTitle(const char* const text) {
    if (title_ == nullptr) return;
    std::string shown = text != nullptr ? text : "";
    if (shown.size() > kMaxTitleLength) shown.resize(kMaxTitleLength);
    title_->SetText(shown.c_str());
}

std::string TimerWindow::GetTitleText() const {
    return title_ != nullptr ? title_->GetText(false) : std::string();
}

std::string TimerWindow::GetTimeText() const {
    return time_ != nullptr ? time_->GetText(false) : std::string();
}

void TimerWindow::SetTitleColour(const std::uint32_t colour) {
    if (title_ != nullptr) title_->SetColor(colour);
}

void TimerWindow::SetTimeColour(const std::uint32_t colour) {
    if (time_ != nullptr) time_->SetColor(colour);
}

}  // namespace tessera
