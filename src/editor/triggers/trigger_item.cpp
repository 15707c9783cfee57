#include "editor/triggers/trigger_item.h"

#include <algorithm>

#include "editor/triggers/trigger.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_text.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/trigger_data_table.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace names = trigger_names;
using platform::objects::MemoryStream;

namespace {

// The sentence of a function the vocabulary does not know.
constexpr const char* kFunctionNotFoundKey = "TRIGGER_FUNCTION_NOT_FOUND";
// Defaults that call functions whose defaults call functions: deeper is a loop in the vocabulary.
constexpr int kMaxDefaultNesting = 16;
constexpr std::size_t kPrefixSize = 260;

std::int32_t SpecialKindOf(const std::string_view name) {
    for (std::int32_t k = 0; k < names::kSpecialKindCount; ++k) {
        if (name == names::kSpecialFunctionNames[k]) return k;
    }
    return names::kSpecialNone;
}

void ApplyDefaultsTo(TriggerItem& item, int depth);

}  // namespace

TriggerItem::TriggerItem(const TriggerItemKind kind, TriggerSet* const set) : kind_(kind), set_(set) {}

TriggerItem::~TriggerItem() = default;

int TriggerItem::FindDefinition() const {
    const TriggerDataTable* const table = GetTriggerDataTable();
    int index = -1;
    if (table == nullptr || name_.empty() || !table->FindEntry(kind_, name_.c_str(), index)) return -1;
    return index;
}

void TriggerItem::SetName(const std::string_view name) {
    name_ = FieldText(name, names::kNameSize);
    specialKind_ = SpecialKindOf(name_);
    RebuildParameters();
}

void TriggerItem::RebuildParameters() {
    parameters_.clear();
    if (name_.empty()) return;
    const int definition = FindDefinition();
    if (definition < 0) {
        ShowTriggerMessage(names::kUnknownFunctionKey, {name_});
        return;
    }
    const TriggerDataTable& table = *GetTriggerDataTable();
    for (int i = 0; i < table.GetArgumentCount(kind_, definition); ++i)
        parameters_.push_back(
            std::make_unique<TriggerParameter>(set_, table.GetArgumentType(kind_, definition, i)));
}

namespace {

void ApplyDefaultsTo(TriggerItem& item, const int depth) {
    const TriggerDataTable* const table = GetTriggerDataTable();
    int definition = -1;
    if (table == nullptr || !table->FindEntry(item.GetKind(), item.GetName().c_str(), definition)) return;
    for (int i = 0; i < item.ParameterCount() && i < table->GetArgumentCount(item.GetKind(), definition);
         ++i) {
        TriggerParameter& parameter = *item.Parameter(i);
        const std::string text = table->GetArgumentDefault(item.GetKind(), definition, i);
        if (text.empty()) {
            parameter.Clear();
            continue;
        }
        parameter.SetText(text, false);
        int call = -1;
        if (table->FindEntry(kTriggerCall, text.c_str(), call)) {
            const char* const result = table->GetFunctionResultType(kTriggerCall, call);
            if (result == nullptr || parameter.TypeName() != result || depth >= kMaxDefaultNesting) {
                parameter.Clear();
            } else {
                TriggerItem made(kTriggerCall, item.Set());
                made.SetName(text);
                ApplyDefaultsTo(made, depth + 1);
                parameter.SetCall(&made, item.Set());
            }
        }
        item.RefreshOperandTypes(true);
    }
    item.BindStrings();
}

}  // namespace

void TriggerItem::ApplyDefaults() {
    ApplyDefaultsTo(*this, 0);
}

void TriggerItem::SetParameterType(const int index, const std::string_view typeName, const bool keepValue) {
    if (index < 0 || index >= ParameterCount()) return;
    std::unique_ptr<TriggerParameter>& slot = parameters_[static_cast<std::size_t>(index)];
    if (slot->TypeName() == FieldText(typeName, names::kParameterTypeSize)) return;
    const bool hadValue = slot->ValueKind() != kValueUnset;
    const std::string value = slot->Value();
    std::unique_ptr<TriggerItem> call =
        slot->Call() != nullptr ? slot->Call()->Duplicate(true, set_) : nullptr;
    const TriggerParameter* const oldIndex = slot->Index();
    const bool hadIndex = oldIndex != nullptr && oldIndex->ValueKind() != kValueUnset;
    const std::string indexValue = oldIndex != nullptr ? oldIndex->Value() : std::string();
    std::unique_ptr<TriggerItem> indexCall = oldIndex != nullptr && oldIndex->Call() != nullptr
                                                 ? oldIndex->Call()->Duplicate(true, set_)
                                                 : nullptr;

    slot = std::make_unique<TriggerParameter>(set_, typeName);
    // An unset parameter stays unset: a value tried again would make it an empty literal.
    if (!keepValue || !hadValue) return;
    slot->SetText(value, true);
    if (call != nullptr) slot->TakeCall(std::move(call));
    if (hadIndex && slot->Index() != nullptr) {
        slot->Index()->SetText(indexValue, true);
        if (indexCall != nullptr) slot->Index()->TakeCall(std::move(indexCall));
    }
}

