/*
 * Builds and runs a dialog that edits one line of a random group in one of two layouts, fixed at
 * construction. The layout decides which controls exist, and later methods tell the two apart by
 * the null pointers of controls that were not created. A caller fills the dialog with SetKinds, or
 * with SetChance and SetCodes, and reads it back through the matching getters, where a visible
 * control means the position is in use. A click on a choose button opens an object dialog, whose
 * close callback writes the chosen code back into the position.
 */
#include "editor/dialogs/random_group_row_dialog.h"

#include <algorithm>
#include <string>

#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/app/value_field.h"
#include "editor/dialogs/dialog_placement.h"
#include "editor/object_editor/object_type_dialog.h"
#include "editor/object_editor/value_editor_dialog.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/unit_data_table.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kWidth = 460;
constexpr int kMargin = 10;
constexpr int kRow = 26;
constexpr int kLabelWidth = 90;
constexpr int kChooseWidth = 70;
// The order gives the kind numbers: the index in this array is the selector's value, so unit is 0,
// building 1 and item 2, as the rest of this code tests them.
constexpr const char* kKindKeys[] = {"RANDOM_GROUP_KIND_UNIT", "RANDOM_GROUP_KIND_BUILDING",
                                     "RANDOM_GROUP_KIND_ITEM"};

std::string WithLevel(std::string name, const std::int32_t level) {
    return name + " (" + ResolveMenuText("RANDOM_GROUP_LEVEL") + " " + std::to_string(level) + ")";
}

}  // namespace

// Tries the special codes first, then the data table that fits the kind, and last the raw code as
// text, so a code that no table can name still shows something.
std::string RandomGroupCodeText(const TypeCode code, const std::int32_t kind) {
    if (code == 0) return ResolveMenuText("RANDOM_GROUP_NONE");
    // A level code: "YY", the kind letter and '0' + level (level 10 the character after '9').
    if ((code >> 16) == 0x5959u) {
        // For example 0x5959553A gives the letter 'U' (0x55) and the level 0x3A - 0x30 = 10, the
        // two-digit level that still fits one character.
        const char letter = static_cast<char>(code >> 8 & 0xFF);
        const int level = static_cast<int>(code & 0xFF) - '0';
        // A letter other than 'I' or 'B' reads as a unit. The letter decides here, not the kind
        // argument.
        const char* const key = letter == 'I'   ? "RANDOM_GROUP_RANDOM_ITEM"
                                : letter == 'B' ? "RANDOM_GROUP_RANDOM_BUILDING"
                                                : "RANDOM_GROUP_RANDOM_UNIT";
        return ResolveMenuText(key) + " " + std::to_string(level);
    }
    char name[256] = {};
    if (kind == 2) {
        if (const ItemDataTable* const items = GetItemDataTable(); items != nullptr) {
            items->GetName(code, name, sizeof name);
            // An empty buffer after the lookup means the table gave no name; control then falls
            // through to the raw code below.
            if (name[0] != '\0') return WithLevel(name, items->GetIntField2(code));
        }
    } else if (const UnitDataTable* const units = GetUnitDataTable(); units != nullptr) {
        units->GetName(code, name, sizeof name);
        // Units (kind 0) carry a level in their text, while buildings show the bare name.
        if (name[0] != '\0') return kind == 0 ? WithLevel(name, units->GetLevel(code)) : std::string(name);
    }
    CodeToString(code, name);
    return name;
}

