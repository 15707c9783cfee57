/*
 * Turns a list choice into a type code's text and back for one row of a trigger parameter dialog.
 * BuildValueRow makes the TypeCodeChoice that fits the kind, and the dialog then works through
 * that interface, so it has to run before the methods that use choice_ unchecked. The doodad
 * choice keeps two vectors in step with its two controls, while the upgrade and ability choices
 * hand their calls to a list object they own. Code 0 means that nothing is chosen.
 */
#include "editor/app/trigger_editor/trigger_code_param_dialog.h"

#include <algorithm>
#include <vector>

#include "base/game_text.h"
#include "editor/app/type_choice_lists.h"
#include "editor/document/placement_type_lists.h"
#include "editor/triggers/trigger_names.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace names = trigger_names;

constexpr int kListLeft = 30;
constexpr int kRowBelowLabel = 20;
// The label's 20 plus the list's 180.
constexpr int kRowHeight = 200;
constexpr int kListHeight = 180;
constexpr int kRightMargin = 50;
constexpr int kSelectorHeight = 20;
constexpr int kListBelow = 25;
constexpr int kSelectorWidth = 160;

// The destructables by category, or the doodads by group, of the editor's tables.
class DoodadChoice final : public TypeCodeChoice {
  public:
    DoodadChoice(tk::WidgetWindow& window, const bool destructables) : destructables_(destructables) {
        selector_ = window.Create<tk::WidgetComboBox>(kParamValueFirstId, 0u);
        list_ = window.Create<tk::WidgetListBox>(kParamValueSecondId, 0u);
        std::vector<std::int32_t> groups;
        BuildDoodadGroupList(groups);
        for (const std::int32_t group : groups) {
            // Group numbers of -2 and below are destructable categories, the rest doodad groups;
            // each instance keeps its own side.
            if ((group <= -2) != destructables_) continue;
            groups_.push_back(group);
            selector_->AddItem(DoodadGroupName(group), group);
        }
        // With no groups the selector gets -1, and Refill then leaves the list empty.
        selector_->SetValue(groups_.empty() ? -1 : 0);
        Refill();
    }
    // Reaches each control's window through the control, so that window must still exist here.
    ~DoodadChoice() override {
        selector_->Window().DestroyChild(selector_);
        list_->Window().DestroyChild(list_);
    }

    // The height covers both controls: of 180 the list gets 155, as it starts 25 below the
    // selector's top.
    void Place(const int x, const int y, const int width, const int height) override {
        selector_->SetPosition(x, y);
        selector_->SetSize(std::min(width, kSelectorWidth), kSelectorHeight);
        list_->SetPosition(x, y + kListBelow);
        list_->SetSize(width, height - kListBelow);
    }

    // Refills only when the group changes, and does so before the row search, which reads codes_
    // for the new group.
    void Select(const TypeCode code) override {
        const std::int32_t group = GroupOf(code);
        const auto entry = std::find(groups_.begin(), groups_.end(), group);
        if (entry != groups_.end() && static_cast<int>(entry - groups_.begin()) != selector_->GetValue()) {
            selector_->SetValue(static_cast<int>(entry - groups_.begin()));
            Refill();
        }
        const auto row = std::find(codes_.begin(), codes_.end(), code);
        list_->SetValue(row != codes_.end() ? static_cast<int>(row - codes_.begin()) : -1);
    }

    // The row is an index into codes_; no row, or one outside it, gives 0.
    TypeCode SelectedCode() const override {
        const int row = list_->GetValue();
        return row >= 0 && row < static_cast<int>(codes_.size()) ? codes_[static_cast<std::size_t>(row)] : 0;
    }

    // Clears the list and codes_ together, so an early return leaves both empty. The chosen row is
    // not kept: RefreshLists reads the code beforehand.
    void Refill() override {
        list_->Clear();
        codes_.clear();
        const int entry = selector_->GetValue();
        if (entry < 0 || entry >= static_cast<int>(groups_.size())) return;
        BuildDoodadTypeList({groups_[static_cast<std::size_t>(entry)], 0, true}, codes_);
        // The two getters return different pointer types, so both are cast to the base that the
        // conditional needs.
        const ObjectDataTable* const table =
            destructables_ ? static_cast<const ObjectDataTable*>(GetDestructableDataTable())
                           : static_cast<const ObjectDataTable*>(GetDoodadDataTable());
        for (const TypeCode code : codes_) {
            // Without a table the name stays empty, but the row is still added to keep rows and
            // codes_ aligned.
            char name[kGameTextSize] = {};
            if (table != nullptr) table->GetName(code, name, sizeof name);
            list_->AddItem(name, static_cast<std::intptr_t>(code));
        }
    }

    void OnControlEvent(const tk::WidgetEvent& event) override {
        if (event.controlId == selector_->Id() && event.kind == tk::kEventChanged) Refill();
    }

    tk::WidgetComboBox& Selector() const override { return *selector_; }
    tk::WidgetListBox& List() const override { return *list_; }

  private:
    // Gives the number that groups_ uses: category 3 becomes -2 - 3 = -5. Without a table it is
    // -1, which no destructable entry equals.
    std::int32_t GroupOf(const TypeCode code) const {
        if (destructables_) {
            const DestructableDataTable* const table = GetDestructableDataTable();
            return table != nullptr ? -2 - table->GetCategoryIndex(code) : -1;
        }
        const DoodadDataTable* const table = GetDoodadDataTable();
        return table != nullptr ? table->GetGroupIndex(code) : -1;
    }

