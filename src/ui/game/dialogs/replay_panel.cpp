/*
 * Binds the named frames of a definition to the controls of a running replay. LoadFromDefinition
 * looks the frames up and registers an event code for each button; a click comes back through
 * OnEvent, which hands that code to HandleEvent. Whenever the panel draws, PreDraw calls Tick,
 * which reads speed and time from the session. The player menu works through menuPlayers_, written
 * by FillPlayerMenu and read by HandleEvent and ColourChosenEntry, so the array must match the
 * menu's entries.
 */
#include "ui/game/dialogs/replay_panel.h"

#include <cstdio>
#include <string>

#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "net/replay_stream.h"
#include "object/command_message.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/popup_menu_frame.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/game/dialogs/dialog_texts.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/observe_player.h"
#include "ui/game/player_colours.h"

namespace tessera {
namespace {

namespace names = replay_panel_names;

// The pause button looks pushed in while the clock is frozen.
constexpr std::uint32_t kPausedLook = kControlChecked;
constexpr std::size_t kSpeedTextLimit = 32;
constexpr std::int32_t kPanelOrder = 600;
constexpr FramePoint kTopRight = 2;

void EndPlayback() {
    GetGameMenuServices().EndGame();
}

// When the replay's game info cannot be read, the length falls back to the session's head value,
// so the time bar still gets a maximum.
std::uint32_t ReplayLengthMs() {
    ReplayGameInfo info;
    return NetGetReplayGameInfo(info) ? info.head.gameTimeMs : NetGetReplayHeadValue();
}

}  // namespace

// EndPlayback is only the default: SetQuit can replace it, and a null function leaves the quit
// button without effect.
ReplayPanel::ReplayPanel(Frame* const parent) : LayoutFrame(parent, 0, 0), quit_(&EndPlayback) {}

ReplayPanel::~ReplayPanel() {
    // The handlers were registered with this panel as their listener, so they must go before the
    // panel does.
    platform::objects::GetSubscriptionTable().DropListener(this);
}

bool ReplayPanel::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    factors_ = LoadReplayClockFactors();
    timeBar_ = dynamic_cast<SliderFrame*>(GetFrameByName(names::kTimeBar, context));
    speedText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kSpeedText, context));
    timeText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kTimeText, context));
    // The order matters: position i gets the code kPause + i, so it has to follow replay_event
    // (0xE0064 to 0xE0067), and HandleEvent expects the pause button in buttons_[0].
    const char* const buttonNames[] = {names::kPauseButton, names::kFasterButton, names::kSlowerButton,
                                       names::kQuitButton};
    if (timeBar_ == nullptr || speedText_ == nullptr || timeText_ == nullptr) return false;
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = dynamic_cast<ControlFrame*>(GetFrameByName(buttonNames[i], context));
        if (buttons_[i] == nullptr) return false;
        buttons_[i]->SetBehaviourBits(kControlNeverFocus);
        buttons_[i]->SetHandler(kControlClickEvent, this, replay_event::kPause + i, true);
    }
    // Unlike the frames above, the menu may be missing; the panel then loads without it and the
    // code that uses it checks for null.
    playerMenu_ = dynamic_cast<PopupMenuFrame*>(GetFrameByName(names::kPlayerMenu, context));
    if (playerMenu_ != nullptr) {
        // The keys stay with the game: the menu is only clicked.
        playerMenu_->SetBehaviourBits(kControlNeverFocus);
        playerMenu_->GetTextButtonPart()->SetBehaviourBits(kControlNeverFocus);
        playerMenu_->GetButtonPart()->SetBehaviourBits(kControlNeverFocus);
        playerMenu_->SetHandler(kPopupChoiceChangedEvent, this, replay_event::kPlayerChosen, true);
        FillPlayerMenu(true);
    }
    timeBar_->SetMinimum(0.0f);
    // The product is formed in double because a float holds whole milliseconds exactly only up to
    // 16777216, about 4.7 hours. With a factor of 0.001, a replay of 90000 ms gives a maximum of
    // 90.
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
    // Uses the same factor as the maximum set in LoadFromDefinition, so value and range stay in
    // one unit.
    if (timeBar_ != nullptr)
        timeBar_->SetValue(static_cast<float>(elapsed * static_cast<double>(factors_.msToSeconds)), false);
}

