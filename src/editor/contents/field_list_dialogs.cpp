/*
 * Builds the bulk-edit dialogs from one shared base that stacks labelled edit fields and reads
 * them back by index. A derived constructor runs after the base has sized the window and made its
 * buttons, then sets its title and adds its fields. The order of the AddField calls is therefore
 * the contract with the getters: field 0 is the offset or the "from" value, field 1 the "to"
 * value. Integers and type codes are both parsed from GetFieldText, so they share its handling of
 * a bad index.
 */
#include "editor/contents/field_list_dialogs.h"

#include <cstdlib>

#include "editor/app/layout_profile.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kLabelX = 10;
constexpr int kLabelWidth = 100;
constexpr int kEditX = 120;
constexpr int kEditWidth = 200;
constexpr int kEditHeight = 18;
// The labels of the fields are the editor's own texts.
constexpr const char* kOffsetLabel = "Offset";
constexpr const char* kFromLabel = "From";
constexpr const char* kToLabel = "To";

}  // namespace

FieldListDialog::FieldListDialog() : DialogBase(Owner::kMainWindow) {
    Window().Resize(kFieldListWidth, kFieldListHeight, 1);
    Window().SetTitle("Bulk edit");
    CreateButtons(true);
}

FieldListDialog::~FieldListDialog() = default;

void FieldListDialog::AddField(const char* const label, const char* const initial, const bool numeric) {
    // The count before adding is the new field's index and sets its row and control id: field 1
    // has its label at y = 20 * 1 + 10 = 30 and its edit at 28.
    const int n = FieldCount();
    CreateLabel(Window(), kLabelX, kFieldRowStep * n + 10, kLabelWidth, label,
                kLabelAppendSuffix | kLabelSingleLine);
    tk::WidgetEdit* const edit = Window().Create<tk::WidgetEdit>(kFirstDialogControlId + n, 0u);
    edit->SetSize(kEditWidth, kEditHeight);
    edit->SetPosition(kEditX, kFieldRowStep * n + 8);
    if (numeric) {
        edit->SetCharFilter(kNumericCharFilter);
        edit->EnableCharFilter(true);
    }
    if (initial != nullptr) edit->SetText(initial);
    fields_.push_back(edit);
}

std::string FieldListDialog::GetFieldText(const int n) const {
    // An index out of range reads as empty text, so GetFieldInt gives -1 and GetFieldCode 0 for
    // it.
    if (n < 0 || n >= FieldCount()) return {};
    return Field(n).Text().substr(0, 259);
}

std::int32_t FieldListDialog::GetFieldInt(const int n) const {
    const std::string text = GetFieldText(n);
    if (text.empty()) return -1;
    // Parsing stops at the first character that is no digit: "12x" gives 12, "3.7" gives 3, and
    // text without a leading number gives 0.
    return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

TypeCode FieldListDialog::GetFieldCode(const int n) const {
    const std::string text = GetFieldText(n);
    if (text.empty()) return 0;
    // In the order of every other code of the program, so that "CAsh" names the ash cliff.
    return CodeFromString(text.substr(0, 4).c_str());
}

LayerShiftDialog::LayerShiftDialog() {
    Window().SetTitle("Shift cliff levels");
    AddField(kOffsetLabel, nullptr, false);
}

CliffReplaceDialog::CliffReplaceDialog() {
    Window().SetTitle("Replace cliff type");
    AddField(kFromLabel, nullptr, false);
    AddField(kToLabel, nullptr, false);
}

DoodadReplaceDialog::DoodadReplaceDialog() {
    Window().SetTitle("Replace doodad type");
    AddField(kFromLabel, nullptr, false);
    AddField(kToLabel, nullptr, false);
    selectedOnly_ = Window().Create<tk::WidgetCheckBox>(kSelectedOnlyId, 0u);
    // Just below the two fields, whose second edit ends at 28 + 18 = 46.
    selectedOnly_->SetPosition(kLabelX, 50);
    selectedOnly_->SetSize(kEditWidth, kEditHeight);
    selectedOnly_->SetText("Selected doodads only");
}

bool DoodadReplaceDialog::GetSelectedOnly() const {
    return selectedOnly_->GetValue() != 0;
}

TileShiftDialog::TileShiftDialog() {
    Window().SetTitle("Shift tile numbers");
    AddField(kOffsetLabel, nullptr, false);
}

TileReplaceDialog::TileReplaceDialog() {
    Window().SetTitle("Replace tile");
    AddField(kFromLabel, nullptr, true);
    AddField(kToLabel, nullptr, true);
}

}  // namespace tessera
