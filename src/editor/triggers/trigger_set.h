#pragma once
// A map's triggers: the set owns every trigger (in creation order, which nothing outside sees),
// the categories that list them in display order, and the trigger variables. Files and the script
// list triggers category by category. Every trigger is in exactly one category, and no two
// triggers share a variable name.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/document/document_triggers.h"
#include "editor/triggers/trigger.h"
#include "editor/triggers/trigger_category.h"
#include "editor/triggers/trigger_variables.h"

namespace tessera {

class CompoundUndoAction;
class KeyValueStore;
class MapStrings;
class UndoAction;
class UndoList;

class TriggerSet final : public DocumentTriggers {
  public:
    // An empty set whose string parameters live in strings (none: they stay plain text).
    explicit TriggerSet(MapStrings* strings = nullptr);
    ~TriggerSet() override;
    TriggerSet(const TriggerSet&) = delete;
    TriggerSet& operator=(const TriggerSet&) = delete;

    MapStrings* Strings() const { return strings_; }
    TriggerVariableList& Variables() { return variables_; }
    const TriggerVariableList& Variables() const { return variables_; }

    // Every trigger and category goes; the variables as TriggerVariableList::Clear (keep) says.
    void Clear(bool keep);
    bool IsModified() const override;
    void SetModified(const bool on) { modified_ = on; }
    // The set's, the variables', every category's and every trigger's flag.
    void ClearModified() override;

    // --- categories ---
    int CategoryCount() const { return static_cast<int>(categories_.size()); }
    TriggerCategory* CategoryAt(int i) const { return categories_[static_cast<std::size_t>(i)].get(); }
    // The smallest id from 0 to count - 1 that no category has, else the count.
    std::int32_t LowestUnusedCategoryId() const;
    // A new unnamed category with the lowest unused id, first in the list.
    TriggerCategory* AddCategory();
    // Before the neighbour, or after it.
    void MoveCategory(TriggerCategory* category, const TriggerCategory* neighbour, bool after);
    TriggerCategory* FindCategory(std::int32_t id) const;
    int IndexOfCategory(const TriggerCategory* category) const;

    // --- triggers ---
    int TriggerCount() const { return static_cast<int>(triggers_.size()); }
    Trigger* TriggerAt(int i) const { return triggers_[static_cast<std::size_t>(i)].get(); }
    // A copy of the source (not exact), else a new trigger with a default name, appended; its
    // enabled items that are not valid are disabled. The caller puts it in a category.
    Trigger* AddTrigger(const Trigger* source);
    // The readers' way: the trigger as it is, appended.
    Trigger* AppendTrigger(std::unique_ptr<Trigger> trigger);
    // Takes the neighbour's category and the place next to it.
    void MoveTrigger(Trigger* trigger, const Trigger* neighbour, bool after);
    void MoveTriggerToCategory(Trigger* trigger, TriggerCategory* category, bool atEnd);
    // The trigger equal to old is destroyed; a copy of source takes its place in the list.
    void ReplaceTrigger(const Trigger& old, const Trigger& source);
    // Indexes into the trigger list, -1 when none: the first equal trigger, by name, by variable.
    int FindTrigger(const Trigger& trigger) const;
    int FindTriggerByName(std::string_view name) const;
    int FindTriggerByVariable(std::string_view variableName) const override;
    // Destroys the trigger (leaving its category) and unlists it; its variable stays.
    void DestroyTrigger(const Trigger* trigger);
    // Whether a trigger that is not being deleted refers to the variable: with all every trigger
    // and item counts, else only enabled triggers and their enabled items.
    bool IsNameUsedByTriggers(std::string_view name, bool all) const;

    // The name must be a valid identifier (blanks allowed) that no other trigger's variable has;
    // else a message and false. The rename, with the trigger's variable and every reference,
    // is pushed on the undo list when one is given.
    bool RenameTrigger(int index, std::string_view name, UndoList* undo);

    // --- deleting ---
    // Whether the trigger may go: asks when enabled triggers use its variable.
    bool CanDeleteTrigger(Trigger* trigger);
    // The trigger and its variable go (after the question, with ask); what used the variable is
    // disabled and cleared, recorded in the compound when one is given. True also when the set
    // holds no such trigger; false, with nothing changed, when the question is refused.
    bool DeleteTrigger(Trigger* trigger, bool ask, CompoundUndoAction* compound);
    // All or nothing: every trigger of the category is asked about first, then they go, last
    // first, and the category with them.
    bool DeleteCategory(TriggerCategory* category, CompoundUndoAction* compound);
    // The deletions as one undoable edit for the caller's undo list; null when refused.
    std::unique_ptr<UndoAction> DeleteTriggerWithUndo(Trigger* trigger);
    std::unique_ptr<UndoAction> DeleteCategoryWithUndo(TriggerCategory* category);

