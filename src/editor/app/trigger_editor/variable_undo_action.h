#pragma once
// One variable record of the map's triggers added, removed or changed, found again by name.

#include <cstddef>
#include <cstdint>

#include "editor/triggers/trigger_variables.h"
#include "world/undo_action.h"

namespace tessera {

inline constexpr std::int32_t kUndoVariablesChanged = 42;

class VariableUndoAction final : public UndoAction {
  public:
    enum Mode : std::int32_t { kAdded = 0, kRemoved = 1, kChanged = 2 };

    // Only after: added; only before: removed; both: changed.
    VariableUndoAction(TriggerVariableList& variables, const TriggerVariable* before,
                       const TriggerVariable* after);
    // The record after the change; a change when before holds a name, else an addition.
    void SetAfter(const TriggerVariable& record);
    Mode GetMode() const { return mode_; }

    bool Undo() override;
    bool Redo() override;
    std::int32_t Kind() const override { return kUndoVariablesChanged; }
    std::size_t MemorySize() const override { return sizeof(VariableUndoAction); }

  private:
    void AddRecord(const TriggerVariable& record);
    void RemoveRecord(const TriggerVariable& record);
    void ChangeRecord(const TriggerVariable& from, const TriggerVariable& to);

    TriggerVariableList* variables_;
    Mode mode_ = kChanged;
    TriggerVariable before_;
    TriggerVariable after_;
};

}  // namespace tessera
