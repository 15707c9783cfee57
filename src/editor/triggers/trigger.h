#pragma once
// One trigger of a map: a list of events, conditions and actions, or a custom script text. Its
// name gives it a generated trigger variable, which the set's other triggers use to name it; the
// set keeps names unique through those variable names, so two names with the same identifier form
// are the same name.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/triggers/trigger_item.h"

namespace tessera {

class CompoundUndoAction;
class KeyValueStore;
class ScriptTextSink;
class TriggerCategory;
class TriggerSet;

class Trigger {
  public:
    // With a default name the trigger takes the first free numbered name and its variable.
    Trigger(TriggerSet& set, bool withDefaultName);
    // Leaves its category; its variable stays (the set removes it when it deletes the trigger).
    ~Trigger();
    Trigger(const Trigger&) = delete;
    Trigger& operator=(const Trigger&) = delete;

    // The generated names of a trigger name.
    static std::string MakeVariableName(std::string_view name);
    static std::string MakeInitFunctionName(std::string_view name);
    static std::string MakeFunctionBaseName(std::string_view name);

    TriggerSet& Set() const { return *set_; }
    const std::string& Name() const { return name_; }
    std::string GetVariableName() const { return MakeVariableName(name_); }
    std::string GetInitFunctionName() const { return MakeInitFunctionName(name_); }
    std::string GetFunctionBaseName() const { return MakeFunctionBaseName(name_); }
    const std::string& Description() const { return description_; }
    bool IsEnabled() const { return enabled_; }
    bool IsInitiallyOff() const { return initiallyOff_; }
    bool IsCustomText() const { return isCustomText_; }
    bool RunOnMapInitFlag() const { return runOnMapInit_; }
    TriggerCategory* Category() const { return category_; }
    bool IsModified() const { return modified_; }
    void SetModified(const bool on) { modified_ = on; }
    bool IsBeingDeleted() const { return beingDeleted_; }
    void SetBeingDeleted(const bool on) { beingDeleted_ = on; }

    // The first name adds the trigger variable; a later one renames the variable and every
    // reference to it in the set, and the init function's name in a custom text.
    void SetName(std::string_view name);
    // Whether the name's variable is the trigger's own or no trigger's.
    bool CanTakeName(std::string_view name) const;
    void SetDescription(std::string_view text);
    void SetInitiallyOff(bool on);
    // Custom texts only.
    void SetRunOnMapInit(bool on);
    // Enabling needs valid enabled items, a trigger that compiles alone and a custom text that
    // declares its init function; disabling, with ask, asks first when enabled triggers use the
    // trigger's variable, then disables their items that use it (recorded in the compound when
    // given). False, after a message and with nothing changed, when refused.
    bool SetEnabled(bool on, bool ask, CompoundUndoAction* compound);
    // The stored flags as they are, for the readers and undo.
    void SetEnabledFlag(bool on);
    void SetCustomTextFlag(bool on);
    // Leaves the old category's list for the end of the new one's.
    void SetCategory(TriggerCategory* category);

    // An exact copy keeps the name and has neither category nor variable (a record for undo);
    // otherwise the copy joins the source's category under a free name and gets its variable,
    // and a custom text names the copy's functions and variable.
    std::unique_ptr<Trigger> Duplicate(bool exact, TriggerSet* set) const;
    // The description and the category are not compared.
    bool Equals(const Trigger& other) const;

