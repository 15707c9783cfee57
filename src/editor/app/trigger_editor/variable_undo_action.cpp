/*
 * Undoes and redoes the addition, removal or change of one variable in a variable list. It holds
 * copies of the variable before and after, and Undo and Redo apply them in opposite directions.
 * Only the list is touched; references in triggers are left to other actions.
 */
#include "editor/app/trigger_editor/variable_undo_action.h"

namespace tessera {

VariableUndoAction::VariableUndoAction(TriggerVariableList& variables, const TriggerVariable* const before,
                                       const TriggerVariable* const after)
    : variables_(&variables) {
    if (before != nullptr) before_ = *before;
    if (after != nullptr) after_ = *after;
    // A missing before means added, a missing after means removed.
    mode_ = before == nullptr ? kAdded : after == nullptr ? kRemoved : kChanged;
}

// For callers that know the final record only after the edit. An empty name in before_ marks an
// addition.
void VariableUndoAction::SetAfter(const TriggerVariable& record) {
    after_ = record;
    mode_ = before_.name.empty() ? kAdded : kChanged;
}

void VariableUndoAction::AddRecord(const TriggerVariable& record) {
    const int index = variables_->Add(record.name, record.type, record.userDefined, true);
    if (index < 0) return;
    variables_->SetArray(index, record.isArray);
    if (record.hasInitialValue) variables_->SetInitialValue(index, record.initialValue.c_str());
}

void VariableUndoAction::RemoveRecord(const TriggerVariable& record) {
    variables_->Remove(record.name);
}

// The variable is found under the name it has now: for a rename from Count to Total, undo looks
// for Total and redo for Count.
void VariableUndoAction::ChangeRecord(const TriggerVariable& from, const TriggerVariable& to) {
    const int index = variables_->Find(from.name);
    if (index < 0) return;
    variables_->SetName(index, to.name);
    variables_->SetType(index, to.type);
    variables_->SetArray(index, to.isArray);
    variables_->SetInitialValue(index, to.hasInitialValue ? to.initialValue.c_str() : nullptr);
    // Reached only when the variable was found.
    variables_->SetModified(true);
}

bool VariableUndoAction::Undo() {
    switch (mode_) {
        case kAdded:
            RemoveRecord(after_);
            break;
        case kRemoved:
            AddRecord(before_);
            break;
        case kChanged:
            ChangeRecord(after_, before_);
            break;
    }
    return true;
}

bool VariableUndoAction::Redo() {
    switch (mode_) {
        case kAdded:
            AddRecord(after_);
            break;
        case kRemoved:
            RemoveRecord(before_);
            break;
        case kChanged:
            ChangeRecord(before_, after_);
            break;
    }
    return true;
}

}  // namespace tessera
