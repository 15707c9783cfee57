/*
 * Holds a trigger's name, flags, items and custom text, and keeps the set's variable table in step
 * with the name. Naming goes through SetName or MakeDefaultName, which register or rename the
 * generated variable; an exact copy bypasses both and so stays out of the table. The content is
 * either the item list or the custom text, and the custom text flag decides which of them variable
 * queries and renames look at. The setters raise the modified mark when a value changes, and a
 * completed read or write of the stream record clears it.
 */
#include "editor/triggers/trigger.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/text_utilities.h"
#include "editor/triggers/script_check.h"
#include "editor/triggers/trigger_category.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_text.h"
#include "platform/objects/memory_stream.h"
#include "world/map/map_part_files.h"
#include "world/map/map_strings.h"
#include "world/world_names.h"

namespace tessera {

namespace names = trigger_names;
using platform::objects::MemoryStream;

namespace {

// A stored item: its kind and its function name (a byte at least).
constexpr std::uint32_t kSmallestItemBytes = 4 + 1;
// Default names are numbered; a set would have to hold this many triggers to run out.
constexpr int kMaxDefaultNumber = 100000;
// A map-string reference in a custom text: the prefix and at most this many characters in all.
constexpr std::size_t kReferenceTextSize = 20;

std::string Identifier(const std::string_view name) {
    return ToIdentifier(name, names::kNameSize);
}

// Callback for MakeUniqueName, with the target set as context. It looks up the variable name, not
// the trigger name, so a candidate whose identifier form is in use counts as taken even when the
// spelling differs.
int IsNameTaken(const char* const name, void* const context) {
    const auto* const set = static_cast<const TriggerSet*>(context);
    return set->Variables().Find(Trigger::MakeVariableName(name)) >= 0 ? 1 : 0;
}

}  // namespace

Trigger::Trigger(TriggerSet& set, const bool withDefaultName) : set_(&set) {
    if (withDefaultName) MakeDefaultName();
}

Trigger::~Trigger() {
    // The category lists its triggers by plain pointer, so the trigger must take itself out before
    // it is gone.
    SetCategory(nullptr);
}

std::string Trigger::MakeVariableName(const std::string_view name) {
    return std::string(names::kGlobalNamePrefix) + names::kTriggerVariablePrefix + Identifier(name);
}

std::string Trigger::MakeInitFunctionName(const std::string_view name) {
    return names::kInitFunctionPrefix + Identifier(name);
}

std::string Trigger::MakeFunctionBaseName(const std::string_view name) {
    return FillArguments(names::kFunctionBaseFormat, {Identifier(name)});
}

void Trigger::MakeDefaultName() {
    const std::string base = TriggerText(names::kDefaultTriggerNameKey);
    // Tries the numbers from 1 up and takes the first whose variable is free: with 1 and 2 in use
    // the trigger gets 3. If every number below the limit is taken, the trigger keeps the name it
    // had and no variable is added.
    for (int n = 1; n < kMaxDefaultNumber; ++n) {
        char candidate[names::kNameSize];
        std::snprintf(candidate, sizeof candidate, names::kDefaultTriggerNameFormat, base.c_str(), n);
        const std::string variable = MakeVariableName(candidate);
        if (set_->Variables().Find(variable) >= 0) continue;
        name_ = candidate;
        set_->Variables().Add(variable, names::kTriggerTypeName, false, false);
        return;
    }
}

void Trigger::SetName(const std::string_view text) {
    const std::string name = FieldText(text, names::kNameSize);
    if (name == name_) return;
    if (name_.empty()) {
        name_ = name;
        set_->Variables().Add(GetVariableName(), names::kTriggerTypeName, false, false);
        modified_ = true;
        return;
    }
    // Both old names derive from name_, so they must be taken before it is overwritten; afterwards
    // nothing could tell the set or the custom text what to replace.
    const std::string oldVariable = GetVariableName();
    const std::string oldInit = GetInitFunctionName();
    name_ = name;
    set_->RenameVariable(oldVariable, GetVariableName(), false);
    ReplaceInCustomText(oldInit, GetInitFunctionName());
    modified_ = true;
}

bool Trigger::CanTakeName(const std::string_view text) const {
    const std::string variable = MakeVariableName(text);
    return variable == GetVariableName() || set_->FindTriggerByVariable(variable) < 0;
}

void Trigger::SetDescription(const std::string_view text) {
    const std::string description = FieldText(text, names::kDescriptionSize);
    if (description == description_) return;
    description_ = description;
    modified_ = true;
}

void Trigger::SetInitiallyOff(const bool on) {
    if (on == initiallyOff_) return;
    initiallyOff_ = on;
    modified_ = true;
}

void Trigger::SetRunOnMapInit(const bool on) {
    if (!isCustomText_ || on == runOnMapInit_) return;
    runOnMapInit_ = on;
    modified_ = true;
}

void Trigger::SetEnabledFlag(const bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    modified_ = true;
}

void Trigger::SetCustomTextFlag(const bool on) {
    if (on == isCustomText_) return;
    isCustomText_ = on;
    if (!on) customText_.clear();
    modified_ = true;
}

void Trigger::SetCategory(TriggerCategory* const category) {
    if (category == category_) return;
    // The old category is left first, so the trigger is never listed in two. Assigning the same
    // category returns early and keeps the trigger's place in the list.
    if (category_ != nullptr) category_->RemoveTrigger(this);
    category_ = category;
    if (category_ != nullptr) category_->AddTrigger(this);
    modified_ = true;
}

std::unique_ptr<Trigger> Trigger::Duplicate(const bool exact, TriggerSet* const set) const {
    TriggerSet& target = set != nullptr ? *set : *set_;
    auto copy = std::make_unique<Trigger>(target, false);
    copy->enabled_ = enabled_;
    copy->initiallyOff_ = initiallyOff_;
    copy->isCustomText_ = isCustomText_;
    copy->runOnMapInit_ = runOnMapInit_;
    copy->customText_ = customText_;
    copy->description_ = description_;
    for (const auto& item : items_) copy->items_.push_back(item->Duplicate(exact, &target));
    // An exact copy stops here with its name set directly, because going through SetName would
    // register a variable that the original already has.
    if (exact) {
        copy->name_ = name_;
        return copy;
    }
    // A copy into another set has no category of this one's to join.
    if (&target == set_) copy->SetCategory(category_);
    char unique[names::kNameSize];
    // The copy has no name yet, so SetName takes its first-name path and adds a variable instead
    // of renaming the source's. When no unique name can be made, the numbered default steps in.
    if (!MakeUniqueName(name_.c_str(), unique, sizeof unique, &IsNameTaken, &target, true)) unique[0] = '\0';
    if (unique[0] != '\0') {
        copy->SetName(unique);
    } else {
        copy->MakeDefaultName();
    }
    // The copied text still names the source's function and variable, since a first name replaces
    // nothing in the text. Both calls do nothing for a trigger made of items.
    copy->ReplaceInCustomText(GetInitFunctionName(), copy->GetInitFunctionName());
    copy->ReplaceInCustomText(GetVariableName(), copy->GetVariableName());
    return copy;
}

bool Trigger::Equals(const Trigger& other) const {
    if (enabled_ != other.enabled_ || initiallyOff_ != other.initiallyOff_ ||
        isCustomText_ != other.isCustomText_ || items_.size() != other.items_.size() || name_ != other.name_)
        return false;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i]->Equals(*other.items_[i])) return false;
    }
    if (!isCustomText_) return true;
    return runOnMapInit_ == other.runOnMapInit_ && customText_ == other.customText_;
}