// Packs the playing players to the front of menuPlayers_: with players 0, 2 and 5 playing it holds
// 0, 2, 5 and then -1. If player 2 is viewed, entry 1 is selected. Passing false for initial keeps
// the current viewedPlayer_.
void ReplayPanel::FillPlayerMenu(const bool initial) {
    // Reset before the early returns, so that no entry of an earlier list survives when there is
    // no menu or no game.
    menuPlayers_.fill(-1);
    if (playerMenu_ == nullptr) return;
    MenuFrame* const menu = playerMenu_->GetMenuPart();
    menu->ClearItems();
    const Game* const game = GetGame();
    if (game == nullptr) return;
    if (initial) viewedPlayer_ = static_cast<int>(game->LocalPlayerIndex());
    int entries = 0;
    int chosen = -1;
    for (int player = 0; player < static_cast<int>(menuPlayers_.size()); ++player) {
        // Who left the game is not watched through.
        if (game->GetPlayer(player)->GetPlayingState() != PlayingState::kPlaying) continue;
        if (player == viewedPlayer_) chosen = entries;
        menuPlayers_[static_cast<std::size_t>(entries)] = player;
        menu->AddItem(GetPlayerName(player).c_str(), player);
        ++entries;
    }
    if (entries == 0) return;
    // The viewed player is not in the list, so the last entry is selected instead.
    if (chosen < 0) chosen = entries - 1;
    playerMenu_->SelectItem(chosen, false);
    ColourChosenEntry();
}

void ReplayPanel::ColourChosenEntry() {
    // Without a menu the index is -1, which the range check below turns away before playerMenu_ is
    // used.
    const int index = playerMenu_ != nullptr ? playerMenu_->selectedIndex() : -1;
    if (index < 0 || index >= static_cast<int>(menuPlayers_.size())) return;
    const int player = menuPlayers_[static_cast<std::size_t>(index)];
    if (TextFrame* const text = playerMenu_->GetTextButtonPart()->GetTextPart();
        text != nullptr && player >= 0)
        text->SetColor(GetPlayerColor(player));
}

bool ReplayPanel::IsPaused() const {
    return paused_;
}

int ReplayPanel::HandleEvent(const std::int32_t code) {
    switch (code) {
        case replay_event::kPause:
            NetToggleClockFreeze();
            // The state is read back from the session instead of flipping paused_, so the button's
            // look follows what the clock really does.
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
        case replay_event::kPlayerChosen: {
            const int index = playerMenu_ != nullptr ? playerMenu_->selectedIndex() : -1;
            if (index < 0 || index >= static_cast<int>(menuPlayers_.size())) return 1;
            // The menu gives an entry's position, not a player; with 0, 2 and 5 listed, index 2
            // means player 5.
            const int player = menuPlayers_[static_cast<std::size_t>(index)];
            if (player < 0) return 1;
            viewedPlayer_ = player;
            if (GameUI* const ui = GetGameUI()) ObservePlayer(*ui, player);
            ColourChosenEntry();
            return 1;
        }
        default:
            return 0;
    }
}

bool ReplayPanel::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // Runs before the base class draws, so the frame being drawn already has the current time and
    // speed.
    Tick();
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

// Here value is the code given to SetHandler, while event->code tells what kind of event it was.
// Only clicks and menu choices pass; anything else, or a null event, counts as not handled.
int ReplayPanel::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event == nullptr || (event->code != kControlClickEvent && event->code != kPopupChoiceChangedEvent))
        return 0;
    return HandleEvent(value);
}

platform::objects::RefPtr<ReplayPanel> CreateReplayPanel(LayoutFrame& root) {
    auto panel = CreateDialogFrame<ReplayPanel>(names::kDefinition, &root, kPanelOrder, 0);
    if (panel == nullptr) return nullptr;
    // Points already set on the panel are cleared first, so that the one below alone places it.
    ClearFramePoints(*panel, false);
    SetFramePoint(*panel, kTopRight, root, kTopRight, -0.01f, -0.03f, true);
    panel->Show();
    return panel;
}

}  // namespace tessera
