/*
 * Holds one argument of a trigger item: a type fixed at construction and a value that is a preset,
 * a variable, a function call or a literal. SetText classifies a text and passes it to SetValue,
 * which stores it and drops the nested parts that no longer fit. A parameter owns at most one
 * call, an item with parameters of its own, and one array index, itself a parameter, so most
 * operations recurse through both. Variables and map strings belong to the TriggerSet, which is
 * only pointed to and may be null; presets and functions are looked up in the global trigger data
 * table.
 */
#include "editor/triggers/trigger_parameter.h"

#include <cstdio>
#include <cstdlib>

#include "editor/triggers/trigger_item.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_text.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/trigger_data_table.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/utf8.h"
#include "world/map/map_strings.h"

namespace tessera {

namespace names = trigger_names;
using platform::objects::MemoryStream;

namespace {

// Texts shown in place of values that cannot be shown.
constexpr const char* kNotFoundKey = "TRIGGER_VALUE_NOT_FOUND";
constexpr const char* kEmptyTextKey = "TRIGGER_EMPTY_TEXT";
constexpr const char* kTrueKey = "TRIGGER_TRUE";
constexpr const char* kFalseKey = "TRIGGER_FALSE";
constexpr const char* kNoCallKey = "TRIGGER_NO_FUNCTION";
// The most characters of a map string shown, and what follows a cut one.
constexpr std::size_t kShownStringLength = 20;
// Added beyond the limit, so a cut text takes up to 23 bytes.
constexpr const char* kContinuation = "...";

// A stored record nests calls and indexes; deeper ones are damage and would exhaust the stack.
constexpr int kMaxNesting = 64;

bool IsClass(const std::int32_t typeClass, const std::int32_t low, const std::int32_t high) {
    return typeClass >= low && typeClass <= high;
}

// For these classes an empty text is a value like any other, so valueSet_ and not the text tells
// whether one was given.
bool IsTextClass(const std::int32_t typeClass) {
    return typeClass == names::kTypeText || typeClass == names::kTypeMapText;
}

// Relies on the three function classes having neighbouring numbers, 5 to 7; both ends are
// included.
bool IsFunctionClass(const std::int32_t typeClass) {
    return IsClass(typeClass, names::kTypeConditionFunction, names::kTypeActionFunction);
}

}  // namespace

// The class is derived from the name after it is cut to its field. Members are initialised in the
// order of their declaration, so typeName_ must be declared before typeClass_.
TriggerParameter::TriggerParameter(TriggerSet* const set, const std::string_view typeName)
    : set_(set),
      typeName_(FieldText(typeName, names::kParameterTypeSize)),
      typeClass_(ClassOfType(typeName_)) {}

// Defined here because destroying call_ needs the complete TriggerItem.
TriggerParameter::~TriggerParameter() = default;

// An exact search whose position is the class number. A type the table knows but that has no
// class, such as player, gives -1 and is treated by the general rules.
std::int32_t TriggerParameter::ClassOfType(const std::string_view typeName) {
    for (std::int32_t i = 0; i < names::kTypeClassCount; ++i) {
        if (typeName == names::kTypeClassNames[i]) return i;
    }
    return -1;
}

// The first match wins: a variable hides a preset or function of the same name. For a player
// parameter PlayerRed is a preset, while OperatorEqual, a preset of another type, ends as a
// literal. Without a table only variables and literals can be told apart.
std::int32_t TriggerParameter::Classify(const std::string_view text, const bool withVariables) const {
    if (text.empty()) return kValueLiteral;
    // The table lookups take a terminated string, which a string_view does not promise.
    const std::string name(text);
    if (withVariables && set_ != nullptr && set_->Variables().Find(name) >= 0) return kValueVariable;
    const TriggerDataTable* const table = GetTriggerDataTable();
    if (table == nullptr) return kValueLiteral;
    int index = 0;
    // The presets of this class are the type names themselves, so the type list is searched
    // instead of a preset list.
    if (typeClass_ == names::kTypeTypeName) {
        if (table->FindType(name.c_str(), index)) return kValuePreset;
    } else {
        int preset = 0;
        if (table->FindType(typeName_.c_str(), index) && table->FindPreset(index, name.c_str(), preset))
            return kValuePreset;
    }
    if (table->FindEntry(kTriggerCall, name.c_str(), index)) return kValueCall;
    return kValueLiteral;
}

void TriggerParameter::SetText(const std::string_view text, const bool withVariables) {
    SetValue(Classify(text, withVariables), text);
}

// Stores kind and text without checking that they fit each other. An existing call survives only
// when the new kind is a call, while the index goes in every case, so a caller sets the index
// after the value. For a call just the name is stored here; the item comes through SetCall or
// TakeCall.
void TriggerParameter::SetValue(const std::int32_t kind, const std::string_view text) {
    valueKind_ = kind;
    value_ = text == names::kTypeClassNames[names::kTypeNothing]
                 ? std::string()
                 : FieldText(text, names::kParameterValueFileSize);
    if (kind != kValueCall) call_.reset();
    index_.reset();
    if (kind == kValueVariable && set_ != nullptr) {
        const int variable = set_->Variables().Find(value_);
        // The new index is unset, so an array variable does not pass HasValue(true) until the
        // index gets a value too.
        if (variable >= 0 && set_->Variables().IsArray(variable))
            index_ = std::make_unique<TriggerParameter>(set_, names::kTypeClassNames[names::kTypeInteger]);
    }
    // Set even for an empty text; this is how a text class tells an empty value from none.
    valueSet_ = true;
}

// The kind stays as it was, so code that looks at the kind must also test for an empty value.
void TriggerParameter::Clear() {
    value_.clear();
    index_.reset();
    call_.reset();
    valueSet_ = false;
}

// Takes a copy made for set and leaves value_ alone; a null item just removes the call. The old
// call is destroyed first, so item must not be the one this parameter owns.
void TriggerParameter::SetCall(const TriggerItem* const item, TriggerSet* const set) {
    call_.reset();
    if (item == nullptr) return;
    valueKind_ = kValueCall;
    call_ = item->Duplicate(false, set);
}

// Takes ownership without copying, so the item must already belong to the right set. Null drops
// the call but keeps the kind.
void TriggerParameter::TakeCall(std::unique_ptr<TriggerItem> item) {
    call_ = std::move(item);
    if (call_ != nullptr) valueKind_ = kValueCall;
}

void TriggerParameter::SetIndex(const TriggerParameter* const parameter, TriggerSet* const set) {
    index_.reset();
    if (parameter != nullptr) index_ = parameter->Duplicate(false, set);
}

std::unique_ptr<TriggerParameter> TriggerParameter::Duplicate(const bool keepStrings,
                                                              TriggerSet* const set) const {
    TriggerSet* const target = set != nullptr ? set : set_;
    auto copy = std::make_unique<TriggerParameter>(target, typeName_);
    // An incomplete value is not copied: an array variable without its index, or a call lacking an
    // argument, gives an unset parameter of the same type.
    if (!HasValue(true)) return copy;
    // The order matters: SetValue keeps a call when the kind is a call, but it always drops the
    // index, so the index is copied last.
    if (call_ != nullptr) copy->SetCall(call_.get(), target);
    if (valueKind_ != kValueUnset && (!value_.empty() || IsTextClass(typeClass_))) {
        std::string text = value_;
        MapStrings* const from = set_ != nullptr ? set_->Strings() : nullptr;
        MapStrings* const to = target != nullptr ? target->Strings() : nullptr;
        const std::int32_t id = MapStrings::ParseReference(text.c_str());
        // The text behind a reference is added to the target's strings and the copy gets the new
        // id; when Add gives a negative id, the copy's text is empty. If either set has no
        // strings, the reference is copied as it stands.
        if (!keepStrings && id >= 0 && from != nullptr && to != nullptr) {
            const std::int32_t added = to->Add(from->GetText(id));
            char reference[names::kParameterValueFileSize];
            MapStrings::FormatReference(added, reference, sizeof reference);
            text = added >= 0 ? reference : "";
        }
        copy->SetValue(valueKind_, text);
    }
    if (index_ != nullptr) copy->SetIndex(index_.get(), target);
    return copy;
}

// Compares stored texts, so two references with different ids differ even when their strings read
// the same. The sets are not compared.
bool TriggerParameter::Equals(const TriggerParameter& other) const {
    if (HasValue(true) != other.HasValue(true)) return false;
    if (valueKind_ != other.valueKind_ || typeName_ != other.typeName_ || value_ != other.value_)
        return false;
    if ((call_ == nullptr) != (other.call_ == nullptr)) return false;
    if (call_ != nullptr && !call_->Equals(*other.call_)) return false;
    if ((index_ == nullptr) != (other.index_ == nullptr)) return false;
    return index_ == nullptr || index_->Equals(*other.index_);
}

// A call has a value when each of its arguments has one, so a function without parameters is
// complete at once. For classes other than text, deep also asks for the index of an array
// variable: Heroes without an index passes with false and fails with true.
bool TriggerParameter::HasValue(const bool deep) const {
    if (IsFunctionClass(typeClass_) || valueKind_ == kValueCall) {
        if (call_ == nullptr) return false;
        for (int i = 0; i < call_->ParameterCount(); ++i) {
            if (!call_->Parameter(i)->HasValue(deep)) return false;
        }
        return true;
    }
    if (IsTextClass(typeClass_)) return valueSet_;
    if (typeClass_ == names::kTypeNothing) return false;
    if (valueKind_ == kValueVariable && deep && index_ != nullptr && !index_->HasValue(deep)) return false;
    return !value_.empty();
}

// The reason is cleared first, so a false result with an empty reason means that a value is
// missing. When a followed variable does not exist, the reason is its name; without a set no
// variable can be found.
bool TriggerParameter::IsValid(std::string* const reason) const {
    if (reason != nullptr) reason->clear();
    if (!HasValue(true)) return false;
    if (valueKind_ == kValueCall) return call_ != nullptr && call_->AreParametersValid(reason);
    if (FollowsVariables()) {
        if (set_ != nullptr && set_->Variables().Find(value_) >= 0) return true;
        if (reason != nullptr) *reason = value_;
        return false;
    }
    return true;
}

// The two variable classes hold a variable's name whatever their kind is, so even a literal there
// follows renames and removals.
bool TriggerParameter::FollowsVariables() const {
    return valueKind_ == kValueVariable || typeClass_ == names::kTypeVariableReference ||
           typeClass_ == names::kTypeVariableName;
}

// With mark, a parameter renamed once ignores further renames until ClearRenameMarks. This allows
// a swap: after A to B, a rename of B to A passes over the marked parameter and changes just those
// that held B before.
bool TriggerParameter::RenameVariable(const std::string_view oldName, const std::string_view newName,
                                      const bool mark) {
    bool changed = false;
    if (call_ != nullptr) changed = call_->RenameVariableReferences(oldName, newName, false);
    // The call stands left of the || so that the index is visited even when something has already
    // changed.
    if (index_ != nullptr) changed = index_->RenameVariable(oldName, newName, mark) || changed;
    if (!renameMark_ && FollowsVariables() && value_ == oldName) {
        value_ = FieldText(newName, names::kParameterValueFileSize);
        renameMark_ = mark;
        changed = true;
    }
    return changed;
}

// With Heroes[i], removing i empties the index alone, which leaves the value incomplete; removing
// Heroes clears the value together with its index.
bool TriggerParameter::ClearVariable(const std::string_view name) {
    bool changed = false;
    if (call_ != nullptr) changed = call_->ClearVariableReferences(name);
    if (index_ != nullptr) changed = index_->ClearVariable(name) || changed;
    if (FollowsVariables() && !value_.empty() && value_ == name) {
        Clear();
        changed = true;
    }
    return changed;
}

bool TriggerParameter::UsesVariable(const std::string_view name) const {
    if (valueKind_ == kValueCall) return call_ != nullptr && call_->UsesVariable(name);
    // Clear leaves the kind standing, so a cleared variable still follows variables; the test for
    // an empty value keeps it from matching an empty name.
    return FollowsVariables() && !value_.empty() && value_ == name;
}

// Must follow a series of marked renames, or the marked parameters would ignore the next one.
void TriggerParameter::ClearRenameMarks() {
    renameMark_ = false;
    if (call_ != nullptr) call_->ClearRenameMarks();
    if (index_ != nullptr) index_->ClearRenameMarks();
}

// Only sets flags; the caller clears the old ones beforehand if it wants to know which strings are
// still used.
void TriggerParameter::MarkStringsInUse() const {
    MapStrings* const strings = set_ != nullptr ? set_->Strings() : nullptr;
    if (strings == nullptr) return;
    if (call_ != nullptr) call_->MarkStringsInUse();
    if (valueKind_ == kValueVariable && index_ != nullptr) index_->MarkStringsInUse();
    if (!IsTextClass(typeClass_)) return;
    const std::int32_t id = MapStrings::ParseReference(value_.c_str());
    if (id >= 0) strings->SetInUse(id, 1);
}

// Works in both directions: the plain literal of a map text moves into the map strings and leaves
// a reference, while a reference under another kind is turned back into its text and its string
// removed. A parameter with a call leaves the work to the call's own parameters.
void TriggerParameter::BindStrings() {
    MapStrings* const strings = set_ != nullptr ? set_->Strings() : nullptr;
    if (strings == nullptr) return;
    if (call_ != nullptr) {
        call_->BindStrings();
        return;
    }
    if (typeClass_ != names::kTypeMapText) return;
    const std::int32_t id = MapStrings::ParseReference(value_.c_str());
    // A negative id means the value is not a reference yet, so a text already bound is not added
    // again.
    if (id < 0 && valueKind_ == kValueLiteral && !value_.empty()) {
        char reference[names::kParameterValueFileSize];
        MapStrings::FormatReference(strings->Add(value_.c_str()), reference, sizeof reference);
        value_ = reference;
    } else if (id >= 0 && valueKind_ != kValueLiteral) {
        // The text must be fetched before Remove takes the string away.
        value_ = FieldText(strings->GetText(id), names::kParameterValueFileSize);
        strings->Remove(id);
    }
}

void TriggerParameter::RemapStrings(const std::vector<std::pair<std::int32_t, std::int32_t>>& table) {
    if (call_ != nullptr) call_->RemapStrings(table);
    if (typeClass_ != names::kTypeMapText) return;
    const std::int32_t id = MapStrings::ParseReference(value_.c_str());
    if (id < 0) return;
    // The first pair for the id wins and the result is not looked up again: with 3 to 5 and 5 to
    // 7, a reference to 3 becomes 5. A second run with the same table would move it on to 7, so a
    // table is applied once. Ids outside the table stay.
    for (const auto& [from, to] : table) {
        if (from != id) continue;
        char reference[names::kParameterValueFileSize];
        MapStrings::FormatReference(to, reference, sizeof reference);
        value_ = reference;
        return;
    }
}

// The kind decides first, and what is left, mainly literals, is shown by its class. A parameter
// without a value gives an empty text, so the caller chooses what stands in its place.
std::string TriggerParameter::GetDisplayText(const bool deep) const {
    if (!HasValue(deep)) return {};
    const TriggerDataTable* const table = GetTriggerDataTable();
    switch (valueKind_) {
        case kValueVariable: {
            const std::string name = value_;
            if (deep && index_ != nullptr) return name + "[" + index_->GetDisplayText(true) + "]";
            return name;
        }
        case kValueCall:
            return call_ != nullptr ? "(" + call_->GetDisplayText() + ")" : TriggerText(kNoCallKey);
        case kValuePreset: {
            int type = 0;
            int preset = 0;
            if (table == nullptr) return TriggerText(kNotFoundKey);
            if (typeClass_ == names::kTypeTypeName)
                return table->FindType(value_.c_str(), type) ? table->GetTypeText(type)
                                                             : TriggerText(kNotFoundKey);
            if (table->FindType(typeName_.c_str(), type) && table->FindPreset(type, value_.c_str(), preset))
                return table->GetPresetSecondText(type, preset);
            return TriggerText(kNotFoundKey);
        }
        default:
            break;
    }
    if (IsFunctionClass(typeClass_)) return call_ != nullptr ? "(" + call_->GetDisplayText() + ")" : "";
    // Two decimals are shown whatever was stored: 2.5 appears as 2.50. The stored text is not
    // changed.
    if (typeClass_ == names::kTypeReal) {
        char number[64];
        std::snprintf(number, sizeof number, "%.2f", std::strtod(value_.c_str(), nullptr));
        return number;
    }
    if (typeClass_ == names::kTypeBoolean)
        return TriggerText(value_ == names::kTrueText ? kTrueKey : kFalseKey);
    if (!IsTextClass(typeClass_)) return value_;
    if (value_.empty()) return TriggerText(kEmptyTextKey);
    const std::int32_t id = MapStrings::ParseReference(value_.c_str());
    MapStrings* const strings = set_ != nullptr ? set_->Strings() : nullptr;
    // A text that is no reference is shown as stored, neither cut nor put on one line.
    if (id < 0 || strings == nullptr) return value_;
    std::string text = strings->GetText(id);
    if (text.empty()) return TriggerText(kEmptyTextKey);
    // Works on a copy, so the map string keeps its line breaks. Each character is replaced by
    // itself: a return with a line feed gives two spaces.
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    if (text.size() <= kShownStringLength) return text;
    // Cut before the limit at the start of a character, never inside a multi-byte one.
    const std::size_t cut = platform::support::Utf8BoundaryAtOrBefore(text, kShownStringLength);
    return text.substr(0, cut) + kContinuation;
}

// Reads kind, text, a flag with the call's record, then a flag with the index's record, the order
// WriteStream uses. Depth 64 is still read; 65 fails the stream.
bool TriggerParameter::ReadStream(MemoryStream& stream, const std::uint32_t version, const int depth) {
    if (depth > kMaxNesting) {
        stream.MarkFailed();
        return false;
    }
    const std::int32_t kind = stream.ReadInt32();
    char value[names::kParameterValueFileSize];
    stream.ReadText(value, sizeof value);
    // The first format stored a text's kind as a leading digit.
    const char* text = value;
    // In version 0 a stored "1Hello" gives Hello; just one digit is taken off.
    if (version == 0 && IsTextClass(typeClass_) && (text[0] == '0' || text[0] == '1')) ++text;
    // With a kind outside this range the text is dropped, but reading goes on, as the rest of the
    // record must be consumed to reach the next one.
    if (kind >= kValuePreset && kind <= kValueLiteral) SetValue(kind, text);
    if (stream.ReadInt32() != 0) {
        std::unique_ptr<TriggerItem> call = ReadTriggerItem(stream, set_, version, depth + 1);
        if (call == nullptr) return false;
        // The call's record is read whatever the kind is, to move the stream past it, and kept
        // only for a call. SetValue has to run earlier, since it sets the kind tested here.
        if (valueKind_ == kValueCall) call_ = std::move(call);
    }
    // SetValue may have made an unset index for an array variable; the record alone decides
    // whether there is one.
    index_.reset();
    if (stream.ReadInt32() != 0) {
        index_ = std::make_unique<TriggerParameter>(set_, names::kTypeClassNames[names::kTypeInteger]);
        if (!index_->ReadStream(stream, version, depth + 1)) return false;
    }
    return !stream.Failed();
}

// The layout must stay in step with ReadStream. A call without its item is written with flag 0, so
// that no item record is expected after it.
void TriggerParameter::WriteStream(MemoryStream& stream) const {
    stream.WriteInt32(valueKind_);
    stream.WriteText(value_.c_str());
    const bool hasCall = valueKind_ == kValueCall && call_ != nullptr;
    stream.WriteInt32(hasCall ? 1 : 0);
    if (hasCall) WriteTriggerItem(stream, *call_);
    stream.WriteInt32(index_ != nullptr ? 1 : 0);
    if (index_ != nullptr) index_->WriteStream(stream);
}

// An estimate from the capacities of the strings, with the owned call and index added; the set is
// not owned and so not counted.
std::size_t TriggerParameter::GetMemorySize() const {
    std::size_t size = sizeof(TriggerParameter) + value_.capacity() + typeName_.capacity();
    if (call_ != nullptr) size += call_->GetMemorySize();
    if (index_ != nullptr) size += index_->GetMemorySize();
    return size;
}

}  // namespace tessera
