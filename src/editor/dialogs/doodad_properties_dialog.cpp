/*
 * Shows the shared properties of a group of placed objects and merges the edited ones back into
 * copies of their records. The maker opens a hold, which creates the window and links its
 * callbacks. SetRecords passes the records to LoadRecords, which fits the lists, ranges and
 * visible rows to the types present and then fills in the values. When the dialog closes,
 * StoreRecords starts from the loaded records and overwrites only what was filled in and what each
 * record's type allows. The hold's window pointer turns null once the window ends, so its methods
 * check it first.
 */
#include "editor/dialogs/doodad_properties_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/app/value_field.h"
#include "editor/dialogs/dialog_placement.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"
#include "objectdata/object_data_names.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace names = object_data_names;

constexpr float kDegreesPerRadian = 57.29577951308232f;
// An absolute tolerance in the units shown: facings are compared in degrees, not in the stored
// radians.
constexpr float kSameTolerance = 0.001f;
// A scale range narrower than this cannot be edited.
constexpr float kEmptyRangeThreshold = 0.001f;
// These two are fixed positions and have to agree with the destructable table's layout; the doodad
// slots below are found by column name.
constexpr int kDestructableMinScaleSlot = 14;
constexpr int kDestructableMaxScaleSlot = 15;
constexpr int kDoodadMinScaleSlot = names::DoodadSlot("minScale");
constexpr int kDoodadMaxScaleSlot = names::DoodadSlot("maxScale");

constexpr int kWidth = 330;
constexpr int kHeight = 250;
constexpr int kMargin = 10;
constexpr int kLabelWidth = 90;
constexpr int kFieldWidth = 80;
constexpr int kRow = 28;

// Returned by reference so that the hold's constructor and destructor can both assign it.
DoodadPropertiesDialogHold*& LastHold() {
    static DoodadPropertiesDialogHold* last = nullptr;
    return last;
}

bool Same(const float a, const float b) {
    return std::fabs(a - b) < kSameTolerance;
}

// The first record's value when every record has it, else nothing.
template <typename Get>
bool Common(const std::vector<DoodadPropertiesRecord>& records, Get get, float& value) {
    if (records.empty()) return false;
    // Set even when the records turn out to differ, so callers may use value only after a true
    // result.
    value = get(records.front());
    return std::all_of(records.begin(), records.end(),
                       [&](const DoodadPropertiesRecord& record) { return Same(get(record), value); });
}

// Takes two control ids, id and id + 1, so the ids of neighbouring fields must be at least two
// apart: facing has 13 and 14, the scales 15 to 20, life 21 and 22. The field is optional because
// an empty text stands for "differs" when shown and "leave alone" when stored.
std::unique_ptr<ValueField> Field(tk::WidgetWindow& window, const int x, const int y, const int id) {
    auto field = std::make_unique<ValueField>(window, x, y, kFieldWidth, id, id + 1, 0);
    field->SetOptional(true);
    return field;
}

}  // namespace

// Builds the rows from top to bottom. What depends on the object types, such as the variation
// list, the scale limits and the visibility of the life row, waits for LoadRecords.
DoodadPropertiesWindow::DoodadPropertiesWindow() : DialogBase(Owner::kMainWindow) {
    tk::WidgetWindow& w = Window();
    w.SetTitle(ResolveMenuText("DOODAD_PROPERTIES_TITLE"));
    Resize(kWidth, kHeight, 0);
    // Must follow Resize, because centring reads the window's client size.
    CenterDialogOnOwner(Window());
    CreateButtons(true);
    nameLine_ = w.Create<tk::WidgetStatic>(-1, 0u);
    nameLine_->SetPosition(kMargin, kMargin);
    nameLine_->SetSize(kWidth - 2 * kMargin, 16);
    const int fieldX = kMargin + kLabelWidth;
    // With a row height of 28 the variation row lies at 38, facing at 66, the scales at 94, 122
    // and 150, and life at 178.
    int y = kMargin + kRow;
    variationLabel_ = CreateLabel(w, kMargin, y + 3, kLabelWidth,
                                  ResolveMenuText("DOODAD_PROPERTIES_VARIATION").c_str(), 3);
    variation_ = w.Create<tk::WidgetComboBox>(kVariationId, 0u);
    variation_->SetPosition(fieldX, y);
    variation_->SetSize(kFieldWidth, 22);
    y += kRow;
    CreateLabel(w, kMargin, y + 3, kLabelWidth, ResolveMenuText("DOODAD_PROPERTIES_FACING").c_str(), 3);
    angle_ = Field(w, fieldX, y, kAngleId);
    angle_->SetMinimum(0.0f);
    angle_->SetMaximum(360.0f);
    angle_->SetReal(true);
    angle_->SetWrap(true);
    angle_->SetCircular(true);
    angle_->SetFilterCallback(
        [this](const float value) { return snap_ ? std::round(value / 90.0f) * 90.0f : value; });
    y += kRow;
    CreateLabel(w, kMargin, y + 3, kLabelWidth, ResolveMenuText("DOODAD_PROPERTIES_SCALE").c_str(), 3);
    for (int axis = 0; axis < 3; ++axis) {
        auto& field = scale_[static_cast<std::size_t>(axis)];
        field = Field(w, fieldX, y + axis * kRow, kScaleXId + 2 * axis);
        field->SetReal(true);
        // Lets the locked axes follow the first one while it is edited.
        field->SetChangeCallback([this] { MirrorScale(); });
    }
    y += 3 * kRow;
    lifeLabel_ =
        CreateLabel(w, kMargin, y + 3, kLabelWidth, ResolveMenuText("DOODAD_PROPERTIES_LIFE").c_str(), 3);
    life_ = Field(w, fieldX, y, kLifeId);
    life_->SetMinimum(0.0f);
    life_->SetMaximum(100.0f);
    lifeInfo_ = w.Create<tk::WidgetStatic>(-1, 0u);
    lifeInfo_->SetPosition(fieldX + kFieldWidth + 40, y + 3);
    // The width left over up to the right margin: 330 - 100 - 80 - 40 - 10 = 100.
    lifeInfo_->SetSize(kWidth - fieldX - kFieldWidth - 40 - kMargin, 16);
}

