/*
 * Exercises ShapeList against a live registry and path grid, from building its shapes to saving
 * and reloading them. The fixture loads a small map and creates an agent; a test then builds the
 * list under that agent and checks the result through flag words, grid cells or reloaded handles.
 * Shapes are live engine objects that the list refers to, so tests choose between Release, which
 * destroys them, and FreeStorage, which only drops the references. The last test saves and reloads
 * the whole registry instead of one list.
 */
#include "object/shape_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/marker_table.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"
#include "pathing/shape.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::Probe;

struct ShapeListTest : testing::RegistryTest {
    void SetUp() override {
        RegistryTest::SetUp();
        // The map spans 512 world units across 16 cells, so a cell is 32 units wide; the cell
        // numbers expected below follow from that.
        ASSERT_TRUE(ReadPathMap({0, 0, 512, 512}, nullptr, 0.49f, 1));  // 16 x 16 cells
        owner = CreateAgent(Probe::kTypeCode);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        // Runs before the base teardown because the shapes live in the engine the base fixture
        // provides. Some tests have already emptied the list, so releasing it again must do
        // nothing.
        list.Release();
        RegistryTest::TearDown();
    }
    // Takes the column first, then the row. Callers compare whole vectors, so the order in which
    // the grid lists shapes matters too.
    std::vector<Shape*> At(std::int32_t col, std::int32_t row) {
        std::vector<Shape*> shapes;
        GetPathGrid()->ShapesAt(col, row, shapes);
        return shapes;
    }

    Agent* owner = nullptr;
    ShapeList list;
};

TEST_F(ShapeListTest, OneShapeTakesTheLayerValueAsItsMask) {
    // With a single shape the value is used directly as a mask, not as a bit number. Its low 24
    // bits survive, and the top byte is left to the shape's own flags.
    const std::uint32_t layers[] = {0xFFABCDEFu};
    list.Build(owner, {64, 32}, 1, layers, false);
    ASSERT_EQ(list.Count(), 1u);
    Shape* const shape = list.First();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->FlagWord() & 0x00FFFFFFu, 0xABCDEFu);
    EXPECT_NE(shape->FlagWord() & Shape::kCreatedBit, 0u);
    EXPECT_EQ(shape->FlagWord() & Shape::kTopBit, 0u);
    EXPECT_EQ(shape->owner, GetAgentLink(owner)) << "hangs under the owner's link";
    EXPECT_EQ(list.Origin(), (Vector2{64, 32}));
}

TEST_F(ShapeListTest, SeveralShapesTakeOneLayerBitEach) {
    // With several shapes each value is a bit number taken modulo 32, so 0, 1 and 34 give the
    // masks 1, 2 and 4.
    const std::uint32_t layers[] = {0, 1, 34};
    list.Build(owner, {}, 3, layers, false);
    ASSERT_EQ(list.Count(), 3u);
    const std::uint32_t expected[] = {0x1u, 0x2u, 0x4u};  // 34 & 31 = 2
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list.At(i)->FlagWord(), Shape::kCreatedBit | expected[i]) << i;
    }
    EXPECT_EQ(list.FindWithLayer(0x104), list.At(2)) << "only the mask's low byte counts";
    EXPECT_EQ(list.FindWithLayer(0x100), nullptr);
    // Counted after Build, so the drop of exactly 3 shows that Release destroys the shapes and
    // doesn't just forget them.
    const std::int32_t live = GetTypeRegistry()->Engine()->LiveObjectCount();
    list.Release();
    EXPECT_EQ(GetTypeRegistry()->Engine()->LiveObjectCount(), live - 3);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Capacity(), 0u);
    EXPECT_EQ(list.First(), nullptr);
}

TEST_F(ShapeListTest, NoShapesKeepsOnlyTheCountAndOrigin) {
    // Without layer values no shape is created, yet the list still reports two entries, both null.
    // The methods that walk the list must therefore cope with null.
    list.Build(owner, {5, 6}, 2, nullptr, true);
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.At(0), nullptr);
    EXPECT_EQ(list.FindWithLayer(0xFF), nullptr) << "null entries are skipped";
    EXPECT_EQ(list.AdjustLiftCounts(true), 2u);
}

TEST_F(ShapeListTest, CellsAreSetPerLayerFromTheOriginAndClampedToTheMap) {
    const std::uint32_t layers[] = {0, 1};
    list.Build(owner, {64, 32}, 2, layers, false);
    list.SetCellAtCell(1, 2, 0x02, 1);  // origin + (32, 64) = (96, 96): cell (3, 3), layer 1 only
    EXPECT_EQ(At(3, 3), std::vector<Shape*>{list.At(1)});
    list.SetCellAt({96, 96}, 0, 1);
    EXPECT_EQ(At(3, 3).size(), 1u) << "mask 0 touches no shape";
    list.SetCellAt({9999, -5}, 0x03, 1);  // clamped to (480, 0): cell (15, 0)
    EXPECT_EQ(At(15, 0), (std::vector<Shape*>{list.At(0), list.At(1)}));
    // A value of 0 takes the shape out of the cell that the earlier call with 1 put it in.
    list.SetCellAtCell(1, 2, 0x02, 0);
    EXPECT_TRUE(At(3, 3).empty());
}

TEST_F(ShapeListTest, RectangleCornersInEitherOrderGiveTheSameCells) {
    const std::uint32_t layers[] = {1};
    list.Build(owner, {}, 1, layers, false);
    list.SetRect({40, 100, 100, 40});
    const CellRect first = list.First()->Bounds();
    // 40 / 32 = 1.25 starts at cell 1 and 100 / 32 = 3.125 ends in cell 3. The upper bounds are
    // exclusive, hence 4, and the area is 3 x 3 = 9 cells.
    EXPECT_EQ(first, (CellRect{1, 1, 4, 4}));
    list.SetRect({100, 40, 40, 100});
    EXPECT_EQ(list.First()->Bounds(), first);
    EXPECT_EQ(list.First()->Cells().cells.size(), 9u) << "a new rectangle replaces the cells";
}

