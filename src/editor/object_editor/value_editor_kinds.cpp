/*
 * Maps a field's value type to an editor kind, builds the matching dialog, and implements the
 * editors for numbers, texts, check boxes, choices, flags and object types. Each editor creates
 * its inputs in BuildContent and returns the room they need, which the base uses to size the
 * window. Setters put the stored value into the controls and getters read it back from them, so
 * the controls hold the current value. Choice and flag editors show labels but store names, and
 * tie the two together by the named value's index. Most setters need the inputs and so must wait
 * until the layout is finished.
 */
#include "editor/object_editor/value_editor_kinds.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "base/text_utilities.h"
#include "editor/app/menu_builder.h"
#include "editor/app/palettes/object_type_list.h"
#include "editor/app/value_field.h"
#include "editor/object_editor/list_value_editor.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/field_meta_table.h"
#include "objectdata/object_data_names.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace names = object_data_names;

constexpr int kInputGap = 10;
constexpr int kInputY = 3;
constexpr int kEditHeight = 20;
constexpr int kTallEditHeight = 70;
// A text limit above this many characters gets the tall box.
constexpr int kTallTextLimit = 120;
constexpr int kDefaultTextLimit = 260;
constexpr int kCharEditWidth = 25;
constexpr int kTextEditWidth = 250;
constexpr int kNumberEditWidth = 44;
// Counted from the edit's left edge, so 75 - 44 = 31 pixels remain beyond the edit itself.
constexpr int kNumberRoom = 75;
constexpr float kRealStep = 0.1f;
// Large enough to act as no bound, yet still within the range of a 32-bit integer.
constexpr float kUnboundedValue = 1.0e9f;
constexpr int kCheckRoom = 35;
constexpr int kComboHeight = 18;
constexpr int kComboRoom = 25;
constexpr int kFlagsLeft = 24;
constexpr int kFlagsTop = 24;
constexpr int kFlagRow = 18;
// Added to a column's widest label to reach the next column. A box is its label plus 20 wide, so 5
// pixels stay free between columns.
constexpr int kFlagBoxRoom = 25;
constexpr int kFlagsRight = 35;
constexpr int kFlagsBottom = 50;
constexpr int kListLeft = 5;
constexpr int kListTop = 20;
constexpr int kListWidth = 404;
constexpr int kListHeight = 400;
constexpr int kListRoomWidth = 419;
constexpr int kListRoomHeight = 500;
constexpr const char* kNoneRowKey = "VALUE_EDITOR_NONE";

// The text that is stored in the data for a named value; NamedValueLabel gives the one shown to
// the user. Comparisons and results use this one.
std::string NamedValueName(const FieldMetaTable& meta, const int type, const int n) {
    char text[kFieldTextSize];
    meta.GetNamedValueName(type, n, text, sizeof text);
    return text;
}

std::string NamedValueLabel(const FieldMetaTable& meta, const int type, const int n) {
    char text[kFieldTextSize];
    meta.GetNamedValueText(type, n, text, sizeof text);
    return text;
}

// Both types take fractions, so the number editor gives them a real field and a step of 0.1.
bool IsRealType(const int type) {
    return type == names::kRealValueType || type == 3;
}

}  // namespace

// The single place that ties value types to editors. A type without a case, negative ones
// included, becomes kNone and ends up with the plain base dialog.
ValueEditorKind ValueEditorKindOf(const int valueType) {
    switch (valueType) {
        case 0:   // int
        case 2:   // real
        case 3:   // float
        case 18:  // colorPart
            return ValueEditorKind::kNumber;
        case 1:  // bool
            return ValueEditorKind::kCheck;
        case 4:   // string
        case 5:   // char
        case 8:   // modelFile
        case 16:  // iconFile
        case 17:  // tilesetList: the tileset letters
        case 20:  // abilityCode
        case 24:  // text
            return ValueEditorKind::kText;
        case names::kUnitByValueType:
        case names::kItemByValueType:
            return ValueEditorKind::kObject;
        case 13:  // targetList
            return ValueEditorKind::kFlags;
        case 11:  // attackType
        case 12:  // armorType
        case 14:  // moveType
        case 15:  // raceName
        case 23:  // soundLabel
        case names::kFixedTextIntType:
            return ValueEditorKind::kChoice;
        case names::kUnitListType:
            return ValueEditorKind::kUnitList;
        case names::kItemListType:
            return ValueEditorKind::kItemList;
        case names::kUpgradeListType:
            return ValueEditorKind::kUpgradeList;
        case names::kAbilityListType:
            return ValueEditorKind::kAbilityList;
        case names::kHeroAbilityListType:
            return ValueEditorKind::kHeroAbilityList;
        default:
            return ValueEditorKind::kNone;
    }
}

