/*
 * Carries the shared entering and leaving of dialog modes, with the root's input stack as the only
 * record of which mode is current.
 */
#include "ui/game/modal/dialog_mode.h"

#include "sound/sound_plays.h"
#include "ui/frames/frame_keys.h"
#include "ui/game/game_ui.h"

namespace tessera {

// The closing keys are kept as a span, not copied, so their array must outlive the mode.
DialogMode::DialogMode(GameUI& root, const std::span<const std::uint32_t> closingKeys,
                       const bool closingSound)
    : root_(root), closingKeys_(closingKeys), closingSound_(closingSound) {}

bool DialogMode::IsCurrent() const {
    return root_.input().IsCurrentInputMode(this);
}

bool DialogMode::Open() {
    if (!CanOpen()) return false;
    if (!IsCurrent()) root_.input().SetInputMode(this, true);
    // Asked again, because entering can fail and leave another mode current.
    return IsCurrent();
}

void DialogMode::Close() {
    // The test keeps a late close notice from popping a different mode.
    if (IsCurrent()) root_.input().PopInputMode();
}

int DialogMode::HandleEvent(platform::objects::Event& event) {
    const auto* const key = dynamic_cast<const FrameKeyEvent*>(&event);
    if (key == nullptr || key->code != kKeyDownEvent) return 0;
    for (const std::uint32_t closing : closingKeys_) {
        if (key->key != closing) continue;
        if (closingSound_) PlayInterfaceSoundA();
        root_.input().PopInputMode();
        return 1;
    }
    return 0;
}

int DialogMode::OnEvent(std::int32_t /*value*/, platform::objects::Event* const event) {
    if (event != nullptr && !IsCloseNotice(*event)) return 0;
    Close();
    return 1;
}

}  // namespace tessera
