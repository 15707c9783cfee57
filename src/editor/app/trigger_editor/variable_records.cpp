/*
 * Keeps an editable copy of the user variables and later writes the differences into the trigger
 * set. Fill takes the copy, Add, Change and Delete alter it, and Rows gives the visible records in
 * a chosen order. Records are never erased between two calls of Fill, so a record's index is a
 * stable handle. Each record also remembers its place in the set's list, which tells Apply whether
 * to change, add or remove a variable. Given a compound, Apply also records undo actions for the
 * variables and for the triggers it altered.
 */
#include "editor/app/trigger_editor/variable_records.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/text_utilities.h"
#include "editor/app/trigger_editor/variable_undo_action.h"
#include "editor/triggers/trigger.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_undo_actions.h"
#include "world/undo_action.h"

namespace tessera {

namespace {

int CompareNames(const TriggerVariable& a, const TriggerVariable& b) {
    return CompareTextEmptyLast(a.name.c_str(), b.name.c_str(), false);
}

bool IsNumberType(const std::string& type) {
    return type == trigger_names::kTypeClassNames[0] || type == trigger_names::kTypeClassNames[1];
}

// Numbers of the two numeric types numerically, before any other value; other values as texts.
int CompareValues(const TriggerVariable& a, const TriggerVariable& b) {
    const bool na = IsNumberType(a.type);
    const bool nb = IsNumberType(b.type);
    if (na && nb) {
        // A text that does not start with a number, such as a function's name, counts as 0 here.
        const double x = std::strtod(a.initialValue.c_str(), nullptr);
        const double y = std::strtod(b.initialValue.c_str(), nullptr);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (na != nb) return na ? -1 : 1;
    return CompareTextEmptyLast(a.initialValue.c_str(), b.initialValue.c_str(), true);
}

// The value text matters only when there is a value, so text left over in an unset variable is no
// difference.
bool SameRecord(const TriggerVariable& a, const TriggerVariable& b) {
    return a.name == b.name && a.type == b.type && a.isArray == b.isArray &&
           a.hasInitialValue == b.hasInitialValue && (!a.hasInitialValue || a.initialValue == b.initialValue);
}

}  // namespace

void VariableRecords::Fill(const TriggerVariableList& variables) {
    records_.clear();
    // The stored i is the place in the full list: if only entries 1 and 3 are user-defined,
    // records 0 and 1 hold 1 and 3.
    for (int i = 0; i < variables.GetCount(); ++i)
        if (variables.IsUserDefined(i)) records_.push_back({i, false, variables.GetRecord(i)});
}

std::vector<int> VariableRecords::Rows(const int sortMode) const {
    std::vector<int> rows;
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (!records_[i].deleted) rows.push_back(static_cast<int>(i));
    const auto less = [&](const int left, const int right) {
        const TriggerVariable& a = records_[static_cast<std::size_t>(left)].variable;
        const TriggerVariable& b = records_[static_cast<std::size_t>(right)].variable;
        int order = 0;
        if (sortMode == kSortByType) {
            // Orders by the stored type name, not by the text a list shows for it.
            order = CompareTextEmptyLast(a.type.c_str(), b.type.c_str(), false);
        } else if (sortMode == kSortByValue) {
            if (a.hasInitialValue && b.hasInitialValue) {
                order = CompareValues(a, b);
            } else if (a.hasInitialValue != b.hasInitialValue) {
                // Unset variables come before those with a value.
                order = a.hasInitialValue ? 1 : -1;
            }
        }
        // Equal types or values fall back to the name, which is also the whole order in name mode.
        if (order == 0) order = CompareNames(a, b);
        return order < 0;
    };
    std::stable_sort(rows.begin(), rows.end(), less);
    return rows;
}

// A deleted record frees its name. The comparison is exact, so case counts.
bool VariableRecords::IsNameTaken(const std::string_view name) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const VariableRecord& r) { return !r.deleted && r.variable.name == name; });
}

// A revived record keeps its variableIndex, so Apply sees a change of the existing variable
// instead of a removal and an addition, and the triggers' references survive.
int VariableRecords::Add(const TriggerVariable& variable) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (!records_[i].deleted || records_[i].variable.name != variable.name) continue;
        records_[i].deleted = false;
        Change(static_cast<int>(i), variable);
        return static_cast<int>(i);
    }
    VariableRecord record;
    record.variable = variable;
    record.variable.userDefined = true;
    records_.push_back(record);
    return static_cast<int>(records_.size()) - 1;
}

