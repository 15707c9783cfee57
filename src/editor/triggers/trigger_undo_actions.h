#pragma once
// Undo records of trigger edits. They find their triggers and categories again by name and id,
// never by pointer, since undo and redo destroy and make them again; they keep exact copies of
// what they must make again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/triggers/trigger.h"
#include "world/undo_action.h"

namespace tessera {

class TriggerCategory;
class TriggerSet;

// Undo kinds of the trigger edits (the editor's undo texts).
enum TriggerUndoKind : std::int32_t {
    kUndoTriggerAdded = 26,
    kUndoCategoryAdded = 27,
    kUndoItemAdded = 28,
    kUndoTriggerDeleted = 29,
    kUndoCategoryDeleted = 30,
    kUndoItemDeleted = 31,
    kUndoVariableRemoved = 32,
    kUndoTriggerMoved = 36,
    kUndoTriggerChanged = 39,
    kUndoCategoryRenamed = 40,
    kUndoItemChanged = 41,
    kUndoTriggerConverted = 44,
};

// A trigger added or deleted: its copy, its category and its place there.
class TriggerUndoAction final : public UndoAction {
  public:
    // Without before the trigger was added; without after, deleted.
    TriggerUndoAction(TriggerSet& set, const Trigger* before, const Trigger* after);
    bool Undo() override;
    bool Redo() override;
    std::int32_t Kind() const override;
    std::size_t MemorySize() const override;

  private:
    struct Placed {
        std::unique_ptr<Trigger> copy;
        std::int32_t category = -1;
        int index = -1;
    };
    static Placed Capture(const Trigger* trigger);
    void Reinsert(const Placed& placed);
    void Delete(const Placed& placed);

    TriggerSet* set_;
    Placed before_;
    Placed after_;
};

// A category added or deleted with its triggers, by id, name and place in the list.
class TriggerCategoryUndoAction final : public UndoAction {
  public:
    TriggerCategoryUndoAction(TriggerSet& set, const TriggerCategory* before, const TriggerCategory* after);
    // The category as it is after a change begun with it as before (a rename).
    void RecordAfter(const TriggerCategory& after) { after_ = Capture(&after); }
    bool Undo() override;
    bool Redo() override;
    std::int32_t Kind() const override;
    std::size_t MemorySize() const override;

  private:
    struct State {
        std::int32_t id = -1;
        int index = -1;
        std::string name;
        std::vector<std::unique_ptr<Trigger>> triggers;
    };
    State Capture(const TriggerCategory* category) const;
    void Recreate(const State& state);
    void Delete(const State& state);

    TriggerSet* set_;
    State before_;
    State after_;
};

// A trigger's name, description and flags, and its custom text, before and after a change.
class TriggerPropertiesUndoAction final : public UndoAction {
  public:
    TriggerPropertiesUndoAction(TriggerSet& set, const Trigger& before);
    void RecordAfter(const Trigger& after);
    bool Undo() override;
    bool Redo() override;
    std::int32_t Kind() const override { return kUndoTriggerChanged; }
    std::size_t MemorySize() const override { return sizeof(TriggerPropertiesUndoAction); }

  private:
    struct State {
        std::string name;
        std::string description;
        bool enabled = true;
        bool initiallyOff = false;
        bool runOnMapInit = false;
        // With its terminating zero; empty unless a custom text.
        std::string customText;
    };
    static State Capture(const Trigger& trigger);
    // Applies the state to the trigger named by the other one.
    void Apply(const State& state, const std::string& current);

    TriggerSet* set_;
    State before_;
    State after_;
};

// A trigger moved to another place or category: its name and both places.
class TriggerMoveUndoAction final : public UndoAction {
  public:
    // The trigger's place before the move.
    TriggerMoveUndoAction(TriggerSet& set, const Trigger& trigger);
    void RecordAfter(const Trigger& trigger);
    bool Undo() override;
    bool Redo() override;
    bool IsEmpty() const override { return before_ == after_; }
    std::int32_t Kind() const override { return kUndoTriggerMoved; }
    std::size_t MemorySize() const override { return sizeof(TriggerMoveUndoAction); }

  private:
    struct Place {
        std::int32_t category = -1;
        int index = -1;
        bool operator==(const Place&) const = default;
    };
    static Place Capture(const Trigger& trigger);
    void MoveTo(const Place& place);

    TriggerSet* set_;
    std::string name_;
    Place before_;
    Place after_;
};

// A trigger made a custom text: its copy with the items it had.
class TriggerConversionUndoAction final : public UndoAction {
  public:
    TriggerConversionUndoAction(TriggerSet& set, const Trigger& before);
    bool Undo() override;
    bool Redo() override;
    std::int32_t Kind() const override { return kUndoTriggerConverted; }
    std::size_t MemorySize() const override;

  private:
    TriggerSet* set_;
    std::unique_ptr<Trigger> before_;
};

// One item of a trigger changed: its copies before and after and its place among its kind.
class TriggerItemUndoAction final : public UndoAction {
  public:
    TriggerItemUndoAction(TriggerSet& set, const Trigger& trigger, const TriggerItem& before);
    void RecordAfter(const Trigger& trigger, const TriggerItem& after);
    bool Undo() override;
    bool Redo() override;
    // The copies are equal: nothing to undo.
    bool IsEmpty() const override;
    std::int32_t Kind() const override { return IsEmpty() ? kNoUndoKind : kUndoItemChanged; }
    std::size_t MemorySize() const override;

  private:
    void Replace(int position, const TriggerItem& source);

    TriggerSet* set_;
    std::string trigger_;
    std::unique_ptr<TriggerItem> before_;
    int beforePosition_ = -1;
    std::unique_ptr<TriggerItem> after_;
    int afterPosition_ = -1;
};

}  // namespace tessera
