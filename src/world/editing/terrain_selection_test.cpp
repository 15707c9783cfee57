/*
 * Plays selection, clipboard, paste, mirror and rotate calls against a flat 32 x 32 terrain and
 * checks which cell records end up at which points. The fixture stamps a variation computed from
 * column and row on the 33 x 33 points, so a moved record is recognised by comparing the tag at
 * the target with the tag of its source. The paste tests follow one order: select, copy to the
 * clipboard, begin the paste, move the preview, then commit or end it. Mirror and rotate skip the
 * clipboard and rewrite the selected points directly.
 */
#include "world/editing/terrain_selection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/objects/memory_stream.h"
#include "world/editor_tools_test_support.h"
#include "world/terrain/terrain.h"
#include "world/undo_action.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

class TerrainSelectionTest : public testing::EditorTerrainTest {
  protected:
    void SetUp() override {
        EditorTerrainTest::SetUp();
        terrain = std::make_unique<Terrain>();
        SetUpFlat(*terrain, 32, 32);
        ASSERT_NE(terrain->Selection(), nullptr);
        // The terrain owns the selection, so this pointer is valid only until TearDown resets the
        // terrain.
        selection = terrain->Selection();
        // Every point gets a variation of its own place, so that moved records can be told apart.
        for (std::int32_t row = 0; row <= 32; ++row) {
            for (std::int32_t col = 0; col <= 32; ++col) Mark(col, row, Tag(col, row));
        }
        // Cleared last because the tests compare against an unmodified terrain, and the marking
        // above goes through cell edits.
        terrain->SetModified(false);
    }
    void TearDown() override {
        // The terrain goes before the base fixture is torn down, the reverse of the order in
        // SetUp.
        terrain.reset();
        EditorTerrainTest::TearDown();
    }

    // Both factors are odd, so 32 neighbouring points along a row or a column get different tags.
    // Across the grid tags do repeat: (0, 7) and (3, 0) both give 21. The block at columns 4 to 6,
    // rows 6 and 7 used by many tests has six distinct tags: 14, 21, 28 and 17, 24, 31.
    static std::uint8_t Tag(const std::int32_t col, const std::int32_t row) {
        return static_cast<std::uint8_t>((col * 7 + row * 3) & 0x1F);
    }
    void Mark(const std::int32_t col, const std::int32_t row, const std::uint8_t tag) {
        EditPoint(*terrain, col, row, [tag](TerrainCell& cell) { cell.variation = tag; });
    }
    std::uint8_t TagAt(const std::int32_t col, const std::int32_t row) const {
        return terrain->Grid().GetCellAt(col, row)->variation;
    }
    // Drags the selection of points [col0, col1) x [row0, row1).
    void Select(const std::int32_t col0, const std::int32_t row0, const std::int32_t col1,
                const std::int32_t row1) {
        // Both ends of the drag are shifted by the same 63 units, which makes the point at col0,
        // row0 part of the selection and leaves col1, row1 out.
        selection->StartSelection({CornerX(*terrain, col0) - 63.0f, CornerY(*terrain, row0) - 63.0f, 0.0f});
        selection->DragSelection({CornerX(*terrain, col1) - 63.0f, CornerY(*terrain, row1) - 63.0f, 0.0f});
        selection->EndSelection();
    }
    std::vector<std::uint8_t> AllTags() const {
        std::vector<std::uint8_t> tags;
        for (const TerrainCell& cell : terrain->Grid().Cells()) tags.push_back(cell.variation);
        return tags;
    }
    std::vector<std::uint8_t> SavedBytes() const {
        // Goes through the terrain's own save, so a floating preview is handled here just as in a
        // real save.
        MemoryStream stream;
        EXPECT_EQ(terrain->WriteStream(stream), 1);
        return {stream.Data(), stream.Data() + stream.Length()};
    }

    std::unique_ptr<Terrain> terrain;
    TerrainSelection* selection = nullptr;
};

TEST_F(TerrainSelectionTest, OnlyTheEditorsTerrainHasASelection) {
    // The fixture's terrain was built earlier and already has a selection, so the check needs a
    // second terrain built after the flag is cleared.
    SetEditorModeFlag(0);
    Terrain game;
    EXPECT_EQ(game.Selection(), nullptr);
}

