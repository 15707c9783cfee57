/*
 * Lays out a trigger item's phrase as a flowing line of text labels and clickable links, and edits
 * the item's parameters through dialogs. Rebuild discards the phrase's widgets and makes them
 * again from the item and the trigger data table, while Flow, AddMark and AddIndexLinks advance
 * the shared cursor x_, y_. A click returns through OnLinkEvent, which turns the control id back
 * into a parameter or an index level and opens the matching dialog. When that dialog is accepted,
 * its close callback writes the choice into the item, rebuilds the sentence and then calls
 * changed_.
 */
#include "editor/app/trigger_editor/trigger_function_sentence.h"

#include <string_view>

#include "editor/app/menu_builder.h"
#include "editor/app/trigger_editor/function_dialog.h"
#include "editor/app/trigger_editor/trigger_param_dialog.h"
#include "editor/triggers/trigger_item.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_parameter.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/trigger_data_table.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// The editor's font is fixed-width.
constexpr int kCharWidth = 7;
constexpr int kPad = 5;
constexpr int kMarkWidth = 6;
constexpr const char* kOpeningMark = "[";
constexpr const char* kClosingMark = "]";

// Computed from the character count alone, so "Unit" gives 4 * 7 = 28.
int TextWidth(const std::string_view text) {
    return static_cast<int>(text.size()) * kCharWidth;
}

// The function's index in the list of the item's kind, -1 when the vocabulary lacks it.
int FindFunction(const TriggerDataTable& table, const TriggerItem& item) {
    for (int n = 0; n < table.GetFunctionCount(item.GetKind()); ++n)
        if (item.GetName() == table.GetFunctionName(item.GetKind(), n)) return n;
    return -1;
}

}  // namespace

// The base id is cut to 16 bits, as IndexLinkId does with its result. SetRect comes last because
// it moves description_ and runs Rebuild, both of which need that control to exist.
TriggerFunctionSentence::TriggerFunctionSentence(tk::WidgetWindow& parent, const int idBase,
                                                 const SentenceRect rect, TriggerSet* const set,
                                                 const std::uint32_t options)
    : parent_(parent), idBase_(idBase & 0xffff), rect_(rect), set_(set), options_(options) {
    description_ = parent_.Create<tk::WidgetStatic>(tk::kNoControlId, 0x10000u);
    description_->SetEnabled(false);
    SetRect(rect);
}

TriggerFunctionSentence::~TriggerFunctionSentence() {
    // Its close callback must not reach this sentence once it is gone.
    if (dialog_ != nullptr) {
        dialog_->SetCloseCallback(nullptr);
        dialog_->EndDialog();
    }
    CloseItemDialog();
}

// An open dialog holds a value of its own that its close callback writes into the item, so the
// rename has to reach the dialogs as well; otherwise accepting one would bring the old name back.
void TriggerFunctionSentence::RenameVariable(const std::string_view oldName, const std::string_view newName) {
    if (item_ != nullptr) item_->RenameVariableReferences(oldName, newName, false);
    if (dialog_ != nullptr) dialog_->RenameVariable(oldName, newName);
    if (itemDialog_ != nullptr) itemDialog_->RenameVariable(oldName, newName);
    if (item_ != nullptr) Rebuild();
}

void TriggerFunctionSentence::RefreshLists(const std::uint32_t word) {
    if (dialog_ != nullptr) dialog_->RefreshLists(word);
    if (itemDialog_ != nullptr) itemDialog_->RefreshLists(word);
    if (item_ != nullptr) Rebuild();
}

// Ends the function dialog without taking its choice. The pointer is cleared and the callback
// detached before EndDialog, so the item stays as it was and changed_ is not called.
void TriggerFunctionSentence::CloseItemDialog() {
    if (itemDialog_ == nullptr) return;
    FunctionDialog* const closing = itemDialog_;
    itemDialog_ = nullptr;
    closing->SetCloseCallback(nullptr);
    closing->EndDialog();
}

