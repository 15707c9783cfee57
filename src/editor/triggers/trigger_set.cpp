/*
 * Holds the triggers of a map with their categories and global variables, edits them, and turns
 * them into the bytes of two map files and back. The set owns triggers and categories, while the
 * order of triggers within a category is kept by the category; the file order is derived from
 * that. A trigger is tied to a global variable, so deleting one goes through removing that
 * variable and cleaning up the items that refer to it. Loading runs from LoadParts through
 * FromFiles, which reads the triggers, then the custom texts, then binds strings and clears the
 * modified marks. Custom texts are matched to triggers by position alone, so both files must be
 * written in the same order.
 */
#include "editor/triggers/trigger_set.h"

#include <algorithm>
#include <cstring>

#include "base/desktop_messages.h"
#include "base/key_value_file.h"
#include "editor/document/undo_list.h"
#include "editor/triggers/script_check.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_text.h"
#include "editor/triggers/trigger_undo_actions.h"
#include "platform/objects/memory_stream.h"
#include "world/map/map_part_files.h"

namespace tessera {

namespace names = trigger_names;
using platform::objects::MemoryStream;

namespace {

// A stored category: its id and its name (a byte at least).
constexpr std::uint32_t kSmallestCategoryBytes = 4 + 1;
// A stored trigger of the first format: name and description (a byte each), four words.
constexpr std::uint32_t kSmallestTriggerBytes = 2 + 4 * 4;
// The name of the category that takes triggers whose category the file does not hold.
constexpr const char* kUnsortedCategoryKey = "TRIGGER_UNSORTED_CATEGORY";

}  // namespace

TriggerSet::TriggerSet(MapStrings* const strings) : strings_(strings) {}

// Clears by hand so that the triggers are destroyed while the categories they leave still exist,
// whatever order the members are declared in.
TriggerSet::~TriggerSet() {
    Clear(false);
}

// The flag concerns the variable list alone; triggers and categories go in both cases. The set's
// own modified mark is left as it was.
void TriggerSet::Clear(const bool keep) {
    // The triggers leave their categories as they go.
    triggers_.clear();
    categories_.clear();
    variables_.Clear(keep);
}

bool TriggerSet::IsModified() const {
    if (modified_ || variables_.IsModified()) return true;
    const bool category = std::any_of(categories_.begin(), categories_.end(),
                                      [](const auto& each) { return each->IsModified(); });
    return category || std::any_of(triggers_.begin(), triggers_.end(),
                                   [](const auto& each) { return each->IsModified(); });
}

// Resets the same four sources that IsModified asks: the set, the variables, the categories and
// the triggers. A new source must be added to both, or a saved set would still count as modified.
void TriggerSet::ClearModified() {
    modified_ = false;
    variables_.SetModified(false);
    for (auto& category : categories_) category->SetModified(false);
    for (auto& trigger : triggers_) trigger->SetModified(false);
}

std::int32_t TriggerSet::LowestUnusedCategoryId() const {
    // One slot per category is enough: n categories can take at most n of the ids 0 to n-1, and if
    // they take them all, n is free. With ids 0, 2 and 7 the three slots read used, free, used,
    // and the result is 1; with 0, 1 and 2 it is 3. Negative and larger ids are passed over.
    std::vector<bool> used(categories_.size(), false);
    for (const auto& category : categories_) {
        const std::int32_t id = category->Id();
        if (id >= 0 && static_cast<std::size_t>(id) < used.size()) used[static_cast<std::size_t>(id)] = true;
    }
    const auto free = std::find(used.begin(), used.end(), false);
    return static_cast<std::int32_t>(free - used.begin());
}

TriggerCategory* TriggerSet::AddCategory() {
    auto category = std::make_unique<TriggerCategory>();
    category->SetId(LowestUnusedCategoryId());
    TriggerCategory* const added = category.get();
    // New categories go to the front. The pointer was taken before the move and stays valid, since
    // the vector holds pointers and shifting them does not move the category itself.
    categories_.insert(categories_.begin(), std::move(category));
    modified_ = true;
    return added;
}

void TriggerSet::MoveCategory(TriggerCategory* const category, const TriggerCategory* const neighbour,
                              const bool after) {
    if (category == neighbour) return;
    const int from = IndexOfCategory(category);
    if (from < 0 || IndexOfCategory(neighbour) < 0) return;
    std::unique_ptr<TriggerCategory> moved = std::move(categories_[static_cast<std::size_t>(from)]);
    categories_.erase(categories_.begin() + from);
    // The neighbour is looked up again because erasing may have shifted it. Moving A after C in A,
    // B, C leaves B, C; C is now at 1, so A goes in at 2 and the order is B, C, A.
    const int to = IndexOfCategory(neighbour) + (after ? 1 : 0);
    categories_.insert(categories_.begin() + to, std::move(moved));
    modified_ = true;
}

TriggerCategory* TriggerSet::FindCategory(const std::int32_t id) const {
    for (const auto& category : categories_) {
        if (category->Id() == id) return category.get();
    }
    return nullptr;
}

int TriggerSet::IndexOfCategory(const TriggerCategory* const category) const {
    for (std::size_t i = 0; i < categories_.size(); ++i) {
        if (categories_[i].get() == category) return static_cast<int>(i);
    }
    return -1;
}

Trigger* TriggerSet::AddTrigger(const Trigger* const source) {
    Trigger* const added = AppendTrigger(source != nullptr ? source->Duplicate(false, this)
                                                           : std::make_unique<Trigger>(*this, true));
    // Runs once the trigger is in the set's list, for a new trigger as well as for a copy. The
    // returned pointer stays owned by the set.
    added->DisableInvalidItems();
    modified_ = true;
    return added;
}

// Takes ownership without marking the set as modified, so that reading a file can use it too;
// AddTrigger sets the mark itself.
Trigger* TriggerSet::AppendTrigger(std::unique_ptr<Trigger> trigger) {
    triggers_.push_back(std::move(trigger));
    return triggers_.back().get();
}

void TriggerSet::MoveTrigger(Trigger* const trigger, const Trigger* const neighbour, const bool after) {
    if (trigger == neighbour || neighbour == nullptr) return;
    // The trigger must join the neighbour's category before that category can place it next to the
    // neighbour. The position in triggers_ does not change, as the order within a category is what
    // counts for the files.
    trigger->SetCategory(neighbour->Category());
    if (TriggerCategory* const category = neighbour->Category())
        category->MoveTrigger(trigger, neighbour, after);
    modified_ = true;
}

void TriggerSet::MoveTriggerToCategory(Trigger* const trigger, TriggerCategory* const category,
                                       const bool atEnd) {
    // An empty category has no neighbour to aim at, so joining it is enough. Otherwise the
    // neighbour is the first trigger, placed before, or the last, placed after: with three
    // triggers and atEnd, the one at index 2.
    if (category->TriggerCount() == 0) {
        trigger->SetCategory(category);
        modified_ = true;
        return;
    }
    MoveTrigger(trigger, category->TriggerAt(atEnd ? category->TriggerCount() - 1 : 0), atEnd);
}

void TriggerSet::ReplaceTrigger(const Trigger& old, const Trigger& source) {
    const int index = FindTrigger(old);
    if (index < 0) return;
    Trigger* const replaced = TriggerAt(index);
    TriggerCategory* const category = replaced->Category();
    // The place is noted now, because the old trigger leaves its category when it is destroyed
    // below.
    const int place = category != nullptr ? category->IndexOfTrigger(*replaced) : -1;
    // The replacement takes the old trigger's name back: its variable goes with it first, or the
    // copy would be named as a duplicate. References elsewhere name the variable, not the record.
    variables_.Remove(replaced->GetVariableName());
    std::unique_ptr<Trigger> copy = source.Duplicate(false, this);
    Trigger* const added = copy.get();
    // This destroys the old trigger; nothing may use the pointer to it from here on.
    triggers_[static_cast<std::size_t>(index)] = std::move(copy);
    if (category != nullptr) {
        added->SetCategory(category);
        // The copy joins at the end and is moved back unless that is its place. Replacing B in A,
        // B, C gives A, C, copy with place 1; 1 is less than 2, so the copy goes before C. For C
        // the place is 2 and no move is needed.
        if (place >= 0 && place < category->TriggerCount() - 1)
            category->MoveTrigger(added, category->TriggerAt(place), false);
    }
    modified_ = true;
}

// Compares by Equals and takes the first match, so the argument need not be the set's own object.
// DestroyTrigger, in contrast, goes by address.
int TriggerSet::FindTrigger(const Trigger& trigger) const {
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
        if (triggers_[i]->Equals(trigger)) return static_cast<int>(i);
    }
    return -1;
}