TEST_F(TerrainSelectionTest, DraggedRectangleGivesItsPointsAndText) {
    const struct {
        std::int32_t col0, row0, col1, row1;
        const char* text;
    } cases[] = {
        {2, 3, 5, 5, "2, 3 - 4, 4"},
        {0, 0, 1, 1, "0, 0 - 0, 0"},
        // The far ends are kept to the last square's corner.
        {30, 30, 32, 32, "30, 30 - 31, 31"},
    };
    for (const auto& c : cases) {
        Select(c.col0, c.row0, c.col1, c.row1);
        ASSERT_TRUE(selection->IsSelectionActive());
        // SelectionCells lists rows before columns, while the table lists columns first. The text
        // names the last point inside, not the exclusive end: columns 2 to 5 read as 2 and 4.
        EXPECT_EQ(selection->GetSelectionCells(), (SelectionCells{c.row0, c.col0, c.row1, c.col1}));
        char text[64];
        EXPECT_EQ(selection->FormatSelectionText(text, sizeof text), 1);
        EXPECT_STREQ(text, c.text);
    }
    // A drag that never leaves its pathing cell selects nothing.
    selection->StartSelection({CornerX(*terrain, 4), CornerY(*terrain, 4), 0.0f});
    // The last case of the loop left a selection active, so this also shows that a new start
    // without shift drops the old one.
    EXPECT_FALSE(selection->IsSelectionActive());
    EXPECT_EQ(selection->GetSelectionCells(), SelectionCells{});
    selection->SelectAll();
    // The end is 32 although points run from 0 to 32, so the last row and column of points stay
    // outside even a full selection.
    EXPECT_EQ(selection->GetSelectionCells(), (SelectionCells{0, 0, 32, 32}));
    selection->ClearFlag();
    EXPECT_FALSE(selection->IsSelectionActive());
}

TEST_F(TerrainSelectionTest, CopyTakesThePointsRowByRow) {
    // Starting at -1 proves that the call writes 0 itself when nothing is selected.
    std::int32_t w = -1;
    std::int32_t h = -1;
    std::vector<TerrainCell> cells;
    selection->CopySelection(w, h, cells);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_TRUE(cells.empty());
    Select(4, 6, 7, 8);
    selection->CopySelection(w, h, cells);
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 2);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0].variation, Tag(4, 6));
    EXPECT_EQ(cells[2].variation, Tag(6, 6));
    // With a width of 3, index 3 is the first point of the second row.
    EXPECT_EQ(cells[3].variation, Tag(4, 7));
    // CopySelection only fills the caller's vector; the clipboard changes through
    // CopySelectionToClipboard alone.
    EXPECT_FALSE(selection->HasClipboard());
    selection->CopySelectionToClipboard();
    EXPECT_TRUE(selection->HasClipboard());
}

TEST_F(TerrainSelectionTest, PreviewFollowsTheCursorAndStaysInsideTheGrid) {
    Select(4, 6, 7, 8);  // 3 x 2
    selection->CopySelectionToClipboard();
    selection->BeginPaste();
    EXPECT_TRUE(selection->IsPasting());
    const struct {
        float x, y;
        std::int32_t col, row;
    } cases[] = {
        // An odd width centres on the nearest corner; the even height on the corner half a cell on.
        {CornerX(*terrain, 10) + 10.0f, CornerY(*terrain, 12) - 20.0f, 10, 12},
        {CornerX(*terrain, 10) + 70.0f, CornerY(*terrain, 12) + 10.0f, 11, 13},
        // Beyond the edges the preview stops where it still fits.
        {CornerX(*terrain, 40), CornerY(*terrain, 40), 31, 32},
        {CornerX(*terrain, -5), CornerY(*terrain, -5), 1, 1},
    };
    for (const auto& c : cases) {
        selection->MovePastePreview({c.x, c.y, 0.0f});
        EXPECT_EQ(selection->PasteColumn(), c.col);
        EXPECT_EQ(selection->PasteRow(), c.row);
        // Column 10 with width 3 covers columns 9 to 11, and row 12 with height 2 covers rows 11
        // and 12. The upper limit is 33 because the end is exclusive and point 32 exists, so the
        // third case reaches exactly 33 both ways.
        const SelectionCells rect = selection->GetPasteRect(c.col, c.row);
        EXPECT_GE(rect.col0, 0);
        EXPECT_GE(rect.row0, 0);
        EXPECT_LE(rect.col1, 33);
        EXPECT_LE(rect.row1, 33);
        // The whole clipboard stands in the preview.
        EXPECT_EQ(TagAt(rect.col0, rect.row0), Tag(4, 6));
        EXPECT_EQ(TagAt(rect.col1 - 1, rect.row1 - 1), Tag(6, 7));
    }
    // Only the last preview floats: the first place shows its own points again.
    EXPECT_EQ(TagAt(9, 11), Tag(9, 11));
    selection->EndPaste();
    EXPECT_FALSE(selection->IsPasting());
    // The last preview stood on columns 0 to 2, rows 0 and 1; these are its two opposite corners,
    // back to their own tags.
    EXPECT_EQ(TagAt(0, 0), Tag(0, 0));
    EXPECT_EQ(TagAt(2, 1), Tag(2, 1));
}

