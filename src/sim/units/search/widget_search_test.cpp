/*
 * Runs searches over one small scene and compares the names reported, in order, with what each
 * option list should give. The scene lies mostly along the x axis, so plain subtraction tells who
 * is within a radius, and its one dead unit shows which searches let the dead through. The nested
 * test calls FindWidgets itself and gathers its results through the context pointer.
 */
#include "sim/units/search/widget_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "pathing/path_grid.h"
#include "sim/units/search/search_test_fixture.h"

namespace tessera {
namespace {

using testing::Names;
using testing::SearchTest;

SearchWord R(Real v) {
    return SearchReal(v);
}

class WidgetSearchTest : public SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        worker = Spawn("worker", "hpea", 0, 0, 0);
        Spawn("corpse", "hpea", 1, 64, 0)->unitFlags |= Unit::kFlagDead;
        Place("item", kItemCode, 128, 0);
        // A destructable without life is dead: the rocks stand with some.
        for (Widget* const rock :
             {Place("rock", kDestructableCode, 192, 0), Place("far rock", kDestructableCode, 900, 900)}) {
            rock->SetLifeMaximum(10.0f);
            rock->SetLife(10.0f);
        }
    }
    Unit* worker = nullptr;
};

TEST_F(WidgetSearchTest, EveryLiveWidgetByDefaultAndTheOptionsThatNarrowIt) {
    const struct {
        const char* what;
        std::vector<SearchWord> options;
        Names found;
    } cases[] = {
        // Class by class in the order they are registered below the widget class.
        {"default", {}, {"rock", "far rock", "worker", "item"}},
        {"with the dead", {kWidgetIncludeDead}, {"rock", "far rock", "worker", "corpse", "item"}},
        {"dead only wins", {kWidgetIncludeDead, kWidgetDeadOnly}, {"corpse"}},
        {"one class, no subclasses", {kWidgetOfClass, kDestructableCode}, {"rock", "far rock"}},
        {"the base class alone holds none", {kWidgetOfClass, kWidgetCode}, {}},
        {"excluded", {kWidgetExclude, SearchPointer(worker)}, {"rock", "far rock", "item"}},
        {"type", {kWidgetTypeIs, CodeFromString("hpea"), kWidgetIncludeDead}, {"worker", "corpse"}},
        {"circle", {kWidgetWithinRadiusOfPoint, R(192), R(0), R(0)}, {"worker", "item", "rock"}},
        {"circle around a reference",
         {kWidgetWithinRadiusOfRef, R(128), SearchPointer(worker->GetPositionRef()), kWidgetIncludeDead},
         {"worker", "corpse", "item"}},
        {"state question", {kWidgetQueryWithValue, 2, kWidgetOfClass, kItemCode}, {"item"}},
        {"ghost layer: no filters", {kWidgetGhostLayer}, {"rock", "far rock", "worker", "corpse", "item"}},
    };
    // In the first circle the rock lies at exactly 192, the radius, and is expected: the edge
    // counts as inside. The corpse at 64 is in reach but dead. Worker, item, rock is the order of
    // the whole circle, not class by class as in the default case.
    for (const auto& c : cases) EXPECT_EQ(Widgets(c.options), c.found) << c.what;
}

TEST_F(WidgetSearchTest, AZeroAnswerStopsAWholeClassButNotACircle) {
    // The 2 makes the callback answer 0 at the second widget, so the worker and the item, next in
    // class order, are not reached.
    EXPECT_EQ(Widgets({}, 2), (Names{"rock", "far rock"}));
    EXPECT_EQ(Widgets({kWidgetWithinRadiusOfPoint, R(192), R(0), R(0)}, 1),
              (Names{"worker", "item", "rock"}));
}

TEST_F(WidgetSearchTest, ACodeOutsideTheOptionsEndsTheSearchWithNothingFound) {
    for (const SearchWord code :
         {SearchWord{40}, SearchWord{41}, SearchWord{42}, SearchWord{50}, SearchWord{32}}) {
        EXPECT_EQ(Widgets({kWidgetIncludeDead, code}), Names{}) << code;
        EXPECT_EQ(WidgetSearchPoolDepth(), 0u);
    }
}

TEST_F(WidgetSearchTest, HiddenAndGhostBodies) {
    Widget* const hidden = Place("hidden", kItemCode, 0, 64);
    MarkBody(*hidden, GridOccupant::kLeftOut);
    Widget* const ghost = Place("ghost", kItemCode, 0, -64);
    MarkBody(*ghost, GridOccupant::kLayerBit);
    const std::vector<SearchWord> around{kWidgetWithinRadiusOfPoint, R(100), R(0), R(0)};
    EXPECT_EQ(Widgets(around), (Names{"worker", "hidden"})) << "hidden from unit searches only";
    // Inside a circle the ghost option picks the other layer: worker, hidden and the corpse are
    // within 100 as well, yet just the ghost is reported.
    std::vector<SearchWord> ghosts = around;
    ghosts.push_back(kWidgetGhostLayer);
    EXPECT_EQ(Widgets(ghosts), (Names{"ghost"}));

    // The unit search leaves such bodies out wherever it looks.
    Unit* const sneak = Spawn("sneak", "hpea", 0, 32, 32);
    MarkBody(*sneak, GridOccupant::kLeftOut);
    Unit* const shade = Spawn("shade", "hpea", 0, -32, 32);
    MarkBody(*shade, GridOccupant::kLayerBit);
    EXPECT_EQ(Units({}), (Names{"worker", "corpse"}));
    // Both bodies stand about 45 from the origin, so their marks keep them out of this circle, not
    // the distance.
    EXPECT_EQ(Units({kSearchWithinRadiusOfPoint, R(100), R(0), R(0)}), (Names{"worker", "corpse"}));
}

TEST_F(WidgetSearchTest, NestedSearchesUseThePreparedRecords) {
    PrepareWidgetSearchPool();
    EXPECT_EQ(WidgetSearchPoolSize(), 8u);
    struct Context {
        SearchTest* test;
        Names log;
    };
    // The callback is a plain function pointer, so the lambdas cannot capture; what they need
    // travels in here.
    Context context{this, {}};
    FindWidgets(
        [](Widget& outer, void* data) -> std::int32_t {
            Context& c = *static_cast<Context*>(data);
            c.log.push_back(c.test->NameOf(&outer) + ":");
            // Seen from the item at 128, the corpse at 64 and the rock at 192 are both 64 away,
            // within 70. The corpse is dead and the item excludes itself, which leaves the rock.
            const std::vector<SearchWord> near{
                kWidgetWithinRadiusOfRef, SearchReal(70),        SearchPointer(outer.PositionPoint()),
                kWidgetExclude,           SearchPointer(&outer), kWidgetEndOfOptions};
            FindWidgets(
                [](Widget& inner, void* d) -> std::int32_t {
                    Context& c2 = *static_cast<Context*>(d);
                    c2.log.back() += c2.test->NameOf(&inner);
                    return 1;
                },
                &c, near);
            return 1;
        },
        &context, std::vector<SearchWord>{kWidgetOfClass, kItemCode, kWidgetEndOfOptions});
    EXPECT_EQ(context.log, (Names{"item:rock"}));
    // Two searches ran at once and still fitted the prepared records, so the pool has not grown.
    EXPECT_EQ(WidgetSearchPoolSize(), 8u);
    EXPECT_TRUE(ReleaseWidgetSearchPool());
    EXPECT_EQ(WidgetSearchPoolSize(), 0u);
}

}  // namespace
}  // namespace tessera