int TriggerSet::FindTriggerByName(const std::string_view name) const {
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
        if (triggers_[i]->Name() == name) return static_cast<int>(i);
    }
    return -1;
}

int TriggerSet::FindTriggerByVariable(const std::string_view variableName) const {
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
        if (triggers_[i]->GetVariableName() == variableName) return static_cast<int>(i);
    }
    return -1;
}

// Removes just the record. The trigger's variable and the references to it are left to
// DeleteTrigger, which deals with them first.
void TriggerSet::DestroyTrigger(const Trigger* const trigger) {
    const auto found = std::find_if(triggers_.begin(), triggers_.end(),
                                    [trigger](const auto& each) { return each.get() == trigger; });
    if (found == triggers_.end()) return;
    triggers_.erase(found);
    modified_ = true;
}

bool TriggerSet::IsNameUsedByTriggers(const std::string_view name, const bool all) const {
    return std::any_of(triggers_.begin(), triggers_.end(), [name, all](const auto& trigger) {
        // A trigger marked as being deleted does not count, so its uses of its own variable raise
        // no question when it is removed.
        return !trigger->IsBeingDeleted() && (all || trigger->IsEnabled()) &&
               trigger->UsesVariable(name, all);
    });
}

void TriggerSet::RenameVariable(const std::string_view oldName, const std::string_view newName,
                                const bool mark) {
    // References are renamed even when the list holds no variable of the old name. The watcher is
    // told last, when list and triggers agree again.
    const int index = variables_.Find(oldName);
    if (index >= 0) variables_.SetName(index, newName);
    for (auto& trigger : triggers_) trigger->RenameVariableReferences(oldName, newName, mark);
    TellVariableWatcher();
}