    // --- variables ---
    // The record takes the new name (when there is one) and every trigger's references follow,
    // also without a record: placed objects have records only while they are used.
    void RenameVariable(std::string_view oldName, std::string_view newName, bool mark);
    // Every trigger not being deleted that uses the name has the references cleared.
    void ClearVariableReferences(std::string_view name, CompoundUndoAction* compound = nullptr);
    // Every enabled item that uses the name is disabled; the triggers that lost one are listed in
    // one message unless quiet. Answers the names of those triggers.
    std::vector<std::string> DisableItemsUsingVariable(std::string_view name, bool quiet,
                                                       CompoundUndoAction* compound = nullptr);
    // True when no enabled trigger uses the variable, or the user allows its removal.
    bool ConfirmVariableRemoval(std::string_view name) const override;
    // Disables and clears what uses the variable, then removes its record; false when asked and
    // refused.
    bool RemoveVariable(std::string_view name, bool ask = false,
                        CompoundUndoAction* compound = nullptr) override;
    void ClearRenameMarks();
    // True when no enabled trigger uses the variable, or the user allows its new type.
    bool ConfirmVariableRetype(std::string_view name) const;
    // What uses the variable is disabled and cleared (a reference of the old type would not
    // compile), then the record takes the type; false when there is no such record, or when asked
    // and refused.
    bool RetypeVariable(std::string_view name, std::string_view type, bool isArray, bool ask = false);
    // Told after a variable was renamed or removed (the trigger editor's open variables window
    // ends then); the set keeps the watcher only while its owner holds it.
    using VariableWatcher = std::function<void()>;
    void WatchVariables(const std::shared_ptr<const VariableWatcher>& watcher) { variableWatcher_ = watcher; }

    // Whether the trigger compiles with the variables' declarations alone (the check's list then
    // holds its errors, under the trigger's name).
    // objectGlobals: a declarations block of the placed objects the triggers name.
    bool CheckTrigger(const Trigger& trigger, std::string_view objectGlobals = {});
    // Every enabled trigger is checked alone; each that fails is reported and disabled, with the
    // items of other triggers that use its variable. True when all passed.
    bool CheckAllTriggers(std::string_view objectGlobals = {});

    // Every trigger's script text, in the trigger list's order.
    void WriteScript(ScriptTextSink& sink) const;

    // --- map strings ---
    void MarkStringsInUse() const override;

    // --- a new map's triggers ---
    // Every trigger, category and (with keep, every variable but the regions', cameras' and
    // sounds') goes, and the game text's default triggers come in their place; marked modified.
    void Reset(bool keep);
    // A new map's set: the defaults, unmodified.
    void ResetToDefaults();
    // Whether the triggers are the game text's defaults (made once for the set and kept).
    bool IsDefault() const override;
    // Same categories holding equal triggers in the same places; names, ids, descriptions and
    // variables are not compared.
    static bool CompareTriggers(const TriggerSet& a, const TriggerSet& b);

    // --- the document's generated globals ---
    bool DeclareGlobal(std::string_view name, std::string_view type, bool markModified) override;
    bool HasVariable(std::string_view name) const override { return variables_.Find(name) >= 0; }
    bool IsVariableUsed(std::string_view name) const override { return IsNameUsedByTriggers(name, false); }
    void RenameVariable(std::string_view oldName, std::string_view newName) override {
        RenameVariable(oldName, newName, true);
    }
    void BindStrings();
    void RemapStrings(const std::vector<std::pair<std::int32_t, std::int32_t>>& table);

    // --- files ---
    // The trigger file after its signature, and the custom-text file. The readers append; false
    // when the stream fails, and for the custom texts when the file's trigger count differs.
    bool ReadStream(platform::objects::MemoryStream& stream);
    void WriteStream(platform::objects::MemoryStream& stream);
    bool ReadCustomTexts(platform::objects::MemoryStream& stream);
    void WriteCustomTexts(platform::objects::MemoryStream& stream) const;
    // The triggers in the order the files and the script list them: category by category.
    std::vector<Trigger*> TriggersInFileOrder() const;
    // The set that the files' bytes hold (no custom-text file: null), its strings bound; null when
    // the trigger file does not read, the custom-text file's count differs, or a custom text has
    // no custom-text file.
    static std::unique_ptr<TriggerSet> FromFiles(MapStrings* strings, const std::string& triggerBytes,
                                                 const std::string* customTextBytes);
    // The same over the parts of a map part base name found through the open archives; an empty
    // set when the map has no trigger file.
    static std::unique_ptr<TriggerSet> LoadParts(MapStrings* strings, const char* baseName);
    // The two files' bytes.
    std::string FormatTriggerFile();
    std::string FormatCustomTextFile() const;
    bool SaveParts(const char* baseName) override;
    // The text form in two sections of a key/value text: categories, then variables and
    // triggers. The reader appends; false when a count is past what a text holds.
    bool ReadText(const KeyValueStore& store, const char* categorySection, const char* triggerSection);
    void WriteText(KeyValueStore& store, const char* categorySection, const char* triggerSection) const;

  private:
    // The category of a trigger read with an unknown category id: the first, or a new one.
    TriggerCategory* CategoryForUnsorted();
    bool ConfirmVariableChange(std::string_view name, const char* questionKey) const;
    void TellVariableWatcher() const;

    MapStrings* strings_ = nullptr;
    std::vector<std::unique_ptr<Trigger>> triggers_;
    std::vector<std::unique_ptr<TriggerCategory>> categories_;
    TriggerVariableList variables_;
    bool modified_ = false;
    std::weak_ptr<const VariableWatcher> variableWatcher_;
    // The defaults that IsDefault compares with, made on its first call.
    mutable std::unique_ptr<TriggerSet> defaultSet_;
};

// The document's trigger maker (document_triggers.h): the editor installs it while it runs.
DocumentTriggersMaker& TriggerSetMaker();
// The triggers of a document made while the maker was installed; null otherwise.
TriggerSet* GetTriggerSet(DocumentTriggers* triggers);

}  // namespace tessera