// Defined here because the header only forward-declares ValueField, and destroying the unique_ptr
// members needs the complete type.
DoodadPropertiesWindow::~DoodadPropertiesWindow() = default;

// True implies that the destructable table exists, which is why callers use that table without a
// null check afterwards. Without the table every code counts as a doodad.
bool DoodadPropertiesWindow::IsDestructable(const TypeCode code) const {
    const DestructableDataTable* const table = GetDestructableDataTable();
    return table != nullptr && table->HasCode(code, 0);
}

int DoodadPropertiesWindow::VariationCount(const TypeCode code) const {
    if (IsDestructable(code))
        return GetDestructableDataTable()->GetIntField(code, DestructableDataTable::kVariationCountSlot);
    const DoodadDataTable* const table = GetDoodadDataTable();
    return table != nullptr ? table->GetIntField(code, DoodadDataTable::kVariationCountSlot) : 0;
}

// On false, low and high are left as they were. True does not mean the scale can be edited: a type
// may have equal limits, so callers also compare the width with kEmptyRangeThreshold.
bool DoodadPropertiesWindow::ScaleRangeOf(const TypeCode code, float& low, float& high) const {
    if (IsDestructable(code)) {
        const DestructableDataTable* const table = GetDestructableDataTable();
        low = table->GetFloatField(code, kDestructableMinScaleSlot);
        high = table->GetFloatField(code, kDestructableMaxScaleSlot);
        return true;
    }
    const DoodadDataTable* const table = GetDoodadDataTable();
    if (table == nullptr || !table->HasCode(code, 0)) return false;
    low = table->GetFloatField(code, kDoodadMinScaleSlot);
    high = table->GetFloatField(code, kDoodadMaxScaleSlot);
    return true;
}

