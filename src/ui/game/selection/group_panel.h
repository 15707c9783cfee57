#pragma once
// The group of a multiple selection: one cell per kind of unit selected, in the selection's
// order, each with the kind's icon and how many of it are selected. Cells are made from their
// definition when the panel loads, two rows of six.

#include <cstdint>
#include <vector>

#include "ui/frames/file_frame.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

class Selection;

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
        LayoutFrame* frame = nullptr;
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
