/*
 * Mirrors the input layer's command card as a grid of buttons. Before each draw the panel compares
 * the card's generation with the last one it showed, and on a change it rewrites its entries and
 * lends them to the buttons, or hides the buttons of empty cells. It also serves as the buttons'
 * host, making the two tooltip frames when first asked for. Clicks don't pass through it: they go
 * from the button straight to the interface root.
 */
#include "ui/game/command/command_card_panel.h"

#include "base/option_store.h"
#include "object/handle_table.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/command/ability_command_reporter.h"
#include "ui/game/command/tooltip_frame.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/command_events.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;
namespace sf = command_slot_flags;

constexpr std::uint32_t kLeftMask = 1;
constexpr std::uint32_t kRightMask = 2;

}  // namespace

// The added reference is the caller's, to be taken with RefPtr::Adopt.
CommandCardPanel* CommandCardPanel::Create(Frame* const parent, GameUI& root) {
    auto* const frame = new CommandCardPanel(parent, root);
    frame->AddRef();
    return frame;
}

CommandCardPanel::CommandCardPanel(Frame* const parent, GameUI& root) : LayoutFrame(parent, 0, 0), root_(root) {
    // Only the buttons take the mouse; between them it reaches the world view.
    SetOwnStyle(ownStyle() | kFrameStyleMouseTransparent);
    AddStyle(kFrameStyleMouseTransparent);
    SetFrameWidth(*this, kButtonStep * kColumns);
    SetFrameHeight(*this, kButtonStep * kRows);
    SetFramePoint(*this, 8, root, 8, kRightOffset, kBottomOffset, true);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // The buttons own no entry, because Fill lends them the panel's; the panel passes
            // itself as their host and so must outlive their use of it.
            auto button = RefPtr<CommandButton>::Adopt(CommandButton::Create(this, false, this));
            SetFramePoint(*button, 0, *this, 0, kButtonStep * static_cast<float>(column),
                          -kButtonStep * static_cast<float>(row), true);
            button->SetClickListener(&root);
            button->Hide();
            // Stored row by row, so row 1, column 0 follows the last column of row 0. Sync relies
            // on the card's cells having the same order.
            buttons_[static_cast<std::size_t>(row * kColumns + column)] = button;
        }
    }
    // Starts at 1, so without an option store the detailed tooltips are used. The option is read
    // once, when the panel is made.
    std::int32_t option = 1;
    if (OptionStore* const options = GetOptionStore()) options->GetNumber(kDetailedTooltipOption, option);
    detailedTooltips_ = option != 0;
}

CommandCardPanel::~CommandCardPanel() = default;

void CommandCardPanel::Detach() {
    // The buttons hold pointers into this panel's entries, and losing an entry may close a tooltip
    // through the host, so this is done while the panel is still whole.
    for (auto& button : buttons_) {
        if (button != nullptr) button->SetEntry(nullptr);
    }
    LayoutFrame::Detach();
}

TooltipFrame* CommandCardPanel::SimpleTooltip() {
    // Made under the root and not under the panel, then kept for later calls.
    if (simpleTooltip_ == nullptr) simpleTooltip_ = RefPtr<TooltipFrame>::Adopt(TooltipFrame::Create(&root_));
    return simpleTooltip_.Get();
}

TooltipFrame* CommandCardPanel::DetailedTooltip() {
    if (detailedTooltip_ == nullptr) {
        detailedTooltip_ = RefPtr<TooltipFrame>::Adopt(DetailedTooltipFrame::Create(&root_));
        LayoutFrame* const console = root_.consoleFrame();
        // Without a console the tooltip is placed against the root's own corner.
        LayoutFrame& corner = console != nullptr ? *console : static_cast<LayoutFrame&>(root_);
        detailedTooltip_->SetAnchor(&corner);
        SetFramePoint(*detailedTooltip_, 8, corner, 8, 0.0f, kDetailedTooltipY, true);
    }
    return detailedTooltip_.Get();
}

bool CommandCardPanel::InterfaceShown() const {
    return root_.interfaceState() == GameUI::kShown || root_.interfaceState() == GameUI::kShowing;
}