// Returns the dialog without its inputs: FinishLayout has to follow, as ValueEditorDialog::Create
// does. The meta table must exist, which Create checks beforehand.
ValueEditorDialog* MakeValueEditor(const TypeCode field, const TypeCode objectCode, tk::WidgetWindow& owner) {
    switch (ValueEditorKindOf(GetFieldMetaTable()->GetValueType(field))) {
        case ValueEditorKind::kNumber:
            return new NumberValueEditor(field, objectCode, owner);
        case ValueEditorKind::kText:
            return new TextValueEditor(field, objectCode, owner);
        case ValueEditorKind::kCheck:
            return new CheckValueEditor(field, objectCode, owner);
        case ValueEditorKind::kChoice:
            return new ChoiceValueEditor(field, objectCode, owner);
        case ValueEditorKind::kFlags:
            return new FlagsValueEditor(field, objectCode, owner);
        case ValueEditorKind::kObject:
            return new ObjectValueEditor(field, objectCode, owner);
        case ValueEditorKind::kUnitList:
        case ValueEditorKind::kItemList:
        case ValueEditorKind::kUpgradeList:
        case ValueEditorKind::kAbilityList:
        case ValueEditorKind::kHeroAbilityList:
        case ValueEditorKind::kTextList:
            return MakeListValueEditor(field, objectCode, owner);
        case ValueEditorKind::kNone:
            break;
    }
    // The base dialog shows just the label, and its IsValid answers false, so OK stays disabled.
    return new ValueEditorDialog(field, objectCode, owner);
}

// Gives indices of named values in display order, not the texts. For a sorted list with the labels
// "Normal", "Chaos", "Hero" the result is 1, 2, 0; otherwise it is 0, 1, 2.
std::vector<int> OrderedNamedValues(const FieldMetaTable& meta, const int valueType) {
    std::vector<int> order;
    for (int n = 0; n < meta.GetNamedValueCount(valueType); ++n) order.push_back(n);
    if (!meta.IsValueListSorted(valueType)) return order;
    std::vector<std::string> labels;
    // The order is still 0, 1, 2 and so on here, so labels[n] belongs to named value n and the
    // comparison below can index by value.
    for (const int n : order) labels.push_back(NamedValueLabel(meta, valueType, n));
    // The stable sort leaves values with equal labels in table order.
    std::stable_sort(order.begin(), order.end(), [&labels](const int a, const int b) {
        return CompareTextEmptyLast(labels[static_cast<std::size_t>(a)].c_str(),
                                    labels[static_cast<std::size_t>(b)].c_str(), true) < 0;
    });
    return order;
}

// Fills columns from top to bottom, then moves right. Widths of 70 and 35 in one column give
// places (24, 24) and (24, 42) and a room of 24 + 70 + 35 = 129 by 60 + 50 = 110. An empty list
// gives no places and a room of 59 by 74.
std::vector<FlagBoxPlace> LayOutFlagBoxes(const std::vector<int>& labelWidths, ContentSize* const room) {
    std::vector<FlagBoxPlace> places;
    int columnX = kFlagsLeft;
    int widest = 0;
    int bottom = kFlagsTop;
    for (std::size_t i = 0; i < labelWidths.size(); ++i) {
        if (i > 0 && i % kFlagsPerColumn == 0) {
            // The finished column's widest label sets the step: from x 24 with 70 pixels the next
            // column starts at 119. The width then starts again from 0 for the new column.
            columnX += widest + kFlagBoxRoom;
            widest = 0;
        }
        const int y = kFlagsTop + static_cast<int>(i % kFlagsPerColumn) * kFlagRow;
        places.push_back({columnX, y});
        widest = std::max(widest, labelWidths[i]);
        // Keeps the lowest row of all columns, since a later column may be shorter than the first.
        bottom = std::max(bottom, y + kFlagRow);
    }
    if (room != nullptr) *room = {columnX + widest + kFlagsRight, bottom + kFlagsBottom};
    return places;
}

// --- Number -------------------------------------------------------------------------------------

