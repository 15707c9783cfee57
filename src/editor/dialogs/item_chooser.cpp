#include "editor/dialogs/item_chooser.h"

#include <functional>

#include "editor/dialogs/random_group_dialog.h"
#include "editor/document/map_document.h"
#include "editor/object_editor/object_type_dialog.h"
#include "editor/object_editor/value_editor_dialog.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

namespace {

// Random items of a level, as the drop pages offer them.
constexpr std::int32_t kRandomItemKind = 2;

// Shown and run until it closes: 1 for OK, 0 for every other end. The close callback hears the
// answer while the dialog still stands, since it goes as it closes.
int RunUntilClosed(DialogBase& dialog, std::function<void(int accepted)> onClose) {
    int closed = -1;
    dialog.SetCloseCallback([&closed, onClose = std::move(onClose)](const int accepted) {
        onClose(accepted);
        closed = accepted;
        return 1;
    });
    dialog.Window().Show(true);
    dialog.Window().Activate();
    while (closed < 0 && dialog.RunModalStep()) {
    }
    // Input ran out with the dialog open: it ends as cancelled.
    if (closed < 0) dialog.EndDialog();
    return closed == 1 ? 1 : 0;
}

// The chooser placed beside its neighbour; the choice is read as it closes.
bool RunChooser(ObjectTypeDialog* const dialog, platform::toolkit::WidgetWindow& beside,
                const bool withWeight, ItemChoice& choice) {
    dialog->SetResult(choice.item);
    if (withWeight) dialog->SetWeight(static_cast<int>(choice.weight));
    PlaceWindowBeside(dialog->Window(), beside, 1);
    ItemChoice chosen = choice;
    const int accepted = RunUntilClosed(*dialog, [&chosen, dialog, withWeight](const int ok) {
        if (ok == 0) return;
        chosen.item = dialog->GetResult();
        if (withWeight) chosen.weight = static_cast<std::uint32_t>(dialog->GetWeight());
    });
    if (accepted != 1) return false;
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

bool EditRandomGroups(MapDocument& document) {
    auto* const dialog = new RandomGroupDialog(&document);
    dialog->SetGroups(document.Info().randomGroups);
    return RunUntilClosed(*dialog, [dialog, &document](const int ok) {
               if (ok != 0) dialog->Apply(document);
           }) == 1;
}

}  // namespace tessera