// Writes the whole entry first and then brings the button in line with it, since the button's
// setters read the entry they are lent.
void CommandCardPanel::Fill(CommandButton& button, CommandEntry& entry, const CommandRecord& record,
                            const bool enabled, const bool alternateEnabled) {
    // Entries are used again for other commands; without the reset a right button slot of the last
    // command would remain when the new one has none.
    entry.Reset();
    // A command that can't be used keeps its slot with the disabled bit set, so its order and
    // tooltip are still there but a click finds nothing to send.
    entry.SetSlot(0, record.order, record.targetFlags | (enabled ? 0 : sf::kDisabled) | (record.flags & sf::kMarker));
    entry.agents[0] = record.argument;
    if (record.alternateOrder != interface_orders::kEmptySlot) {
        entry.SetSlot(1, record.alternateOrder,
                      record.alternateFlags | sf::kRightButton | (alternateEnabled ? 0 : sf::kDisabled));
        entry.agents[1] = record.argument;
    }
    entry.column = record.column;
    entry.row = record.row;
    // A record without a hot key has 0, which becomes -1 so that no letter is shown for it.
    entry.SetHotKey(record.hotkey != 0 ? record.hotkey : -1);
    entry.SetIconName(record.icon.c_str());
    entry.SetFullTooltipWithDescription(record.title.c_str(), record.tooltip.c_str(), nullptr, record.cost, 0, 0);
    entry.SetAbility(ResolveHandle(record.cooldownAbility));
    // Must be set before SetIcon below, which colours the picture from the entry.
    entry.iconColour = CommandIconTint(record);
    button.SetEntry(&entry);
    // Both masks are removed first, as the last command may have accepted a button this one
    // doesn't. A slot that can't be sent leaves its mouse button unaccepted.
    button.RemoveAcceptedButtons(kLeftMask | kRightMask);
    button.AddAcceptedButtons((entry.FindSlot(kLeftButtonKind) >= 0 ? kLeftMask : 0) |
                              (entry.FindSlot(kRightButtonKind) >= 0 ? kRightMask : 0));
    button.SetIcon(entry.iconName.c_str());
    button.SetUsable(enabled);
    button.SetHighlight(record.highlightState == 1);
    button.ShowMarker((entry.flags[0] & sf::kMarker) != 0);
    // A number label left from the cell's last command would otherwise stay on the button.
    button.ShowNumber(false);
    // Looks up the ability just stored in the entry, and also removes the shade of the last
    // command when this one isn't cooling down.
    button.StartCooldown();
    // The pointer may have been resting on the button while its command changed; no new enter
    // event comes, so the open tooltip is filled again here.
    button.RefreshTooltip();
    button.Show();
}

void CommandCardPanel::Sync(const bool force) {
    const CommandCard& card = root_.input().commandCard();
    // An unchanged card costs one comparison per draw. filled_ makes the first call go through
    // even if the generation happens to equal the starting value.
    if (!force && filled_ && card.generation() == shownGeneration_) return;
    filled_ = true;
    shownGeneration_ = card.generation();
    const auto& cells = card.buttons();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        CommandButton& button = *buttons_[i];
        const CommandCard::Button& cell = cells[i];
        if (!cell.shown || cell.command == nullptr) {
            // Taken back before hiding, so an empty cell keeps neither a cooldown shade nor an
            // open tooltip.
            button.SetEntry(nullptr);
            button.Hide();
            continue;
        }
        Fill(button, entries_[i], *cell.command, cell.enabled, cell.alternateEnabled);
    }
}

// Syncs before the base class draws, so a changed card appears in this same frame.
bool CommandCardPanel::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    Sync(false);
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

CommandCardPanel* InstallCommandCardPanel(GameUI& root) {
    // Static because the input layer keeps only its address; a local one would be gone when this
    // function returns.
    static AbilityCommandReporter reporter;
    root.input().SetCommandReporter(&reporter);
    Frame* const parent = root.consoleFrame() != nullptr ? static_cast<Frame*>(root.consoleFrame()) : &root;
    // The parent's child list keeps it.
    const auto panel = RefPtr<CommandCardPanel>::Adopt(CommandCardPanel::Create(parent, root));
    // The caller gets a plain pointer without a reference of its own, good only while the parent
    // holds the panel.
    return panel.Get();
}

}  // namespace tessera
