#pragma once
// The group of a multiple selection: one cell per kind of unit selected, in the selection's
// order, each with the kind's icon and how many of it are selected. Cells are made from their
// definition when the panel loads, two rows of six. A click on a cell is the click on a unit
// button of the selection panel, for the first unit of its kind, and goes to the current input
// mode: it selects the unit, or makes it the target of an order being aimed.

#include <cstdint>
#include <vector>

#include "object/object_handle.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

class Selection;

class GroupCell final : public LayoutFrame {
  public:
    static GroupCell* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    GroupCell(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    void OnMouseUp(FrameMouseEvent& event) override;
    void SetUnit(const ObjectHandle& unit) { unit_ = unit; }
    const ObjectHandle& unit() const { return unit_; }

  private:
    ~GroupCell() override = default;
    ObjectHandle unit_;
};

class GroupPanel final : public LayoutFrame {
  public:
    static constexpr int kCellCount = 12;
    static constexpr int kColumns = 6;

    static GroupPanel* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    GroupPanel(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // One cell per subgroup with live units; the cells left over are hidden.
    void Refresh(const Selection& selection);

    struct Cell {
        GroupCell* frame = nullptr;
        FileFrame* icon = nullptr;
        TextFrame* count = nullptr;
    };
    const std::vector<Cell>& cells() const { return cells_; }
    int shownCells() const { return shownCells_; }

  private:
    ~GroupPanel() override = default;
    std::vector<Cell> cells_;
    int shownCells_ = 0;
};

}  // namespace tessera