// Needs a non-null item_ and an i within its parameters, which OnParameterClicked checks first. A
// function dialog that is already open is dropped along with its choice.
void TriggerFunctionSentence::OpenItemDialog(const int i) {
    CloseItemDialog();
    if (set_ == nullptr) return;
    // Only the action type gets an action dialog; condition and filter parameters both get a
    // condition dialog.
    const TriggerParameter& parameter = *item_->Parameter(i);
    const TriggerItemKind kind =
        parameter.TypeClass() == trigger_names::kTypeActionFunction ? kTriggerAction : kTriggerCondition;
    itemDialog_ = new FunctionDialog(parent_, kind, *set_);
    itemDialog_->SetUndoSink(undoSink_);
    itemDialog_->SetMapPick(mapPick_);
    itemDialog_->Window().SetPosition(parent_.X() + 30, parent_.Y() + 30);
    // An existing call is preloaded only if it is of the kind the dialog edits; otherwise the
    // dialog starts without one.
    if (parameter.Call() != nullptr && parameter.Call()->GetKind() == kind)
        itemDialog_->SetItem(*parameter.Call());
    // Captures the index and not the parameter, because item_ may change while the dialog is open;
    // both are checked again on closing.
    itemDialog_->SetCloseCallback([this, i](const int accepted) {
        FunctionDialog* const closing = itemDialog_;
        itemDialog_ = nullptr;
        if (accepted != 0 && closing != nullptr && item_ != nullptr && i < item_->ParameterCount()) {
            TriggerParameter& chosen = *item_->Parameter(i);
            // The function's name becomes the value and the item itself becomes the call, so the
            // two have to be set together.
            chosen.SetValue(kValueCall, closing->Item().GetName());
            chosen.SetCall(&closing->Item(), set_);
            // Rebuilt before changed_ runs, so the listener finds the sentence already showing the
            // new choice.
            Rebuild();
            if (changed_) changed_();
        }
        return 1;
    });
    itemDialog_->Window().Show(true);
    itemDialog_->Window().Activate();
}

void TriggerFunctionSentence::SetRect(const SentenceRect rect) {
    rect_ = rect;
    // The description is anchored to the bottom edge: it starts 30 above it and is 28 high, which
    // leaves 2 free.
    description_->SetPosition(rect_.left + kPad, rect_.bottom - 30);
    description_->SetSize(rect_.right - rect_.left - 2 * kPad, 28);
    // Line breaks depend on the rectangle, so the phrase is laid out afresh.
    Rebuild();
}

// The widgets are destroyed through the parent before the lists are emptied, since the lists hold
// the pointers needed for that. description_ is kept and only loses its text.
void TriggerFunctionSentence::Clear() {
    for (ParameterLink& link : links_) {
        parent_.DestroyChild(link.link);
        for (tk::WidgetLink* const index : link.indexLinks) parent_.DestroyChild(index);
    }
    for (tk::WidgetStatic* const piece : pieces_) parent_.DestroyChild(piece);
    links_.clear();
    pieces_.clear();
    description_->SetText("");
}

// Places a control at the cursor, starting a new row if it would pass the right padding. With left
// 0 and right 200, a width of 50 at x_ 150 reaches 200, beyond 195, so it goes to x 5 on the next
// row and leaves x_ at 57. A control already at the row start is never moved down, so an overlong
// one leaves no blank row.
void TriggerFunctionSentence::Flow(tk::Control& control, const int width) {
    if (x_ + width > rect_.right - kPad && x_ > rect_.left + kPad) {
        x_ = rect_.left + kPad;
        y_ += kSentenceRowHeight;
    }
    control.SetPosition(x_, y_);
    control.SetSize(width + 2, kSentenceRowHeight);
    x_ += width + 2;
}

// Clearing comes first, so each early return leaves an empty sentence: no item, no name, no table,
// or a function the table lacks.
void TriggerFunctionSentence::Rebuild() {
    Clear();
    const TriggerDataTable* const table = GetTriggerDataTable();
    if (item_ == nullptr || item_->GetName().empty() || table == nullptr) return;
    const TriggerItemKind kind = item_->GetKind();
    const int function = FindFunction(*table, *item_);
    if (function < 0) return;
    x_ = rect_.left + kPad;
    y_ = rect_.top + kPad;
    // Counts only the argument pieces, so it serves as parameter index, position in links_ and id
    // offset alike. For the pieces text, argument, text, argument, the links get 0 and 1.
    int argument = 0;
    for (int piece = 0; piece < table->GetPhrasePartCount(kind, function); ++piece) {
        const std::string text = table->GetPhrasePartText(kind, function, piece);
        if (!table->IsPhraseArgument(kind, function, piece)) {
            tk::WidgetStatic* const label = parent_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
            label->SetText(text);
            Flow(*label, TextWidth(text));
            pieces_.push_back(label);
            continue;
        }
        // The phrase may have more arguments than the item has parameters; the extra ones become
        // links showing the phrase's own text.
        const TriggerParameter* const parameter =
            argument < item_->ParameterCount() ? item_->Parameter(argument) : nullptr;
        ParameterLink link;
        link.link = parent_.Create<tk::WidgetLink>(idBase_ + argument, 0u);
        link.link->SetNotifyHandler([this](const tk::WidgetEvent& event) { return OnLinkEvent(event); });
        const bool set = parameter != nullptr && parameter->HasValue(false);
        link.link->SetTextColour(tessera::LinkColour(set));
        link.link->SetSecondColour(kLinkSecondColour);
        link.link->SetText(set ? parameter->GetDisplayText(false) : text);
        if (parameter != nullptr && parameter->TypeClass() == trigger_names::kTypeNothing)
            link.link->SetEnabled(false);
        // Measured from the text the link shows, which for a set parameter differs from the
        // phrase's.
        Flow(*link.link, TextWidth(link.link->Text()));
        link.link->Redraw();
        // Must follow Flow, because the index links continue from the cursor just after this link.
        if (set) AddIndexLinks(*parameter, argument, link);
        links_.push_back(std::move(link));
        ++argument;
    }
    description_->SetText(table->GetFunctionDescription(kind, function));
}