NumberValueEditor::~NumberValueEditor() = default;

ContentSize NumberValueEditor::BuildContent() {
    field_ = std::make_unique<ValueField>(Window(), LabelWidth() + kInputGap, kInputY, kNumberEditWidth,
                                          kValueInputId, kValueInputId + 1, 0);
    const bool real = IsRealType(ValueType());
    field_->SetReal(real);
    float minimum = Meta().GetMinFloat(Field(), ObjectCode());
    float maximum = Meta().GetMaxFloat(Field(), ObjectCode());
    // A field that names no bounds takes any value rather than none.
    if (minimum == 0.0f && maximum == 0.0f) {
        // Both ends must be 0 for this: a range of 0 to 5 keeps its bounds.
        minimum = -kUnboundedValue;
        maximum = kUnboundedValue;
    }
    field_->SetMaximum(maximum);
    field_->SetMinimum(minimum);
    if (real) field_->SetStep(kRealStep);
    // Typing changes validity without passing through the setters, so the field reports edits
    // itself.
    field_->SetEditCallback([this] { UpdateOkButton(); });
    // The height of 0 leaves the window at the base's minimum height.
    return {LabelWidth() + kInputGap + kNumberRoom, 0};
}

void NumberValueEditor::SetInt(const std::int32_t value) {
    field_->SetValue(static_cast<float>(value));
    UpdateOkButton();
}

void NumberValueEditor::SetFloat(const float value) {
    field_->SetValue(value);
    UpdateOkButton();
}

std::int32_t NumberValueEditor::GetInt() const {
    return field_->GetIntValue();
}

float NumberValueEditor::GetFloat() const {
    // Answers the neutral value while the field is not built yet.
    return field_ != nullptr ? field_->GetRealValue() : kNoFloatValue;
}

void NumberValueEditor::FocusInput() {
    if (tk::WidgetEdit* const edit = field_->Edit()) {
        edit->SetFocus();
        // With everything selected, the first key typed replaces the old value.
        edit->SelectAll();
    }
}

void NumberValueEditor::CommitInput() {
    // The typed text taken again clamps it into the field's range.
    field_->SetValue(field_->GetRealValue());
}

bool NumberValueEditor::IsValid() const {
    // The null test covers an OK update that comes before BuildContent has made the field.
    return field_ != nullptr && field_->IsValid(true);
}

// --- Text ---------------------------------------------------------------------------------------

ContentSize TextValueEditor::BuildContent() {
    edit_ = Window().Create<tk::WidgetEdit>(kValueInputId, 0x10000u);
    edit_->SetPosition(LabelWidth() + kInputGap, kInputY);
    int width = kTextEditWidth;
    int height = kEditHeight;
    // Type 5 is the single character: letters only, one at most, in a narrow box.
    if (ValueType() == 5) {
        edit_->EnableCharFilter(true);
        edit_->SetCharFilter(tk::kCharLetters);
        edit_->SetTextLimit(1);
        width = kCharEditWidth;
    } else {
        // For a text the field's maximum is its length limit. A limit of 0 or less means 260
        // characters.
        const int limit = Meta().GetMaxInt(Field(), ObjectCode());
        edit_->SetTextLimit(static_cast<std::size_t>(limit > 0 ? limit : kDefaultTextLimit));
        // Tests the field's own limit, not the default: 120 keeps the low box, 121 gets the tall
        // one, and a field without a limit stays low.
        if (limit > kTallTextLimit) height = kTallEditHeight;
    }
    edit_->SetSize(width, height);
    // With a 140 pixel label the room is 250 + 140 + 20 = 410 wide, and 85 high for the low box or
    // 135 for the tall one.
    return {width + LabelWidth() + 2 * kInputGap, height + 65};
}

void TextValueEditor::SetText(const std::string& text) {
    edit_->SetText(text);
    UpdateOkButton();
}

