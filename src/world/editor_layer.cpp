/*
 * Holds the shown and active state of an editor layer and a sparse grid that finds object indices
 * by position. The grid is two maps kept in step: grid_ lists the indices in a cell, and cellsOf_
 * lists the cells of an index, so an object can be removed or renumbered without searching the
 * grid. Selection, the default snap step and shown-state notices go through client_, which may be
 * null.
 */
#include "world/editor_layer.h"

#include <algorithm>
#include <cmath>

#include "base/editor_support/editor_preferences.h"
#include "world/world_names.h"

namespace tessera {

namespace {

bool KeepsActiveLayerShown() {
    return GetEditorPrefBool(kEditorPrefKeepLayerShown, false) != 0;
}

}  // namespace

bool EditorLayer::IsShown() const {
    return shown_ || (active_ && KeepsActiveLayerShown());
}

void EditorLayer::SetShown(const bool shown) {
    // While the preference holds the active layer shown, a request is dropped and not remembered,
    // so shown_ keeps its earlier value once the layer is no longer active.
    if (shown_ == shown || (active_ && KeepsActiveLayerShown())) return;
    shown_ = shown;
    if (client_ != nullptr) client_->LayerShownChanged(*this);
}

void EditorLayer::SetActive(const bool active) {
    if (active_ == active) return;
    active_ = active;
    if (client_ != nullptr) client_->LayerShownChanged(*this);
}

std::pair<std::int32_t, std::int32_t> EditorLayer::GridCellOf(const float x, const float y) {
    // Floor instead of truncation keeps cells equally wide around zero: -0.5 cells falls in cell
    // -1, not 0.
    const float size = world_names::kObjectGridCellSize;
    const float cellX = std::floor(x / size);
    const float cellY = std::floor(y / size);
    // Far-off or non-finite positions share the outermost cells.
    auto clampCell = [](const float v) {
        // The negated comparison also catches NaN, which ends up in the lowest cell. Clamping
        // comes before the cast because converting an out-of-range float to an integer is
        // undefined.
        if (!(v > -1.0e9f)) return static_cast<std::int32_t>(-1000000000);
        if (!(v < 1.0e9f)) return static_cast<std::int32_t>(1000000000);
        return static_cast<std::int32_t>(v);
    };
    return {clampCell(cellX), clampCell(cellY)};
}

void EditorLayer::GridInsert(const std::int32_t index, const float x, const float y) {
    GridRemove(index);
    const Cell cell = GridCellOf(x, y);
    grid_[cell].push_back(index);
    cellsOf_[index].push_back(cell);
}

void EditorLayer::GridInsertArea(const std::int32_t index, const float minX, const float minY,
                                 const float maxX, const float maxY) {
    const Cell first = GridCellOf(minX, minY);
    const Cell last = GridCellOf(maxX, maxY);
    // An area wider than any map (or inverted) is listed in its first cell only.
    constexpr std::int64_t kMaxCellsPerSide = 1024;
    // These are differences, one less than the cells covered: cells 2 to 4 give 2 columns, and
    // both ends are listed below.
    const std::int64_t columns = std::int64_t{last.first} - first.first;
    const std::int64_t rows = std::int64_t{last.second} - first.second;
    if (columns < 0 || rows < 0 || columns > kMaxCellsPerSide || rows > kMaxCellsPerSide) {
        GridInsert(index, minX, minY);
        return;
    }
    GridRemove(index);
    // Taken only after GridRemove, which erases this entry and would leave the reference dangling.
    std::vector<Cell>& cells = cellsOf_[index];
    for (std::int32_t cy = first.second; cy <= last.second; ++cy) {
        for (std::int32_t cx = first.first; cx <= last.first; ++cx) {
            grid_[{cx, cy}].push_back(index);
            cells.push_back({cx, cy});
        }
    }
}

void EditorLayer::GridRemove(const std::int32_t index) {
    const auto found = cellsOf_.find(index);
    if (found == cellsOf_.end()) return;
    for (const Cell& cell : found->second) {
        std::vector<std::int32_t>& entries = grid_[cell];
        entries.erase(std::remove(entries.begin(), entries.end(), index), entries.end());
        // Dropping emptied lists keeps the map sparse.
        if (entries.empty()) grid_.erase(cell);
    }
    cellsOf_.erase(found);
}

// Renumbers an object without needing its position. Whatever was listed under the target index is
// removed first, or its old cells would appear to belong to the moved object; if the source is not
// listed, the target ends up unlisted too.
void EditorLayer::GridMoved(const std::int32_t from, const std::int32_t to) {
    if (from == to) return;
    GridRemove(to);
    const auto found = cellsOf_.find(from);
    if (found == cellsOf_.end()) return;
    std::vector<Cell> cells = std::move(found->second);
    cellsOf_.erase(found);
    for (const Cell& cell : cells) {
        for (std::int32_t& entry : grid_[cell]) {
            if (entry == from) entry = to;
        }
    }
    cellsOf_[to] = std::move(cells);
}

void EditorLayer::GridClear() {
    grid_.clear();
    cellsOf_.clear();
}

std::vector<std::int32_t> EditorLayer::GridCell(const std::int32_t cellX, const std::int32_t cellY) const {
    const std::vector<std::int32_t>* const cell = GridCellList(cellX, cellY);
    return cell == nullptr ? std::vector<std::int32_t>{} : *cell;
}

// The pointer refers to the stored list, so it must not be kept across grid changes: GridRemove
// erases a list that becomes empty. GridCell returns a copy instead.
const std::vector<std::int32_t>* EditorLayer::GridCellList(const std::int32_t cellX,
                                                           const std::int32_t cellY) const {
    const auto found = grid_.find({cellX, cellY});
    return found == grid_.end() ? nullptr : &found->second;
}

std::int32_t EditorLayer::LowestFreeObjectId() const {
    const std::int32_t count = ObjectCount();
    // Only ids below the count can be the answer.
    std::vector<bool> taken(static_cast<std::size_t>(count), false);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t id = ObjectIdAt(i);
        // Negative, large and duplicate ids are harmless here. Ids 0, 1 and 7 give a count of 3,
        // mark 0 and 1, and return 2; ids 0, 1 and 2 return 3.
        if (id >= 0 && id < count) taken[static_cast<std::size_t>(id)] = true;
    }
    for (std::int32_t id = 0; id < count; ++id) {
        if (!taken[static_cast<std::size_t>(id)]) return id;
    }
    return count;
}

float EditorLayer::DefaultSnapStep() const {
    return client_ != nullptr ? client_->DefaultSnapStep() : 0.0f;
}

void EditorLayer::SelectObject(const std::int32_t index, const bool on) {
    if (client_ != nullptr) client_->SelectObject(*this, index, on);
}

bool EditorLayer::IsSelected(const std::int32_t index) const {
    return client_ != nullptr && client_->IsObjectSelected(*this, index);
}

}  // namespace tessera
