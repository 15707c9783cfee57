/*
 * Finds the dialog's parts by name, and reads or changes its three switches by index. The check
 * boxes hold the state themselves, so the dialog keeps no copy that could differ.
 */
#include "ui/frontend/replays/replay_options_dialog.h"

namespace tessera {

bool ReplayOptionsDialog::IsSwitchChecked(const int index) const {
    if (index < 0 || index >= static_cast<int>(switches_.size()) || switches_[index] == nullptr) return false;
    return switches_[index]->IsChecked();
}

void ReplayOptionsDialog::SetSwitch(const int index, const bool checked) {
    if (index < 0 || index >= static_cast<int>(switches_.size()) || switches_[index] == nullptr) return;
    CheckBoxFrame& box = *switches_[index];
    // Setting the value a box already has returns here, so listeners hear only of real changes.
    if (box.IsChecked() == checked) return;
    if (checked) {
        box.SetStateBits(kControlChecked);
    } else {
        box.ClearStateBits(kControlChecked);
    }
    // Fired after the state bits change, so a listener that asks IsSwitchChecked gets the new
    // value.
    box.FireCheckChanged();
}

bool ReplayOptionsDialog::LoadFromDefinition(const std::int32_t context, const std::uint32_t /*creatorValue*/) {
    panel_ = FindChild(kReplayOptionsPanel, context);
    for (std::size_t i = 0; i < switches_.size(); ++i) {
        // The cast also turns a frame of another type under this name into null, which fails the
        // load.
        switches_[i] = dynamic_cast<CheckBoxFrame*>(FindChild(kReplaySwitchNames[i], context));
        if (switches_[i] == nullptr) return false;
    }
    auto* const accept = dynamic_cast<ControlFrame*>(FindChild(kReplayOptionsAccept, context));
    auto* const cancel = dynamic_cast<ControlFrame*>(FindChild(kReplayOptionsCancel, context));
    if (panel_ == nullptr || accept == nullptr || cancel == nullptr) return false;
    SetAcceptButton(accept);
    SetCancelButton(cancel);
    for (int i = 0; i < static_cast<int>(switches_.size()); ++i) SetSwitch(i, false);
    return true;
}

}  // namespace tessera
