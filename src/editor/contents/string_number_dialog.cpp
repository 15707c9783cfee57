/*
 * Gathers {old, new} number pairs for the open map's strings and changes nothing in the map before
 * Apply. Load fills entries_, and FillList shows them through order_, storing in each row the
 * entry's index, so that sorting never moves an entry. EditSelectedNumber opens a child dialog
 * whose close callback hands the typed number to AcceptNumber, which refuses clashes. Apply passes
 * the changed pairs to RenumberMapStrings, which works on the document alone, without the dialog.
 */
#include "editor/contents/string_number_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/text_utilities.h"
#include "editor/contents/contents_tables.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/triggers/trigger_set.h"
#include "platform/app/message_box.h"
#include "platform/app/windows.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "world/map/map_info.h"
#include "world/map/map_strings.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kListId = 12;
constexpr std::uint32_t kListStyle = 0x10000;
constexpr int kWidth = 620;
constexpr int kHeight = 450;
constexpr int kNumberWidth = 60;
// The three columns take 60 + 60 + 472 = 592 of the list's 610, so they fit without scrolling
// sideways.
constexpr int kTextWidth = 472;
constexpr int kNumberFieldId = 12;
constexpr const char* kTakenFormatKey = "STRING_NUMBER_TAKEN";

// A map information text that refers to a renumbered string refers to its new number.
template <std::size_t N>
void RemapReference(char (&field)[N], const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    // A text that is not a string reference gives a negative id and stays as the user typed it.
    const std::int32_t id = MapStrings::ParseReference(field);
    if (id < 0) return;
    // The id is read once, before the loop, so a number just written is never looked up again.
    // With the pair {5, 9}, a field that refers to 5 ends up referring to 9.
    for (const auto& [from, to] : pairs) {
        if (from == id) {
            // N is deduced from the array, so the size passed is the field's real size; a plain
            // pointer would not compile here.
            MapStrings::FormatReference(to, field, N);
            return;
        }
    }
}

}  // namespace

NumberEntryDialog::NumberEntryDialog(tk::WidgetWindow& owner, const std::int32_t value) : DialogBase(owner) {
    Window().Resize(220, 90, 1);
    Window().SetTitle(ContentsText("STRING_NUMBER_CAPTION"));
    CreateButtons(true);
    field_ = Window().Create<tk::WidgetEdit>(kNumberFieldId, 0u);
    field_->SetPosition(10, 10);
    field_->SetSize(200, 18);
    field_->SetText(std::to_string(value));
    field_->SetFocus();
}

bool NumberEntryDialog::GetNumber(std::int32_t* const value) const {
    const std::string& text = field_->Text();
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol stops at the first character it can't use, so "12a" leaves end at the "a" and is
    // refused, as are "0" and "1000" by the range. A number too long for a long comes back clamped
    // to its limits and fails the range too. The output is written on success alone.
    const long number = std::strtol(text.c_str(), &end, 10);
    if (end == nullptr || *end != '\0' || number < kStringNumberMinimum || number > kStringNumberMaximum)
        return false;
    *value = static_cast<std::int32_t>(number);
    return true;
}

StringNumberDialog::StringNumberDialog() : DialogBase(Owner::kMainWindow) {
    Window().Resize(kWidth, kHeight, 1);
    Window().SetTitle(ContentsText("STRING_NUMBER_TITLE"));
    CreateButtons(true);
    list_ = Window().Create<tk::WidgetListView>(kListId, kListStyle);
    list_->SetPosition(5, 5);
    list_->SetSize(610, 420);
    list_->AddColumn(ContentsText("STRING_NUMBER_OLD"), kNumberWidth);
    list_->AddColumn(ContentsText("STRING_NUMBER_NEW"), kNumberWidth);
    list_->AddColumn(ContentsText("STRING_NUMBER_TEXT"), kTextWidth);
}

StringNumberDialog::~StringNumberDialog() {
    // The member is cleared before EndDialog, so code reached from that call finds no open child
    // through it.
    if (numberDialog_ != nullptr) {
        NumberEntryDialog* const open = numberDialog_;
        numberDialog_ = nullptr;
        open->EndDialog();
    }
}

void StringNumberDialog::Load(EditorWorkspace& workspace) {
    entries_.clear();
    MapDocument* const document = workspace.GetDocument();
    // The pointer is borrowed from the document and read again on each refill, so the document
    // must stay alive while the list is in use.
    strings_ = document != nullptr ? &document->Strings() : nullptr;
    if (strings_ != nullptr)
        for (const MapStrings::Entry& entry : strings_->Entries()) entries_.push_back({entry.id, entry.id});
    FillList();
}

// Looks the text up by the old number, because the string table keeps its old numbers until Apply;
// the new number would find nothing or another string.
std::string StringNumberDialog::TextOf(const Entry& entry) const {
    const char* const text = strings_ != nullptr ? strings_->GetText(entry.oldNumber) : nullptr;
    return text != nullptr ? text : "";
}

