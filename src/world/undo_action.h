#pragma once
// Undo records of world edits. The map editor keeps them on its undo stack; the world makes and
// groups them. One tool stroke or command is one compound action, whose kind names the edit.

#include <cstdint>
#include <memory>
#include <vector>

namespace tessera {

class UndoAction {
  public:
    virtual ~UndoAction() = default;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // The edit's kind, which names an undo group that holds the action.
    virtual std::int32_t Kind() const { return 0; }
};

// A group of actions: undone last first, redone first first.
class CompoundUndoAction : public UndoAction {
  public:
    void Add(std::unique_ptr<UndoAction> action) {
        if (action != nullptr) actions_.push_back(std::move(action));
    }
    void SetKind(const std::int32_t kind) { kind_ = kind; }
    std::int32_t Kind() const override { return kind_; }
    std::size_t Count() const { return actions_.size(); }
    bool IsEmpty() const { return actions_.empty(); }
    UndoAction* At(const std::size_t i) const { return actions_[i].get(); }

    void Undo() override {
        for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) (*it)->Undo();
    }
    void Redo() override {
        for (auto& action : actions_) action->Redo();
    }

  private:
    std::vector<std::unique_ptr<UndoAction>> actions_;
    std::int32_t kind_ = 0;
};

}  // namespace tessera
