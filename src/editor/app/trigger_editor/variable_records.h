#pragma once
// The variables dialog's own list of the map's user variables: edits stay here (a deleted record
// is only marked, so adding its name again revives it and what refers to it) until they are
// applied to the trigger set in one go.

#include <string_view>
#include <vector>

#include "editor/triggers/trigger_variables.h"

namespace tessera {

class CompoundUndoAction;
class TriggerSet;

struct VariableRecord {
    int variableIndex = -1;  // in the set's list; -1 added here
    bool deleted = false;
    TriggerVariable variable;
};

enum VariableSortMode : int { kSortByName = 0, kSortByType = 1, kSortByValue = 2 };

class VariableRecords {
  public:
    // One record per user variable, in list order.
    void Fill(const TriggerVariableList& variables);
    const std::vector<VariableRecord>& Records() const { return records_; }
    // The records shown (not deleted), as indexes in the sort order.
    std::vector<int> Rows(int sortMode) const;
    bool IsNameTaken(std::string_view name) const;
    // A deleted record of the same name is revived with the data; otherwise one is added.
    // Answers its index.
    int Add(const TriggerVariable& variable);
    void Change(int record, const TriggerVariable& variable);
    // With a set, enabled triggers that use an existing variable ask first; false when refused.
    bool Delete(int record, const TriggerSet* set);
    // Renames (with every reference), retypes, new initial values, additions, then removals; with
    // a compound, recorded there as one undo step.
    void Apply(TriggerSet& set, CompoundUndoAction* compound = nullptr) const;

  private:
    std::vector<VariableRecord> records_;
};

}  // namespace tessera