void StringNumberDialog::FillList() {
    // The selection is remembered by old number before the rows go, since a row's position may
    // change with the sort while the old number doesn't.
    const int selected = list_->SelectedRow();
    const std::int32_t keep =
        selected >= 0 ? entries_[static_cast<std::size_t>(list_->RowData(selected))].oldNumber : -1;
    list_->SetRedraw(false);
    list_->DeleteAllRows();
    // Indices are sorted instead of the entries, which keeps editedEntry_ and the row data
    // pointing at the same entry after a new sort.
    order_.resize(entries_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    // The stable sort leaves entries with equal keys, such as two identical texts, in the order
    // Load gave them.
    std::stable_sort(order_.begin(), order_.end(), [this](const int a, const int b) {
        const Entry& x = entries_[static_cast<std::size_t>(a)];
        const Entry& y = entries_[static_cast<std::size_t>(b)];
        // For {3, 9} and {5, 5} this puts 5 first, while the default order by old number puts 3
        // first.
        if (sortColumn_ == 1) return x.newNumber < y.newNumber;
        // TextOf returns temporary strings; they live until the whole comparison is done, so both
        // pointers stay valid during the call.
        if (sortColumn_ == 2) return CompareTextEmptyLast(TextOf(x).c_str(), TextOf(y).c_str(), false) < 0;
        return x.oldNumber < y.oldNumber;
    });
    int reselect = -1;
    for (const int index : order_) {
        const Entry& entry = entries_[static_cast<std::size_t>(index)];
        const int row = list_->AddRow(
            {std::to_string(entry.oldNumber), std::to_string(entry.newNumber), TextOf(entry)}, index);
        if (entry.oldNumber == keep) reselect = row;
    }
    list_->SetRedraw(true);
    if (reselect >= 0) {
        list_->SetSelectedRow(reselect);
        list_->EnsureVisible(reselect);
    }
}

void StringNumberDialog::SetSortColumn(const int column) {
    // A second click on the same title changes nothing; the order is not reversed.
    if (column == sortColumn_ || column < 0 || column > 2) return;
    sortColumn_ = column;
    FillList();
}

std::vector<std::pair<std::int32_t, std::int32_t>> StringNumberDialog::ChangedNumbers() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    // From {3, 3} and {5, 9} only {5, 9} is returned. An entry set back to its old number drops
    // out again.
    for (const Entry& entry : entries_)
        if (entry.newNumber != entry.oldNumber) pairs.emplace_back(entry.oldNumber, entry.newNumber);
    return pairs;
}

void StringNumberDialog::Apply(EditorWorkspace& workspace) const {
    const auto pairs = ChangedNumbers();
    // Leaving before MarkModified keeps an unchanged map from being marked as modified.
    if (pairs.empty()) return;
    if (MapDocument* const document = workspace.MarkModified()) RenumberMapStrings(*document, pairs);
}

bool StringNumberDialog::AcceptNumber(const int entry, const std::int32_t value) {
    if (entry < 0 || entry >= static_cast<int>(entries_.size())) return false;
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        // Skipping the entry itself lets it keep its number or go back to its old one.
        if (i == entry) continue;
        const Entry& other = entries_[static_cast<std::size_t>(i)];
        // An old number stays taken even when its string moves away: with {5, 9}, both 5 and 9 are
        // refused to the others. Swaps and chains therefore can't arise, no pair's target is
        // another pair's source, and the order of the pairs doesn't matter.
        if (other.oldNumber == value || other.newNumber == value) {
            char text[300] = {};
            std::snprintf(text, sizeof text, ContentsText(kTakenFormatKey).c_str(), static_cast<int>(value));
            platform::app::ShowMessageBox(platform::app::GetAppWindow(platform::app::kMessageBoxOwner), 0,
                                          text, Window().Title().c_str());
            return false;
        }
    }
    entries_[static_cast<std::size_t>(entry)].newNumber = value;
    FillList();
    return true;
}

void StringNumberDialog::EditSelectedNumber() {
    const int row = list_->SelectedRow();
    if (row < 0 || numberDialog_ != nullptr) return;
    // Keeps the entry's index, not the row, because accepting a number refills the list and may
    // move the row.
    editedEntry_ = static_cast<int>(list_->RowData(row));
    // The field starts with the current new number, so a second edit goes on from the first.
    numberDialog_ =
        new NumberEntryDialog(Window(), entries_[static_cast<std::size_t>(editedEntry_)].newNumber);
    // A bad or taken number returns 0 with both members still set, so the user's entry can be
    // corrected. Cancelling or an accepted number clears them and returns 1, after which
    // EditSelectedNumber can open another dialog.
    numberDialog_->SetCloseCallback([this](const int accepted) {
        if (accepted != 0) {
            std::int32_t value = 0;
            if (numberDialog_ == nullptr || !numberDialog_->GetNumber(&value) ||
                !AcceptNumber(editedEntry_, value))
                return 0;
        }
        numberDialog_ = nullptr;
        editedEntry_ = -1;
        return 1;
    });
    numberDialog_->Window().Show(true);
    numberDialog_->Window().Activate();
}

int StringNumberDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.controlId == kListId) {
        if (event.kind == tk::kEventItemActivated || event.kind == tk::kEventNodeActivated)
            EditSelectedNumber();
        // A click on a column title sorts by it.
        if (event.kind == 16) SetSortColumn(event.value);
    }
    return DialogBase::OnControlEvent(event);
}

void RenumberMapStrings(MapDocument& document,
                        const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    if (pairs.empty()) return;
    document.Strings().RenumberIds(pairs);
    // A document without a trigger set still gets its strings and map information renumbered.
    if (TriggerSet* const triggers = GetTriggerSet(document.Triggers())) triggers->RemapStrings(pairs);
    MapInfo& info = document.Info();
    RemapReference(info.name, pairs);
    RemapReference(info.suggestedPlayers, pairs);
    RemapReference(info.text97, pairs);
    RemapReference(info.description, pairs);
    // Marks the document here as well, so that callers who don't come through Apply and its
    // MarkModified get the same result.
    document.SetModified(true);
}

}  // namespace tessera