int Trigger::CountItems(const std::int32_t kind, const bool enabledOnly) const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [kind, enabledOnly](const auto& item) {
            return (kind == -1 || item->GetKind() == kind) && (!enabledOnly || item->IsEnabled());
        }));
}

TriggerItem* Trigger::GetItemOfKind(const std::int32_t kind, int n) const {
    for (const auto& item : items_) {
        // n counts down only on items of the wanted kind, because the kind is tested first. With
        // kinds 0, 1, 0 and n = 1, the search for kind 0 returns the third item.
        if (item->GetKind() == kind && n-- == 0) return item.get();
    }
    return nullptr;
}

int Trigger::IndexOfItem(const TriggerItem* const item) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == item) return static_cast<int>(i);
    }
    return -1;
}

int Trigger::PositionInKind(const TriggerItem* const item) const {
    int position = 0;
    for (const auto& each : items_) {
        if (each.get() == item) return position;
        if (item != nullptr && each->GetKind() == item->GetKind()) ++position;
    }
    return -1;
}

TriggerItem* Trigger::InsertItemCopy(const TriggerItem& item, const bool exact, TriggerSet* const set) {
    std::unique_ptr<TriggerItem> copy = item.Duplicate(exact, set != nullptr ? set : set_);
    if (copy->IsEnabled() && !copy->AreParametersValid(nullptr)) copy->SetEnabledFlag(false);
    TriggerItem* const inserted = copy.get();
    items_.insert(items_.begin(), std::move(copy));
    modified_ = true;
    return inserted;
}

