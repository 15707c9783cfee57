/*
 * Opens the colour dialog for callers that know only the chooser interface, and hands the colour
 * to their callback when the dialog is accepted.
 */
#include "editor/dialogs/colour_dialog_chooser.h"

#include <utility>

#include "editor/dialogs/colour_dialog.h"

namespace tessera {
namespace {

class DialogChooser final : public ColourChooser {
  public:
    DialogBase* Open(platform::toolkit::WidgetWindow& owner, const std::uint32_t colour,
                     std::function<void(std::uint32_t)> chosen) const override {
        auto* const dialog = new ColourDialog(owner);
        // A colour with alpha 0 is not passed on, so the dialog then starts on its custom entry.
        if ((colour >> 24) != 0) dialog->SetColour(colour);
        dialog->SetCloseCallback([dialog, chosen = std::move(chosen)](const int accepted) {
            if (accepted != 0 && chosen) chosen(dialog->GetColour());
            return 1;
        });
        dialog->Window().Show(true);
        dialog->Window().Activate();
        return dialog;
    }
};

}  // namespace

const ColourChooser& ColourDialogChooser() {
    static const DialogChooser chooser;
    return chooser;
}

}  // namespace tessera