void DoodadPropertiesWindow::LoadRecords(const std::vector<DoodadPropertiesRecord>& records) {
    records_ = records;
    std::vector<TypeCode> types;
    for (const DoodadPropertiesRecord& record : records_) {
        // Collects each type once, in order of first appearance; the lists are short enough for a
        // linear search.
        if (std::find(types.begin(), types.end(), record.code) == types.end()) types.push_back(record.code);
    }
    // The empty check matters because all_of is true for an empty list.
    const bool allDestructables =
        !types.empty() &&
        std::all_of(types.begin(), types.end(), [&](const TypeCode code) { return IsDestructable(code); });
    const bool anyDestructable =
        std::any_of(types.begin(), types.end(), [&](const TypeCode code) { return IsDestructable(code); });

    std::string name = ResolveMenuText("DOODAD_PROPERTIES_SEVERAL_TYPES");
    if (types.size() == 1) {
        char text[256] = {};
        const ObjectDataTable* const table =
            IsDestructable(types[0]) ? static_cast<const ObjectDataTable*>(GetDestructableDataTable())
                                     : static_cast<const ObjectDataTable*>(GetDoodadDataTable());
        // A type without a table or a name is shown by its code.
        if (table == nullptr || !table->GetName(types[0], text, sizeof text)) CodeToString(types[0], text);
        name = text;
    }
    char count[20];
    std::snprintf(count, sizeof count, " (%d)", static_cast<int>(records_.size()));
    nameLine_->SetText(name + count);

    // The list is as long as the type with the most variations needs; StoreRecords limits the
    // choice for types with fewer.
    int variations = 0;
    for (const TypeCode code : types) variations = std::max(variations, VariationCount(code));
    variation_->Clear();
    for (int v = 0; v < variations; ++v) variation_->AddItem(std::to_string(v));
    variationLabel_->SetVisible(variations > 1);
    variation_->SetVisible(variations > 1);

    // Several types keep the widest range between them.
    float low = 0.0f;
    float high = 0.0f;
    bool first = true;
    // A crate of 0.8 to 1.2 with a tree of 0.5 to 2.0 gives 0.5 to 2.0. The first flag keeps the
    // initial zeros out of the minimum and maximum; if no type has a range, both stay zero and
    // scaling is disabled.
    for (const TypeCode code : types) {
        float typeLow = 0.0f;
        float typeHigh = 0.0f;
        if (!ScaleRangeOf(code, typeLow, typeHigh)) continue;
        low = first ? typeLow : std::min(low, typeLow);
        high = first ? typeHigh : std::max(high, typeHigh);
        first = false;
    }
    const bool scalable = high - low > kEmptyRangeThreshold;
    for (int axis = 0; axis < 3; ++axis) {
        ValueField& field = *scale_[static_cast<std::size_t>(axis)];
        field.SetMinimum(low * kScaleDisplayFactor);
        field.SetMaximum(high * kScaleDisplayFactor);
        // Destructables scale evenly, so when nothing else is selected only the first axis can be
        // edited and MirrorScale fills the others. One doodad in the selection unlocks all three.
        field.SetEnabled(scalable && (axis == 0 || !allDestructables));
    }
    snap_ = false;
    angle_->SetStep(snap_ ? 90.0f : 1.0f);

    // One destructable is enough to show the row; StoreRecords keeps life away from the doodads.
    lifeShown_ = anyDestructable;
    lifeLabel_->SetVisible(lifeShown_);
    life_->Show(lifeShown_);
    lifeInfo_->SetVisible(lifeShown_);
    lifeInfo_->SetText("");
    // A hit point figure makes sense only for a single type. allDestructables also guarantees that
    // the table read here exists.
    if (types.size() == 1 && allDestructables) {
        const std::int32_t hitPoints =
            GetDestructableDataTable()->GetIntFieldByName(types[0], "hitPoints", 0);
        lifeInfo_->SetText(ResolveMenuText("DOODAD_PROPERTIES_LIFE_INFO") + " " + std::to_string(hitPoints));
    }
    // Comes last because the values are checked against the new list length and shown in fields
    // whose limits are now set.
    ShowValues();
}

void DoodadPropertiesWindow::ShowValues() {
    float value = 0.0f;
    // A common variation beyond the list, such as 5 in a list of three, is shown as no selection,
    // and StoreRecords then leaves it as it was.
    if (Common(
            records_, [](const DoodadPropertiesRecord& r) { return static_cast<float>(r.variation); },
            value) &&
        value >= 0.0f && static_cast<int>(value) < variation_->Count())
        variation_->SetValue(static_cast<std::int32_t>(value));
    else
        variation_->SetValue(tk::kNoSelection);
    // Objects facing 10 and 20 degrees leave the field empty instead of showing the first one's
    // angle.
    if (Common(
            records_, [](const DoodadPropertiesRecord& r) { return r.facing * kDegreesPerRadian; }, value))
        angle_->SetValue(value);
    else
        angle_->ClearIfOptional();
    for (int axis = 0; axis < 3; ++axis) {
        ValueField& field = *scale_[static_cast<std::size_t>(axis)];
        if (Common(
                records_,
                [axis](const DoodadPropertiesRecord& r) { return r.scale[axis] * kScaleDisplayFactor; },
                value))
            field.SetValue(value);
        else
            field.ClearIfOptional();
    }
    if (Common(
            records_, [](const DoodadPropertiesRecord& r) { return static_cast<float>(r.life); }, value))
        life_->SetValue(value);
    else
        life_->ClearIfOptional();
}

// Copies the first axis as text, so an emptied field carries over too.
void DoodadPropertiesWindow::MirrorScale() {
    const ValueField& x = *scale_[0];
    for (int axis = 1; axis < 3; ++axis) {
        ValueField& field = *scale_[static_cast<std::size_t>(axis)];
        // An axis that can be edited keeps its own value; one without an edit control is treated
        // as locked.
        if (field.Edit() != nullptr && field.Edit()->IsEnabled()) continue;
        if (x.GetText().empty())
            field.SetText("");
        else
            field.SetText(x.GetText());
    }
}

