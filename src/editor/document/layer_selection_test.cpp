/*
 * Exercises LayerSelection through a minimal layer of ground points seen from above, so that
 * screen, ray and world coordinates share the same x and y. A press goes through the view to a
 * ray, the layer's pick turns the ray into an item index, and the base class then decides between
 * a click, an activation, a move and a rubber band. The overrides write what they were asked to do
 * into public vectors and counters, which the tests read back. Time comes from a global counter
 * that the tests advance by hand, so double-click timing does not depend on the machine. Presses
 * are normally paired with a release, because the band and the change notice are settled there.
 */
#include "editor/document/layer_selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "world/editing/terrain_outline.h"
#include "world/editor_tools_test_support.h"
#include "world/terrain/terrain.h"
#include "world/undo_action.h"

namespace tessera {
namespace {

// A layer of points, seen from straight above: a screen point is the ground point below it, and a
// press picks the item within 10 units.
struct Item {
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t id = 0;
    bool selected = false;
    // The step for raise and lower commands. Zero marks an item that cannot take the step, which
    // keeps the rest of the selection in place too.
    float heightStep = 16.0f;
    // The step for nudge commands. Zero means that the item offers none.
    float gridStep = 16.0f;
};

// Maps the screen straight onto the ground: screen point (100, 50) gives a ray starting at (100,
// 50, 1000) and the ground point (100, 50, 0). Both conversions succeed for any input, so a
// refused press in these tests comes from the selection logic and not from the view.
class TopDownView : public LayerView {
  public:
    bool ScreenToRay(const float x, const float y, Vector3& start, Vector3& direction) const override {
        start = {x, y, 1000.0f};
        direction = {0.0f, 0.0f, -1.0f};
        return true;
    }
    bool ScreenToGround(const float x, const float y, Vector3& ground) const override {
        ground = {x, y, 0.0f};
        return true;
    }
};

// Milliseconds as the layer sees them. The clock is handed over as a plain function pointer, which
// cannot carry state, so the value has to be global. The fixture sets it again before each of its
// tests.
std::uint32_t g_now = 0;
std::uint32_t TestClock() {
    return g_now;
}

// The smallest concrete layer: items live in a public vector, and the index the base class passes
// is the position in that vector. Indices are not range-checked here, so callers must stay below
// GetItemCount().
class PointLayer : public LayerSelection {
  public:
    std::vector<Item> items;
    std::vector<std::int32_t> activated;
    std::vector<float> raised;
    // Counts MoveItem calls, not commands: nudging two selected items once would add two.
    std::int32_t moves = 0;

    std::int32_t GetItemCount() const override { return static_cast<std::int32_t>(items.size()); }
    void SetItemSelected(const std::int32_t i, const bool on) override {
        items[static_cast<std::size_t>(i)].selected = on;
    }
    bool IsItemSelected(const std::int32_t i) const override {
        return items[static_cast<std::size_t>(i)].selected;
    }
    bool GetItemPosition(const std::int32_t i, Vector3& p) const override {
        p = {items[static_cast<std::size_t>(i)].x, items[static_cast<std::size_t>(i)].y, 0.0f};
        return true;
    }
    bool GetItemFacing(const std::int32_t /*i*/, float& facing) const override {
        facing = 0.0f;
        return true;
    }
    std::int32_t GetItemId(const std::int32_t i) const override {
        return items[static_cast<std::size_t>(i)].id;
    }