void Trigger::AppendItem(std::unique_ptr<TriggerItem> item) {
    items_.push_back(std::move(item));
    modified_ = true;
}

void Trigger::RemoveItem(const TriggerItem* const item) {
    const int index = IndexOfItem(item);
    if (index < 0) return;
    items_.erase(items_.begin() + index);
    modified_ = true;
}

void Trigger::MoveItem(const TriggerItem* const item, const TriggerItem* const neighbour, const bool after) {
    const int from = IndexOfItem(item);
    if (from < 0 || item == neighbour || IndexOfItem(neighbour) < 0) return;
    std::unique_ptr<TriggerItem> moved = std::move(items_[static_cast<std::size_t>(from)]);
    items_.erase(items_.begin() + from);
    // The neighbour is looked up again because the removal may have shifted it. Moving A after C
    // in A B C leaves B C, finds C at 1 and inserts at 2, giving B C A.
    const int to = IndexOfItem(neighbour) + (after ? 1 : 0);
    items_.insert(items_.begin() + to, std::move(moved));
    modified_ = true;
}

void Trigger::ReplaceItemAt(const int index, const TriggerItem& source) {
    if (index < 0 || index >= ItemCount()) return;
    // The duplicate is complete before the old item is destroyed, so source may be the very item
    // being replaced. Pointers to the old item are invalid afterwards.
    items_[static_cast<std::size_t>(index)] = source.Duplicate(true, set_);
    modified_ = true;
}

void Trigger::ReplaceItem(const TriggerItem* const item, const TriggerItem& source) {
    ReplaceItemAt(IndexOfItem(item), source);
}

void Trigger::DisableInvalidItems() {
    for (auto& item : items_) {
        if (item->IsEnabled() && !item->AreParametersValid(nullptr)) item->SetEnabledFlag(false);
    }
}

bool Trigger::AreItemsValid(std::string* const reason) const {
    return std::all_of(items_.begin(), items_.end(), [reason](const auto& item) {
        return !item->IsEnabled() || item->AreParametersValid(reason);
    });
}

bool Trigger::UsesVariable(const std::string_view name, const bool all) const {
    if (isCustomText_) return customText_.find(name) != std::string::npos;
    return std::any_of(items_.begin(), items_.end(), [name, all](const auto& item) {
        return (all || item->IsEnabled()) && item->UsesVariable(name);
    });
}

bool Trigger::RenameVariableReferences(const std::string_view oldName, const std::string_view newName,
                                       const bool mark) {
    if (isCustomText_) return ReplaceInCustomText(oldName, newName);
    bool changed = false;
    // The item is called before changed is tested. The other way round, the first success would
    // short-circuit the rest and leave old names in later items.
    for (auto& item : items_) changed = item->RenameVariableReferences(oldName, newName, mark) || changed;
    if (changed) modified_ = true;
    return changed;
}

bool Trigger::ClearVariableReferences(const std::string_view name) {
    bool changed = false;
    for (auto& item : items_) changed = item->ClearVariableReferences(name) || changed;
    if (changed) modified_ = true;
    return changed;
}

void Trigger::ClearRenameMarks() {
    for (auto& item : items_) item->ClearRenameMarks();
}

std::size_t Trigger::GetCustomTextLength() const {
    return isCustomText_ ? customText_.size() : 0;
}

const char* Trigger::GetCustomText() const {
    return isCustomText_ ? customText_.c_str() : nullptr;
}

void Trigger::SetCustomText(const char* const text, const std::size_t length) {
    if (!isCustomText_) return;
    // A null text becomes an empty one whatever the length says. The zero is added here, not
    // expected from the caller: 5 bytes give a stored length of 6.
    customText_.assign(text != nullptr ? text : "", text != nullptr ? length : 0);
    customText_.push_back('\0');
    modified_ = true;
}

void Trigger::TakeCustomTextBytes(std::string bytes) {
    if (isCustomText_) customText_ = std::move(bytes);
}

bool Trigger::CustomTextContains(const std::string_view text) const {
    return isCustomText_ && customText_.find(text) != std::string::npos;
}

void Trigger::RevertToItems(const Trigger& source) {
    if (!isCustomText_) return;
    isCustomText_ = false;
    customText_.clear();
    items_.clear();
    // source must be another trigger, since this one's own list has just been emptied.
    for (const auto& item : source.items_) items_.push_back(item->Duplicate(true, set_));
    modified_ = true;
}

