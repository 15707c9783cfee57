#include "editor/dialogs/item_chooser.h"

#include "editor/object_editor/object_type_dialog.h"
#include "editor/object_editor/value_editor_dialog.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

namespace {

// Random items of a level, as the drop pages offer them.
constexpr std::int32_t kRandomItemKind = 2;

}  // namespace

bool ChooseItem(platform::toolkit::WidgetWindow& beside, const bool withWeight, ItemChoice& choice) {
    auto* const dialog = new ObjectTypeDialog(
        beside, withWeight ? ObjectTypeDialog::kWithRandom : ObjectTypeDialog::kWithNone, withWeight, true);
    if (withWeight) {
        dialog->SetRandomKind(kRandomItemKind);
        dialog->SetNoneEnabled(false);
        dialog->SetWeight(static_cast<int>(choice.weight));
    }
    dialog->SetResult(choice.item);
    PlaceWindowBeside(dialog->Window(), beside, 1);
    // The result is read while the dialog still stands; it goes as it closes.
    int closed = -1;
    ItemChoice chosen = choice;
    dialog->SetCloseCallback([&closed, &chosen, dialog, withWeight](const int accepted) {
        if (accepted != 0) {
            chosen.item = dialog->GetResult();
            if (withWeight) chosen.weight = static_cast<std::uint32_t>(dialog->GetWeight());
        }
        closed = accepted;
        return 1;
    });
    dialog->Window().Show(true);
    dialog->Window().Activate();
    while (closed < 0 && dialog->RunModalStep()) {
    }
    // Input ran out with the chooser open: it ends as cancelled.
    if (closed < 0) dialog->EndDialog();
    if (closed != 1) return false;
    choice = chosen;
    return true;
}

}  // namespace tessera
