#pragma once
// The undo records of terrain edits: one grid point's first and last state, a brush stroke's
// changes (each point once), and a change of the whole tile list.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/type_code.h"
#include "world/terrain/terrain_cell.h"
#include "world/undo_action.h"

namespace tessera {

class Terrain;

// A terrain edit's record of one grid point: its first state and its last.
class TerrainCellChange : public UndoAction {
  public:
    TerrainCellChange(Terrain& terrain, const TerrainCell& before, const TerrainCell& after)
        : terrain_(terrain), before_(before), after_(after) {}
    bool Undo() override;
    bool Redo() override;
    std::uint32_t Point() const { return before_.Number(); }
    const TerrainCell& Before() const { return before_; }
    const TerrainCell& After() const { return after_; }
    void SetAfter(const TerrainCell& after) { after_ = after; }

  private:
    Terrain& terrain_;
    TerrainCell before_;
    TerrainCell after_;
};

// The cell changes of one brush stroke; each point stands once.
class TerrainUndoAction : public UndoAction {
  public:
    // A new action appended to the group; null without a group.
    static TerrainUndoAction* AppendTo(CompoundUndoAction* group);
    bool Undo() override;
    bool Redo() override;
    // Adds the change, or, when the point is already held, takes only its new record.
    void AddChange(std::unique_ptr<TerrainCellChange> change);
    bool IsEmpty() const override { return changes_.empty(); }
    std::size_t MemorySize() const override { return SizeBytes(); }
    std::size_t Count() const { return changes_.size(); }
    const TerrainCellChange& At(const std::size_t i) const { return *changes_[i]; }
    std::size_t SizeBytes() const;

  private:
    std::vector<std::unique_ptr<TerrainCellChange>> changes_;
    std::unordered_map<std::uint32_t, std::size_t> byPoint_;
};

// A change of the whole tile list: undo and redo set the old or the new list again.
class TileListUndoAction : public UndoAction {
  public:
    TileListUndoAction(Terrain& terrain, std::vector<TypeCode> before, std::vector<TypeCode> after)
        : terrain_(terrain), before_(std::move(before)), after_(std::move(after)) {}
    bool Undo() override;
    bool Redo() override;
    const std::vector<TypeCode>& Before() const { return before_; }
    const std::vector<TypeCode>& After() const { return after_; }
    std::size_t MemorySize() const override { return 4 + 4 * (before_.size() + after_.size()); }

  private:
    Terrain& terrain_;
    std::vector<TypeCode> before_;
    std::vector<TypeCode> after_;
};

}  // namespace tessera