void TriggerSet::TellVariableWatcher() const {
    // A copy: the watcher may let go of itself.
    if (const std::shared_ptr<const VariableWatcher> watcher = variableWatcher_.lock()) (*watcher)();
}

namespace {

// Changes the trigger's items that use the variable, each recorded in the compound when given.
template <typename Change>
bool ChangeItemsUsing(TriggerSet& set, Trigger& trigger, const std::string_view name, const bool enabledOnly,
                      CompoundUndoAction* const compound, const Change& change) {
    bool changed = false;
    for (int i = 0; i < trigger.ItemCount(); ++i) {
        TriggerItem& item = *trigger.GetItem(i);
        if ((enabledOnly && !item.IsEnabled()) || !item.UsesVariable(name)) continue;
        // The undo action is made before the change, as it has to see the item's old state;
        // RecordAfter adds the new one. Without a compound the item is changed all the same and
        // nothing is recorded.
        std::unique_ptr<TriggerItemUndoAction> action =
            compound != nullptr ? std::make_unique<TriggerItemUndoAction>(set, trigger, item) : nullptr;
        change(item);
        trigger.SetModified(true);
        changed = true;
        if (action == nullptr) continue;
        action->RecordAfter(trigger, item);
        compound->Add(std::move(action));
    }
    return changed;
}

}  // namespace

