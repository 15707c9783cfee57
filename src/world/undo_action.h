#pragma once
// Undo records of world edits. The map editor keeps them on its undo lists; the world makes and
// groups them. One tool stroke or command is one compound action, whose kind names the edit.
//
// Undo and redo answer whether they did their work: an action may be refused (the user keeps
// what it would delete), and the list that holds it then stays where it was.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessera {

// The kind of an action that names no edit.
inline constexpr std::int32_t kNoUndoKind = -1;

class UndoAction {
  public:
    virtual ~UndoAction() = default;
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;
    // True when the action would change nothing; an undo list drops such an action.
    virtual bool IsEmpty() const { return false; }
    // The edit's kind, which names an undo group that holds the action.
    virtual std::int32_t Kind() const { return 0; }
    // Bytes the action holds: its own record and what it owns.
    virtual std::size_t MemorySize() const { return sizeof(UndoAction); }
};

// A group of actions: undone last first, redone first first.
class CompoundUndoAction : public UndoAction {
  public:
    void Add(std::unique_ptr<UndoAction> action) {
        if (action != nullptr) actions_.push_back(std::move(action));
    }
    void SetKind(const std::int32_t kind) { kind_ = kind; }
    // Its own kind when set; otherwise the first member's kind that names an edit.
    std::int32_t Kind() const override {
        if (kind_ != kNoUndoKind) return kind_;
        for (const auto& action : actions_) {
            const std::int32_t kind = action->Kind();
            if (kind != kNoUndoKind) return kind;
        }
        return kNoUndoKind;
    }
    std::size_t Count() const { return actions_.size(); }
    // A group without members, or whose members all change nothing.
    bool IsEmpty() const override {
        for (const auto& action : actions_) {
            if (!action->IsEmpty()) return false;
        }
        return true;
    }
    std::size_t MemorySize() const override {
        std::size_t size = sizeof(CompoundUndoAction) + actions_.size() * sizeof(void*);
        for (const auto& action : actions_) size += action->MemorySize();
        return size;
    }
    UndoAction* At(const std::size_t i) const { return actions_[i].get(); }

    // The first member that fails stops the walk; the members already done stay done.
    bool Undo() override {
        for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
            if (!(*it)->Undo()) return false;
        }
        return true;
    }
    bool Redo() override {
        for (auto& action : actions_) {
            if (!action->Redo()) return false;
        }
        return true;
    }

  private:
    std::vector<std::unique_ptr<UndoAction>> actions_;
    std::int32_t kind_ = kNoUndoKind;
};

}  // namespace tessera