// Follows the chain of nested indexes, at most kIndexLevels deep, putting an opening mark before
// each and all closing marks at the end. Two levels read as name[first[second]].
void TriggerFunctionSentence::AddIndexLinks(const TriggerParameter& parameter, const int i,
                                            ParameterLink& link) {
    int level = 0;
    for (const TriggerParameter* index = parameter.Index(); index != nullptr && level < kIndexLevels;
         index = index->Index(), ++level) {
        tk::WidgetLink* const indexLink = parent_.Create<tk::WidgetLink>(IndexLinkId(i, level), 0u);
        indexLink->SetNotifyHandler([this](const tk::WidgetEvent& event) { return OnLinkEvent(event); });
        const bool set = index->HasValue(false);
        indexLink->SetTextColour(tessera::LinkColour(set));
        indexLink->SetSecondColour(kLinkSecondColour);
        indexLink->SetText(set ? index->GetDisplayText(false) : ResolveMenuText("SENTENCE_NO_INDEX"));
        const int width = TextWidth(indexLink->Text());
        // Tests mark and link together, so that an index which fits on a row takes its bracket
        // along. With a limit of 195 and x_ at 150, a width of 42 alone would fit at 192, but the
        // mark makes it 198 and both move down.
        if (x_ + width + kMarkWidth > rect_.right - kPad && x_ > rect_.left + kPad) {
            x_ = rect_.left + kPad;
            y_ += kSentenceRowHeight;
        }
        AddMark(kOpeningMark);
        Flow(*indexLink, width);
        indexLink->Redraw();
        link.indexLinks.push_back(indexLink);
    }
    if (level == 0) return;
    // The closing marks are kept together on one row, as AddMark itself never wraps.
    if (x_ + level * kMarkWidth > rect_.right - kPad && x_ > rect_.left + kPad) {
        x_ = rect_.left + kPad;
        y_ += kSentenceRowHeight;
    }
    for (int k = 0; k < level; ++k) AddMark(kClosingMark);
    // Marks leave no gap after them, so this adds the same 2 that Flow leaves after a control.
    x_ += 2;
}

// The caller must have made room on the row. Marks go into pieces_, so Clear removes them with the
// labels.
void TriggerFunctionSentence::AddMark(const char* const text) {
    tk::WidgetStatic* const mark = parent_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    mark->SetText(text);
    mark->SetPosition(x_, y_);
    mark->SetSize(kMarkWidth, kSentenceRowHeight);
    pieces_.push_back(mark);
    x_ += kMarkWidth;
}

// OnLinkEvent reverses this by division and remainder, so level must stay below kIndexLevels. Were
// that 3, parameter 2 at level 1 would give 7 past the offset, and 7 / 3 = 2, 7 % 3 = 1.
int TriggerFunctionSentence::IndexLinkId(const int i, const int level) const {
    return (idBase_ + kIndexIdOffset + kIndexLevels * i + level) & 0xffff;
}

int TriggerFunctionSentence::IndexLinkCount(const int i) const {
    return static_cast<int>(links_[static_cast<std::size_t>(i)].indexLinks.size());
}

tk::WidgetLink& TriggerFunctionSentence::IndexLink(const int i, const int level) const {
    return *links_[static_cast<std::size_t>(i)].indexLinks[static_cast<std::size_t>(level)];
}

// Level -1 gives the parameter itself, 0 its index, 1 the index of that index. The result is null
// when i is out of range or the chain ends sooner.
TriggerParameter* TriggerFunctionSentence::FindTarget(const int i, const int level) const {
    if (item_ == nullptr || i < 0 || i >= item_->ParameterCount()) return nullptr;
    TriggerParameter* target = item_->Parameter(i);
    for (int k = 0; k <= level && target != nullptr; ++k) target = target->Index();
    return target;
}

std::uint32_t TriggerFunctionSentence::LinkColour(const int i) const {
    return Link(i).TextColour();
}