void TriggerSet::ClearVariableReferences(const std::string_view name, CompoundUndoAction* const compound) {
    for (auto& trigger : triggers_) {
        if (trigger->IsBeingDeleted() || !trigger->UsesVariable(name, true)) continue;
        // Passing false reaches disabled items too. That matters because callers disable the items
        // first and clear the references afterwards.
        ChangeItemsUsing(*this, *trigger, name, false, compound,
                         [name](TriggerItem& item) { item.ClearVariableReferences(name); });
    }
}

std::vector<std::string> TriggerSet::DisableItemsUsingVariable(const std::string_view name, const bool quiet,
                                                               CompoundUndoAction* const compound) {
    std::vector<std::string> losers;
    std::string list;
    for (auto& trigger : triggers_) {
        if (trigger->IsBeingDeleted()) continue;
        if (!ChangeItemsUsing(*this, *trigger, name, true, compound,
                              [](TriggerItem& item) { item.SetEnabledFlag(false); }))
            continue;
        losers.push_back(trigger->Name());
        // The limit applies to the message alone: a name that does not fit is left out of the list
        // shown, but it is still in the result.
        if (list.size() + trigger->Name().size() + 1 < names::kDisabledListSize)
            list += trigger->Name() + names::kListSeparator;
    }
    if (!quiet && !losers.empty()) {
        const std::string text = FillArguments(TriggerText(names::kItemsDisabledKey), {name}) + "\n" + list;
        ShowMessageText(FieldText(text, names::kDisabledListSize).c_str(), nullptr);
    }
    return losers;
}

bool TriggerSet::DeclareGlobal(const std::string_view name, const std::string_view type,
                               const bool markModified) {
    // A negative index from Add means the variable was not added. The false puts it among the
    // generated variables, not the user's own.
    return variables_.Add(name, type, false, markModified) >= 0;
}

bool TriggerSet::ConfirmVariableChange(const std::string_view name, const char* const questionKey) const {
    // No question is asked when the variable does not exist or no enabled trigger uses it; the
    // change then counts as confirmed.
    if (variables_.Find(name) < 0 || !IsNameUsedByTriggers(name, false)) return true;
    const std::string question = FillArguments(TriggerText(questionKey), {name});
    return ShowMessageTextStyled(question.c_str(), nullptr, true) != 0;
}

bool TriggerSet::ConfirmVariableRemoval(const std::string_view name) const {
    return ConfirmVariableChange(name, names::kConfirmVariableRemovalKey);
}

bool TriggerSet::ConfirmVariableRetype(const std::string_view name) const {
    return ConfirmVariableChange(name, names::kConfirmVariableRetypeKey);
}

bool TriggerSet::RetypeVariable(const std::string_view name, const std::string_view type, const bool isArray,
                                const bool ask) {
    const int index = variables_.Find(name);
    if (index < 0 || (ask && !ConfirmVariableRetype(name))) return false;
    // Disabling must come before clearing: the items are found by their use of the name, and once
    // the references are gone none would be found. The index stays valid, since neither step adds
    // or removes variables.
    DisableItemsUsingVariable(name, false);
    ClearVariableReferences(name);
    variables_.SetType(index, type);
    variables_.SetArray(index, isArray);
    return true;
}

bool TriggerSet::RemoveVariable(const std::string_view name, const bool ask,
                                CompoundUndoAction* const compound) {
    // A refusal returns before anything has changed. This is the one way to get false; a name that
    // is not in the list still gives true.
    if (ask && !ConfirmVariableRemoval(name)) return false;
    if (IsNameUsedByTriggers(name, false)) {
        DisableItemsUsingVariable(name, false, compound);
        ClearVariableReferences(name, compound);
    }
    variables_.Remove(name);
    TellVariableWatcher();
    return true;
}

