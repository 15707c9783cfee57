/*
 * Runs the fixed steps around a page's virtual hooks: building and showing lead to
 * UpdateVisibility, loading ends in ShowValues, and shown_ is the master switch of the two
 * visibility helpers.
 */
#include "editor/dialogs/property_page.h"

#include "editor/app/value_field.h"
#include "editor/dialogs/object_properties_dialog.h"

namespace tessera {

PropertyPage::PropertyPage(ObjectPropertiesDialog& dialog, const int idBase)
    : dialog_(dialog), window_(dialog.Window()), idBase_(idBase) {}

int PropertyPage::CreateAndShow(const PageLayout& layout) {
    const int height = CreateControls(layout);
    // shown_ starts out false, so the helpers keep new controls hidden until SetShown(true).
    // HasControls() still answers false during this call.
    UpdateVisibility();
    controlsCreated_ = true;
    return height;
}

void PropertyPage::RemoveControls() {
    DestroyControls();
    controlsCreated_ = false;
}

void PropertyPage::SetShown(const bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    UpdateVisibility();
}

void PropertyPage::LoadRecord(const PlacedObjectProperties& record) {
    record_ = record;
    OnRecordLoaded();
    ShowValues();
}

void PropertyPage::ShowControl(platform::toolkit::Control* const control, const bool conditional,
                               const bool condition) const {
    if (control == nullptr) return;
    // Without conditional the condition is ignored; a hidden page overrules both.
    control->SetVisible(shown_ && (!conditional || condition));
}

void PropertyPage::ShowValueField(ValueField* const field, const bool conditional,
                                  const bool condition) const {
    if (field == nullptr) return;
    field->Show(shown_ && (!conditional || condition));
}

}  // namespace tessera