bool Trigger::ReplaceInCustomText(const std::string_view oldText, const std::string_view newText) {
    if (!isCustomText_ || customText_.empty() || oldText.empty()) return false;
    bool changed = false;
    std::size_t at = 0;
    while ((at = customText_.find(oldText, at)) != std::string::npos) {
        // Replacing Go in "Gold Go()" skips the match at 0, which l follows, and replaces the one
        // at 5. The stored zero is ruled out as a follower, so a name that ends the text is
        // replaced too.
        const std::size_t after = at + oldText.size();
        // A longer name that begins with the old one is another name.
        if (after < customText_.size() && IsIdentifierChar(customText_[after], false) &&
            customText_[after] != '\0') {
            ++at;
            continue;
        }
        customText_.replace(at, oldText.size(), newText);
        // Continues after the new text. Starting again at the match would never end when the new
        // text ends with the old one, as with Go replaced by ReGo.
        at += newText.size();
        changed = true;
        modified_ = true;
    }
    return changed;
}

void Trigger::MarkStringsInUse() const {
    for (const auto& item : items_) item->MarkStringsInUse();
    MapStrings* const strings = set_->Strings();
    if (!isCustomText_ || strings == nullptr) return;
    const std::string_view prefix = world_names::kMapStringRefPrefix;
    for (std::size_t at = customText_.find(prefix); at != std::string::npos;
         at = customText_.find(prefix, at + 1)) {
        // Collects the digits after the prefix, up to 19 characters with the prefix included. The
        // piece is cut out as its own string, so the parser sees nothing of the script that
        // follows.
        std::size_t end = at + prefix.size();
        while (end < customText_.size() && end - at < kReferenceTextSize - 1 &&
               std::isdigit(static_cast<unsigned char>(customText_[end])) != 0)
            ++end;
        const std::int32_t id = MapStrings::ParseReference(customText_.substr(at, end - at).c_str());
        if (id >= 0 && end > at + prefix.size()) strings->SetInUse(id, 1);
    }
}

void Trigger::BindStrings() {
    for (auto& item : items_) item->BindStrings();
}

void Trigger::RemapStrings(const std::vector<std::pair<std::int32_t, std::int32_t>>& table) {
    for (auto& item : items_) item->RemapStrings(table);
}

bool Trigger::ReadStream(MemoryStream& stream, const std::uint32_t version, std::int32_t& categoryId) {
    char name[names::kNameSize];
    char description[names::kDescriptionReadSize];
    stream.ReadText(name, sizeof name);
    stream.ReadText(description, sizeof description);
    // Checked before the name is used, so a record cut off this early adds no variable to the set.
    if (stream.Failed()) return false;
    SetName(name);
    SetDescription(description);
    enabled_ = stream.ReadInt32() != 0;
    isCustomText_ = stream.ReadInt32() != 0;
    // The version test comes first so that an older stream is not asked for a field it lacks,
    // which would shift all later ones. A version 3 record has the first of these two flags but
    // not the second.
    initiallyOff_ = version >= 2 && stream.ReadInt32() != 0;
    runOnMapInit_ = version >= 4 && stream.ReadInt32() != 0;
    categoryId = stream.ReadInt32();
    std::uint32_t count = 0;
    if (!ReadCount(stream, kSmallestItemBytes, count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<TriggerItem> item = ReadTriggerItem(stream, set_, version);
        // The name, its variable and the items read so far stay in place, so false can mean a
        // partly filled trigger.
        if (item == nullptr) return false;
        items_.push_back(std::move(item));
    }
    modified_ = false;
    return !stream.Failed();
}

void Trigger::WriteStream(MemoryStream& stream) {
    // The order must match ReadStream. Both version-dependent flags are written each time, so the
    // record has the layout that ReadStream expects from version 4 on.
    stream.WriteText(name_.c_str());
    stream.WriteText(description_.c_str());
    stream.WriteInt32(enabled_ ? 1 : 0);
    stream.WriteInt32(isCustomText_ ? 1 : 0);
    stream.WriteInt32(initiallyOff_ ? 1 : 0);
    stream.WriteInt32(runOnMapInit_ ? 1 : 0);
    stream.WriteInt32(category_ != nullptr ? category_->Id() : -1);
    stream.WriteInt32(static_cast<std::int32_t>(items_.size()));
    for (const auto& item : items_) WriteTriggerItem(stream, *item);
    modified_ = false;
}

std::size_t Trigger::GetMemorySize() const {
    std::size_t size = sizeof(Trigger) + name_.capacity() + description_.capacity() + customText_.capacity() +
                       items_.size() * sizeof(void*);
    for (const auto& item : items_) size += item->GetMemorySize();
    return size;
}

}  // namespace tessera
