#pragma once
// The command card panel of a game's interface and its shown buttons, as the interface tests
// find them.

#include "ui/frames/frame.h"
#include "ui/game/command/command_button.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/command/command_entry.h"

namespace tessera::testing {

inline CommandCardPanel* FindCommandCardPanel(Frame& frame) {
    for (const auto& child : frame.children()) {
        if (auto* const panel = dynamic_cast<CommandCardPanel*>(child.Get())) return panel;
        if (CommandCardPanel* const found = FindCommandCardPanel(*child)) return found;
    }
    return nullptr;
}

// The visible button whose left-button order is the order; null when none shows it.
inline const CommandButton* ShownCommandButton(const CommandCardPanel& panel, const OrderId order) {
    for (int row = 0; row < CommandCardPanel::kRows; ++row) {
        for (int column = 0; column < CommandCardPanel::kColumns; ++column) {
            const CommandButton* const button = panel.ButtonAt(column, row);
            if (button->IsVisible() && button->entry() != nullptr && button->entry()->orders[0] == order)
                return button;
        }
    }
    return nullptr;
}

}  // namespace tessera::testing