bool TriggerSet::RenameTrigger(const int index, const std::string_view name, UndoList* const undo) {
    if (index < 0 || index >= TriggerCount()) return false;
    Trigger& trigger = *TriggerAt(index);
    if (!IsValidIdentifier(name, true)) {
        ShowTriggerMessage(names::kTriggerNameInvalidKey, {name});
        return false;
    }
    if (!trigger.CanTakeName(name)) {
        ShowTriggerMessage(names::kTriggerNameInUseKey, {name});
        return false;
    }
    // Made before SetName so that it holds the old name. Both checks come earlier, so a refused
    // name leaves neither a change nor an undo step.
    auto action = std::make_unique<TriggerPropertiesUndoAction>(*this, trigger);
    trigger.SetName(name);
    action->RecordAfter(trigger);
    if (undo != nullptr) undo->Push(std::move(action));
    return true;
}

bool TriggerSet::CanDeleteTrigger(Trigger* const trigger) {
    if (FindTrigger(*trigger) < 0) return true;
    // The mark keeps the trigger's own uses of its variable out of the question, leaving those of
    // other triggers. It is taken back whatever the answer, as nothing is deleted here.
    trigger->SetBeingDeleted(true);
    const bool allowed = ConfirmVariableRemoval(trigger->GetVariableName());
    trigger->SetBeingDeleted(false);
    return allowed;
}

bool TriggerSet::DeleteTrigger(Trigger* const trigger, const bool ask, CompoundUndoAction* const compound) {
    if (FindTrigger(*trigger) < 0) return true;
    trigger->SetBeingDeleted(true);
    // The variable goes while the trigger still exists, because its name comes from the trigger.
    // On refusal the mark is taken back; on success it disappears with the trigger.
    if (!RemoveVariable(trigger->GetVariableName(), ask, compound)) {
        trigger->SetBeingDeleted(false);
        return false;
    }
    DestroyTrigger(trigger);
    modified_ = true;
    return true;
}

bool TriggerSet::DeleteCategory(TriggerCategory* const category, CompoundUndoAction* const compound) {
    const int index = IndexOfCategory(category);
    if (index < 0) return true;
    // Asks about the triggers first and deletes afterwards, so that refusing the third of five
    // leaves the first two in place as well.
    for (int i = 0; i < category->TriggerCount(); ++i) {
        if (!CanDeleteTrigger(category->TriggerAt(i))) return false;
    }
    while (category->TriggerCount() > 0)
        DeleteTrigger(category->TriggerAt(category->TriggerCount() - 1), false, compound);
    // The index found at the start still holds, as deleting triggers empties the category but does
    // not touch the list of categories.
    categories_.erase(categories_.begin() + index);
    modified_ = true;
    return true;
}

std::unique_ptr<UndoAction> TriggerSet::DeleteTriggerWithUndo(Trigger* const trigger) {
    auto compound = std::make_unique<CompoundUndoAction>();
    // Created before the deletion, while the trigger can still be recorded, but added to the
    // compound after it. If the user refuses, both actions are dropped and the caller gets null.
    auto deleted = std::make_unique<TriggerUndoAction>(*this, trigger, nullptr);
    if (!DeleteTrigger(trigger, true, compound.get())) return nullptr;
    // Undone first: the trigger and its variable are back before the references to it.
    compound->Add(std::move(deleted));
    compound->SetKind(kUndoTriggerDeleted);
    return compound;
}

std::unique_ptr<UndoAction> TriggerSet::DeleteCategoryWithUndo(TriggerCategory* const category) {
    auto compound = std::make_unique<CompoundUndoAction>();
    auto deleted = std::make_unique<TriggerCategoryUndoAction>(*this, category, nullptr);
    if (!DeleteCategory(category, compound.get())) return nullptr;
    // Added last for the same reason as with a single trigger: undo runs backwards, so the
    // category returns before the references to its triggers are restored.
    compound->Add(std::move(deleted));
    compound->SetKind(kUndoCategoryDeleted);
    return compound;
}

