#include "ui/game/dialogs/replay_panel.h"

#include <cstdio>
#include <string>

#include "net/net_session.h"
#include "net/replay_stream.h"
#include "object/command_message.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/game/dialogs/dialog_texts.h"
#include "ui/game/menu/game_menu_services.h"

namespace tessera {
namespace {

namespace names = replay_panel_names;

// The pause button looks pushed in while the clock is frozen.
constexpr std::uint32_t kPausedLook = kControlChecked;
constexpr std::size_t kSpeedTextLimit = 32;
constexpr std::int32_t kPanelOrder = 600;
constexpr FramePoint kTopRight = 2;

void EndPlayback() {
    if (const auto end = GetGameMenuServices().endGame) end();
}

std::uint32_t ReplayLengthMs() {
    ReplayGameInfo info;
    return NetGetReplayGameInfo(info) ? info.head.gameTimeMs : NetGetReplayHeadValue();
}

}  // namespace

ReplayPanel::ReplayPanel(Frame* const parent) : LayoutFrame(parent, 0, 0), quit_(&EndPlayback) {}

ReplayPanel::~ReplayPanel() {
    platform::objects::GetSubscriptionTable().DropListener(this);
}

bool ReplayPanel::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    factors_ = LoadReplayClockFactors();
    timeBar_ = dynamic_cast<SliderFrame*>(GetFrameByName(names::kTimeBar, context));
    speedText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kSpeedText, context));
    timeText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kTimeText, context));
    const char* const buttonNames[] = {names::kPauseButton, names::kFasterButton, names::kSlowerButton,
                                       names::kQuitButton};
    if (timeBar_ == nullptr || speedText_ == nullptr || timeText_ == nullptr) return false;
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = dynamic_cast<ControlFrame*>(GetFrameByName(buttonNames[i], context));
        if (buttons_[i] == nullptr) return false;
        buttons_[i]->SetBehaviourBits(kControlNeverFocus);
        buttons_[i]->SetHandler(kControlClickEvent, this, replay_event::kPause + i, true);
    }
    timeBar_->SetMinimum(0.0f);
    timeBar_->SetMaximum(static_cast<float>(ReplayLengthMs() * static_cast<double>(factors_.msToSeconds)));
    timeBar_->SetValue(0.0f, false);
    UpdateSpeedText();
    Tick();
    return true;
}

void ReplayPanel::UpdateSpeedText() {
    if (speedText_ == nullptr) return;
    speedText_->SetText(
        FormatNumberText(names::kSpeedFormat, NetGetTimeMultiplier(), kSpeedTextLimit).c_str());
}

void ReplayPanel::Tick() {
    UpdateSpeedText();
    const std::uint32_t elapsed = NetGetGameTime();
    if (timeText_ != nullptr)
        timeText_->SetText(FormatReplayTime(SplitReplayTime(elapsed, factors_)).c_str());
    if (timeBar_ != nullptr)
        timeBar_->SetValue(static_cast<float>(elapsed * static_cast<double>(factors_.msToSeconds)), false);
}

bool ReplayPanel::IsPaused() const {
    return paused_;
}

int ReplayPanel::HandleEvent(const std::int32_t code) {
    switch (code) {
        case replay_event::kPause:
            NetToggleClockFreeze();
            paused_ = NetIsClockFrozen();
            if (buttons_[0] != nullptr) {
                if (paused_) {
                    buttons_[0]->SetStateBits(kPausedLook);
                } else {
                    buttons_[0]->ClearStateBits(kPausedLook);
                }
            }
            return 1;
        case replay_event::kFaster:
        case replay_event::kSlower: {
            // The session's speed handler steps the multiplier within its bounds when the command
            // comes back; the text follows at the next tick.
            const bool faster = code == replay_event::kFaster;
            SendCommand(
                SpeedCommandMessage(faster ? action::kRaiseTimeMultiplier : action::kLowerTimeMultiplier));
            UpdateSpeedText();
            return 1;
        }
        case replay_event::kQuit:
            if (quit_ != nullptr) quit_();
            return 1;
        default:
            return 0;
    }
}

bool ReplayPanel::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    Tick();
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

int ReplayPanel::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event == nullptr || event->code != kControlClickEvent) return 0;
    return HandleEvent(value);
}

platform::objects::RefPtr<ReplayPanel> CreateReplayPanel(LayoutFrame& root) {
    auto panel = CreateDialogFrame<ReplayPanel>(names::kDefinition, &root, kPanelOrder, 0);
    if (panel == nullptr) return nullptr;
    ClearFramePoints(*panel, false);
    SetFramePoint(*panel, kTopRight, root, kTopRight, -0.01f, -0.03f, true);
    panel->Show();
    return panel;
}

}  // namespace tessera
