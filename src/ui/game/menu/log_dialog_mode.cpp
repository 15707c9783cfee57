/*
 * Shows the game's message log as a dialog mode. The constructor builds the panel once and hides
 * it; Enter and Leave only show and hide it, and AddLine fills it whether it is visible or not.
 * When the definition gives no usable panel, panel_ stays null, Enter fails and lines are dropped.
 */
#include "ui/game/menu/log_dialog_mode.h"

#include "platform/support/debug_log.h"
#include "sound/sound_plays.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/game_ui.h"

namespace tessera {
namespace {

namespace support = platform::support;

constexpr std::int32_t kPanelOrder = 650;
constexpr FramePoint kCentre = 4;
constexpr float kPanelRaise = 0.05f;
constexpr std::uint32_t kClosingKeys[] = {kKeyEscape, kKeyEnter};

}  // namespace

LogDialogMode::LogDialogMode(GameUI& root) : DialogMode(root, kClosingKeys, false) {
    auto frame = CreateFrameFromDefinition(message_log_names::kDefinition, &root_, kPanelOrder, 0);
    // A frame of another class makes this cast null; frame still holds it, so it can be closed
    // below.
    panel_ = platform::objects::RefPtr<MessageLogPanel>(dynamic_cast<MessageLogPanel*>(frame.Get()));
    if (panel_ == nullptr) {
        support::DebugLog(
            support::LogLevel::kWarning,
            "in-game interface: no frame definition %s of its class; the message log is left out",
            message_log_names::kDefinition);
        if (frame != nullptr) frame->Close(true);
        return;
    }
    ClearFramePoints(*panel_, false);
    SetFramePoint(*panel_, kCentre, root_, kCentre, 0.0f, kPanelRaise, true);
    panel_->SetOwner(this, 0);
    panel_->Hide();
}

LogDialogMode::~LogDialogMode() {
    // The panel is reference-counted and may outlive the mode, so its link back to this owner is
    // cut here.
    if (panel_ != nullptr) panel_->ClearOwner();
}

void LogDialogMode::AddLine(const char* const text) {
    if (panel_ != nullptr) panel_->AddLine(text, true);
}

bool LogDialogMode::Enter() {
    if (panel_ == nullptr) return false;
    PlayInterfaceSoundA();
    panel_->Show();
    return true;
}

void LogDialogMode::Leave() {
    if (panel_ != nullptr) panel_->Hide();
}

}  // namespace tessera
