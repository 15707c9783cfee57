/*
 * Lets the user pick a type from a list, or None or a random type where the form offers them, and
 * returns the answer as a single type code. None is 0; a random choice is a made-up code whose
 * characters hold its kind and level, written by RandomLevelCode and read by ParseRandomLevelCode.
 * The form decides at construction which radio buttons exist, and the later methods test for the
 * absent ones. The random kind has to be set before the result is read, because without it a
 * checked Random yields the list's selection.
 */
#include "editor/object_editor/object_type_dialog.h"

#include <string>

#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/app/palettes/object_type_list.h"
#include "editor/app/value_field.h"
#include "editor/object_editor/value_editor_dialog.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kWeightEditId = 12;
constexpr int kWeightSpinId = 13;
constexpr int kNoneId = 14;
constexpr int kRandomId = 15;
constexpr int kTypeId = 16;
constexpr int kLevelId = 17;
constexpr int kListId = 18;
constexpr int kRaceId = 19;
constexpr int kWidth = 440;
constexpr int kHeight = 470;
constexpr int kMargin = 10;
constexpr int kBottomRoom = 45;
constexpr int kWeightHeight = 28;
constexpr int kChoiceHeight = 22;
constexpr int kChoiceWidth = 200;
constexpr float kMinWeight = 1.0f;
constexpr float kMaxWeight = 100.0f;
constexpr char kRandomMark = 'Y';
constexpr char kKindLetters[3] = {'U', 'B', 'I'};

}  // namespace

// Kind item with level 0 gives YYI0. The level takes a single character, so kRandomLevelCount must
// not exceed 10. A kind or level out of range gives 0, the code for None.
TypeCode RandomLevelCode(const std::int32_t kind, const int level) {
    if (kind < kRandomUnit || kind > kRandomItem || level < 0 || level >= kRandomLevelCount) return 0;
    const char chars[kTypeCodeTextSize] = {kRandomMark, kRandomMark, kKindLetters[kind],
                                           static_cast<char>('0' + level), '\0'};
    return CodeFromString(chars);
}

// The reverse of RandomLevelCode. The outputs are written only once the whole code has matched, so
// the caller's values survive a failure, and either pointer may be null.
bool ParseRandomLevelCode(const TypeCode code, std::int32_t* const kind, int* const level) {
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    if (text[0] != kRandomMark || text[1] != kRandomMark) return false;
    const int digit = text[3] - '0';
    if (digit < 0 || digit >= kRandomLevelCount) return false;
    for (std::int32_t k = kRandomUnit; k <= kRandomItem; ++k) {
        if (text[2] != kKindLetters[k]) continue;
        if (kind != nullptr) *kind = k;
        if (level != nullptr) *level = digit;
        return true;
    }
    return false;
}

ObjectTypeDialog::ObjectTypeDialog(tk::WidgetWindow& owner, const std::int32_t form, const bool withWeight,
                                   const bool itemsOnly)
    : DialogBase(owner), form_(form) {
    Window().SetTitle(ResolveMenuText("OBJECT_TYPE_DIALOG_TITLE"));
    CreateButtons(true);
    Resize(kWidth, kHeight, 0);
    CenterWindowOnOwner(Window());
    int y = kMargin;
    if (withWeight) {
        CreateLabel(Window(), kMargin, y + 3, 60, ResolveMenuText("OBJECT_TYPE_DIALOG_WEIGHT").c_str(), 3);
        weight_ = std::make_unique<ValueField>(Window(), 80, y, 44, kWeightEditId, kWeightSpinId, 0);
        weight_->SetMaximum(kMaxWeight);
        weight_->SetMinimum(kMinWeight);
        y += kWeightHeight;
    }
    const auto radio = [&](const int id, const char* key) {
        auto* const button = Window().Create<tk::WidgetRadioButton>(id, 1u);
        button->SetPosition(kMargin, y);
        button->SetSize(kChoiceWidth, 20);
        button->SetText(ResolveMenuText(key));
        y += kChoiceHeight;
        return button;
    };
    // With the list alone no radio button is made, and the check methods then have nothing to
    // mark.
    if (form_ == kWithNone || form_ == kWithRandom) {
        none_ = radio(kNoneId, "OBJECT_TYPE_DIALOG_NONE");
        if (form_ == kWithRandom) {
            random_ = radio(kRandomId, "OBJECT_TYPE_DIALOG_RANDOM");
            // radio() has already moved y to the next row, so one row height is taken off to get
            // back beside the Random button. Without a weight field Random sits at 32, y is then
            // 54, and 54 - 22 = 32.
            levelLabel_ = CreateLabel(Window(), kMargin + kChoiceWidth + 10, y - kChoiceHeight + 3, 40,
                                      ResolveMenuText("OBJECT_TYPE_DIALOG_LEVEL").c_str(), 2);
            level_ = Window().Create<tk::WidgetComboBox>(kLevelId, 0u);
            level_->SetPosition(kMargin + kChoiceWidth + 55, y - kChoiceHeight);
            level_->SetSize(50, 18);
            for (int level = 0; level < kRandomLevelCount; ++level)
                level_->AddItem(std::to_string(level), level);
            level_->SetValue(0);
        }
        type_ = radio(kTypeId, "OBJECT_TYPE_DIALOG_TYPE");
        Check(type_);
    }
    listX_ = kMargin;
    listY_ = y;
    types_ = std::make_unique<ObjectTypeList>(Window(), kRaceId, kListId, true);
    // The race is fixed to the items and its selector hidden, so the user cannot leave them.
    if (itemsOnly) {
        types_->SelectRace(kItemsRaceValue);
        types_->RaceSelector().SetVisible(false);
    }
    // Picking a type in the list also checks the type button, or GetResult would still answer None
    // or Random.
    types_->SetSelectionCallback([this] { Check(type_); });
    types_->Show(true);
    // Has to come last, as it places the list from listX_, listY_ and types_.
    Layout();
}

