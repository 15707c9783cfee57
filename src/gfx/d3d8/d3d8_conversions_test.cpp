/*
 * Checks the pure conversions against values worked out by hand, without a device or window. The
 * matrix tests compare elements within a small tolerance and put known depths through the result,
 * while the pixel and mip-chain tests compare exactly. Tables of cases run through one loop, and
 * each failure message carries the format or the size and flags of its case.
 */
#include "gfx/d3d8/d3d8_conversions.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera::d3d8 {
namespace {

std::vector<float> Elements(const Matrix4& m) {
    return std::vector<float>(m.m, m.m + 16);
}

void ExpectNear(const Matrix4& actual, const std::vector<float>& expected) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected[static_cast<std::size_t>(i)], 1e-5f) << i;
}

TEST(D3d8Conversions, ProjectionsGetTheZeroToOneDepthRange) {
    // A perspective of near 1 and far 3 in the [-1, 1] form, scaled by 2 in its w column.
    Matrix4 perspective;
    // Dividing by element 11, which is 2, gives 2 and -3 in elements 10 and 14, so depth is (2z -
    // 3) / z: -1 at z = 1 and 1 at z = 3. Halving and adding a half turns these into 1.5 and -1.5.
    perspective.Set(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 2, 0, 0, -6, 0);
    ExpectNear(ConvertProjection(perspective, true), {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1.5f, 1, 0, 0, -1.5f, 0});
    // Depth 1 and 3 land on 0 and 1.
    const Matrix4 p = ConvertProjection(perspective, true);
    EXPECT_NEAR((1.0f * p.m[10] + p.m[14]) / 1.0f, 0.0f, 1e-5f);
    EXPECT_NEAR((3.0f * p.m[10] + p.m[14]) / 3.0f, 1.0f, 1e-5f);

    // An orthographic box of depth 2 to 6: z' = z / 4 - 0.5.
    Matrix4 ortho;
    ortho.Set(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f, 0, 0, 0, -2, 1);
    ExpectNear(ConvertProjection(ortho, true), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.25f, 0, 0, 0, -0.5f, 1});
    // The diagnostic view shrinks perspectives only.
    ExpectNear(ConvertProjection(perspective, false),
               {0.2f, 0, 0, 0, 0, 0.4f, 0, 0, 0, 0, 0.3f, 1, 0, 0, -0.3f, 0});
    EXPECT_EQ(Elements(ConvertProjection(ortho, false)), Elements(ConvertProjection(ortho, true)));
}

TEST(D3d8Conversions, ViewportsAndTextureMatricesTakeTheDevicesForms) {
    const platform::d3d8::Viewport whole = ConvertViewport(DeviceViewport{}, 640, 480);
    EXPECT_EQ(whole, (platform::d3d8::Viewport{0, 0, 640, 480, 0.0f, 1.0f}));
    // The lower-left quarter: y counts from the top.
    const platform::d3d8::Viewport corner = ConvertViewport(DeviceViewport{0.0f, 0.5f, 0.0f, 0.5f, 0.25f, 0.75f}, 640, 480);
    // The quarter spans y from 0 to 0.5 upwards, so its top edge lies at 480 - 240 = 240 rows from
    // the top.
    EXPECT_EQ(corner, (platform::d3d8::Viewport{0, 240, 320, 240, 0.25f, 0.75f}));

    Matrix4 texture = Matrix4::Identity();
    texture.m[12] = 0.5f;
    texture.m[13] = 0.25f;
    const platform::d3d8::Matrix moved = ConvertTextureMatrix(texture);
    EXPECT_EQ((std::vector<float>(moved.m, moved.m + 16)),
              (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0.5f, 0.25f, 0, 0, 0, 0, 0, 1}));
}

TEST(D3d8Conversions, SixteenBitRowsPackTwoPixelsAWordAndAnOddOneAlone) {
    // Low bits are cut off, not rounded. In format 23 the first pixel's FF, 80 and 40 become 31,
    // 32 and 8, which pack to 0xFC08.
    const std::uint32_t row[3] = {0xFFFF8040u, 0x7F10F0E0u, 0x00FFFFFFu};
    struct Case {
        std::uint32_t format;
        std::vector<std::uint16_t> expected;
    };
    for (const Case& c : {Case{23, {0xFC08, 0x179C, 0xFFFF}}, Case{25, {0xFE08, 0x0BDC, 0x7FFF}},
                          Case{26, {0xFF84, 0x71FE, 0x0FFF}}}) {
        // The fourth word is a sentinel: a 32-bit store for the odd third pixel would overwrite
        // it.
        std::vector<std::uint16_t> out(4, 0xAAAA);
        ConvertRowTo16(c.format, row, 3, reinterpret_cast<std::uint8_t*>(out.data()));
        EXPECT_EQ(std::vector<std::uint16_t>(out.begin(), out.begin() + 3), c.expected) << c.format;
        EXPECT_EQ(out[3], 0xAAAA);
    }
}

TEST(D3d8Conversions, QualitySkipsTopLevelsOfMipmappedTexturesOnly) {
    struct Case {
        int width, height;
        std::uint32_t flags;
        int quality;
        TextureLevels expected;
    };
    // In the first case 256 x 64 has nine levels down to 1 x 1; skipping three leaves six,
    // starting at 32 x 8.
    const Case cases[] = {
        {256, 64, 3, 3, {9, 3, 32, 8, 6}},
        {256, 256, kTextureSingleLevel | 1, 2, {3, 2, 64, 64, 1}},
        {256, 64, 1, 3, {1, 0, 256, 64, 1}},
        // The skip never removes the last level.
        {4, 2, 2, 9, {3, 2, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const TextureLevels plan = PlanTextureLevels(c.width, c.height, c.flags, c.quality);
        EXPECT_EQ((std::vector<int>{plan.levels, plan.skip, plan.width, plan.height, plan.created}),
                  (std::vector<int>{c.expected.levels, c.expected.skip, c.expected.width, c.expected.height,
                                    c.expected.created}))
            << c.width << "x" << c.height << " flags " << c.flags;
    }
}

}  // namespace
}  // namespace tessera::d3d8
