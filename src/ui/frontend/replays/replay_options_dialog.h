#pragma once
// The main menu's dialog of the three replay switches, each a check box, with accept and cancel
// buttons. A definition without one of its named parts does not open.

#include <array>
#include <cstdint>

#include "ui/frames/button_frame.h"
#include "ui/frames/dialog_frame.h"

namespace tessera {

inline constexpr const char* kReplayOptionsPanel = "ReplayOptionsPanel";
inline constexpr const char* kReplaySwitchNames[3] = {"ReplaySwitchOne", "ReplaySwitchTwo", "ReplaySwitchThree"};
inline constexpr const char* kReplayOptionsAccept = "ReplayOptionsAccept";
inline constexpr const char* kReplayOptionsCancel = "ReplayOptionsCancel";

class ReplayOptionsDialog final : public DialogFrame {
  public:
    ReplayOptionsDialog(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : DialogFrame(parent, creationValue, orderValue) {}

    // Switches 0, 1 and 2; another index is never checked and cannot be set.
    bool IsSwitchChecked(int index) const;
    // Tells the check box's listeners when the switch changes.
    void SetSwitch(int index, bool checked);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

  protected:
    ~ReplayOptionsDialog() override = default;

  private:
    Frame* panel_ = nullptr;
    std::array<CheckBoxFrame*, 3> switches_{};
};

}  // namespace tessera