void TriggerSet::ClearRenameMarks() {
    for (auto& trigger : triggers_) trigger->ClearRenameMarks();
}

void TriggerSet::MarkStringsInUse() const {
    for (const auto& trigger : triggers_) trigger->MarkStringsInUse();
}

void TriggerSet::BindStrings() {
    for (auto& trigger : triggers_) trigger->BindStrings();
}

void TriggerSet::RemapStrings(const std::vector<std::pair<std::int32_t, std::int32_t>>& table) {
    for (auto& trigger : triggers_) trigger->RemapStrings(table);
}

// Lists the triggers category by category, then those without one. If A was added first but sits
// in the second category and B in the first, the result is B, A. A set read back holds its
// triggers in this order, which ReadCustomTexts relies on.
std::vector<Trigger*> TriggerSet::TriggersInFileOrder() const {
    std::vector<Trigger*> ordered;
    ordered.reserve(triggers_.size());
    for (const auto& category : categories_) {
        for (int i = 0; i < category->TriggerCount(); ++i) ordered.push_back(category->TriggerAt(i));
    }
    // A trigger that no category lists would otherwise be lost from both files.
    for (const auto& trigger : triggers_) {
        if (trigger->Category() == nullptr) ordered.push_back(trigger.get());
    }
    return ordered;
}

TriggerCategory* TriggerSet::CategoryForUnsorted() {
    // Uses the first category if there is one, so a new one is made at most for the first stray
    // trigger of a file without categories; later strays then find it here.
    if (!categories_.empty()) return categories_.front().get();
    auto category = std::make_unique<TriggerCategory>();
    category->SetId(LowestUnusedCategoryId());
    category->SetName(TriggerText(kUnsortedCategoryKey), false);
    categories_.push_back(std::move(category));
    return categories_.back().get();
}

