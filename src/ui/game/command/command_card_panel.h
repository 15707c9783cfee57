#pragma once
// The console's command card as the player sees it: twelve command buttons in four columns and
// three rows at the console's bottom-right, filled from the interface root's command card each
// time its buttons change. Each button borrows the panel's entry of its cell; a click goes to the
// interface root, which hands it to the current input mode. The panel also owns the two tooltip
// frames its buttons share.

#include <array>
#include <cstdint>

#include "platform/objects/ref_object.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/command/command_button.h"
#include "ui/game/command/command_entry.h"

namespace tessera {

class CommandCard;
class DetailedTooltipFrame;
class GameUI;
struct CommandRecord;

class CommandCardPanel final : public LayoutFrame, public CommandButtonHost {
  public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 3;
    // Three rows of buttons with their gaps fit inside the console band's 0.13 and its border: the
    // grid's top is the top row's top and the bottom row's buttons end a gap above the grid's bottom.
    static constexpr float kButtonStep = 0.042f;
    static constexpr float kRightOffset = -0.006f;
    static constexpr float kBottomOffset = 0.0f;
    // The detailed tooltip sits this far above the console's bottom-right corner.
    static constexpr float kDetailedTooltipY = 0.1625f;
    // The user option that picks the detailed tooltips.
    static constexpr int kDetailedTooltipOption = 34;

    // Under the parent (the console), anchored to the root's bottom-right. Holds one reference.
    static CommandCardPanel* Create(Frame* parent, GameUI& root);
    CommandCardPanel(Frame* parent, GameUI& root);

    // Fills the buttons from the card when its buttons changed since the last fill.
    void Sync(bool force);
    CommandButton* ButtonAt(int column, int row) const {
        return buttons_[static_cast<std::size_t>(row * kColumns + column)].Get();
    }
    const CommandEntry& EntryAt(int column, int row) const {
        return entries_[static_cast<std::size_t>(row * kColumns + column)];
    }

    // --- CommandButtonHost. ---
    TooltipFrame* SimpleTooltip() override;
    TooltipFrame* DetailedTooltip() override;
    bool DetailedTooltips() const override { return detailedTooltips_; }
    bool InterfaceShown() const override;
    void SetDetailedTooltips(bool on) { detailedTooltips_ = on; }

    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void Detach() override;

  protected:
    ~CommandCardPanel() override;

  private:
    void Fill(CommandButton& button, CommandEntry& entry, const CommandRecord& record, bool enabled,
              bool alternateEnabled);

    GameUI& root_;
    std::array<platform::objects::RefPtr<CommandButton>, kColumns * kRows> buttons_;
    std::array<CommandEntry, kColumns * kRows> entries_;
    platform::objects::RefPtr<TooltipFrame> simpleTooltip_;
    platform::objects::RefPtr<TooltipFrame> detailedTooltip_;
    std::uint32_t shownGeneration_ = 0;
    bool filled_ = false;
    bool detailedTooltips_ = true;
};

// Makes the console's command card panel under the root's console frame and has the root's
// command card fed by the abilities' reporter. Null without a console.
CommandCardPanel* InstallCommandCardPanel(GameUI& root);

}  // namespace tessera