void TriggerItem::RefreshOperandTypes(const bool keepValue) {
    if (specialKind_ == names::kSpecialAssignment && ParameterCount() >= 2 && set_ != nullptr &&
        Parameter(0)->IsValid(nullptr)) {
        const int variable = set_->Variables().Find(Parameter(0)->Value());
        if (variable >= 0) SetParameterType(1, set_->Variables().GetType(variable), keepValue);
    }
    if (!HasOperator()) return;
    const int typeIndex = FindParameterOfType(names::kTypeTypeName);
    const int op = OperatorIndex();
    if (typeIndex < 0 || op < 0 || !Parameter(typeIndex)->IsValid(nullptr)) return;
    const std::string type = Parameter(typeIndex)->Value();
    SetParameterType(op - 1, type, keepValue);
    SetParameterType(op + 1, type, keepValue);
}

std::string TriggerItem::GetScriptName() const {
    const int definition = FindDefinition();
    if (definition < 0) return name_;
    const std::string extra = GetTriggerDataTable()->GetFunctionExtraText(kind_, definition);
    return extra.empty() ? name_ : extra;
}

std::string TriggerItem::GetDisplayText() const {
    const int definition = FindDefinition();
    if (definition < 0) return TriggerText(kFunctionNotFoundKey);
    const TriggerDataTable& table = *GetTriggerDataTable();
    std::string text;
    if (kind_ != kTriggerCall) {
        char prefix[kPrefixSize];
        table.GetCategoryPrefix(table.GetEntryWord(kind_, definition), prefix, sizeof prefix);
        text = prefix;
    }
    int argument = 0;
    for (int i = 0; i < table.GetPhrasePartCount(kind_, definition); ++i) {
        const char* const part = table.GetPhrasePartText(kind_, definition, i);
        if (!table.IsPhraseArgument(kind_, definition, i)) {
            text += part;
            continue;
        }
        const TriggerParameter* const parameter = argument < ParameterCount() ? Parameter(argument) : nullptr;
        ++argument;
        text += parameter != nullptr && parameter->HasValue(true) ? parameter->GetDisplayText(true) : part;
    }
    return text;
}

bool TriggerItem::AreParametersValid(std::string* const reason) const {
    if (reason != nullptr) reason->clear();
    return std::all_of(parameters_.begin(), parameters_.end(),
                       [reason](const auto& parameter) { return parameter->IsValid(reason); });
}

void TriggerItem::SetEnabled(const bool on) {
    if (on == enabled_) return;
    if (!on) {
        enabled_ = false;
        if (set_ != nullptr) set_->SetModified(true);
        return;
    }
    std::string reason;
    if (!AreParametersValid(&reason)) {
        if (reason.empty())
            ShowTriggerMessage(names::kItemInvalidKey, {});
        else
            ShowTriggerMessage(names::kItemInvalidVariableKey, {reason});
        return;
    }
    if (set_ != nullptr) {
        for (int i = 0; i < set_->TriggerCount(); ++i) {
            const Trigger& trigger = *set_->TriggerAt(i);
            if (trigger.IsEnabled() || !UsesVariable(trigger.GetVariableName())) continue;
            ShowTriggerMessage(names::kItemUsesDisabledTriggerKey, {trigger.Name()});
            return;
        }
        set_->SetModified(true);
    }
    enabled_ = true;
}

std::unique_ptr<TriggerItem> TriggerItem::Duplicate(const bool keepStrings, TriggerSet* const set) const {
    TriggerSet* const target = set != nullptr ? set : set_;
    auto copy = std::make_unique<TriggerItem>(kind_, target);
    copy->name_ = name_;
    copy->specialKind_ = specialKind_;
    for (const auto& parameter : parameters_)
        copy->parameters_.push_back(parameter->Duplicate(keepStrings, target));
    copy->enabled_ = enabled_;
    return copy;
}

bool TriggerItem::Equals(const TriggerItem& other) const {
    if (enabled_ != other.enabled_ || name_ != other.name_ || ParameterCount() != other.ParameterCount())
        return false;
    for (int i = 0; i < ParameterCount(); ++i) {
        if (!Parameter(i)->Equals(*other.Parameter(i))) return false;
    }
    return true;
}

int TriggerItem::FindParameterOfType(const std::int32_t typeClass) const {
    for (int i = 0; i < ParameterCount(); ++i) {
        if (Parameter(i)->TypeClass() == typeClass) return i;
    }
    return -1;
}

int TriggerItem::OperatorIndex() const {
    const int comparison = FindParameterOfType(names::kTypeComparison);
    return comparison >= 0 ? comparison : FindParameterOfType(names::kTypeEquality);
}