// Replaces the data only; the place in the set's list and the deleted mark stay.
void VariableRecords::Change(const int record, const TriggerVariable& variable) {
    if (record < 0 || record >= static_cast<int>(records_.size())) return;
    records_[static_cast<std::size_t>(record)].variable = variable;
    records_[static_cast<std::size_t>(record)].variable.userDefined = true;
}

bool VariableRecords::Delete(const int record, const TriggerSet* const set) {
    if (record < 0 || record >= static_cast<int>(records_.size())) return false;
    VariableRecord& r = records_[static_cast<std::size_t>(record)];
    // A variable added here has no place in the set yet and goes without a question, as does any
    // variable when no set is given.
    if (r.variableIndex >= 0 && set != nullptr && !set->ConfirmVariableRemoval(r.variable.name)) return false;
    r.deleted = true;
    return true;
}

// The records themselves stay as they are, added ones still at -1; only a new Fill gives them
// their places in the set.
void VariableRecords::Apply(TriggerSet& set, CompoundUndoAction* const compound) const {
    TriggerVariableList& list = set.Variables();
    // Renames and removals reach into the triggers: each one they change is one change of it.
    std::vector<std::unique_ptr<Trigger>> triggersBefore;
    // The copies must be taken before the first rename, retype or removal, as they are the undo
    // state of the triggers.
    if (compound != nullptr)
        for (int i = 0; i < set.TriggerCount(); ++i)
            triggersBefore.push_back(set.TriggerAt(i)->Duplicate(true, nullptr));
    std::vector<std::string> removed;
    for (const VariableRecord& r : records_) {
        if (r.variableIndex >= 0 && r.deleted) {
            // Only the name is noted, because removing now could shift the places that later
            // records still refer to.
            removed.push_back(list.GetRecord(r.variableIndex).name);
            continue;
        }
        // Added and deleted again before Apply: the set never hears of it.
        if (r.deleted) continue;
        int index = r.variableIndex;
        std::unique_ptr<VariableUndoAction> action;
        if (index < 0) {
            index = list.Add(r.variable.name, r.variable.type, true, true);
            if (index < 0) continue;
            if (compound != nullptr)
                action = std::make_unique<VariableUndoAction>(list, nullptr, &r.variable);
        } else {
            // A copy, since the rename and retype below alter the list's own record while the old
            // name and type are still being compared.
            const TriggerVariable current = list.GetRecord(index);
            if (SameRecord(current, r.variable)) continue;
            if (compound != nullptr) action = std::make_unique<VariableUndoAction>(list, &current, &current);
            // The rename goes first, as RetypeVariable looks for the variable under its new name.
            if (current.name != r.variable.name) set.RenameVariable(current.name, r.variable.name, true);
            if (current.type != r.variable.type || current.isArray != r.variable.isArray)
                set.RetypeVariable(r.variable.name, r.variable.type, r.variable.isArray);
        }
        list.SetArray(index, r.variable.isArray);
        list.SetInitialValue(index, r.variable.hasInitialValue ? r.variable.initialValue.c_str() : nullptr);
        if (action != nullptr) {
            // Read back from the list, so redo restores what the list actually holds.
            action->SetAfter(list.GetRecord(index));
            compound->Add(std::move(action));
        }
    }
    for (const std::string& name : removed) {
        const int index = list.Find(name);
        if (compound != nullptr && index >= 0) {
            const TriggerVariable before = list.GetRecord(index);
            // Recorded before the removal, while the variable can still be read.
            compound->Add(std::make_unique<VariableUndoAction>(list, &before, nullptr));
        }
        set.RemoveVariable(name, false);
    }
    set.ClearRenameMarks();
    if (compound == nullptr) return;
    // The triggers keep their places: only their items and texts change.
    for (std::size_t i = 0; i < triggersBefore.size(); ++i) {
        // Pairing by index works only because nothing above adds, removes or moves a trigger.
        const Trigger* const after = set.TriggerAt(static_cast<int>(i));
        if (!triggersBefore[i]->Equals(*after))
            compound->Add(std::make_unique<TriggerUndoAction>(set, triggersBefore[i].get(), after));
    }
    // Set even when no action was added; the compound still counts as empty then.
    compound->SetKind(kUndoVariablesChanged);
}

}  // namespace tessera
