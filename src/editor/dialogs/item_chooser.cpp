/*
 * Opens modeless dialogs and hands their outcome back through callbacks, so the functions here
 * return before the user has chosen. Both Open methods build an ObjectTypeDialog and pass it to
 * Show, which presets it and wires its callbacks; dialog_ is the shared state that refuses a
 * second chooser until the first is gone. EditRandomGroups stands apart from that class and reuses
 * a dialog already open for the document.
 */
#include "editor/dialogs/item_chooser.h"

#include <functional>
#include <utility>

#include "editor/dialogs/random_group_dialog.h"
#include "editor/document/map_document.h"
#include "editor/object_editor/object_type_dialog.h"
#include "editor/object_editor/value_editor_dialog.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

namespace {

// Random items of a level, as the drop pages offer them.
constexpr std::int32_t kRandomItemKind = 2;

}  // namespace

OpenChooser::~OpenChooser() {
    Close();
}

void OpenChooser::Show(ObjectTypeDialog* const dialog, platform::toolkit::WidgetWindow& beside,
                       const bool withWeight, const ItemChoice& preset, ChoiceDone done) {
    dialog_ = dialog;
    dialog->SetResult(preset.item);
    if (withWeight) dialog->SetWeight(static_cast<int>(preset.weight));
    PlaceWindowBeside(dialog->Window(), beside, 1);
    // The choice is read as it closes, while the dialog still stands.
    dialog->SetCloseCallback([this, dialog, withWeight, preset, done = std::move(done)](const int accepted) {
        // A cancelled dialog never reaches done. Without a weight the choice keeps the preset's
        // weight, as only the item is read back.
        if (accepted == 0 || !done) return 1;
        ItemChoice chosen = preset;
        chosen.item = dialog->GetResult();
        if (withWeight) chosen.weight = static_cast<std::uint32_t>(dialog->GetWeight());
        done(chosen);
        return 1;
    });
    // Forgets the pointer when the dialog goes by itself, so IsOpen turns false and RefreshTypes
    // does not touch a dead dialog.
    dialog->SetAuxCallback([this] { dialog_ = nullptr; });
    dialog->Window().Show(true);
    dialog->Window().Activate();
}

bool OpenChooser::OpenItems(platform::toolkit::WidgetWindow& beside, const bool withWeight,
                            const ItemChoice& preset, ChoiceDone done) {
    if (IsOpen()) return false;
    auto* const dialog = new ObjectTypeDialog(
        beside, withWeight ? ObjectTypeDialog::kWithRandom : ObjectTypeDialog::kWithNone, withWeight, true);
    if (withWeight) {
        dialog->SetRandomKind(kRandomItemKind);
        dialog->SetNoneEnabled(false);
    }
    Show(dialog, beside, withWeight, preset, std::move(done));
    return true;
}

bool OpenChooser::OpenRandomEntry(platform::toolkit::WidgetWindow& beside, const std::int32_t randomKind,
                                  const ItemChoice& preset, ChoiceDone done) {
    if (IsOpen()) return false;
    auto* const dialog =
        new ObjectTypeDialog(beside, ObjectTypeDialog::kWithRandom, true, randomKind == kRandomItemKind);
    // The kind also decided the last constructor argument above, which is true just for items, as
    // in OpenItems.
    dialog->SetRandomKind(randomKind);
    dialog->SetNoneEnabled(false);
    Show(dialog, beside, true, preset, std::move(done));
    return true;
}

void OpenChooser::RefreshTypes() {
    if (dialog_ != nullptr) dialog_->RefreshTypes();
}

void OpenChooser::Close() {
    if (dialog_ == nullptr) return;
    ObjectTypeDialog* const dialog = dialog_;
    // Cleared and unhooked before the dialog ends, so IsOpen is already false for code run by
    // EndDialog, and the dialog keeps no callback into this object, which may be in its
    // destructor.
    dialog_ = nullptr;
    dialog->SetAuxCallback(nullptr);
    dialog->EndDialog();
}

void EditRandomGroups(MapDocument& document, std::function<void()> completion, std::weak_ptr<void> life) {
    RandomGroupDialog* dialog = FindRandomGroupDialog(document);
    if (dialog == nullptr) {
        dialog = new RandomGroupDialog(&document);
        dialog->SetGroups(document.Info().randomGroups);
        // On its own the dialog gives the map its groups; the random group command's dialog is
        // applied by the main window (with its undo step) instead.
        dialog->SetCloseCallback([dialog, &document](const int accepted) {
            if (accepted != 0) dialog->Apply(document);
            return 1;
        });
    }
    // Added for a found dialog as well as a new one, so several callers can wait on the same
    // dialog. An empty life counts as expired, so a completion passed with one never runs.
    if (completion)
        dialog->AddCompletion([completion = std::move(completion), life = std::move(life)] {
            if (!life.expired()) completion();
        });
    dialog->Window().Show(true);
    dialog->Window().Activate();
}

}  // namespace tessera
