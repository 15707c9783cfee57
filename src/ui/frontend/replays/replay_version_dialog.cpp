/*
 * Finds the dialog's named parts in a loaded definition and writes version and build numbers into
 * its texts.
 */
#include "ui/frontend/replays/replay_version_dialog.h"

#include <cstdio>

namespace tessera {

// A number for a text that is not there is dropped, not kept, so the setters have an effect only
// after LoadFromDefinition has filled texts_.
void ReplayVersionDialog::ShowNumber(const int index, const char* const pattern, const std::uint32_t number) {
    TextFrame* const shown = text(index);
    if (shown == nullptr) return;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, number);
    shown->SetText(buffer);
}

bool ReplayVersionDialog::LoadFromDefinition(const std::int32_t context, const std::uint32_t /*creatorValue*/) {
    panel_ = FindChild(kReplayVersionPanel, context);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        texts_[i] = dynamic_cast<TextFrame*>(FindChild(kReplayVersionTexts[i], context));
        if (texts_[i] == nullptr) return false;
    }
    auto* const accept = dynamic_cast<ControlFrame*>(FindChild(kReplayVersionAccept, context));
    auto* const cancel = dynamic_cast<ControlFrame*>(FindChild(kReplayVersionCancel, context));
    if (panel_ == nullptr || accept == nullptr || cancel == nullptr) return false;
    // Reached only with every part found: a failed load hands neither button to DialogFrame.
    SetAcceptButton(accept);
    SetCancelButton(cancel);
    return true;
}

}  // namespace tessera
