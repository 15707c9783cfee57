#pragma once
// The dialog that lists the map's user variables (name, type, initial value) and adds, edits and
// deletes them. It works on its own records; OK applies every difference to the trigger set in one
// go, recorded as one undo step when the opener gives a compound. The sort order is editor
// preference 39.

#include <memory>

#include "editor/app/dialog_base.h"
#include "editor/app/trigger_editor/variable_records.h"

namespace tessera {

namespace platform::toolkit {
class WidgetListView;
}

class CompoundUndoAction;
class TriggerSet;
class TriggerVariableDialog;

inline constexpr int kVariablesNewButtonId = 12;
inline constexpr int kVariablesEditButtonId = 13;
inline constexpr int kVariablesDeleteButtonId = 14;
inline constexpr int kVariablesListId = 15;
inline constexpr int kVariablesSortPref = 39;

class TriggerVariablesDialog final : public DialogBase {
  public:
    TriggerVariablesDialog(platform::toolkit::WidgetWindow& owner, TriggerSet& set);
    ~TriggerVariablesDialog() override;

    // One record per user variable of the set; the first row selected.
    void Fill();
    // The records' differences into the set, into the compound when one is given.
    void Apply(CompoundUndoAction* compound);
    // Selects the row of the record of the variable (its index in the set's list).
    void SelectVariable(int variableIndex);
    void SetSortMode(int column);
    int SortMode() const { return sortMode_; }
    void NewVariable();
    void EditSelected();
    void DeleteSelected();

    platform::toolkit::WidgetListView& List() const { return *list_; }
    const VariableRecords& Records() const { return records_; }
    // The open edit dialog, null when none.
    TriggerVariableDialog* EditDialog() const { return editDialog_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    void RebuildRows();
    void UpdateButtons();
    int SelectedRecord() const;
    void SelectRecord(int record);
    void OpenEditDialog(int record);
    // The edit dialog accepted: the record taken (a new one added or revived).
    void TakeEdited(int record, const TriggerVariable& variable);

    TriggerSet& set_;
    VariableRecords records_;
    std::vector<int> rows_;
    int sortMode_ = kSortByName;
    platform::toolkit::WidgetListView* list_ = nullptr;
    platform::toolkit::WidgetButton* new_ = nullptr;
    platform::toolkit::WidgetButton* edit_ = nullptr;
    platform::toolkit::WidgetButton* delete_ = nullptr;
    // Owns itself; cleared when it is gone.
    TriggerVariableDialog* editDialog_ = nullptr;
};

}  // namespace tessera