    bool destructables_ = false;
    tk::WidgetComboBox* selector_ = nullptr;
    tk::WidgetListBox* list_ = nullptr;
    // Entry i of the selector shows groups_[i].
    std::vector<std::int32_t> groups_;
    // Row i of the list shows codes_[i].
    std::vector<TypeCode> codes_;
};

// An upgrade, one item per upgrade.
class UpgradeChoice final : public TypeCodeChoice {
  public:
    explicit UpgradeChoice(tk::WidgetWindow& window)
        : list_(window, 0, 0, kSelectorWidth, kListHeight, kParamValueFirstId) {
        list_.SetOneLevelOnly(true);
    }
    void Place(const int x, const int y, const int width, const int height) override {
        list_.Place(x, y, width, height);
    }
    void Select(const TypeCode code) override { list_.SelectUpgrade(code, 0); }
    TypeCode SelectedCode() const override { return list_.GetSelectedCode(); }
    void Refill() override { list_.Refill(); }
    void OnControlEvent(const tk::WidgetEvent& event) override { list_.OnControlEvent(event); }
    tk::WidgetComboBox& Selector() const override { return list_.RaceSelector(); }
    tk::WidgetListBox& List() const override { return list_.List(); }

  private:
    UpgradeList list_;
};

// Hands its calls to an AbilityList; the position and size given at construction last only until
// LayoutValueRow places the row.
class AbilityChoice final : public TypeCodeChoice {
  public:
    explicit AbilityChoice(tk::WidgetWindow& window)
        : list_(window, 0, 0, kSelectorWidth, kListHeight, kParamValueFirstId) {}
    void Place(const int x, const int y, const int width, const int height) override {
        list_.Place(x, y, width, height);
    }
    void Select(const TypeCode code) override { list_.SelectAbility(code); }
    TypeCode SelectedCode() const override { return list_.GetSelectedCode(); }
    void Refill() override { list_.Refill(); }
    void OnControlEvent(const tk::WidgetEvent& event) override { list_.OnControlEvent(event); }
    tk::WidgetComboBox& Selector() const override { return list_.CategorySelector(); }
    tk::WidgetListBox& List() const override { return list_.List(); }

  private:
    AbilityList list_;
};

}  // namespace

TriggerCodeParamDialog::TriggerCodeParamDialog(const std::int32_t kind, const std::string_view typeName,
                                               tk::WidgetWindow& owner, TriggerSet* const set,
                                               const std::uint32_t options)
    : TriggerParamDialog(typeName, owner, set, options), codeKind_(kind) {}

TriggerCodeParamDialog::~TriggerCodeParamDialog() = default;

// Creates the choice before laying it out. With y = 100 the row's controls start at 120 and the
// next row may start at 300.
int TriggerCodeParamDialog::BuildValueRow(const int y) {
    switch (codeKind_) {
        case names::kTypeUpgradeCode:
            choice_ = std::make_unique<UpgradeChoice>(Window());
            break;
        case names::kTypeAbilityCode:
            choice_ = std::make_unique<AbilityChoice>(Window());
            break;
        default:
            // Takes both doodads and destructables; a kind not named above gets doodads.
            choice_ = std::make_unique<DoodadChoice>(Window(), codeKind_ == names::kTypeDestructableCode);
            break;
    }
    // A parameter without a value starts with no type chosen, so OK waits for one.
    choice_->List().SetValue(-1);
    LayoutValueRow(y);
    return y + kRowHeight;
}

// A client width of 500 gives a width of 450 from x = 30, leaving 20 at the right.
void TriggerCodeParamDialog::LayoutValueRow(const int y) {
    choice_->Place(kListLeft, y + kRowBelowLabel, Window().ClientWidth() - kRightMargin, kListHeight);
}

int TriggerCodeParamDialog::OnControlEvent(const tk::WidgetEvent& event) {
    // The selector's choice refills the list before the base checks the value row.
    if (choice_ != nullptr) choice_->OnControlEvent(event);
    return TriggerParamDialog::OnControlEvent(event);
}

// The code is read first because Refill empties the list; a code no longer listed ends up
// unselected.
void TriggerCodeParamDialog::RefreshLists(std::uint32_t) {
    const TypeCode code = choice_->SelectedCode();
    choice_->Refill();
    if (code != 0) choice_->Select(code);
}

void TriggerCodeParamDialog::FocusValueRow() {
    choice_->List().SetFocus();
}

bool TriggerCodeParamDialog::IsValueValid() const {
    return choice_->SelectedCode() != 0;
}

std::string TriggerCodeParamDialog::GetValueText() {
    const TypeCode code = choice_->SelectedCode();
    if (code == 0) return {};
    char text[kTypeCodeTextSize] = {};
    CodeToString(code, text);
    return text;
}

void TriggerCodeParamDialog::SetValueText(const std::string_view text) {
    if (text.empty()) return;
    // Only the first four characters count, so "abcde" is read as "abcd". The copy also supplies
    // the terminating null that a string_view need not have.
    const std::string value(text.substr(0, 4));
    choice_->Select(CodeFromString(value.c_str()));
}

}  // namespace tessera