TEST_F(ShapeListTest, LiftCountsRiseAndFallTogether) {
    const std::uint32_t layers[] = {0, 1};
    list.Build(owner, {}, 2, layers, false);
    list.SetCellAt({40, 40}, 0x03, 1);
    // Checked before lifting, so that the 0 afterwards can only come from the lift and not from an
    // empty cell.
    EXPECT_NE(GetPathGrid()->TestCell(1, 1, 0x03), 0u);
    EXPECT_EQ(list.AdjustLiftCounts(true), 2u);
    EXPECT_EQ(GetPathGrid()->TestCell(1, 1, 0x03), 0u) << "lifted shapes block nothing";
    list.AdjustLiftCounts(false);
    EXPECT_EQ(list.At(0)->LiftCount(), 0);
    EXPECT_EQ(list.At(1)->LiftCount(), 0);
}

TEST_F(ShapeListTest, SaveAndLoadKeepShapesInOrderAndRefuseBadCounts) {
    const std::uint32_t layers[] = {0, 1, 2};
    list.Build(owner, {7, 9}, 3, layers, false);
    MemoryStream saved;
    ASSERT_TRUE(list.Save(saved));
    // A two-byte count, then eight bytes of handle per shape, then eight for the origin: 34 in
    // all.
    EXPECT_EQ(saved.Length(), 2u + 3 * 8 + 8);

    ShapeList loaded;
    MemoryStream in(saved.Data(), saved.Length());
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(loaded.Count(), 3u);
    // The pointers match because loading resolves the saved handles to the shapes still alive; it
    // creates no copies.
    for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(loaded.At(i), list.At(i)) << i;
    EXPECT_EQ(loaded.Origin(), (Vector2{7, 9}));
    loaded.FreeStorage();  // the shapes stay the first list's

    std::vector<std::uint8_t> bytes(saved.Data(), saved.Data() + saved.Length());
    std::vector<std::uint8_t> tooMany = bytes;
    tooMany[0] = 0xFF;  // 255 shapes in 34 bytes
    std::vector<std::uint8_t> negative = bytes;
    // Sets the top bit of the 16-bit count, which makes it negative when read as signed.
    negative[1] = 0x80;
    std::vector<std::uint8_t> notAShape = bytes;
    const ObjectHandle link = owner->Handle();  // a live object, but not a shape
    for (int i = 0; i < 4; ++i) {
        // Overwrites the first shape's handle, index in bytes 2 to 5 and serial in 6 to 9, lowest
        // byte first.
        notAShape[2 + i] = static_cast<std::uint8_t>(link.index >> (8 * i));
        notAShape[6 + i] = static_cast<std::uint8_t>(link.serial >> (8 * i));
    }
    const std::vector<std::vector<std::uint8_t>> bad = {
        tooMany, negative, notAShape, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1), {}};
    for (std::size_t i = 0; i < bad.size(); ++i) {
        ShapeList target;
        const std::uint32_t one[] = {5};
        // One shape and origin (1, 2) differ from the saved three and (7, 9), so a load that
        // failed halfway would show.
        target.Build(nullptr, {1, 2}, 1, one, true);
        MemoryStream part(bad[i].data(), static_cast<std::uint32_t>(bad[i].size()));
        EXPECT_FALSE(target.Load(part)) << i;
        EXPECT_TRUE(part.Failed()) << i;
        EXPECT_EQ(target.Count(), 1u) << "a refused load changes nothing, case " << i;
        EXPECT_EQ(target.Origin(), (Vector2{1, 2})) << i;
    }
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(ShapeListTest, ShapesCellsAndMarkersComeBackWithTheObjectModel) {
    const std::uint32_t layers[] = {4};
    list.Build(owner, {}, 1, layers, false);
    list.SetRect({40, 40, 100, 100});
    // The handle is kept because the shape's pointer does not outlive the load, whereas index and
    // serial still find its restored counterpart.
    const ObjectHandle handle{list.First()->index, list.First()->serial};
    const std::uint32_t flagWord = list.First()->FlagWord();
    SetMarkerActive(true, AllocateMarker());
    SetCellFlagsAt(9, 9, 0x08, true);
    MemoryStream saved;
    ASSERT_EQ(GetTypeRegistry()->Save(saved), 1);
    list.FreeStorage();  // the load below makes a new world

    MemoryStream in(saved.Data(), saved.Length());
    GetTypeRegistry()->Load(in, nullptr, nullptr);
    ASSERT_FALSE(in.Failed());
    HandleObject* const object = LookupHandle(handle.index, handle.serial);
    ASSERT_NE(object, nullptr);
    // The category must be confirmed first, since the static_cast below checks nothing itself.
    ASSERT_EQ(object->category, kCategoryShape);
    const Shape* const shape = static_cast<const Shape*>(object);
    EXPECT_EQ(shape->FlagWord(), flagWord);
    EXPECT_EQ(shape->Bounds(), (CellRect{1, 1, 4, 4}));
    // Cell (2, 2) lies inside the rectangle, so the restored grid must list the restored shape
    // there.
    EXPECT_EQ(At(2, 2), std::vector<Shape*>{const_cast<Shape*>(shape)});
    EXPECT_EQ(MarkersInUse(), 1);
    // The cell's flags occupy the top byte of its word: 0x08 shifted left by 24 bits.
    EXPECT_EQ(GetPathGrid()->CellWordAt(9, 9), 0x08000000u);
}

}  // namespace
}  // namespace tessera