RandomGroupRowDialog::RandomGroupRowDialog(tk::WidgetWindow& owner, const bool kindsMode)
    : DialogBase(owner), kindsMode_(kindsMode) {
    tk::WidgetWindow& w = Window();
    w.SetTitle(ResolveMenuText(kindsMode ? "RANDOM_GROUP_ROW_KINDS_TITLE" : "RANDOM_GROUP_ROW_TITLE"));
    // Kinds mode starts the positions at y = 10. Row mode starts them at 10 + 26 + 10 = 46, which
    // leaves the first line to the chance field.
    const int rowsTop = kMargin + (kindsMode ? 0 : kRow + kMargin);
    Resize(kWidth, rowsTop + kRandomGroupMaxColumns * kRow + 50, 0);
    CenterDialogOnOwner(w);
    CreateButtons(true);
    if (!kindsMode) {
        CreateLabel(w, kMargin, kMargin + 3, kLabelWidth,
                    ResolveMenuText("RANDOM_GROUP_CHANCE_COLUMN").c_str(), 3);
        chance_ = std::make_unique<ValueField>(w, kMargin + kLabelWidth, kMargin, 60, kChanceEditId,
                                               kChanceSpinId, 0);
        chance_->SetMinimum(0.0f);
        chance_->SetMaximum(100.0f);
        chance_->SetReal(false);
    }
    const std::string positionText =
        ResolveMenuText(kindsMode ? "RANDOM_GROUP_KINDS" : "RANDOM_GROUP_POSITION");
    for (int p = 0; p < kRandomGroupMaxColumns; ++p) {
        Position& row = rows_[static_cast<std::size_t>(p)];
        const int y = rowsTop + p * kRow;
        // Labels exist in both modes, so SetKinds and SetCodes can use them without a null test,
        // unlike the controls made below.
        row.label = CreateLabel(w, kMargin, y + 3, kLabelWidth,
                                (positionText + " " + std::to_string(p + 1)).c_str(), 3);
        if (kindsMode) {
            row.kind = w.Create<tk::WidgetComboBox>(kFirstKindId + p, 0u);
            row.kind->SetPosition(kMargin + kLabelWidth, y);
            row.kind->SetSize(150, 22);
            // Items go in by kind number, so the selected index can be stored as the kind without
            // a lookup.
            for (const char* const key : kKindKeys) row.kind->AddItem(ResolveMenuText(key));
        } else {
            // The id carries the position: OnControlEvent subtracts kFirstChooseId to get p back.
            row.choose = w.Create<tk::WidgetButton>(kFirstChooseId + p, 0u);
            row.choose->SetPosition(kMargin + kLabelWidth, y);
            row.choose->SetSize(kChooseWidth, 22);
            row.choose->SetText(ResolveMenuText("RANDOM_GROUP_CHOOSE"));
            row.name = w.Create<tk::WidgetStatic>(-1, 0u);
            row.name->SetOption(0);
            row.name->SetPosition(kMargin + kLabelWidth + kChooseWidth + kMargin, y + 3);
            // The name starts at x = 10 + 90 + 70 + 10 = 180 and is 460 - 190 = 270 wide, so it
            // ends at 450, one margin short of the right edge.
            row.name->SetSize(kWidth - (kLabelWidth + kChooseWidth + 3 * kMargin), 16);
        }
    }
}

// An object dialog that is still open holds a callback that captures this. It is replaced by one
// that touches nothing before the dialog is ended, so that closing cannot reach a half-destroyed
// object.
RandomGroupRowDialog::~RandomGroupRowDialog() {
    if (objectDialog_ != nullptr) {
        ObjectTypeDialog* const dialog = objectDialog_;
        objectDialog_ = nullptr;
        dialog->SetCloseCallback([](int) { return 1; });
        dialog->EndDialog();
    }
}

// Reads kinds for the first count positions and hides the rest. In row mode, where there are no
// selectors, this changes just the labels.
void RandomGroupRowDialog::SetKinds(const std::int32_t count, const std::int32_t* const kinds) {
    for (int p = 0; p < kRandomGroupMaxColumns; ++p) {
        Position& row = rows_[static_cast<std::size_t>(p)];
        const bool shown = p < count;
        row.label->SetVisible(shown);
        if (row.kind == nullptr) continue;
        row.kind->SetVisible(shown);
        // The clamp keeps the value on one of the three items: a kind of 7 would show as 2, a kind
        // of -1 as 0.
        if (shown) row.kind->SetValue(std::clamp(kinds[p], 0, 2));
    }
}

void RandomGroupRowDialog::GetKinds(std::int32_t* const kinds) const {
    for (int p = 0; p < kRandomGroupMaxColumns; ++p) {
        const Position& row = rows_[static_cast<std::size_t>(p)];
        // A selector without a selection gives a negative value, which is stored as 0, a unit.
        if (row.kind != nullptr && row.kind->IsVisible()) kinds[p] = std::max(row.kind->GetValue(), 0);
    }
}

