/*
 * Keeps a function list, an item and the sentence built from that item in step. A change in the
 * list runs through OnControlEvent to ChooseRow, which renames the item, gives it defaults and
 * ends in Refresh; edits made through the sentence reach the same Refresh by its change callback.
 * Refresh rebuilds the sentence and decides whether OK is enabled. While building_ is set, Refresh
 * does nothing and Resize does only the base class's part, so the constructor can create its
 * widgets in steps. Each later Resize stores the client size in the editor preferences.
 */
#include "editor/app/trigger_editor/function_dialog.h"

#include <algorithm>

#include "base/editor_support/editor_preferences.h"
#include "editor/app/editor_menu_tables.h"
#include "editor/app/layout_profile.h"
#include "editor/app/trigger_editor/trigger_function_sentence.h"
#include "editor/app/trigger_editor/trigger_param_dialog.h"
#include "editor/triggers/trigger_parameter.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/trigger_data_table.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kListId = 12;
constexpr int kMargin = 10;
constexpr int kRowHeight = 18;
constexpr int kListTop = 30;
constexpr int kHintTop = 60;
constexpr int kSentenceTop = 80;
constexpr int kSentenceLinkIdBase = 21;
constexpr std::size_t kPrefixSize = 260;
// Indexed by the item kind, so the order must follow TriggerItemKind's values 0 to 2.
constexpr const char* kTitleKeys[] = {"FUNCTION_DIALOG_EVENT", "FUNCTION_DIALOG_CONDITION",
                                      "FUNCTION_DIALOG_ACTION"};

std::string Text(const char* key) {
    return ResolveMenuText(key);
}

}  // namespace

FunctionDialog::FunctionDialog(tk::WidgetWindow& owner, const TriggerItemKind kind, TriggerSet& set)
    : DialogBase(owner), kind_(kind), item_(std::make_unique<TriggerItem>(kind, &set)) {
    // The clamp keeps a kind outside 0..2 from reading past the titles; a 5 would take the action
    // title.
    const std::string title = Text(kTitleKeys[std::clamp<int>(kind, 0, 2)]);
    Window().SetTitle(title);
    Window().SetMinimumSize(kFunctionDialogMinWidth, kFunctionDialogMinHeight);
    CreateButtons(true);
    CreateLabel(Window(), kMargin, kMargin, kFunctionDialogMinWidth - 2 * kMargin,
                (title + " - " + Text("FUNCTION_DIALOG_CHOOSE")).c_str(), 0);
    list_ = Window().Create<tk::WidgetComboBox>(kListId, 0u);
    hint_ = CreateLabel(Window(), kMargin, kHintTop, kFunctionDialogMinWidth - 2 * kMargin, "", 0);
    // A first rectangle from the minimum size: top 80, left 10, bottom 200, right 384. The Resize
    // at the end of the constructor replaces it.
    sentence_ = std::make_unique<TriggerFunctionSentence>(
        Window(), kSentenceLinkIdBase,
        SentenceRect{kSentenceTop, kMargin, kFunctionDialogMinHeight - 40, kFunctionDialogMinWidth - kMargin},
        &set, 0u);
    sentence_->SetItem(item_.get());
    sentence_->SetChangeCallback([this] { Refresh(); });
    // Runs while building_ is still set, so the Refresh inside ChooseRow returns at once; the one
    // at the end of the constructor does the work.
    FillList();
    building_ = false;
    // A stored size below the minimum, 0 included, is raised to it.
    const int width = std::max(GetEditorPrefInt(kFunctionDialogWidthPref, false), kFunctionDialogMinWidth);
    const int height = std::max(GetEditorPrefInt(kFunctionDialogHeightPref, false), kFunctionDialogMinHeight);
    Resize(width, height, 1);
    Refresh();
}

// Defined here, where TriggerFunctionSentence is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
FunctionDialog::~FunctionDialog() = default;

TriggerParamDialog* FunctionDialog::EditParameter(const int i) {
    return sentence_->OnParameterClicked(i);
}

TriggerParamDialog* FunctionDialog::ParameterDialog() const {
    return sentence_->ParameterDialog();
}

void FunctionDialog::SetUndoSink(TriggerUndoSink sink) {
    sentence_->SetUndoSink(std::move(sink));
}

void FunctionDialog::SetMapPick(TriggerMapPick pick) {
    sentence_->SetMapPick(std::move(pick));
}

TriggerParamDialog* FunctionDialog::TakePick() {
    return sentence_->TakePick();
}

void FunctionDialog::RenameVariable(const std::string_view oldName, const std::string_view newName) {
    sentence_->RenameVariable(oldName, newName);
    // sentenceText_ is a stored string, so it has to be made again to show the new name.
    Refresh();
}