TEST_F(TerrainSelectionTest, FloatingPreviewIsNoEditAndIsNotSaved) {
    const std::vector<std::uint8_t> before = SavedBytes();
    Select(4, 6, 7, 8);
    selection->CopySelectionToClipboard();
    selection->BeginPaste();
    selection->MovePastePreview({CornerX(*terrain, 20), CornerY(*terrain, 20), 0.0f});
    // The even height centres half a cell on: rows 20 and 21.
    ASSERT_EQ(TagAt(19, 20), Tag(4, 6));
    // The preview really writes cells, so the modified flag has to come back to its earlier value
    // after each move, whether that was false as here or true as below.
    EXPECT_FALSE(terrain->IsModified());
    EXPECT_EQ(SavedBytes(), before);
    // The preview floats on after the save.
    EXPECT_EQ(TagAt(19, 20), Tag(4, 6));

    // An edit made before the preview keeps the terrain modified while the preview moves.
    terrain->SetModified(true);
    selection->MovePastePreview({CornerX(*terrain, 10), CornerY(*terrain, 10), 0.0f});
    EXPECT_TRUE(terrain->IsModified());
    selection->SetPasteVisible(false);
    // Hiding the paste takes the preview out of the cells as well as dropping it, so column 9, row
    // 10 has its own tag again.
    EXPECT_FALSE(selection->HasPendingPaste());
    EXPECT_EQ(TagAt(9, 10), Tag(9, 10));
}

TEST_F(TerrainSelectionTest, CommittedPasteIsOneUndoStepAndKeepsTheTargetsOwnFields) {
    // The source carries the inset flag, the target the shaping flag: each keeps its own.
    EditPoint(*terrain, 4, 6, [](TerrainCell& cell) { cell.flags |= kCellOutsideInset; });
    EditPoint(*terrain, 19, 20, [](TerrainCell& cell) { cell.flags |= kCellShaped; });
    const std::vector<std::uint8_t> original = AllTags();
    // Read before the preview floats, since from then on the target cell already holds pasted
    // data. The masked part is what heightWord holds besides the raw height, and it must survive
    // the paste.
    const std::uint32_t targetNumber = terrain->Grid().GetCellAt(19, 20)->Number();
    const std::uint32_t targetPlace = terrain->Grid().GetCellAt(19, 20)->heightWord & ~kRawHeightMask;
    Select(4, 6, 7, 8);
    selection->CopySelectionToClipboard();
    selection->BeginPaste();
    selection->MovePastePreview({CornerX(*terrain, 20), CornerY(*terrain, 20), 0.0f});
    CompoundUndoAction group;
    ASSERT_EQ(selection->CommitPaste(&group), 1);
    EXPECT_EQ(group.Kind(), 3);
    EXPECT_FALSE(selection->IsPasting());
    EXPECT_FALSE(selection->HasPendingPaste());
    EXPECT_TRUE(selection->IsSelectionActive());
    EXPECT_TRUE(terrain->IsModified());

    const TerrainCell& target = *terrain->Grid().GetCellAt(19, 20);
    EXPECT_EQ(target.variation, Tag(4, 6));
    EXPECT_EQ(target.Number(), targetNumber);
    EXPECT_EQ(target.heightWord & ~kRawHeightMask, targetPlace);
    EXPECT_TRUE(target.Has(kCellShaped));
    EXPECT_FALSE(target.Has(kCellOutsideInset));

    group.Undo();
    EXPECT_EQ(AllTags(), original);
    EXPECT_TRUE(terrain->Grid().GetCellAt(19, 20)->Has(kCellShaped));
    // The paste covers columns 19 to 21 and rows 20 and 21, so this is its last point and comes
    // from the clipboard's last cell.
    group.Redo();
    EXPECT_EQ(TagAt(21, 21), Tag(6, 7));
}