// Does nothing in kinds mode, which has no chance field; GetChance then answers 0.
void RandomGroupRowDialog::SetChance(const std::int32_t chance) {
    if (chance_ != nullptr) chance_->SetValue(static_cast<float>(chance));
}

std::int32_t RandomGroupRowDialog::GetChance() const {
    return chance_ != nullptr ? chance_->GetIntValue() : 0;
}

// Both arrays need at least count entries. A position beyond count is hidden and keeps its old
// code, but GetCodes skips it.
void RandomGroupRowDialog::SetCodes(const std::int32_t count, const TypeCode* const codes,
                                    const std::int32_t* const kinds) {
    for (int p = 0; p < kRandomGroupMaxColumns; ++p) {
        Position& row = rows_[static_cast<std::size_t>(p)];
        const bool shown = p < count;
        row.label->SetVisible(shown);
        if (row.choose == nullptr) continue;
        row.choose->SetVisible(shown);
        row.name->SetVisible(shown);
        if (!shown) continue;
        // Kind and code are both set before the text is refreshed, since ShowPosition reads the
        // two together.
        row.objectKind = kinds[p];
        row.code = codes[p];
        ShowPosition(p);
    }
}

void RandomGroupRowDialog::GetCodes(TypeCode* const codes) const {
    for (int p = 0; p < kRandomGroupMaxColumns; ++p) {
        const Position& row = rows_[static_cast<std::size_t>(p)];
        if (row.name != nullptr && row.name->IsVisible()) codes[p] = row.code;
    }
}

void RandomGroupRowDialog::ShowPosition(const int p) {
    Position& row = rows_[static_cast<std::size_t>(p)];
    row.name->SetText(RandomGroupCodeText(row.code, row.objectKind));
}

// Allows one object dialog at a time, because choosing_ and objectDialog_ can remember just one
// pending choice. Further clicks are ignored until the close callback resets them.
void RandomGroupRowDialog::ChooseObject(const int p) {
    if (objectDialog_ != nullptr || kindsMode_) return;
    const Position& row = rows_[static_cast<std::size_t>(p)];
    choosing_ = p;
    objectDialog_ = new ObjectTypeDialog(Window(), ObjectTypeDialog::kWithRandom, false, row.objectKind == 2);
    // The callback is in place before the dialog is shown, so closing it cannot leave
    // objectDialog_ pointing at a finished dialog.
    objectDialog_->SetCloseCallback([this](const int accepted) { return OnObjectDialogClosed(accepted); });
    objectDialog_->SetRandomKind(row.objectKind);
    if (row.objectKind != 2) objectDialog_->Window().SetTitle(ResolveMenuText("RANDOM_GROUP_CHOOSE_UNIT"));
    PlaceWindowBeside(objectDialog_->Window(), Window(), 1);
    // Hands over the position's present code, so the choice starts from what the row already
    // holds.
    objectDialog_->SetResult(row.code);
    objectDialog_->Window().Show(true);
}

int RandomGroupRowDialog::OnObjectDialogClosed(const int accepted) {
    if (accepted != 0 && objectDialog_ != nullptr && choosing_ >= 0) {
        // The result has to be read before the pointer is dropped below. When the dialog was
        // cancelled, accepted is 0 and the old code stays.
        rows_[static_cast<std::size_t>(choosing_)].code = objectDialog_->GetResult();
        ShowPosition(choosing_);
    }
    objectDialog_ = nullptr;
    choosing_ = -1;
    return 1;
}

int RandomGroupRowDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.kind == tk::kEventClick && event.controlId >= kFirstChooseId &&
        event.controlId < kFirstChooseId + kRandomGroupMaxColumns)
        ChooseObject(event.controlId - kFirstChooseId);
    // Choose clicks go on to the base class too, along with the events this class does not handle.
    return DialogBase::OnControlEvent(event);
}

}  // namespace tessera