  protected:
    // Only the ray's start matters, since the rays point straight down. The test is a square and
    // strict: a press at x 109 picks an item at x 100, one at 110 does not. Where items overlap,
    // the lowest index wins, and on a miss the outputs stay untouched.
    bool PickByRay(const Vector3& start, const Vector3& /*direction*/, std::int32_t& index,
                   Vector3& point) override {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (std::fabs(items[i].x - start.x) < 10.0f && std::fabs(items[i].y - start.y) < 10.0f) {
                index = static_cast<std::int32_t>(i);
                point = {start.x, start.y, 0.0f};
                return true;
            }
        }
        return false;
    }
    void ActivateItem(const std::int32_t index, CompoundUndoAction* /*undo*/) override {
        activated.push_back(index);
    }
    bool CanPlaceItem(const std::int32_t /*i*/, const Vector3& /*p*/,
                      const std::uint32_t /*flags*/) override {
        return true;
    }
    void MoveItem(const std::int32_t i, const float dx, const float dy,
                  CompoundUndoAction* /*undo*/) override {
        items[static_cast<std::size_t>(i)].x += dx;
        items[static_cast<std::size_t>(i)].y += dy;
        ++moves;
    }
    // Records the requested height change without storing a height, so a test can check both that
    // a step was refused (empty vector) and how large it was.
    void RaiseItem(const std::int32_t /*i*/, const float dz, CompoundUndoAction* /*undo*/) override {
        raised.push_back(dz);
    }
    float GetHeightStep(const std::int32_t i) const override {
        return items[static_cast<std::size_t>(i)].heightStep;
    }
    // Reports no step when asked for snapping and the item's own step otherwise. The nudge tests
    // therefore depend on the base class asking with forSnapping false.
    float GetGridStep(const std::int32_t i, const bool forSnapping) const override {
        return forSnapping ? 0.0f : items[static_cast<std::size_t>(i)].gridStep;
    }
};

class LayerSelectionTest : public ::testing::Test {
  protected:
    // Editing has to be switched on, because the layer refuses presses and commands without it.
    // The clock starts at 1000.
    void SetUp() override {
        layer_.SetView(&view_);
        layer_.SetClock(&TestClock);
        layer_.SetEditing(true);
        g_now = 1000;
    }
    void Add(const float x, const float y, const std::int32_t id = 0) { layer_.items.push_back({x, y, id}); }
    std::vector<bool> Selection() const {
        std::vector<bool> out;
        for (const Item& item : layer_.items) out.push_back(item.selected);
        return out;
    }

    // Declared before layer_ and so destroyed after it: the layer is given this object's address.
    TopDownView view_;
    PointLayer layer_;
};

TEST_F(LayerSelectionTest, ASecondPressOnTheSameItemWithin300MillisecondsActivatesIt) {
    struct Case {
        std::uint32_t gap;
        bool dragAllowed;
        bool activated;
    };
    // The limit is exclusive: a gap of 299 activates, 300 does not. The third case has no gap at
    // all, yet does not activate, because a press that may start a drag is not treated as half of
    // a double click.
    for (const Case& c : {Case{299, false, true}, Case{300, false, false}, Case{0, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "gap " << c.gap << (c.dragAllowed ? " with drag" : ""));
        layer_.items.clear();
        layer_.activated.clear();
        Add(100.0f, 100.0f);
        Add(300.0f, 300.0f);
        // Moves well past the 300 millisecond window, so that the first press of this case cannot
        // pair with the last press of the previous one.
        g_now += 10000;
        EXPECT_TRUE(layer_.OnPress(c.dragAllowed, 100.0f, 100.0f, nullptr));
        layer_.OnRelease(nullptr);
        EXPECT_EQ(Selection(), (std::vector<bool>{true, false}));
        g_now += c.gap;
        EXPECT_TRUE(layer_.OnPress(c.dragAllowed, 100.0f, 100.0f, nullptr));
        layer_.OnRelease(nullptr);
        EXPECT_EQ(layer_.activated, c.activated ? std::vector<std::int32_t>{0} : std::vector<std::int32_t>{});
        // An activating press must leave the selection as the first click made it.
        EXPECT_EQ(Selection(), (std::vector<bool>{true, false}));
    }
}

TEST_F(LayerSelectionTest, ThePressOfADoubleClickOnAnotherItemIsAnOrdinaryClick) {
    Add(100.0f, 100.0f);
    Add(300.0f, 300.0f);
    layer_.OnPress(false, 100.0f, 100.0f, nullptr);
    g_now += 100;
    // Only 100 milliseconds after the first press, so time alone would allow an activation. The
    // different item under the pointer is what prevents it, and the selection moves to that item.
    layer_.OnPress(false, 300.0f, 300.0f, nullptr);
    EXPECT_TRUE(layer_.activated.empty());
    EXPECT_EQ(Selection(), (std::vector<bool>{false, true}));
}

TEST_F(LayerSelectionTest, TheRubberBandSelectsOnlyWhatLiesStrictlyInside) {
    struct Case {
        const char* name;
        bool addModifier;
        std::vector<bool> selected;
    };
    // Items: inside, on the band's right edge, on its top edge, outside (and selected before).
    for (const Case& c : {Case{"plain", false, {true, false, false, false}},
                          Case{"adding", true, {true, false, false, true}}}) {
        SCOPED_TRACE(c.name);
        layer_.items.clear();
        Add(50.0f, 50.0f);
        Add(200.0f, 50.0f);
        Add(50.0f, 200.0f);
        Add(500.0f, 500.0f);
        // The band never reaches this item at (500, 500). A plain band drops it from the
        // selection, while the add modifier keeps it, which is the only difference between the two
        // cases.
        layer_.items[3].selected = true;
        layer_.SetModifiers(c.addModifier, false);
        int notices = 0;
        layer_.SetSelectionChangedCallback([&notices] { ++notices; });
        // Starts on empty ground: the nearest item is 50 units away on both axes, outside the pick
        // range of 10. The drag to (200, 200) then puts two items exactly on the band's edges,
        // where they must not count.
        ASSERT_TRUE(layer_.OnPress(true, 0.0f, 0.0f, nullptr));
        EXPECT_TRUE(layer_.RubberBandActive());
        ASSERT_TRUE(layer_.OnDrag(200.0f, 200.0f, nullptr));
        EXPECT_EQ(notices, 0) << "drag steps change the selection quietly";
        layer_.OnRelease(nullptr);
        EXPECT_EQ(Selection(), c.selected);
        // One notice for the whole gesture, sent by the release, however many drag steps came
        // before.
        EXPECT_EQ(notices, 1);
        EXPECT_FALSE(layer_.RubberBandActive());
    }
}

class LayerBandOutlineTest : public testing::TerrainTest {};

TEST_F(LayerBandOutlineTest, TheBandShowsOnTheGroundOnlyWhileItIsDrawn) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    TopDownView view;
    PointLayer layer;
    layer.SetView(&view);
    layer.SetEditing(true);
    layer.items.push_back({150.0f, 250.0f});
    EXPECT_EQ(layer.BandOutline(), nullptr) << "no ground, no outline";
    // The band is pulled from right to left, from x 300 to x 100, while y grows from 200 to 400.
    // The outline's rectangle must still come out ordered, with minX 100 and maxX 300.
    ASSERT_TRUE(layer.OnPress(true, 300.0f, 200.0f, nullptr));
    ASSERT_TRUE(layer.OnDrag(100.0f, 400.0f, nullptr)) << "a band without ground to draw it on still selects";
    layer.OnRelease(nullptr);

    layer.AttachTerrain(&terrain);
    // Fetched once and used through the following gestures: the same outline object is shown and
    // hidden again, not created anew for each band.
    const TerrainOutline* const outline = layer.BandOutline();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->IsVisible());
    ASSERT_TRUE(layer.OnPress(true, 300.0f, 200.0f, nullptr));
    EXPECT_FALSE(outline->IsVisible()) << "hidden until the first drag step";
    ASSERT_TRUE(layer.OnDrag(100.0f, 400.0f, nullptr));
    EXPECT_TRUE(outline->IsVisible());
    const WorldRect& rect = outline->Rect();
    EXPECT_EQ(rect.minX, 100.0f);
    EXPECT_EQ(rect.maxX, 300.0f);
    EXPECT_EQ(rect.minY, 200.0f);
    EXPECT_EQ(rect.maxY, 400.0f);
    EXPECT_FALSE(outline->Segments().empty());
    layer.OnRelease(nullptr);
    EXPECT_TRUE(layer.items[0].selected);
    EXPECT_FALSE(outline->IsVisible());
    EXPECT_TRUE(outline->Rect().IsEmpty());

