#pragma once
// An editor window's list of undoable edits, oldest first. The actions up to the current one are
// done; those after it were undone and can be redone until a new edit drops them. The list keeps
// at most the number of actions the undo-levels preference allows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/undo_action.h"

namespace tessera {

class UndoList {
  public:
    // An empty list with the preference's limit.
    UndoList();
    UndoList(const UndoList&) = delete;
    UndoList& operator=(const UndoList&) = delete;

    void Clear();
    // Reads the undo-levels preference (0 means 256, a negative number no limit) and trims the
    // list to it: the window of actions that ends at the current one stays, or the oldest ones
    // when the current one lies nearer the start than the limit.
    void ApplySizeLimit();
    // Takes the action and makes it the current one, dropping what could have been redone; an
    // action that changes nothing is destroyed instead. At the limit the oldest action goes.
    void Push(std::unique_ptr<UndoAction> action);

    bool CanUndo() const;
    bool CanRedo() const;
    // The current action undone (the next one redone); a refused one leaves the position. False
    // when nothing was there or the action was refused.
    bool Undo();
    bool Redo();

    // The menu texts: the label, and the kind's text of the action that would be undone (redone).
    std::string GetUndoText() const;
    std::string GetRedoText() const;
    // The list's slots and what its actions hold.
    std::size_t GetMemorySize() const;
    // One line per action to the message log, between a header and separators.
    void DumpList() const;

    std::int32_t Limit() const { return limit_; }
    std::size_t Count() const { return actions_.size(); }
    // -1 when no action is done.
    std::int32_t Current() const { return current_; }
    const UndoAction* At(const std::size_t i) const { return actions_[i].get(); }

  private:
    std::string MenuText(const char* labelKey, bool available, std::int32_t index) const;

    std::int32_t limit_ = -1;
    std::int32_t current_ = -1;
    std::vector<std::unique_ptr<UndoAction>> actions_;
};

// The text of an edit's kind; empty for a kind outside the known ones or without a text.
std::string UndoKindText(std::int32_t kind);

}  // namespace tessera
