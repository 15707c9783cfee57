/*
 * Carries the frame shared by the value editors: title, name label, window size, OK state and
 * commit. Creation runs in two stages, first the constructor and then FinishLayout, because the
 * inputs come from the virtual BuildContent, which a base constructor cannot dispatch to a derived
 * class. After that, control events lead back to IsValid, which decides whether OK is enabled, and
 * OK commits the input. The free functions at the top place windows and estimate text widths for
 * the other dialogs too.
 */
#include "editor/object_editor/value_editor_dialog.h"

#include <algorithm>

#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/object_editor/value_editor_kinds.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/field_meta_table.h"
#include "objectdata/object_data_names.h"
#include "platform/support/text.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kLabelX = 5;
constexpr int kLabelY = 5;
constexpr int kLabelHeight = 16;
constexpr int kLabelRoom = 10;
constexpr int kCharPixels = 7;
constexpr const char* kTitleKey = "VALUE_EDITOR_TITLE";
constexpr const char* kTypeNameKeyPrefix = "VALUE_TYPE_";

// Turns the type's table name into an upper-case text key, so "int" is looked up as
// VALUE_TYPE_INT. A type outside the name table gives an empty name instead of reading past it.
std::string TypeDisplayName(const int type) {
    if (type < 0 || type >= object_data_names::kValueTypeCount) return {};
    std::string key = std::string(kTypeNameKeyPrefix) + object_data_names::kValueTypeNames[type];
    // The cast to unsigned char matters: toupper is undefined for a negative char other than EOF.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ResolveMenuText(key.c_str());
}

// Replaces the first "%s" by hand: "Edit %s value" with "Real" gives "Edit Real value". A format
// without the mark still works, with the name appended after a space.
std::string FormatTitle(const std::string& typeName) {
    const std::string format = ResolveMenuText(kTitleKey);
    const std::size_t mark = format.find("%s");
    if (mark == std::string::npos) return format + " " + typeName;
    return format.substr(0, mark) + typeName + format.substr(mark + 2);
}

}  // namespace

// An estimate from the byte count, not a measurement: 20 bytes give 140 pixels.
int TextPixelWidth(const std::string& text) {
    return static_cast<int>(text.size()) * kCharPixels;
}

void CenterWindowOnOwner(tk::WidgetWindow& window) {
    const tk::WidgetWindow* const owner = window.Owner();
    if (owner == nullptr) return;
    // Half the size difference is the offset: an owner at x 100 and 800 wide puts a 200 wide
    // window at 100 + 300 = 400. A window larger than its owner gets a negative offset and
    // overlaps it on both sides. The window must have its final size by now.
    window.SetPosition(owner->X() + (owner->ClientWidth() - window.ClientWidth()) / 2,
                       owner->Y() + (owner->ClientHeight() - window.ClientHeight()) / 2);
}

void PlaceWindowBeside(tk::WidgetWindow& window, const tk::WidgetWindow& neighbour, const int side) {
    // Any side but 1 means left, where the window's own width is subtracted so that its right edge
    // meets the neighbour's left.
    const int x = side == 1 ? neighbour.X() + neighbour.ClientWidth() : neighbour.X() - window.ClientWidth();
    window.SetPosition(x, neighbour.Y());
}

ValueEditorDialog* ValueEditorDialog::Create(const TypeCode field, const TypeCode objectCode,
                                             tk::WidgetWindow& owner) {
    // The constructor and MakeValueEditor both dereference the table, so this test has to come
    // first.
    if (GetFieldMetaTable() == nullptr) return nullptr;
    ValueEditorDialog* const dialog = MakeValueEditor(field, objectCode, owner);
    dialog->FinishLayout();
    return dialog;
}

// Needs the field meta table to be present. valueType_ is declared before meta_ and so is
// initialised first, which is why it asks GetFieldMetaTable() rather than the member.
ValueEditorDialog::ValueEditorDialog(const TypeCode field, const TypeCode objectCode, tk::WidgetWindow& owner)
    : DialogBase(owner),
      field_(field),
      objectCode_(objectCode),
      valueType_(GetFieldMetaTable()->GetValueType(field)),
      meta_(*GetFieldMetaTable()) {
    Window().SetTitle(FormatTitle(TypeDisplayName(valueType_)));
    char name[kFieldTextSize];
    meta_.GetDisplayName(field, name, sizeof name);
    // Made wide at first, then cut to the estimated width of its text; labelWidth_ is what the
    // derived editors use to place their inputs.
    label_ = CreateLabel(Window(), kLabelX, kLabelY, 1000, name, 3);
    labelWidth_ = TextPixelWidth(label_->Text());
    label_->SetSize(labelWidth_, kLabelHeight);
}

ValueEditorDialog::~ValueEditorDialog() = default;

void ValueEditorDialog::FinishLayout() {
    // A 20 character label needs 140 + 10 = 150, so the minimum of 165 holds; a number editor
    // beside it asks for 225 and wins. A content height of 0 falls back to the minimum height.
    const int least = std::max(labelWidth_ + kLabelRoom, kValueEditorMinWidth);
    const ContentSize content = BuildContent();
    Resize(std::max(least, content.width), std::max(content.height, kValueEditorMinHeight), 0);
    CenterWindowOnOwner(Window());
    CreateButtons(true);
    UpdateOkButton();
}

void ValueEditorDialog::UpdateOkButton() {
    // The test lets input callbacks and setters call this before CreateButtons has run.
    if (OkButton() != nullptr) OkButton()->SetEnabled(IsValid());
}

int ValueEditorDialog::OnControlEvent(const tk::WidgetEvent& event) {
    UpdateOkButton();
    return DialogBase::OnControlEvent(event);
}

int ValueEditorDialog::OnOk() {
    // A typed value is settled here, before the caller reads the result from the dialog.
    CommitInput();
    return 1;
}

}  // namespace tessera