    // --- items ---
    // kind -1 counts every kind.
    int CountItems(std::int32_t kind, bool enabledOnly) const;
    int ItemCount() const { return static_cast<int>(items_.size()); }
    TriggerItem* GetItem(int index) const { return items_[static_cast<std::size_t>(index)].get(); }
    TriggerItem* GetItemOfKind(std::int32_t kind, int n) const;
    int IndexOfItem(const TriggerItem* item) const;
    int PositionInKind(const TriggerItem* item) const;
    // A copy at the front, disabled when enabled but not valid.
    TriggerItem* InsertItemCopy(const TriggerItem& item, bool exact, TriggerSet* set);
    void AppendItem(std::unique_ptr<TriggerItem> item);
    void RemoveItem(const TriggerItem* item);
    void MoveItem(const TriggerItem* item, const TriggerItem* neighbour, bool after);
    void ReplaceItemAt(int index, const TriggerItem& source);
    void ReplaceItem(const TriggerItem* item, const TriggerItem& source);
    void DisableInvalidItems();
    bool AreItemsValid(std::string* reason) const;

    // --- variables ---
    // A custom text uses a name it contains anywhere; otherwise an item (with all any item, else
    // an enabled one) refers to it.
    bool UsesVariable(std::string_view name, bool all) const;
    bool RenameVariableReferences(std::string_view oldName, std::string_view newName, bool mark);
    bool ClearVariableReferences(std::string_view name);
    void ClearRenameMarks();

    // --- custom text ---
    // The length counts the terminating zero; 0 when not a custom text.
    std::size_t GetCustomTextLength() const;
    // Null when not a custom text.
    const char* GetCustomText() const;
    // Custom texts only: the first length bytes of the text.
    void SetCustomText(const char* text, std::size_t length);
    // The custom-text file's bytes as stored (their zero included); ignored unless a custom text.
    void TakeCustomTextBytes(std::string bytes);
    bool CustomTextContains(std::string_view text) const;
    // True unless a custom text lacks the declaration of its own init function (then a message).
    bool CheckCustomText() const;
    bool IsRunOnMapInit() const { return isCustomText_ && runOnMapInit_; }
    // The items become the custom text the map script would hold for them (after a yes, with
    // ask), run at map start when an enabled event was the map's start; false when refused or
    // already a custom text.
    bool ConvertToCustomText(bool ask);
    // A custom text becomes items again: exact copies of the source's.
    void RevertToItems(const Trigger& source);
    // Every occurrence of oldText not followed by an identifier character becomes newText.
    // Returns whether anything changed.
    bool ReplaceInCustomText(std::string_view oldText, std::string_view newText);

    // --- script text ---
    // Nothing for a disabled trigger; else the header comment and the body.
    void WriteScript(ScriptTextSink& sink) const;
    void WriteHeaderComment(ScriptTextSink& sink) const;
    // A custom text as stored, else the trigger's functions.
    void WriteBody(ScriptTextSink& sink) const;
    void WriteFunctions(ScriptTextSink& sink) const;
    // Whether the map script runs the trigger when the map starts.
    bool HasMapInitEvent() const;

    // --- map strings ---
    void MarkStringsInUse() const;
    void BindStrings();
    void RemapStrings(const std::vector<std::pair<std::int32_t, std::int32_t>>& table);

    // The trigger record of the trigger file (the set reads the category id); false when the
    // stream failed.
    bool ReadStream(platform::objects::MemoryStream& stream, std::uint32_t version, std::int32_t& categoryId);
    void WriteStream(platform::objects::MemoryStream& stream);
    // The keys of trigger n of the text form (the set reads the category); category is the
    // position of the trigger's category from 1, 0 for none.
    void ReadText(const KeyValueStore& store, const char* section, int n, int& budget);
    void WriteText(KeyValueStore& store, const char* section, int n, int category) const;

    std::size_t GetMemorySize() const;

  private:
    void MakeDefaultName();

    TriggerSet* set_;
    bool enabled_ = true;
    bool initiallyOff_ = false;
    std::vector<std::unique_ptr<TriggerItem>> items_;
    bool isCustomText_ = false;
    bool runOnMapInit_ = false;
    // The bytes as stored, the terminating zero included; empty unless a custom text.
    std::string customText_;
    std::string name_;
    TriggerCategory* category_ = nullptr;
    std::string description_;
    bool modified_ = true;
    bool beingDeleted_ = false;
};

}  // namespace tessera
