/*
 * Exercises the life cycle of a widget's height mark against a fake terrain that stores marks by
 * id. Each test places a widget through Standing, which sets its type and height but makes no
 * mark, then calls the mark functions and checks both the widget's heightMark field and the
 * terrain's own table. The two must agree, except while a mark is taken: then the terrain still
 * holds it and the widget holds only the taken state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "objectdata/type_ui_records.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/search/search_test_fixture.h"
#include "sim/units/widgets/widget.h"
#include "world/placed/placed_test_support.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// Destructables of "LTbr" with a 2 x 2 footprint, over a terrain that records its height marks.
class WidgetMarksTest : public testing::SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        // The footprint hangs on the type's record, so each widget given kType has one; without it
        // no height mark would be made.
        GetTypeUIRecord(kType)->pathingFootprint =
            RefPtr<UnitFootprint>(new UnitFootprint(2, 2, {2, 2, 2, 2}));
        auto terrain = std::make_unique<testing_support::FakeTerrain>();
        // The world record takes ownership of the terrain, so this plain pointer is only for
        // looking inside and is dead once TearDown resets it.
        fake = terrain.get();
        GetWorldRecord().placedTerrain = std::move(terrain);
    }
    void TearDown() override {
        GetWorldRecord().placedTerrain.reset();
        SearchTest::TearDown();
    }

    Widget& Standing(const Real height) {
        Widget* const widget = Place("bridge", kDestructableCode, 0.0f, 0.0f);
        widget->typeRecord = kType;
        widget->heightMarkHeight = height;
        return *widget;
    }

    static constexpr TypeCode kType = CodeFromString("LTbr");
    testing_support::FakeTerrain* fake = nullptr;
};

TEST_F(WidgetMarksTest, AMarkIsMadeOnceAndOnlyWithAHeightAndAFootprint) {
    Widget& flat = Standing(kRealZero);
    CreateWidgetHeightMark(flat);
    EXPECT_EQ(flat.heightMark, kNoWidgetMark);

    Widget& other = Standing(40.0f);
    other.typeRecord = CodeFromString("LTxx");  // no footprint
    CreateWidgetHeightMark(other);
    EXPECT_EQ(other.heightMark, kNoWidgetMark);

    Widget& bridge = Standing(40.0f);
    CreateWidgetHeightMark(bridge);
    // The second call must find the mark already there. One entry in the terrain also shows that
    // the two widgets before left nothing behind.
    CreateWidgetHeightMark(bridge);
    ASSERT_GE(bridge.heightMark, 0);
    ASSERT_EQ(fake->heightMarks.size(), 1u);
    EXPECT_EQ(fake->heightMarks.at(bridge.heightMark), 40.0f);

    RefreshWidgetHeightMark(bridge);
    EXPECT_EQ(fake->heightMarks.size(), 1u);
    RemoveWidgetHeightMark(bridge);
    EXPECT_EQ(bridge.heightMark, kNoWidgetMark);
    EXPECT_TRUE(fake->heightMarks.empty());
}

TEST_F(WidgetMarksTest, ATakenMarkIsNotRemadeAndOnlyAWaitingWidgetTakesItBack) {
    Widget& bridge = Standing(40.0f);
    CreateWidgetHeightMark(bridge);
    // Taking hands the id to the caller but leaves the mark in the terrain, which is why the table
    // still has one entry below.
    const std::int32_t id = TakeWidgetHeightMark(bridge);
    EXPECT_GE(id, 0);
    EXPECT_EQ(bridge.heightMark, kWidgetMarkTaken);
    CreateWidgetHeightMark(bridge);
    RemoveWidgetHeightMark(bridge);
    EXPECT_EQ(bridge.heightMark, kWidgetMarkTaken);
    EXPECT_EQ(fake->heightMarks.size(), 1u);

    EXPECT_TRUE(GiveWidgetHeightMark(bridge, id));
    EXPECT_EQ(bridge.heightMark, id);
    // It has its own again: a second return is refused and changes nothing.
    EXPECT_FALSE(GiveWidgetHeightMark(bridge, 77));
    EXPECT_EQ(bridge.heightMark, id);

    // Without a ground mark of its own the widget answers none and refuses a returned one.
    EXPECT_EQ(TakeWidgetGroundMark(bridge), kNoWidgetMark);
    EXPECT_FALSE(GiveWidgetGroundMark(bridge, 3));
}

}  // namespace
}  // namespace tessera