bool TriggerSet::ReadStream(MemoryStream& stream) {
    const std::uint32_t version = stream.ReadUInt32();
    // A version newer than the one written here is refused, since its layout is unknown. A false
    // from this method can leave the set partly filled; FromFiles then discards it.
    if (stream.Failed() || version > names::kTriggerFileVersion) {
        stream.MarkFailed();
        return false;
    }
    std::uint32_t count = 0;
    if (!ReadCount(stream, kSmallestCategoryBytes, count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto category = std::make_unique<TriggerCategory>();
        category->SetId(stream.ReadInt32());
        char name[names::kNameSize];
        stream.ReadText(name, sizeof name);
        if (stream.Failed()) return false;
        category->SetName(name, false);
        categories_.push_back(std::move(category));
    }
    if (!variables_.ReadStream(stream)) return false;
    if (!ReadCount(stream, kSmallestTriggerBytes, count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        Trigger* const trigger = AppendTrigger(std::make_unique<Trigger>(*this, false));
        std::int32_t categoryId = -1;
        if (!trigger->ReadStream(stream, version, categoryId)) return false;
        // Works because the categories were read first. An id that matches none sends the trigger
        // to the unsorted category, so it is kept.
        TriggerCategory* const category = FindCategory(categoryId);
        trigger->SetCategory(category != nullptr ? category : CategoryForUnsorted());
        // Filling in the trigger and giving it a category is not an edit, so it starts out
        // unmodified.
        trigger->SetModified(false);
    }
    return !stream.Failed();
}

// Writes in the order ReadStream expects: version, categories, variables, triggers. The signature
// is not part of it; FormatTriggerFile puts it in front, and FromFiles strips it before reading.
void TriggerSet::WriteStream(MemoryStream& stream) {
    stream.WriteUInt32(names::kTriggerFileVersion);
    stream.WriteInt32(static_cast<std::int32_t>(categories_.size()));
    for (auto& category : categories_) {
        stream.WriteInt32(category->Id());
        stream.WriteText(category->Name().c_str());
        category->SetModified(false);
    }
    variables_.WriteStream(stream);
    const std::vector<Trigger*> ordered = TriggersInFileOrder();
    stream.WriteInt32(static_cast<std::int32_t>(ordered.size()));
    for (Trigger* const trigger : ordered) trigger->WriteStream(stream);
}

bool TriggerSet::ReadCustomTexts(MemoryStream& stream) {
    stream.ReadUInt32();  // the version tells nothing yet
    const std::int32_t count = stream.ReadInt32();
    // The file names no triggers, so with a different count the texts could not be matched to
    // their owners.
    if (stream.Failed() || count != TriggerCount()) return false;
    for (auto& trigger : triggers_) {
        const std::int32_t length = stream.ReadInt32();
        if (stream.Failed()) return false;
        if (length < 1) continue;
        // Checked before the buffer is made: a damaged length of 500 with 20 bytes remaining fails
        // here and allocates nothing.
        if (static_cast<std::uint32_t>(length) > stream.Remaining()) {
            stream.MarkFailed();
            return false;
        }
        std::string bytes(static_cast<std::size_t>(length), '\0');
        stream.ReadBytes(bytes.data(), static_cast<std::uint32_t>(length));
        trigger->TakeCustomTextBytes(std::move(bytes));
    }
    return !stream.Failed();
}

void TriggerSet::WriteCustomTexts(MemoryStream& stream) const {
    stream.WriteUInt32(names::kCustomTextFileVersion);
    const std::vector<Trigger*> ordered = TriggersInFileOrder();
    stream.WriteInt32(static_cast<std::int32_t>(ordered.size()));
    for (const Trigger* const trigger : ordered) {
        const std::size_t length = trigger->GetCustomTextLength();
        // A length of zero is written too, so that triggers without custom text keep their
        // position in the file.
        stream.WriteInt32(static_cast<std::int32_t>(length));
        if (length > 0) stream.WriteBytes(trigger->GetCustomText(), static_cast<std::uint32_t>(length));
    }
}

std::unique_ptr<TriggerSet> TriggerSet::FromFiles(MapStrings* const strings, const std::string& triggerBytes,
                                                  const std::string* const customTextBytes) {
    constexpr std::size_t kSignatureSize = sizeof names::kTriggerFileSignature;
    // The length test guards both the comparison of the signature and the subtraction, which would
    // wrap around for shorter input. The upper limit is there because the stream takes a 32-bit
    // length.
    if (triggerBytes.size() < kSignatureSize || triggerBytes.size() - kSignatureSize > UINT32_MAX)
        return nullptr;
    auto set = std::make_unique<TriggerSet>(strings);
    if (std::memcmp(triggerBytes.data(), names::kTriggerFileSignature, kSignatureSize) == 0) {
        MemoryStream triggers(triggerBytes.data() + kSignatureSize,
                              static_cast<std::uint32_t>(triggerBytes.size() - kSignatureSize));
        if (!set->ReadStream(triggers)) return nullptr;
    } else {
        // The text form stands in for the binary file; bytes that hold no trigger section are
        // damage, not a map without triggers.
        const platform::objects::RefPtr<KeyValueStore> text = CreateKeyValueStore();
        text->Parse(triggerBytes.data(), triggerBytes.size());
        if (!text->HasSection(names::kTextFormTriggerSection) ||
            !set->ReadText(*text, names::kTextFormCategorySection, names::kTextFormTriggerSection))
            return nullptr;
    }
    if (customTextBytes != nullptr) {
        if (customTextBytes->size() > UINT32_MAX) return nullptr;
        MemoryStream texts(customTextBytes->data(), static_cast<std::uint32_t>(customTextBytes->size()));
        if (!set->ReadCustomTexts(texts)) return nullptr;
    } else if (std::any_of(set->triggers_.begin(), set->triggers_.end(),
                           [](const auto& trigger) { return trigger->IsCustomText(); })) {
        // A custom trigger whose text file is absent would come up empty and be saved that way, so
        // loading fails. Without custom triggers the file may be absent.
        return nullptr;
    }
    set->BindStrings();
    // Comes last, so that marks set by reading or binding do not make a freshly loaded set look
    // edited.
    set->ClearModified();
    return set;
}

namespace {

int KeepBytes(MemoryStream& stream, int, void* const user) {
    static_cast<std::string*>(user)->assign(reinterpret_cast<const char*>(stream.Data()), stream.Length());
    return 1;
}

}  // namespace

std::unique_ptr<TriggerSet> TriggerSet::LoadParts(MapStrings* const strings, const char* const baseName) {
    std::string triggerBytes;
    // An absent trigger file gives an empty set, not null; null is kept for data that cannot be
    // read, so callers can tell the two apart.
    if (LoadMapPart(baseName, names::kTriggerFileExtension, &KeepBytes, &triggerBytes) == 0)
        return std::make_unique<TriggerSet>(strings);
    std::string customTextBytes;
    const bool texts =
        LoadMapPart(baseName, names::kCustomTextFileExtension, &KeepBytes, &customTextBytes) != 0;
    return FromFiles(strings, triggerBytes, texts ? &customTextBytes : nullptr);
}

std::string TriggerSet::FormatTriggerFile() {
    MemoryStream stream;
    stream.WriteBytes(names::kTriggerFileSignature, sizeof names::kTriggerFileSignature);
    WriteStream(stream);
    // The length is given explicitly because the data is binary and may hold zero bytes, where a
    // plain C string would end.
    return {reinterpret_cast<const char*>(stream.Data()), stream.Length()};
}

std::string TriggerSet::FormatCustomTextFile() const {
    MemoryStream stream;
    WriteCustomTexts(stream);
    return {reinterpret_cast<const char*>(stream.Data()), stream.Length()};
}

bool TriggerSet::SaveParts(const char* const baseName) {
    if (baseName == nullptr) return false;
    const std::string base = baseName;
    const std::string triggers = FormatTriggerFile();
    const std::string texts = FormatCustomTextFile();
    if (WriteMapPartFile((base + names::kTriggerFileExtension).c_str(), triggers.data(), triggers.size()) ==
            0 ||
        WriteMapPartFile((base + names::kCustomTextFileExtension).c_str(), texts.data(), texts.size()) == 0)
        return false;
    // Reached when both files were written; after a failed write the set does not take this step
    // and the caller gets false.
    ClearModified();
    return true;
}

namespace {

// Lets a document create and load its triggers through the DocumentTriggersMaker interface without
// knowing TriggerSet. It has no state, so one shared instance is enough.
class TriggerSets final : public DocumentTriggersMaker {
  public:
    std::unique_ptr<DocumentTriggers> MakeNew(MapStrings& strings) const override {
        auto set = std::make_unique<TriggerSet>(&strings);
        set->ResetToDefaults();
        return set;
    }
    bool Load(MapStrings& strings, const char* const baseName,
              std::unique_ptr<DocumentTriggers>& out) const override {
        // The caller's pointer is replaced even on failure, when it becomes null. An absent
        // trigger file still counts as success, with an empty set.
        out = TriggerSet::LoadParts(&strings, baseName);
        return out != nullptr;
    }
};

}  // namespace

DocumentTriggersMaker& TriggerSetMaker() {
    static TriggerSets maker;
    return maker;
}

// Gives null both for a null argument and for triggers of another class, so the result must be
// tested before use.
TriggerSet* GetTriggerSet(DocumentTriggers* const triggers) {
    return dynamic_cast<TriggerSet*>(triggers);
}

}  // namespace tessera