std::string TextValueEditor::GetText() const {
    std::string text = edit_->Text();
    if (ValueType() == 5) {
        // One character, always handed back in upper case.
        text = text.substr(0, 1);
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

void TextValueEditor::FocusInput() {
    edit_->SetFocus();
    edit_->SelectAll();
}

bool TextValueEditor::IsValid() const {
    // An empty text is accepted just for fields whose editor flag is set, the same flag that gives
    // the choice editor its none row.
    return edit_ != nullptr && (!edit_->Text().empty() || Meta().HasEditorFlag(Field()));
}

// --- Check box ----------------------------------------------------------------------------------

ContentSize CheckValueEditor::BuildContent() {
    box_ = Window().Create<tk::WidgetCheckBox>(kValueInputId, 0u);
    box_->SetPosition(LabelWidth() + kInputGap, 5);
    box_->SetSize(20, 20);
    return {LabelWidth() + kCheckRoom, 0};
}

void CheckValueEditor::SetInt(const std::int32_t value) {
    // Any value other than 0 checks the box, so a stored 5 reads back as 1.
    box_->SetValue(value != 0 ? 1 : 0);
    UpdateOkButton();
}

std::int32_t CheckValueEditor::GetInt() const {
    // Any state but 1 reads as 0, so an undetermined box looks unchecked here; IsValid is what
    // keeps it from being accepted.
    return box_->GetValue() == 1 ? 1 : 0;
}

void CheckValueEditor::FocusInput() {
    box_->SetFocus();
}

bool CheckValueEditor::IsValid() const {
    return box_ != nullptr && box_->IsDetermined();
}

// --- Choice -------------------------------------------------------------------------------------

ContentSize ChoiceValueEditor::BuildContent() {
    NameLabel().SetPosition(5, 7);
    combo_ = Window().Create<tk::WidgetComboBox>(kValueInputId, 0u);
    combo_->SetPosition(LabelWidth() + kInputGap, kInputY);
    int widest = 0;
    // Adds the row and its entry together, so that combo row r and entries_[r] stay paired;
    // StoredText and SetText rely on it. An entry is a named value's index, or -1 for the none
    // row.
    const auto add = [&](const std::string& label, const int entry) {
        combo_->AddItem(label, entry);
        entries_.push_back(entry);
        widest = std::max(widest, TextPixelWidth(label));
    };
    // The none row goes in before the sorted values and is therefore row 0 when the field allows
    // it.
    if (Meta().HasEditorFlag(Field())) add(ResolveMenuText(kNoneRowKey), -1);
    for (const int n : OrderedNamedValues(Meta(), ValueType()))
        add(NamedValueLabel(Meta(), ValueType(), n), n);
    combo_->SetSize(widest + kComboRoom, kComboHeight);
    return {LabelWidth() + kInputGap + widest + kFlagsRight, 0};
}

// Translates a combo row into the text to store. No selection (row -1) and the none row both give
// an empty text; IsValid tells them apart by the row number.
std::string ChoiceValueEditor::StoredText(const int row) const {
    if (row < 0 || row >= static_cast<int>(entries_.size())) return {};
    const int entry = entries_[static_cast<std::size_t>(row)];
    return entry < 0 ? std::string() : NamedValueName(Meta(), ValueType(), entry);
}

void ChoiceValueEditor::SetText(const std::string& text) {
    // An empty text and the stored none word both mean the none row.
    const bool none = text.empty() || text == names::kNoneText;
    int found = -1;
    // Stops at the first match. The comparison is exact, with case, against stored names and not
    // labels.
    for (int row = 0; row < static_cast<int>(entries_.size()) && found < 0; ++row) {
        const int entry = entries_[static_cast<std::size_t>(row)];
        if (entry < 0 ? none : StoredText(row) == text) found = row;
    }
    // Without a match this passes -1, which clears the choice and leaves OK disabled through
    // IsValid.
    combo_->SetValue(found);
    UpdateOkButton();
}

void ChoiceValueEditor::SetInt(const std::int32_t value) {
    // Integer choices are stored as their decimal text, so 3 selects the row whose stored name is
    // "3".
    SetText(std::to_string(value));
}

std::string ChoiceValueEditor::GetText() const {
    return StoredText(combo_->GetValue());
}

std::int32_t ChoiceValueEditor::GetInt() const {
    // The reverse of SetInt: "3" gives 3, while an empty text or one that does not begin with a
    // number gives 0.
    return static_cast<std::int32_t>(std::strtol(GetText().c_str(), nullptr, 10));
}

void ChoiceValueEditor::FocusInput() {
    combo_->SetFocus();
}

bool ChoiceValueEditor::IsValid() const {
    return combo_ != nullptr && combo_->GetValue() >= 0;
}

// --- Flags --------------------------------------------------------------------------------------

ContentSize FlagsValueEditor::BuildContent() {
    std::vector<int> widths;
    std::vector<std::string> labels;
    const std::vector<int> order = OrderedNamedValues(Meta(), ValueType());
    // A first pass measures the labels, because a column's place depends on the widest label of
    // the column before it; the boxes are created in the second pass.
    for (const int n : order) {
        labels.push_back(NamedValueLabel(Meta(), ValueType(), n));
        widths.push_back(TextPixelWidth(labels.back()));
    }
    ContentSize room;
    const std::vector<FlagBoxPlace> places = LayOutFlagBoxes(widths, &room);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Ids run upward from kValueInputId, so box i has id 12 + i.
        auto* const box = Window().Create<tk::WidgetCheckBox>(kValueInputId + static_cast<int>(i), 0u);
        box->SetPosition(places[i].x, places[i].y);
        box->SetSize(widths[i] + 20, kFlagRow);
        box->SetText(labels[i]);
        // The index is kept with the box, since sorting may have moved the box away from its place
        // in the table.
        boxes_.emplace_back(box, order[i]);
    }
    return room;
}

void FlagsValueEditor::SetText(const std::string& text) {
    // Whole entries of the list, without case: a stored text inside a longer one ("air" in
    // "stair") checks nothing.
    std::vector<std::string> entries;
    // The old state does not matter: each box is set or cleared from this list alone. An entry
    // that matches no box leaves no trace, so GetText will not return it.
    SplitCommaList(text.c_str(), entries);
    for (const auto& [box, entry] : boxes_) {
        const std::string stored = NamedValueName(Meta(), ValueType(), entry);
        const bool listed = std::any_of(entries.begin(), entries.end(), [&stored](const std::string& each) {
            // A named value without a stored text can never match, even if the list holds an empty
            // entry.
            return !stored.empty() && TextEquals(each.c_str(), stored.c_str(), false);
        });
        box->SetValue(listed ? 1 : 0);
    }
}

// Rebuilds the list from the checked boxes in display order, which may differ from the order of
// the text put in. Checked "ground" and "air" boxes, in that order, give "ground,air"; with
// nothing checked the stored none word is returned instead of an empty text.
std::string FlagsValueEditor::GetText() const {
    std::string text;
    for (const auto& [box, entry] : boxes_) {
        if (box->GetValue() != 1) continue;
        if (!text.empty()) text += ',';
        text += NamedValueName(Meta(), ValueType(), entry);
    }
    return text.empty() ? std::string(names::kNoneText) : text;
}

void FlagsValueEditor::FocusInput() {
    if (!boxes_.empty()) boxes_.front().first->SetFocus();
}

// --- Object types -------------------------------------------------------------------------------

ObjectValueEditor::~ObjectValueEditor() = default;

ContentSize ObjectValueEditor::BuildContent() {
    // One class serves both types: this switch turns the unit list into an item list.
    const bool items = ValueType() == names::kItemByValueType;
    types_ = std::make_unique<ObjectTypeList>(Window(), kValueInputId + 1, kValueInputId, items);
    types_->Place(kListLeft, kListTop, kListWidth, kListHeight);
    if (items) {
        types_->SelectRace(kItemsRaceValue);
        // The items alone: the race selector has nothing else to offer here.
        types_->RaceSelector().SetVisible(false);
    }
    // Set after the race has been chosen, so that step cannot reach the callback; later selections
    // refresh the OK button.
    types_->SetSelectionCallback([this] { UpdateOkButton(); });
    types_->Show(true);
    // The list ends at 409 by 420, which leaves 10 pixels at its right and 80 below it.
    return {kListRoomWidth, kListRoomHeight};
}

void ObjectValueEditor::SetRefCode(const TypeCode code) {
    // A code of 0 or one the list cannot select clears the selection, so an earlier pick does not
    // remain as the result.
    if (code == 0 || !types_->SelectType(code)) types_->SelectNothing();
    UpdateOkButton();
}

TypeCode ObjectValueEditor::GetRefCode() const {
    return types_ != nullptr ? types_->SelectedCode() : 0;
}

// Asks the meta table with the picked type's code, not with ObjectCode(), which is the type being
// edited. No selection gives an empty text.
std::string ObjectValueEditor::GetText() const {
    const TypeCode code = GetRefCode();
    if (code == 0) return {};
    char text[kFieldTextSize];
    Meta().GetStringValue(Field(), code, text, sizeof text);
    return text;
}

void ObjectValueEditor::FocusInput() {
    types_->List().SetFocus();
}

}  // namespace tessera