void FunctionDialog::RefreshLists(const std::uint32_t word) {
    sentence_->RefreshLists(word);
}

const std::string& FunctionDialog::SentenceText() const {
    return sentenceText_;
}

// Without a table the count is 0: the list stays empty and no row is chosen.
void FunctionDialog::FillList() {
    list_->Clear();
    functionIndexes_.clear();
    const TriggerDataTable* const table = GetTriggerDataTable();
    const int count = table != nullptr ? table->GetFunctionCount(kind_) : 0;
    for (int i = 0; i < count; ++i) {
        // Cleared for each entry, so a prefix from the entry before cannot carry over.
        char prefix[kPrefixSize] = {};
        table->GetCategoryPrefix(table->GetEntryWord(kind_, i), prefix, sizeof prefix);
        list_->AddItem(std::string(prefix) + table->GetFunctionDisplayName(kind_, i));
        // Grows together with the list, so that row r stands for functionIndexes_[r]. A filter or
        // a new order must keep the two in step.
        functionIndexes_.push_back(i);
    }
    if (!functionIndexes_.empty()) ChooseRow(0);
}

// A row out of range, or a missing table, clears the selection and the item's name, which makes
// CanAccept false.
void FunctionDialog::ChooseRow(const int row) {
    const TriggerDataTable* const table = GetTriggerDataTable();
    const bool valid = table != nullptr && row >= 0 && row < static_cast<int>(functionIndexes_.size());
    list_->SetValue(valid ? row : -1);
    item_->SetName(valid ? table->GetFunctionName(kind_, functionIndexes_[static_cast<std::size_t>(row)])
                         : "");
    // Comes after SetName, because the defaults are those of the function just named.
    item_->ApplyDefaults();
    Refresh();
}

// The assignment destroys the old item while the sentence still points to it, so the sentence must
// not be used until it is given the new one below. The copy is made for no set.
void FunctionDialog::SetItem(const TriggerItem& item) {
    item_ = item.Duplicate(true, nullptr);
    const TriggerDataTable* const table = GetTriggerDataTable();
    // Stays -1 when the table is missing or lists no function of that name; the item is still
    // shown, but OK is disabled.
    int row = -1;
    for (std::size_t i = 0; table != nullptr && i < functionIndexes_.size(); ++i)
        if (item_->GetName() == table->GetFunctionName(kind_, functionIndexes_[i])) row = static_cast<int>(i);
    list_->SetValue(row);
    sentence_->SetItem(item_.get());
    Refresh();
}

bool FunctionDialog::CanAccept() const {
    if (list_->GetValue() < 0 || item_->GetName().empty()) return false;
    // A function without parameters passes straight through.
    for (int i = 0; i < item_->ParameterCount(); ++i)
        if (!item_->Parameter(i)->HasValue(true)) return false;
    return true;
}

void FunctionDialog::Refresh() {
    if (building_) return;
    hint_->SetText(
        Text(item_->ParameterCount() > 0 ? "FUNCTION_DIALOG_HINT_VALUES" : "FUNCTION_DIALOG_HINT"));
    sentenceText_ = item_->GetName().empty() ? std::string() : item_->GetDisplayText();
    sentence_->Rebuild();
    if (OkButton() != nullptr) OkButton()->SetEnabled(CanAccept());
}

// A list change ends here with 1, while a resize is laid out and then still goes on to the base
// class.
int FunctionDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.controlId == kListId && event.kind == tk::kEventChanged) {
        ChooseRow(list_->GetValue());
        return 1;
    }
    if (event.kind == tk::kEventResized && !building_)
        Resize(Window().ClientWidth(), Window().ClientHeight(), 0);
    return DialogBase::OnControlEvent(event);
}

void FunctionDialog::Resize(const int width, const int height, const int flag) {
    DialogBase::Resize(std::max(width, kFunctionDialogMinWidth), std::max(height, kFunctionDialogMinHeight),
                       flag);
    // During construction list_ and sentence_ may not exist yet.
    if (building_) return;
    // Read after the base class has resized, so the layout follows the size the window really has.
    // At 394 the list is 374 wide.
    const int clientWidth = Window().ClientWidth();
    list_->SetPosition(kMargin, kListTop);
    list_->SetSize(clientWidth - 2 * kMargin, kRowHeight);
    // The bottom edge is kept at 98 or lower down, which leaves the sentence at least one row of
    // 18.
    sentence_->SetRect(SentenceRect{kSentenceTop, kMargin,
                                    std::max(Window().ClientHeight() - 40, kSentenceTop + kRowHeight),
                                    clientWidth - kMargin});
    SetEditorPrefInt(kFunctionDialogWidthPref, Window().ClientWidth());
    SetEditorPrefInt(kFunctionDialogHeightPref, Window().ClientHeight());
}

}  // namespace tessera