bool TriggerItem::HasOperator() const {
    return FindParameterOfType(names::kTypeOperator) >= 0 || OperatorIndex() >= 0;
}

bool TriggerItem::UsesVariable(const std::string_view name) const {
    return std::any_of(parameters_.begin(), parameters_.end(),
                       [name](const auto& parameter) { return parameter->UsesVariable(name); });
}

bool TriggerItem::ClearVariableReferences(const std::string_view name) {
    bool changed = false;
    for (auto& parameter : parameters_) changed = parameter->ClearVariable(name) || changed;
    return changed;
}

bool TriggerItem::RenameVariableReferences(const std::string_view oldName, const std::string_view newName,
                                           const bool mark) {
    bool changed = false;
    for (auto& parameter : parameters_)
        changed = parameter->RenameVariable(oldName, newName, mark) || changed;
    return changed;
}

void TriggerItem::ClearRenameMarks() {
    for (auto& parameter : parameters_) parameter->ClearRenameMarks();
}

void TriggerItem::MarkStringsInUse() const {
    for (const auto& parameter : parameters_) parameter->MarkStringsInUse();
}

void TriggerItem::BindStrings() {
    for (auto& parameter : parameters_) parameter->BindStrings();
}

void TriggerItem::RemapStrings(const std::vector<std::pair<std::int32_t, std::int32_t>>& table) {
    for (auto& parameter : parameters_) parameter->RemapStrings(table);
}

int TriggerItem::GetBlockCount() const {
    switch (specialKind_) {
        case names::kSpecialIfThenElse:
            return 3;
        case names::kSpecialLoopA:
        case names::kSpecialLoopB:
            return 1;
        default:
            return 0;
    }
}

std::int32_t TriggerItem::GetBlockKind(const int block) const {
    if (block < 0 || block >= GetBlockCount()) return -1;
    return specialKind_ == names::kSpecialIfThenElse && block == 0 ? kTriggerCondition : kTriggerAction;
}

TriggerItem* TriggerItem::InsertChildCopy(const TriggerItem& item, const bool keepStrings) {
    std::unique_ptr<TriggerItem> copy = item.Duplicate(keepStrings, set_);
    if (copy->IsEnabled() && !copy->AreParametersValid(nullptr)) copy->enabled_ = false;
    TriggerItem* const inserted = copy.get();
    children_.insert(children_.begin(), std::move(copy));
    return inserted;
}

void TriggerItem::RemoveChild(const TriggerItem* const child) {
    std::erase_if(children_, [child](const auto& each) { return each.get() == child; });
}

int TriggerItem::CountChildren(const bool enabledOnly) const {
    return static_cast<int>(
        std::count_if(children_.begin(), children_.end(),
                      [enabledOnly](const auto& child) { return !enabledOnly || child->IsEnabled(); }));
}

int TriggerItem::IndexOfChild(const TriggerItem* const child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

bool TriggerItem::ReadStream(MemoryStream& stream, const std::uint32_t version, const int depth) {
    char name[names::kNameSize];
    stream.ReadText(name, sizeof name);
    if (stream.Failed()) return false;
    SetName(name);
    // Items of the first formats are all enabled.
    enabled_ = version < 3 || stream.ReadInt32() != 0;
    for (int i = 0; i < ParameterCount(); ++i) {
        if (!Parameter(i)->ReadStream(stream, version, depth)) return false;
        RefreshOperandTypes(true);
    }
    return !stream.Failed();
}

void TriggerItem::WriteStream(MemoryStream& stream) const {
    stream.WriteText(name_.c_str());
    stream.WriteInt32(enabled_ ? 1 : 0);
    for (const auto& parameter : parameters_) parameter->WriteStream(stream);
}

std::size_t TriggerItem::GetMemorySize() const {
    std::size_t size = sizeof(TriggerItem) + name_.capacity() + parameters_.size() * sizeof(void*);
    for (const auto& parameter : parameters_) size += parameter->GetMemorySize();
    return size;
}

std::unique_ptr<TriggerItem> ReadTriggerItem(MemoryStream& stream, TriggerSet* const set,
                                             const std::uint32_t version, const int depth) {
    const std::int32_t kind = stream.ReadInt32();
    // An item of an unknown kind cannot be skipped: its record's length depends on its function.
    if (stream.Failed() || kind < kTriggerEvent || kind > kTriggerCall) {
        stream.MarkFailed();
        return nullptr;
    }
    auto item = std::make_unique<TriggerItem>(static_cast<TriggerItemKind>(kind), set);
    if (!item->ReadStream(stream, version, depth)) return nullptr;
    return item;
}

void WriteTriggerItem(MemoryStream& stream, const TriggerItem& item) {
    stream.WriteInt32(item.GetKind());
    item.WriteStream(stream);
}

}  // namespace tessera