// Works on a copy and changes nothing in the window, so it can be called again if the dialog stays
// open.
std::vector<DoodadPropertiesRecord> DoodadPropertiesWindow::StoreRecords() const {
    std::vector<DoodadPropertiesRecord> out = records_;
    const std::int32_t variation = variation_->GetValue();
    const bool angleSet = !angle_->GetText().empty();
    const float angle = angleSet ? angle_->GetRealValue() / kDegreesPerRadian : 0.0f;
    for (DoodadPropertiesRecord& record : out) {
        const bool destructable = IsDestructable(record.code);
        // A negative value means no selection. Otherwise the choice is cut to the type's last
        // variation: 2 for a crate with one variation gives min(2, 0) = 0. The inner max keeps a
        // type with no variations at 0 instead of -1.
        if (variation >= 0)
            record.variation = std::min(variation, std::max(VariationCount(record.code) - 1, 0));
        if (angleSet) record.facing = angle;
        float low = 0.0f;
        float high = 0.0f;
        // Checked for each record, because a mixed selection can enable the fields while some of
        // its types have a fixed scale.
        if (ScaleRangeOf(record.code, low, high) && high - low > kEmptyRangeThreshold) {
            if (!scale_[0]->GetText().empty())
                record.scale[0] = scale_[0]->GetRealValue() / kScaleDisplayFactor;
            for (int axis = 1; axis < 3; ++axis) {
                const ValueField& field = *scale_[static_cast<std::size_t>(axis)];
                // Follows the record's own first axis and not the text fields, since in a mixed
                // selection the other two may hold values meant for doodads.
                if (destructable)
                    record.scale[axis] = record.scale[0];
                else if (!field.GetText().empty())
                    record.scale[axis] = field.GetRealValue() / kScaleDisplayFactor;
            }
        }
        if (destructable && !life_->GetText().empty()) record.life = life_->GetIntValue();
    }
    return out;
}

DoodadPropertiesDialogHold::DoodadPropertiesDialogHold() : window_(new DoodadPropertiesWindow()) {
    LastHold() = this;
    // The window owns itself, so this is how the hold learns that its pointer is no longer valid.
    window_->SetAuxCallback([this] { window_ = nullptr; });
    window_->SetCloseCallback([this](const int accepted) {
        // With no client callback the answer is 1; otherwise the client's answer goes back to the
        // window, which lets the client refuse an OK and keep the dialog open.
        if (callback_ == nullptr) return 1;
        // Cancel hands the records back untouched, as the layer gave them.
        return callback_(context_, accepted != 0, window_->StoreRecords());
    });
}

DoodadPropertiesDialogHold::~DoodadPropertiesDialogHold() {
    // An older hold must not clear the entry of one made after it.
    if (LastHold() == this) LastHold() = nullptr;
    if (window_ != nullptr) {
        // Uses a local copy because ending the dialog can run the callback that nulls window_. The
        // close callback is removed first so that the client is not called from a hold being
        // destroyed.
        DoodadPropertiesWindow* const window = window_;
        window->SetCloseCallback(nullptr);
        window->EndDialog();
    }
}

void DoodadPropertiesDialogHold::SetCloseCallback(const CloseCallback callback, void* const context) {
    callback_ = callback;
    context_ = context;
}

void DoodadPropertiesDialogHold::SetRecords(const std::vector<DoodadPropertiesRecord>& records) {
    // Once the window has closed this does nothing; the records are not kept for later.
    if (window_ != nullptr) window_->LoadRecords(records);
}

void DoodadPropertiesDialogHold::Show() {
    if (window_ == nullptr) return;
    window_->Window().Activate();
    window_->Window().Show(true);
}

void DoodadPropertiesDialogHold::EndDialog() {
    if (window_ != nullptr) window_->EndDialog();
}

// The maker has no state, so one static instance serves all callers and the reference stays valid.
// Open ignores the window it is given, because the dialog names the main window as its owner
// itself.
const DoodadPropertiesDialogs& DoodadPropertiesDialogMaker() {
    class Maker final : public DoodadPropertiesDialogs {
      public:
        std::unique_ptr<DoodadPropertiesDialog> Open(void* /*editorWindow*/) const override {
            return std::make_unique<DoodadPropertiesDialogHold>();
        }
    };
    static const Maker maker;
    return maker;
}

// Null before the first dialog and after the latest hold is destroyed. A hold returned here may
// still have a null Window() if its dialog has closed.
DoodadPropertiesDialogHold* LastDoodadPropertiesDialog() {
    return LastHold();
}

}  // namespace tessera