    // A drag of a selected item draws no band.
    ASSERT_TRUE(layer.OnPress(true, 150.0f, 250.0f, nullptr));
    ASSERT_TRUE(layer.OnDrag(180.0f, 260.0f, nullptr));
    EXPECT_FALSE(outline->IsVisible());
    layer.OnRelease(nullptr);
}

TEST_F(LayerSelectionTest, ThePressThatStartsARubberBandNeedsDragging) {
    Add(50.0f, 50.0f);
    // With dragging not allowed, a press on empty ground has nothing to do and is reported as not
    // handled. With editing off, even a press that allows dragging is refused.
    EXPECT_FALSE(layer_.OnPress(false, 0.0f, 0.0f, nullptr));
    EXPECT_FALSE(layer_.RubberBandActive());
    layer_.SetEditing(false);
    EXPECT_FALSE(layer_.OnPress(true, 0.0f, 0.0f, nullptr));
}

TEST_F(LayerSelectionTest, TheLowestFreeIdIgnoresIdsAtOrAboveTheItemCount) {
    struct Case {
        std::vector<std::int32_t> ids;
        std::int32_t lowestFree;
    };
    // Only ids from 0 up to the item count can matter. For {5, 1, 9} the count is 3, so 5 and 9
    // are ignored and 0 is free. For {0, 1, 2} all three are taken and the answer is the count
    // itself, 3. Negative ids are ignored as well.
    for (const Case& c :
         {Case{{0, 1, 3}, 2}, Case{{0, 1, 2}, 3}, Case{{5, 1, 9}, 0}, Case{{}, 0}, Case{{2, 0, -4}, 1}}) {
        layer_.items.clear();
        for (const std::int32_t id : c.ids) Add(0.0f, 0.0f, id);
        EXPECT_EQ(layer_.LowestFreeId(), c.lowestFree) << ::testing::PrintToString(c.ids);
    }
}

