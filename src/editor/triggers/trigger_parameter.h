#pragma once
// One argument of a trigger item. Its type comes from the item's function definition, and the
// type's name gives it a class (trigger_names.h) that decides how values behave. A value is one
// of four kinds: a preset of the type, a trigger variable (with an index parameter when the
// variable is an array), a function call (an owned call item) or a literal text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessera::platform::objects {
class MemoryStream;
}

namespace tessera {

class KeyValueStore;
class ScriptTextSink;
class TriggerItem;
class TriggerSet;

enum TriggerValueKind : std::int32_t {
    kValueUnset = -1,
    kValuePreset = 0,
    kValueVariable = 1,
    kValueCall = 2,
    kValueLiteral = 3,
};

class TriggerParameter {
  public:
    TriggerParameter(TriggerSet* set, std::string_view typeName);
    ~TriggerParameter();
    TriggerParameter(const TriggerParameter&) = delete;
    TriggerParameter& operator=(const TriggerParameter&) = delete;

    // The class of a type name: 0 to 22, or -1 for a name of no class.
    static std::int32_t ClassOfType(std::string_view typeName);

    TriggerSet* Set() const { return set_; }
    std::int32_t ValueKind() const { return valueKind_; }
    const std::string& TypeName() const { return typeName_; }
    std::int32_t TypeClass() const { return typeClass_; }
    const std::string& Value() const { return value_; }
    bool IsValueSet() const { return valueSet_; }
    const TriggerItem* Call() const { return call_.get(); }
    TriggerItem* Call() { return call_.get(); }
    const TriggerParameter* Index() const { return index_.get(); }
    TriggerParameter* Index() { return index_.get(); }

    // The value kind a text would take; withVariables lets a variable's name count as one.
    std::int32_t Classify(std::string_view text, bool withVariables) const;
    void SetText(std::string_view text, bool withVariables);
    // Stores the kind and the text (cut to the field): another kind than a call drops the call,
    // the index goes (a variable that is an array gets a new unset one).
    void SetValue(std::int32_t kind, std::string_view text);
    // No value, no call, no index; the kind stays.
    void Clear();
    // The value becomes a call of a copy of the item (null only drops the call).
    void SetCall(const TriggerItem* item, TriggerSet* set);
    void TakeCall(std::unique_ptr<TriggerItem> item);
    void SetIndex(const TriggerParameter* parameter, TriggerSet* set);

    // A copy in set (null: this one's). Without keepStrings a map-string reference is stored
    // again as a new string of the copy's map strings.
    std::unique_ptr<TriggerParameter> Duplicate(bool keepStrings, TriggerSet* set) const;
    bool Equals(const TriggerParameter& other) const;
    // Whether the parameter holds a value; deep asks a variable's index too.
    bool HasValue(bool deep) const;
    // A parameter without a value, a call whose parameters are not valid or an unknown variable is
    // not valid; for the variable the reason is its name.
    bool IsValid(std::string* reason) const;

    // The variable follow-up; each answers whether anything changed. With mark, a parameter that
    // took the new name keeps it through further renames until its mark is cleared.
    bool RenameVariable(std::string_view oldName, std::string_view newName, bool mark);
    bool ClearVariable(std::string_view name);
    bool UsesVariable(std::string_view name) const;
    void ClearRenameMarks();

    // Map strings of the set's document.
    void MarkStringsInUse() const;
    void BindStrings();
    void RemapStrings(const std::vector<std::pair<std::int32_t, std::int32_t>>& table);

    // The text shown in item sentences.
    std::string GetDisplayText(bool deep) const;

    // The value as script text (calls excepted): the null text without a value.
    std::string GetScriptText() const;
    // The whole value, calls and indexes included.
    void WriteScript(ScriptTextSink& sink, std::string_view prefix, int position,
                     std::int32_t contextKind) const;

    // The parameter record of the trigger file: false when the stream failed. depth counts the
    // records it lies in; too deep a nesting fails the stream.
    bool ReadStream(platform::objects::MemoryStream& stream, std::uint32_t version, int depth = 0);
    void WriteStream(platform::objects::MemoryStream& stream) const;
    // The value in the items' text form: appended to key, a call with its own values, then the
    // index's.
    void WriteText(KeyValueStore& store, const char* section, const std::string& key,
                   const std::string& prefix) const;

    std::size_t GetMemorySize() const;

  private:
    // Whether the value names a variable, whatever the value kind says.
    bool FollowsVariables() const;

    TriggerSet* set_ = nullptr;
    std::int32_t valueKind_ = kValueUnset;
    std::string typeName_;
    std::int32_t typeClass_ = -1;
    std::string value_;
    std::unique_ptr<TriggerItem> call_;
    std::unique_ptr<TriggerParameter> index_;
    bool valueSet_ = false;
    bool renameMark_ = false;
};

}  // namespace tessera
