#pragma once
// The alliance dialog: one row per other player with the three alliance boxes and the gold and
// lumber the local player will give, and one box of the whole dialog. Nothing changes while the
// player edits; OK sends what changed (alliance_choices.h).

#include <array>
#include <cstdint>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/dialog_frame.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/dialogs/alliance_choices.h"
#include "ui/game/modal/dialog_mode.h"

namespace tessera {

class BackdropFrame;
class CheckBoxFrame;
class ControlFrame;
class TextFrame;

namespace alliance_names {
inline constexpr const char* kDefinition = "AllianceDialog";
inline constexpr const char* kRowDefinition = "AllianceRow";
inline constexpr const char* kSwatch = "AllianceRowSwatch";
inline constexpr const char* kName = "AllianceRowName";
inline constexpr const char* kAlliedBox = "AllianceRowAllied";
inline constexpr const char* kVisionBox = "AllianceRowVision";
inline constexpr const char* kControlBox = "AllianceRowControl";
inline constexpr const char* kGoldIcon = "AllianceRowGoldIcon";
inline constexpr const char* kLumberIcon = "AllianceRowLumberIcon";
inline constexpr const char* kGoldButton = "AllianceRowGoldButton";
inline constexpr const char* kLumberButton = "AllianceRowLumberButton";
inline constexpr const char* kGoldText = "AllianceRowGoldText";
inline constexpr const char* kLumberText = "AllianceRowLumberText";
inline constexpr const char* kOptionBox = "AllianceDialogOption";
inline constexpr const char* kAcceptButton = "AllianceDialogAccept";
inline constexpr const char* kCancelButton = "AllianceDialogCancel";
// "%d" stands for the player's number.
inline constexpr const char* kDefaultName = "AllianceDefaultName";
// Game constants of [Interface].
inline constexpr const char* kSection = "Interface";
inline constexpr const char* kSmallStepKey = "AllianceGiftStep";
inline constexpr const char* kBigStepKey = "AllianceGiftBigStep";
inline constexpr const char* kRowGapKey = "AllianceRowGap";
inline constexpr const char* kRowTopKey = "AllianceRowTop";
// The icons' textures by the interface registry's names: normal, then disabled.
inline constexpr const char* kGoldIconKey = "AllianceGoldIcon";
inline constexpr const char* kLumberIconKey = "AllianceLumberIcon";
inline constexpr const char* kGoldIconOffKey = "AllianceGoldIconDisabled";
inline constexpr const char* kLumberIconOffKey = "AllianceLumberIconDisabled";
}  // namespace alliance_names

inline constexpr int kAllianceRows = 12;

// The sums of every row's gift: what the dialog promises of the local player's resources.
struct AllianceTotals {
    std::int32_t gold = 0;
    std::int32_t lumber = 0;
};

class AllianceRow final : public LayoutFrame, private platform::objects::EventListener {
  public:
    explicit AllianceRow(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // The row shows the player and the local player's alliances with him; its gifts restart.
    void SetPlayer(int slot);
    void SetEnabled(bool on);
    void SetResourcesEnabled(bool on);
    // Changes the gift by a click (add: raise it) with the big step when big is set.
    void ChangeAmount(bool gold, bool add, bool big);
    void ResetAmounts();
    void Refresh();
    AllianceRowChoice Choice() const;

    void SetTotals(AllianceTotals* totals) { totals_ = totals; }
    int player() const { return player_; }
    std::int32_t goldAmount() const { return goldAmount_; }
    std::int32_t lumberAmount() const { return lumberAmount_; }
    bool resourcesEnabled() const { return resourcesEnabled_; }
    CheckBoxFrame* box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    ControlFrame* goldButton() const { return goldButton_; }

  protected:
    ~AllianceRow() override;

  private:
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    void AddAmount(bool gold, std::int32_t delta);
    void ShowAmount(bool gold);

    std::int32_t smallStep_ = 0;
    std::int32_t bigStep_ = 0;
    bool rowEnabled_ = true;
    bool resourcesEnabled_ = false;
    int player_ = -1;
    std::int32_t goldAmount_ = 0;
    std::int32_t lumberAmount_ = 0;
    AllianceTotals* totals_ = nullptr;
    BackdropFrame* swatch_ = nullptr;
    TextFrame* name_ = nullptr;
    std::array<CheckBoxFrame*, 3> boxes_{};
    BackdropFrame* goldIcon_ = nullptr;
    BackdropFrame* lumberIcon_ = nullptr;
    ControlFrame* goldButton_ = nullptr;
    ControlFrame* lumberButton_ = nullptr;
    TextFrame* goldText_ = nullptr;
    TextFrame* lumberText_ = nullptr;
};

class AllianceDialog final : public DialogFrame {
  public:
    explicit AllianceDialog(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // Fills the rows from the game: one per other player who takes part.
    void Refresh();
    // The OK: sends the commands of what changed; answers how many were sent. (Accept, of the
    // dialog base, is the click on OK that tells the mode.)
    int AcceptChanges();

    AllianceRow* row(int index) const { return rows_[static_cast<std::size_t>(index)].Get(); }
    CheckBoxFrame* optionBox() const { return optionBox_; }
    const AllianceTotals& totals() const { return totals_; }

  protected:
    ~AllianceDialog() override;

  private:
    std::array<platform::objects::RefPtr<AllianceRow>, kAllianceRows> rows_{};
    CheckBoxFrame* optionBox_ = nullptr;
    AllianceTotals totals_;
};

// The input mode of the menu bar's allies button: it shows the dialog, made on first use; OK
// sends the changes, OK and cancel close it.
class AllianceDialogMode final : public DialogMode {
  public:
    explicit AllianceDialogMode(GameUI& root);
    bool Enter() override;
    void Leave() override;
    AllianceDialog* dialog() const { return dialog_.Get(); }

  protected:
    ~AllianceDialogMode() override;

  private:
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

    platform::objects::RefPtr<AllianceDialog> dialog_;
};

}  // namespace tessera