TEST_F(LayerSelectionTest, StepsThatOneItemCannotTakeMoveNothing) {
    Add(0.0f, 0.0f);
    Add(100.0f, 0.0f);
    // Nothing selected: nothing to nudge.
    EXPECT_TRUE(layer_.RunCommand(kCommandNudgeFirst, {}, nullptr));
    EXPECT_EQ(layer_.moves, 0);
    // Every selected item without a grid step.
    layer_.SelectAll(false);
    for (Item& item : layer_.items) item.gridStep = 0.0f;
    layer_.RunCommand(kCommandNudgeFirst, {}, nullptr);
    EXPECT_EQ(layer_.moves, 0);
    // One item that cannot be raised keeps the other down too.
    layer_.items[1].heightStep = 0.0f;
    layer_.RunCommand(kCommandRaise, {}, nullptr);
    EXPECT_TRUE(layer_.raised.empty());
    layer_.items[1].heightStep = 8.0f;
    CompoundUndoAction group;
    layer_.RunCommand(kCommandLower, {}, &group);
    // The items' steps are 16 and 8, and both are lowered by the larger one, so the selection
    // keeps its relative heights.
    EXPECT_EQ(layer_.raised, (std::vector<float>{-16.0f, -16.0f}));
}

TEST_F(LayerSelectionTest, NudgeCommandsMoveByTheLargestGridStepInTheirDirection) {
    Add(0.0f, 0.0f);
    layer_.SelectAll(false);
    struct Case {
        std::int32_t command;
        float dx;
        float dy;
    };
    // The first four commands move along one axis, the last four along both. A diagonal takes the
    // full 16 on each axis and is not shortened to a total length of 16.
    for (const Case& c : {Case{48, 16, 0}, Case{49, -16, 0}, Case{50, 0, 16}, Case{51, 0, -16},
                          Case{52, 16, 16}, Case{53, -16, 16}, Case{54, 16, -16}, Case{55, -16, -16}}) {
        // Back to the origin, or the steps of the earlier commands would add up.
        layer_.items[0].x = 0.0f;
        layer_.items[0].y = 0.0f;
        layer_.RunCommand(c.command, {}, nullptr);
        EXPECT_EQ(layer_.items[0].x, c.dx) << c.command;
        EXPECT_EQ(layer_.items[0].y, c.dy) << c.command;
    }
}

TEST_F(LayerSelectionTest, AnglesOnAnAxisAreZero) {
    // The arguments are the x and y differences. A plain arctangent would give a quarter turn for
    // (0, 5) and a half turn for (-5, 0), but a zero in either argument yields 0. Off the axes the
    // quadrant is respected: (-1, 1) gives three eighths of a turn.
    EXPECT_EQ(LayerSelection::AngleOf(0.0f, 5.0f), 0.0f);
    EXPECT_EQ(LayerSelection::AngleOf(-5.0f, 0.0f), 0.0f);
    EXPECT_NEAR(LayerSelection::AngleOf(1.0f, 1.0f), 0.785398f, 1e-5f);
    EXPECT_NEAR(LayerSelection::AngleOf(-1.0f, 1.0f), 2.356194f, 1e-5f);
}

TEST_F(LayerSelectionTest, CommandsAreHandledOnlyWhileEditing) {
    Add(0.0f, 0.0f);
    std::unique_ptr<UndoAction> undo;
    EXPECT_EQ(layer_.HandleCommand(kCommandSelectAll, nullptr, undo), 1);
    EXPECT_EQ(Selection(), std::vector<bool>{true});
    // A command the layer does not know returns 0 even while editing, which leaves it for another
    // handler.
    EXPECT_EQ(layer_.HandleCommand(44, nullptr, undo), 0);
    layer_.SetEditing(false);
    EXPECT_EQ(Selection(), std::vector<bool>{false}) << "editing off deselects";
    EXPECT_EQ(layer_.HandleCommand(kCommandSelectAll, nullptr, undo), 0);
    EXPECT_EQ(Selection(), std::vector<bool>{false});
}

}  // namespace
}  // namespace tessera