ObjectTypeDialog::~ObjectTypeDialog() = default;

void ObjectTypeDialog::Layout() {
    const int width = Window().ClientWidth() - listX_ - kMargin;
    const int height = Window().ClientHeight() - listY_ - kBottomRoom;
    types_->Place(listX_, listY_, width, height);
}

// Clears the other buttons along with setting the chosen one, so at most one is checked. Buttons
// that the form lacks are skipped.
void ObjectTypeDialog::Check(tk::WidgetRadioButton* const choice) {
    for (tk::WidgetRadioButton* const button : {none_, random_, type_}) {
        if (button != nullptr) button->SetValue(button == choice ? 1 : 0);
    }
}

bool ObjectTypeDialog::IsChecked(const tk::WidgetRadioButton* const choice) const {
    return choice != nullptr && choice->GetValue() == 1;
}

void ObjectTypeDialog::SetRandomKind(const std::int32_t kind) {
    if (kind < kRandomUnit || kind > kRandomItem) return;
    randomKind_ = kind;
    static constexpr const char* kKeys[3] = {"OBJECT_TYPE_DIALOG_RANDOM_UNIT",
                                             "OBJECT_TYPE_DIALOG_RANDOM_BUILDING",
                                             "OBJECT_TYPE_DIALOG_RANDOM_ITEM"};
    if (random_ != nullptr) random_->SetText(ResolveMenuText(kKeys[kind]));
    const bool levels = kind != kRandomBuilding;
    if (levelLabel_ != nullptr) levelLabel_->SetVisible(levels);
    if (level_ != nullptr) level_->SetVisible(levels);
}

void ObjectTypeDialog::SetNoneEnabled(const bool enabled) {
    if (none_ == nullptr) return;
    none_->SetEnabled(enabled);
    // A disabled None must not remain the answer, so the check moves to Random, or to the type
    // button when the form has no Random.
    if (!enabled && IsChecked(none_)) Check(random_ != nullptr ? random_ : type_);
}

bool ObjectTypeDialog::SetResult(const TypeCode code) {
    std::int32_t kind = kRandomNone;
    int level = 0;
    if (code == 0 && none_ != nullptr) {
        Check(none_);
    } else if (random_ != nullptr && ParseRandomLevelCode(code, &kind, &level)) {
        Check(random_);
        level_->SetValue(level);
        return types_->SelectType(code);
    }
    // The return value tells only whether the list took the code: 0 gives false even when None has
    // just been checked.
    const bool selected = code != 0 && types_->SelectType(code);
    if (selected) Check(type_);
    return selected;
}

// None comes first, then Random, then the list. A checked Random counts only when a random kind
// has been set.
TypeCode ObjectTypeDialog::GetResult() const {
    if (form_ != kListOnly && IsChecked(none_)) return 0;
    if (form_ == kWithRandom && randomKind_ != kRandomNone && IsChecked(random_))
        return RandomLevelCode(randomKind_, level_->GetValue());
    return types_->SelectedCode();
}

void ObjectTypeDialog::SetWeight(const int weight) {
    if (weight_ != nullptr) weight_->SetValue(static_cast<float>(weight));
}

int ObjectTypeDialog::GetWeight() const {
    // 0 lies outside the field's range of 1 to 100, so it can only mean that the dialog has no
    // weight field.
    return weight_ != nullptr ? weight_->GetIntValue() : 0;
}

void ObjectTypeDialog::RefreshTypes() {
    types_->Refill();
}

int ObjectTypeDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.controlId == kWeightEditId && event.kind == tk::kEventFocusLost && weight_ != nullptr) {
        weight_->SetValue(weight_->GetRealValue());
    } else if (event.controlId == kLevelId && event.kind == tk::kEventChanged) {
        // Choosing a level implies the random choice, so the user need not check Random as well.
        Check(random_);
    }
    return DialogBase::OnControlEvent(event);
}

}  // namespace tessera
