/*
 * Runs the drawing and binding functions against fake graphics hooks that record draws, blend
 * states and render states, then compares the records and the counters with expected values. The
 * counters live in one object shared by the whole process, so the fixture resets them around each
 * test. PrimitiveCount depends on its arguments alone and is tested without the fixture.
 */
#include "base/render_statistics.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/fake_graphics_hooks.h"
#include "base/standard_colors.h"

namespace tessera {
namespace {

using testing::Fake;

class RenderStatisticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::InstallFakeGraphics();
        ResetRenderStatistics();
    }
    // The cached colour textures are the fake's own objects here, so they are released while the
    // fake is still installed.
    void TearDown() override {
        ReleaseColorTextures();
        ResetRenderStatistics();
        testing::RemoveFakeGraphics();
    }
};

TEST(PrimitiveCountTest, CountsTrianglesOfListsStripsAndFans) {
    struct Case {
        int type;
        int n;
        std::uint32_t expected;
    };
    // Seven list indices make 2 triangles with one index left over. Two strip indices make none,
    // and line, point and unknown types count as 0.
    const Case cases[] = {
        {kPrimitiveTriangleList, 7, 2}, {kPrimitiveTriangleList, 9, 3},  {kPrimitiveTriangleStrip, 5, 3},
        {kPrimitiveTriangleFan, 5, 3},  {kPrimitiveTriangleStrip, 2, 0}, {kPrimitiveTriangleFan, 0, 0},
        {kPrimitiveLineList, 10, 0},    {kPrimitivePointList, 4, 0},     {42, 12, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PrimitiveCount(c.type, c.n), c.expected) << c.type << ", " << c.n;
}

TEST_F(RenderStatisticsTest, DrawsCountPerCategoryExceptUncountedOnesAndWireframes) {
    const std::uint16_t indices[] = {0, 1, 2, 2, 1, 3, 4};
    DrawPrimitivesCounted(kPrimitiveTriangleList, 7, indices, 0, false, kNoWireColor);
    DrawPrimitivesCounted(kPrimitiveTriangleStrip, 5, indices, 0, false, kNoWireColor);
    DrawPrimitivesCounted(kPrimitiveTriangleFan, 4, indices, 2, false, kNoWireColor);
    DrawPrimitivesCounted(kPrimitiveTriangleList, 6, indices, kUncountedCategory, false, kNoWireColor);
    // Category 1 is a valid category, so its zero counts below show that the wireframe flag alone
    // prevents counting.
    DrawPrimitivesCounted(kPrimitiveTriangleList, 6, indices, 1, true, kNoWireColor);
    struct Case {
        int category;
        std::uint32_t primitives;
        std::uint32_t drawCalls;
    };
    // Category 0 gets 7 / 3 = 2 from the list and 5 - 2 = 3 from the strip, 5 primitives in 2
    // calls; category 2 gets 4 - 2 = 2 from the fan. Categories -1 and 3 lie just outside the
    // range and must read 0.
    for (const Case c : {Case{0, 5, 2}, Case{1, 0, 0}, Case{2, 2, 1}, Case{-1, 0, 0}, Case{3, 0, 0}}) {
        EXPECT_EQ(GetPrimitiveCount(c.category), c.primitives) << c.category;
        EXPECT_EQ(GetDrawCallCount(c.category), c.drawCalls) << c.category;
    }
    // Every draw reached the device, the wireframe as lines.
    ASSERT_EQ(Fake().draws.size(), 5u);
    // Draws are recorded in call order: entry 3 is the uncounted list, entry 4 the wireframe.
    EXPECT_EQ(Fake().draws[3].type, kPrimitiveTriangleList);
    EXPECT_EQ(Fake().draws[4].type, kPrimitiveLineList);
    ResetRenderStatistics();
    EXPECT_EQ(GetPrimitiveCount(0), 0u);
    EXPECT_EQ(GetDrawCallCount(2), 0u);
}

TEST_F(RenderStatisticsTest, WireframesDrawTheEdgesOfEveryTriangle) {
    using Indices = std::vector<std::uint16_t>;
    struct Case {
        int type;
        Indices input;
        int drawnType;
        Indices drawn;
    };
    // In the list case index 6 completes no triangle and disappears. In the strip case the
    // triangles 0 1 2 and 1 2 3 share the edge 1-2, which therefore appears twice.
    const Case cases[] = {
        {kPrimitiveTriangleList,
         {0, 1, 2, 3, 4, 5, 6},
         kPrimitiveLineList,
         {0, 1, 1, 2, 2, 0, 3, 4, 4, 5, 5, 3}},
        {kPrimitiveTriangleStrip, {0, 1, 2, 3}, kPrimitiveLineList, {0, 1, 1, 2, 2, 0, 1, 2, 2, 3, 3, 1}},
        // Other types are drawn as they are.
        {kPrimitiveTriangleFan, {0, 1, 2, 3}, kPrimitiveTriangleFan, {0, 1, 2, 3}},
        {kPrimitiveLineStrip, {5, 6}, kPrimitiveLineStrip, {5, 6}},
    };
    for (const Case& c : cases) {
        // Drops the previous case's record, so that draws[0] belongs to this one.
        Fake().draws.clear();
        DrawWireframe(c.type, static_cast<int>(c.input.size()), c.input.data(), kNoWireColor);
        ASSERT_EQ(Fake().draws.size(), 1u) << c.type;
        EXPECT_EQ(Fake().draws[0].type, c.drawnType);
        EXPECT_EQ(Fake().draws[0].indices, c.drawn) << c.type;
    }
    // None of the cases gave a wire colour, so nothing may have been bound.
    EXPECT_TRUE(Fake().blendStates.empty());
}

TEST_F(RenderStatisticsTest, AWireColourBindsItsOpaqueStandardTexture) {
    const std::uint16_t indices[] = {0, 1, 2};
    DrawPrimitivesCounted(kPrimitiveTriangleList, 3, indices, 0, true, 2);
    // The cache must return the same texture the draw has just bound; the pointer comparisons
    // below rely on that.
    const auto* const red = static_cast<const testing::FakeTexture*>(GetCachedOpaqueColorTexture(2));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->color, 0xFFFF0000u);
    ASSERT_EQ(Fake().blendStates.size(), 1u);
    const TextureBlendState& bound = Fake().blendStates[0];
    EXPECT_EQ(bound.stage0Texture, testing::FakeDeviceTexture(red));
    EXPECT_EQ(bound.stage0Operation, 1);
    // The bind never assigns this field itself, so the 0 comes from the initialisation of the
    // record.
    EXPECT_EQ(bound.stage1Operation, 0);
    EXPECT_EQ(bound.flagMask, 0u);
    EXPECT_EQ(bound.blendMode, 2);
    EXPECT_EQ(Fake().renderStates.at(kBindRenderState), 0xFFFFFFFFu);
    // The shared record still holds the binding after the draw.
    EXPECT_EQ(GetSharedBlendState().stage0Texture, testing::FakeDeviceTexture(red));
    EXPECT_EQ(GetDrawCallCount(0), 0u);
}

}  // namespace
}  // namespace tessera
