/*
 * Builds two modal-looking twins, one over the upgrade list and one over the ability list, with
 * the same frame, margins and buttons. Each constructor sizes its window before centring it,
 * because the centring reads the window's client size, and makes the list last. Events go to the
 * list first and then to the base dialog, whose answer is the one returned.
 */
#include "editor/object_editor/type_pickers.h"

#include "editor/app/menu_builder.h"
#include "editor/object_editor/value_editor_dialog.h"
#include "platform/toolkit/list_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kPickerWidth = 320;
constexpr int kPickerHeight = 400;
constexpr int kMargin = 10;
// Height kept free under the list for the buttons: the list gets 400 - 10 - 45 = 345 pixels, and
// 320 - 2 * 10 = 300 across.
constexpr int kButtonRoom = 45;

}  // namespace

// --- Picker dialogs -----------------------------------------------------------------------------

UpgradePickerDialog::UpgradePickerDialog(tk::WidgetWindow& owner) : DialogBase(owner) {
    Window().SetTitle(ResolveMenuText("UPGRADE_PICKER_TITLE"));
    Resize(kPickerWidth, kPickerHeight, 0);
    CenterWindowOnOwner(Window());
    CreateButtons(true);
    list_ = std::make_unique<UpgradeList>(Window(), kMargin, kMargin, kPickerWidth - 2 * kMargin,
                                          kPickerHeight - kMargin - kButtonRoom, kFirstDialogControlId);
}

UpgradePickerDialog::~UpgradePickerDialog() = default;

int UpgradePickerDialog::OnControlEvent(const tk::WidgetEvent& event) {
    // The list is still null while the constructor makes the window and buttons, so an event
    // arriving then goes to the base alone.
    if (list_ != nullptr) list_->OnControlEvent(event);
    return DialogBase::OnControlEvent(event);
}

AbilityPickerDialog::AbilityPickerDialog(tk::WidgetWindow& owner) : DialogBase(owner) {
    Window().SetTitle(ResolveMenuText("ABILITY_PICKER_TITLE"));
    Resize(kPickerWidth, kPickerHeight, 0);
    CenterWindowOnOwner(Window());
    CreateButtons(true);
    list_ = std::make_unique<AbilityList>(Window(), kMargin, kMargin, kPickerWidth - 2 * kMargin,
                                          kPickerHeight - kMargin - kButtonRoom, kFirstDialogControlId);
}

AbilityPickerDialog::~AbilityPickerDialog() = default;

int AbilityPickerDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (list_ != nullptr) list_->OnControlEvent(event);
    return DialogBase::OnControlEvent(event);
}

}  // namespace tessera