TEST_F(TerrainSelectionTest, PastedTileOutsideTheListBecomesTheFirst) {
    EditPoint(*terrain, 4, 6, [](TerrainCell& cell) { cell.SetTileIndex(12); });
    Select(4, 6, 5, 7);
    selection->CopySelectionToClipboard();
    selection->BeginPaste();
    selection->MovePastePreview({CornerX(*terrain, 20), CornerY(*terrain, 20), 0.0f});
    // A null group is accepted and the paste still succeeds. A 1 x 1 clipboard is odd both ways,
    // so it lands on the cursor's own corner.
    ASSERT_EQ(selection->CommitPaste(nullptr), 1);
    EXPECT_EQ(terrain->Grid().GetCellAt(20, 20)->TileIndex(), 0);
}

TEST_F(TerrainSelectionTest, NothingToCommitWithoutAClipboard) {
    selection->BeginPaste();
    selection->MovePastePreview({CornerX(*terrain, 20), CornerY(*terrain, 20), 0.0f});
    CompoundUndoAction group;
    // Paste mode can be entered with an empty clipboard, but no preview gets built, so the commit
    // returns 0 and leaves the caller's group untouched.
    EXPECT_EQ(selection->CommitPaste(&group), 0);
    EXPECT_TRUE(group.IsEmpty());
}

TEST_F(TerrainSelectionTest, MirrorsReverseTheSelection) {
    Select(4, 6, 7, 8);
    std::unique_ptr<CompoundUndoAction> undo;
    // The public call takes mirrorY first, unlike TransformSelection, which takes mirrorX first.
    // Here only the columns are reversed: 4 and 6 swap and the middle column 5 stays.
    selection->MirrorSelection(false, true, &undo);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->Kind(), 1);
    EXPECT_EQ(TagAt(4, 6), Tag(6, 6));
    EXPECT_EQ(TagAt(6, 7), Tag(4, 7));
    EXPECT_EQ(TagAt(5, 7), Tag(5, 7));
    undo->Undo();
    EXPECT_EQ(TagAt(4, 6), Tag(4, 6));

    // Starts from the original tags thanks to the undo above. Mirroring both ways equals a half
    // turn, and the kind is 2, as for a rotation, instead of 1.
    selection->MirrorSelection(true, true, &undo);
    EXPECT_EQ(undo->Kind(), 2);
    EXPECT_EQ(TagAt(4, 6), Tag(6, 7));
    EXPECT_EQ(TagAt(6, 7), Tag(4, 6));
}

TEST_F(TerrainSelectionTest, RotationWritesFromTheFirstCornerAndNegativeTurnsWrap) {
    Select(4, 6, 7, 8);  // 3 wide, 2 high
    selection->RotateSelection(1, nullptr);
    // The turned block is 2 wide and 3 high from the selection's first corner.
    EXPECT_EQ(TagAt(4, 8), Tag(4, 6));
    EXPECT_EQ(TagAt(5, 8), Tag(4, 7));
    EXPECT_EQ(TagAt(4, 6), Tag(6, 6));
    EXPECT_EQ(TagAt(5, 6), Tag(6, 7));

    // -1 and 3 quarter turns give the same ground.
    const auto turned = [this](const int turns) {
        for (std::int32_t row = 0; row <= 32; ++row) {
            for (std::int32_t col = 0; col <= 32; ++col) Mark(col, row, Tag(col, row));
        }
        Select(10, 10, 13, 12);
        std::unique_ptr<CompoundUndoAction> undo;
        selection->RotateSelection(turns, &undo);
        EXPECT_NE(undo, nullptr);
        EXPECT_EQ(undo->Kind(), 2);
        return AllTags();
    };
    EXPECT_EQ(turned(-1), turned(3));
    EXPECT_NE(turned(1), turned(3));
    EXPECT_EQ(turned(2), turned(-2));
    // A whole turn changes nothing and makes no undo record.
    std::unique_ptr<CompoundUndoAction> none;
    const std::vector<std::uint8_t> before = AllTags();
    selection->RotateSelection(4, &none);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(AllTags(), before);
}

TEST_F(TerrainSelectionTest, TurnReachingBeyondTheGridSkipsThosePoints) {
    Select(10, 31, 13, 32);  // 3 wide on the last selectable row
    const std::vector<std::uint8_t> before = AllTags();
    selection->RotateSelection(1, nullptr);
    // Rows 31 and 32 of column 10 take the turned points; row 33 does not exist.
    EXPECT_EQ(TagAt(10, 31), Tag(12, 31));
    EXPECT_EQ(TagAt(10, 32), Tag(11, 31));
    EXPECT_EQ(terrain->Grid().Cells().size(), before.size());
}

}  // namespace
}  // namespace tessera
