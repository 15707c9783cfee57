#pragma once
// One entry of a trigger: an event, a condition or an action, or a function call that stands as
// a parameter's value. The item names a function of the trigger vocabulary (the trigger data
// table's list of its kind) and holds one parameter per argument the definition declares: the
// count always comes from the definition, never from stored data. A few function names have a
// behaviour of their own (special kinds, trigger_names.h); if-then-else and the loops hold blocks
// of member items.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/triggers/trigger_parameter.h"

namespace tessera {

class KeyValueStore;
class ScriptTextSink;
class TriggerSet;

enum TriggerItemKind : std::int32_t {
    kTriggerEvent = 0,
    kTriggerCondition = 1,
    kTriggerAction = 2,
    kTriggerCall = 3,
};

class TriggerItem {
  public:
    TriggerItem(TriggerItemKind kind, TriggerSet* set);
    ~TriggerItem();
    TriggerItem(const TriggerItem&) = delete;
    TriggerItem& operator=(const TriggerItem&) = delete;

    TriggerItemKind GetKind() const { return kind_; }
    TriggerSet* Set() const { return set_; }
    const std::string& GetName() const { return name_; }
    std::int32_t SpecialKind() const { return specialKind_; }
    bool IsEnabled() const { return enabled_; }

    // Stores the name (cut to its field), derives the special kind and rebuilds the parameters:
    // one unset parameter per declared argument; a function the vocabulary does not know keeps
    // none, after a message naming it.
    void SetName(std::string_view name);
    void RebuildParameters();
    // Every parameter takes its declared default.
    void ApplyDefaults();
    // Replaces a parameter by one of another type; with keepValue the old value is tried again.
    void SetParameterType(int index, std::string_view typeName, bool keepValue);
    // An assignment's value takes the variable's type; the operands of an operator take the type
    // that the item's type-name parameter names.
    void RefreshOperandTypes(bool keepValue);

    int ParameterCount() const { return static_cast<int>(parameters_.size()); }
    TriggerParameter* Parameter(int i) { return parameters_[static_cast<std::size_t>(i)].get(); }
    const TriggerParameter* Parameter(int i) const { return parameters_[static_cast<std::size_t>(i)].get(); }

    // The definition's script name, or the item's own name.
    std::string GetScriptName() const;
    // The sentence of the definition's phrase with the parameters' values in place.
    std::string GetDisplayText() const;
    bool AreParametersValid(std::string* reason) const;
    // Disabling always succeeds; enabling is refused, after a message, while a parameter is not
    // valid or names the variable of a disabled trigger.
    void SetEnabled(bool on);
    // The readers' and undo's way: the flag as stored.
    void SetEnabledFlag(bool on) { enabled_ = on; }

    // A copy in set (null: this one's) with the name, the parameters and the enabled flag; the
    // block members are not copied.
    std::unique_ptr<TriggerItem> Duplicate(bool keepStrings, TriggerSet* set) const;
    bool Equals(const TriggerItem& other) const;

    int FindParameterOfType(std::int32_t typeClass) const;
    int OperatorIndex() const;
    bool HasOperator() const;

    bool UsesVariable(std::string_view name) const;
    bool ClearVariableReferences(std::string_view name);
    bool RenameVariableReferences(std::string_view oldName, std::string_view newName, bool mark);
    void ClearRenameMarks();

    void MarkStringsInUse() const;
    void BindStrings();
    void RemapStrings(const std::vector<std::pair<std::int32_t, std::int32_t>>& table);

    // Blocks: if-then-else has a condition block and two action blocks, the loops one action
    // block; -1 for a block that does not exist.
    int GetBlockCount() const;
    std::int32_t GetBlockKind(int block) const;
    TriggerItem* InsertChildCopy(const TriggerItem& item, bool keepStrings);
    void RemoveChild(const TriggerItem* child);
    int CountChildren(bool enabledOnly) const;
    TriggerItem* GetChild(int index) { return children_[static_cast<std::size_t>(index)].get(); }
    int IndexOfChild(const TriggerItem* child) const;

    // --- script text ---
    // A condition's test (asReturn: answered, else an early answer when it fails) or an
    // action's statement.
    void WriteBody(ScriptTextSink& sink, std::string_view prefix, std::int32_t contextKind,
                   bool asReturn) const;
    // The functions the item needs before the trigger's: a condition's own function.
    void WriteDeclarations(ScriptTextSink& sink, std::string_view prefix, int position) const;
    // The line of the trigger's init function that registers the item.
    void WriteRegistration(ScriptTextSink& sink, std::string_view variable, std::string_view prefix,
                           int position) const;
    void WriteExpression(ScriptTextSink& sink, std::string_view prefix, std::int32_t contextKind) const;
    void WriteParameters(ScriptTextSink& sink, std::string_view prefix, std::int32_t contextKind) const;

    // The item record of the trigger file (after its kind): false when the stream failed.
    bool ReadStream(platform::objects::MemoryStream& stream, std::uint32_t version, int depth = 0);
    void WriteStream(platform::objects::MemoryStream& stream) const;
    // The item's text form: the values of a key from firstIndex on (the function name, then each
    // parameter's); nextIndex is left after them. A missing key leaves the item without a
    // function, after a message naming it.
    // budget counts down the items a text may still make; below 0 the item keeps no function.
    void ReadText(const KeyValueStore& store, const char* section, const std::string& key, int firstIndex,
                  int& nextIndex, int depth, int& budget);
    void WriteText(KeyValueStore& store, const char* section, const std::string& key) const;
    // The values appended to key; the items of function-valued parameters go under keys made
    // from prefix.
    void WriteTextValues(KeyValueStore& store, const char* section, const std::string& key,
                         const std::string& prefix) const;

    std::size_t GetMemorySize() const;

  private:
    // The definition's index in the vocabulary list of the item's kind, -1 when unknown.
    int FindDefinition() const;

    TriggerItemKind kind_;
    TriggerSet* set_ = nullptr;
    std::string name_;
    std::vector<std::unique_ptr<TriggerParameter>> parameters_;
    std::int32_t specialKind_ = -1;
    bool enabled_ = true;
    std::vector<std::unique_ptr<TriggerItem>> children_;
};

// Reads an item of a stored kind (0 to 3) with its record; null when the kind is outside them
// (the stream is then failed: the record cannot be skipped) or the record does not read.
std::unique_ptr<TriggerItem> ReadTriggerItem(platform::objects::MemoryStream& stream, TriggerSet* set,
                                             std::uint32_t version, int depth = 0);
// The kind, then the record.
void WriteTriggerItem(platform::objects::MemoryStream& stream, const TriggerItem& item);

}  // namespace tessera
