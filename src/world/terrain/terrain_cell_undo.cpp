/*
 * Undo and redo write whole recorded cells back through the terrain, each at the number held in
 * its own record. A stroke's changes are merged by point as they are added, so either direction
 * writes a point once.
 */
#include "world/terrain/terrain_cell_undo.h"

#include "world/terrain/terrain.h"

namespace tessera {

bool TerrainCellChange::Undo() {
    terrain_.SetCell(static_cast<std::int32_t>(before_.Number()), before_, kChangeEverything);
    return true;
}

bool TerrainCellChange::Redo() {
    terrain_.SetCell(static_cast<std::int32_t>(after_.Number()), after_, kChangeEverything);
    return true;
}

TerrainUndoAction* TerrainUndoAction::AppendTo(CompoundUndoAction* const group) {
    if (group == nullptr) return nullptr;
    auto owned = std::make_unique<TerrainUndoAction>();
    TerrainUndoAction* const action = owned.get();
    group->Add(std::move(owned));
    return action;
}

bool TerrainUndoAction::Undo() {
    for (auto& change : changes_) change->Undo();
    return true;
}

bool TerrainUndoAction::Redo() {
    for (auto& change : changes_) change->Redo();
    return true;
}

void TerrainUndoAction::AddChange(std::unique_ptr<TerrainCellChange> change) {
    if (change == nullptr) return;
    const auto found = byPoint_.find(change->Point());
    if (found != byPoint_.end()) {
        // The first state stays: a point edited from level 3 to 4 and then to 5 undoes to 3 and
        // redoes to 5.
        changes_[found->second]->SetAfter(change->After());
        return;
    }
    // The size before the push is the new change's index; changes are never removed, so stored
    // indices stay right.
    byPoint_.emplace(change->Point(), changes_.size());
    changes_.push_back(std::move(change));
}

std::size_t TerrainUndoAction::SizeBytes() const {
    return changes_.size() * (sizeof(TerrainCellChange) + 4);
}

}  // namespace tessera