int TriggerFunctionSentence::OnLinkEvent(const tk::WidgetEvent& event) {
    if (event.kind != tk::kEventClick) return 0;
    const int i = event.controlId - idBase_;
    if (i >= 0 && i < LinkCount()) OnParameterClicked(i);
    // Index links use ids from kIndexIdOffset upward, with a block of kIndexLevels ids for each
    // parameter.
    const int index = i - kIndexIdOffset;
    if (index >= 0 && index < kIndexLevels * LinkCount())
        OnIndexClicked(index / kIndexLevels, index % kIndexLevels);
    return 1;
}

// Null does not always mean that nothing opened: function parameters go to the function dialog,
// which is not returned. Clicks are ignored while a parameter dialog is open.
TriggerParamDialog* TriggerFunctionSentence::OnParameterClicked(const int i) {
    if (dialog_ != nullptr || item_ == nullptr || i < 0 || i >= item_->ParameterCount()) return nullptr;
    TriggerParameter& parameter = *item_->Parameter(i);
    const std::int32_t typeClass = parameter.TypeClass();
    if (typeClass == trigger_names::kTypeConditionFunction ||
        typeClass == trigger_names::kTypeFilterFunction || typeClass == trigger_names::kTypeActionFunction) {
        OpenItemDialog(i);
        return nullptr;
    }
    return OpenParameterDialog(parameter, i, -1);
}

// The parameter dialog has precedence; while it is open the function dialog is not asked, even if
// the pick is not taken.
TriggerParamDialog* TriggerFunctionSentence::TakePick() {
    TriggerParamDialog* taker = nullptr;
    if (dialog_ != nullptr) {
        taker = dialog_->TakePick();
    } else if (itemDialog_ != nullptr) {
        taker = itemDialog_->TakePick();
    }
    if (taker != nullptr) Rebuild();
    return taker;
}

TriggerParamDialog* TriggerFunctionSentence::OnIndexClicked(const int i, const int level) {
    if (dialog_ != nullptr) return nullptr;
    TriggerParameter* const index = FindTarget(i, level);
    return index != nullptr ? OpenParameterDialog(*index, i, level) : nullptr;
}

TriggerParamDialog* TriggerFunctionSentence::OpenParameterDialog(const TriggerParameter& parameter,
                                                                 const int i, const int level) {
    // Of the sentence's options only kParamInEvent is passed on; it is also set when the item
    // itself is an event.
    const std::uint32_t options =
        (item_->GetKind() == kTriggerEvent ? kParamInEvent : 0u) | (options_ & kParamInEvent);
    dialog_ = CreateTriggerParamDialog(parameter.TypeName(), parent_, set_, options);
    if (dialog_ == nullptr) return nullptr;
    dialog_->SetUndoSink(undoSink_);
    dialog_->SetMapPick(mapPick_);
    dialog_->Window().SetPosition(parent_.X() + 30, parent_.Y() + 30);
    dialog_->SetCloseCallback([this, i, level](const int accepted) {
        // Cleared on cancel too, since a non-null dialog_ blocks further clicks.
        TriggerParamDialog* const closing = dialog_;
        dialog_ = nullptr;
        // The target may have gone while the dialog was open (a shorter index chain).
        TriggerParameter* const target = accepted != 0 ? FindTarget(i, level) : nullptr;
        if (target != nullptr) {
            TriggerParameter& chosen = *target;
            const int source = closing->GetSource();
            chosen.SetValue(source, closing->GetValue());
            // The function item is handed over only when the chosen value is a call; other sources
            // need just the value.
            if (source == kValueCall) chosen.SetCall(closing->FunctionItem(), set_);
            Rebuild();
            if (changed_) changed_();
        }
        return 1;
    });
    dialog_->SetValue(parameter.ValueKind(), parameter.Value());
    if (parameter.ValueKind() == kValueCall && parameter.Call() != nullptr)
        dialog_->SetFunctionItem(parameter.Call());
    const TriggerDataTable* const table = GetTriggerDataTable();
    // Array indexes have no limits.
    const int function = table != nullptr && level < 0 ? FindFunction(*table, *item_) : -1;
    float limit = 0.0f;
    // A non-negative function implies a non-null table. limit is used only after a lookup returns
    // true, so one variable serves both bounds.
    if (function >= 0 && table->GetArgumentMinimum(item_->GetKind(), function, i, limit))
        dialog_->SetMinimum(limit);
    if (function >= 0 && table->GetArgumentMaximum(item_->GetKind(), function, i, limit))
        dialog_->SetMaximum(limit);
    dialog_->Window().Show(true);
    dialog_->Window().Activate();
    return dialog_;
}

}  // namespace tessera
