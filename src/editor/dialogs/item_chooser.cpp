#include "editor/dialogs/item_chooser.h"

#include "editor/object_editor/object_type_dialog.h"
#include "editor/object_editor/value_editor_dialog.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

namespace {

// Random items of a level, as the drop pages offer them.
constexpr std::int32_t kRandomItemKind = 2;

// The dialog shown beside its neighbour and run until it closes; its result is read while it
// still stands, since it goes as it closes.
bool RunChooser(ObjectTypeDialog* const dialog, platform::toolkit::WidgetWindow& beside,
                const bool withWeight, ItemChoice& choice) {
    dialog->SetResult(choice.item);
    if (withWeight) dialog->SetWeight(static_cast<int>(choice.weight));
    PlaceWindowBeside(dialog->Window(), beside, 1);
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

}  // namespace

bool ChooseItem(platform::toolkit::WidgetWindow& beside, const bool withWeight, ItemChoice& choice) {
    auto* const dialog = new ObjectTypeDialog(
        beside, withWeight ? ObjectTypeDialog::kWithRandom : ObjectTypeDialog::kWithNone, withWeight, true);
    if (withWeight) {
        dialog->SetRandomKind(kRandomItemKind);
        dialog->SetNoneEnabled(false);
    }
    return RunChooser(dialog, beside, withWeight, choice);
}

bool ChooseRandomEntry(platform::toolkit::WidgetWindow& beside, const std::int32_t randomKind,
                       ItemChoice& choice) {
    auto* const dialog =
        new ObjectTypeDialog(beside, ObjectTypeDialog::kWithRandom, true, randomKind == kRandomItemKind);
    dialog->SetRandomKind(randomKind);
    dialog->SetNoneEnabled(false);
    return RunChooser(dialog, beside, true, choice);
}

}  // namespace tessera
