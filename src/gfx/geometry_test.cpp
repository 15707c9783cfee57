/*
 * Checks picking, culling, projection, texture fitting and image scaling against numbers worked
 * out by hand. The stateless functions run through tables of cases. The others read a current
 * device, projection, view and viewport held as shared state, so those tests reset the facade,
 * install a factory for a small fake device, create the device through it and then set the
 * matrices. They reset again afterwards so that nothing leaks into the next test. The fake devices
 * fix the client rectangle, which makes expected pixels simple fractions of it.
 */
#include "gfx/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "gfx/device_facade.h"
#include "gfx/view_matrices.h"

namespace tessera {
namespace {

TEST(GeometryTest, RaysAgainstSpheres) {
    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        Vector3 centre;
        float radius;
        bool hit;
        float t;
    };
    // The limits are inclusive: in the grazing case the closest approach is exactly one radius
    // away and still hits. A centre 0.5 behind the origin gives t = -0.5 and hits because that is
    // within the radius of 1; at 1.5 behind it misses.
    const Case cases[] = {
        {"ahead", {0, 0, 0}, {0, 0, 1}, {0, 0, 10}, 1, true, 10},
        {"grazing", {0, 0, 0}, {0, 0, 1}, {1, 0, 10}, 1, true, 10},
        {"beside", {0, 0, 0}, {0, 0, 1}, {1.5f, 0, 10}, 1, false, kNoHitDistance},
        {"origin inside", {0, 0, 0}, {0, 0, 1}, {0, 0, -0.5f}, 1, true, -0.5f},
        {"behind by more than the radius", {0, 0, 0}, {0, 0, 1}, {0, 0, -1.5f}, 1, false, kNoHitDistance},
    };
    for (const Case& c : cases) {
        // Starts at 0, so the misses pass only if the function itself writes kNoHitDistance.
        float t = 0.0f;
        EXPECT_EQ(IntersectRaySphere(c.origin, c.direction, c.centre, c.radius, &t), c.hit) << c.name;
        EXPECT_FLOAT_EQ(t, c.t) << c.name;
    }
}

TEST(GeometryTest, RaysAgainstTriangles) {
    // A right triangle in the plane z = 5 whose long side is x + y = 2. The point (0.5, 0.5) sums
    // to 1 and is inside, (1.5, 1.5) sums to 3 and is outside, and (0, 1) lies on the edge from a
    // to c, which counts as a hit.
    const Vector3 a{0, 0, 5};
    const Vector3 b{2, 0, 5};
    const Vector3 c{0, 2, 5};
    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        bool hit;
        float t;
    };
    const Case cases[] = {
        {"through the middle", {0.5f, 0.5f, 0}, {0, 0, 1}, true, 5},
        {"through an edge (u = 0)", {0, 1, 0}, {0, 0, 1}, true, 5},
        {"from behind", {0.5f, 0.5f, 10}, {0, 0, -1}, true, 5},
        {"behind the origin", {0.5f, 0.5f, 10}, {0, 0, 1}, true, -5},
        {"outside", {1.5f, 1.5f, 0}, {0, 0, 1}, false, 0},
        {"parallel to the plane", {0.5f, 0.5f, 5}, {1, 0, 0}, false, 0},
    };
    for (const Case& k : cases) {
        float t = 0.0f;
        EXPECT_EQ(IntersectRayTriangle(k.origin, k.direction, a, b, c, &t), k.hit) << k.name;
        // A miss promises nothing about t, so the zeros in the table's miss rows are fillers.
        if (k.hit) {
            EXPECT_FLOAT_EQ(t, k.t) << k.name;
        }
    }
}

TEST(GeometryTest, MeshesReportTheirNearestTriangle) {
    // Four vertices of a unit square at z = 5, and one at z = 3 in front of its second half.
    const float vertices[] = {0, 0, 5, 1, 0, 5, 0, 1, 5, 1, 1, 5, 1, 1, 3};
    // At (0.8, 0.8) x + y is 1.6, beyond the square's diagonal x + y = 1, so the ray passes
    // triangle 0, 1, 2 and goes through 1, 3, 2.
    const Vector3 origin{0.8f, 0.8f, 0};
    const Vector3 forward{0, 0, 1};
    struct Case {
        const char* name;
        int type;
        std::vector<std::uint16_t> indices;
        bool hit;
        int triangle;
        float nearest;
    };
    // In the fan the ray meets the edge shared by both triangles, and the tie at distance 5 keeps
    // the first. In the nearer case vertex 4 weighs 0.6 and its neighbours 0.2 each, so z = 0.6 *
    // 3 + 0.4 * 5 = 3.8. The triangle naming vertex 9 is skipped but still counted, so the hit is
    // number 1.
    const Case cases[] = {
        {"list", 3, {0, 1, 2, 1, 3, 2}, true, 1, 5},
        {"strip: the second triangle", 4, {0, 1, 2, 3}, true, 1, 5},
        {"fan", 5, {0, 1, 3, 2}, true, 0, 5},
        {"nearer triangle wins", 3, {1, 3, 2, 1, 4, 2}, true, 1, 3.8f},
        {"a vertex it does not have", 3, {0, 1, 9, 1, 3, 2}, true, 1, 5},
        {"lines hit nothing", 1, {0, 1}, false, -1, kNoHitDistance},
    };
    for (const Case& c : cases) {
        // A fresh mesh for each case, since the result fields nearest and triangle live in it
        // beside the input.
        RayMesh mesh;
        mesh.vertexCount = 5;
        mesh.vertices = vertices;
        mesh.primitiveType = c.type;
        mesh.indexCount = static_cast<int>(c.indices.size());
        mesh.indices = c.indices.data();
        EXPECT_EQ(IntersectRayMesh(origin, forward, mesh), c.hit) << c.name;
        EXPECT_EQ(mesh.triangle, c.triangle) << c.name;
        EXPECT_NEAR(mesh.nearest, c.nearest, 1e-4f) << c.name;
    }

    // From beyond the square (z = 10, looking on along +z) the square lies behind the start.
    {
        const std::uint16_t square[] = {0, 1, 2, 1, 3, 2};
        RayMesh behind;
        behind.vertexCount = 4;
        behind.vertices = vertices;
        behind.indexCount = 6;
        behind.indices = square;
        // The plane is at t = -5 here. IntersectRayTriangle accepts that, so the mesh test has to
        // reject negative distances itself.
        EXPECT_FALSE(IntersectRayMesh(Vector3{0.8f, 0.8f, 10}, forward, behind));
        EXPECT_EQ(behind.triangle, -1);
        EXPECT_TRUE(IntersectRayMesh(Vector3{0.8f, 0.8f, 10}, Vector3{0, 0, -1}, behind)) << "facing it, it is hit";
        EXPECT_NEAR(behind.nearest, 5.0f, 1e-4f);
    }

    // Transformed: the square moved 10 along z by its matrix, and by a palette entry per vertex.
    Matrix4 moved = Matrix4::Identity();
    // With row vectors the translation is in the last row, so element 14 moves z: 5 + 10 = 15.
    moved.m[14] = 10.0f;
    const std::uint16_t square[] = {0, 1, 2, 1, 3, 2};
    RayMesh mesh;
    mesh.matrix = &moved;
    mesh.vertexCount = 4;
    mesh.vertices = vertices;
    mesh.indexCount = 6;
    mesh.indices = square;
    ASSERT_TRUE(IntersectRayMeshTransformed(origin, forward, mesh));
    EXPECT_FLOAT_EQ(mesh.nearest, 15.0f);
    // Entry 0 is the identity, so ignoring the vertex bytes would give 5 instead of 15.
    const Matrix4 palette[2] = {Matrix4::Identity(), moved};
    const std::uint8_t bones[4] = {1, 1, 1, 1};
    mesh.matrix = palette;
    mesh.matrixIndices = bones;
    ASSERT_TRUE(IntersectRayMeshTransformed(origin, forward, mesh));
    EXPECT_FLOAT_EQ(mesh.nearest, 15.0f);
}

TEST(GeometryTest, SpheresAgainstTheFrustumAndClipOutcodes) {
    Matrix4 projection;
    OrthoMatrix(projection, -1, 1, -1, 1, -1, 1);
    Vector4 planes[6];
    ExtractFrustumPlanes(projection, planes);
    EXPECT_TRUE(IsSphereInFrustum({0, 0, 0}, planes, 0.1f));
    // The centre is 0.5 outside the plane x = 1: a radius of 0.6 reaches back in, while 0.4 in the
    // next check does not.
    EXPECT_TRUE(IsSphereInFrustum({1.5f, 0, 0}, planes, 0.6f));
    EXPECT_FALSE(IsSphereInFrustum({1.5f, 0, 0}, planes, 0.4f));

    struct Case {
        Vector3 point;
        std::uint32_t code;
    };
    // This projection leaves w at 1 and keeps the sign of z. For (0, -2, -2) both w + y and w + z
    // are -1, which sets bits 3 and 5 together.
    for (const Case c : {Case{{0, 0, 0}, 0}, Case{{2, 0, 0}, 0x1}, Case{{-2, 0, 0}, 0x2},
                         Case{{0, 2, 0}, 0x4}, Case{{0, -2, -2}, 0x8 | 0x20}, Case{{0, 0, 2}, 0x10}}) {
        EXPECT_EQ(ComputeClipOutcode(c.point, projection), c.code);
    }
}

TEST(GeometryTest, NearestScalingTakesEveryOtherPixel) {
    std::vector<std::uint32_t> source(16);
    for (std::uint32_t i = 0; i < 16; ++i) source[i] = i;
    std::vector<std::uint32_t> out(4);
    // Each step is 4 / 2 = 2 source pixels, so columns and rows 0 and 2 are taken. The pitches are
    // in bytes: 16 for four 32-bit pixels, 8 for two.
    ScaleImageNearest(source.data(), 0, 4, 4, 16, out.data(), 0, 2, 2, 8);
    EXPECT_EQ(out, (std::vector<std::uint32_t>{0, 2, 8, 10}));
    // 16-bit pixels when a format is not 0; the destination pitch may be wider than its row.
    std::vector<std::uint16_t> small = {1, 2, 3, 4};
    // The filler shows that the fourth pixel of each row, which is padding, is not written.
    // Scaling 2 pixels to 3 steps by 2/3, so the positions 0, 0.67 and 1.33 truncate to columns 0,
    // 0 and 1.
    std::vector<std::uint16_t> wide(8, 0xEEEE);
    ScaleImageNearest(small.data(), 1, 2, 2, 4, wide.data(), 1, 3, 2, 8);
    EXPECT_EQ(wide, (std::vector<std::uint16_t>{1, 1, 2, 0xEEEE, 3, 3, 4, 0xEEEE}));
}

// A device whose 800 x 600 client area sits at (50, 100) on the screen.
class ClientDevice : public RenderDevice {
  public:
    // The order is top, left, bottom, right: 700 - 100 is the height of 600 and 850 - 50 the width
    // of 800.
    void GetClientScreenRect(float rect[4]) const override {
        rect[0] = 100.0f;
        rect[1] = 50.0f;
        rect[2] = 700.0f;
        rect[3] = 850.0f;
    }
};

TEST(GeometryTest, PointsProjectToClientPixelsWithYDown) {
    ResetDeviceFacade();
    static const RenderDeviceFactories devices{
        [](int) -> std::unique_ptr<RenderDevice> { return std::make_unique<ClientDevice>(); }};
    // Must come before CreateRenderDevice, which builds the ClientDevice through this factory.
    RenderDevicePort::Install(devices);
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
    Matrix4 projection;
    OrthoMatrix(projection, 0, 0.8f, 0, 0.6f, 0, 500);
    SetProjectionMatrix(projection);
    // The right half of the client area.
    SetViewport(0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    const Vector3 points[3] = {{0, 0, 7}, {0.8f, 0.6f, 7}, {0.4f, 0.3f, -2}};
    Vector3 out[3];
    ProjectPointsToScreen(3, points, out);
    // The viewport starts at 0.5 * 800 = 400, so x = 0 lands on 400 and the middle on 600. The
    // window's own screen position is not added. The last point's z of -2 is outside the depth
    // range and is projected all the same.
    const Vector3 expected[3] = {{400, 600, 1}, {800, 0, 1}, {600, 300, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(out[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(out[i].y, expected[i].y, 1e-3f) << i;
        EXPECT_EQ(out[i].z, 1.0f);
    }
    ResetDeviceFacade();
}

TEST(GeometryTest, ASolidColourTextureFillsEveryTexelWithItsColour) {
    ResetDeviceFacade();
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
    DeviceTexture* texture = nullptr;
    // The four bytes of the colour differ, so a swapped channel would show.
    ASSERT_TRUE(CreateSolidColorDeviceTexture(&texture, 0x80402010u));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->desc.width, 8);
    const DeviceTextureDesc& desc = texture->desc;
    // The test plays the device's part: a begin call without outputs, then a request for level 0
    // that hands back the pitch (8 pixels of 4 bytes) and the pixels.
    desc.fill(kFillBegin, 8, 8, 0, desc.userData, nullptr, nullptr);
    int pitch = 0;
    const void* pixels = nullptr;
    desc.fill(kFillLevel, 8, 8, 0, desc.userData, &pitch, &pixels);
    EXPECT_EQ(pitch, 32);
    const auto* const words = static_cast<const std::uint32_t*>(pixels);
    EXPECT_EQ(std::vector<std::uint32_t>(words, words + 64), std::vector<std::uint32_t>(64, 0x80402010u));
    ResetDeviceFacade();
    // With no device left after the reset, creation has to fail.
    EXPECT_FALSE(CreateSolidColorDeviceTexture(&texture, 0));
}


// A 64 x 64 client area at the screen's corner that snaps to whole pixels.
class PixelDevice : public RenderDevice {
  public:
    // Word 2 is the one SnapScreenPoint tests.
    PixelDevice() { caps_[2] = 1; }
    void GetClientScreenRect(float rect[4]) const override {
        rect[0] = 0.0f;
        rect[1] = 0.0f;
        rect[2] = 64.0f;
        rect[3] = 64.0f;
    }
};

// Gives each test a PixelDevice with an identity view and a 0..1 projection, so one pixel is 1/64
// of a unit.
class FitQuadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDeviceFacade();
        static const RenderDeviceFactories devices{
            [](int) -> std::unique_ptr<RenderDevice> { return std::make_unique<PixelDevice>(); }};
        RenderDevicePort::Install(devices);
        ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
        // Points in 0..1 cover the client area.
        Matrix4 projection;
        OrthoMatrix(projection, 0, 1, 0, 1, 0, 1);
        SetProjectionMatrix(projection);
        SetViewMatrix(Matrix4::Identity());
        SetViewport(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    }
    void TearDown() override { ResetDeviceFacade(); }
    // A square quad of `side` pixels at the origin, corners counter-clockwise.
    static void Quad(const float side, Vector3 corners[4]) {
        const float s = side / 64.0f;
        corners[0] = {0, 0, 0};
        corners[1] = {s, 0, 0};
        corners[2] = {s, s, 0};
        corners[3] = {0, s, 0};
    }
};

TEST_F(FitQuadTest, CoordinatesThatCannotBeFittedAreLeftAlone) {
    Vector3 corners[4];
    Quad(30, corners);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float uv[4][2];
        int width;
        int height;
    };
    // For the level of 35: 1024 * 4096 is 2^22 texels a side, 2^44 in all, and it takes 35
    // halvings to get below 29 x 29 = 841 pixels.
    const Case cases[] = {
        // Halving an infinite area would never end.
        {"infinite", {{0, 0}, {inf, 0}, {inf, 1}, {0, 1}}, 64, 64},
        {"not a number", {{0, 0}, {nan, 0}, {1, 1}, {0, 1}}, 64, 64},
        // A range of 1024 on 4096 x 4096 drawn at 30 x 30 asks for level 35: past every side.
        {"too deep", {{0, 0}, {1024, 0}, {1024, 1024}, {0, 1024}}, 4096, 4096},
        {"no texture", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 64},
    };
    for (const Case& c : cases) {
        float uv[4][2];
        std::memcpy(uv, c.uv, sizeof uv);
        FitQuadTexelsToPixels(corners, uv, c.width, c.height);
        // Compares bytes, because a NaN never equals itself and a float comparison would fail on
        // an untouched one.
        EXPECT_EQ(std::memcmp(uv, c.uv, sizeof uv), 0) << c.what;
    }
}

TEST_F(FitQuadTest, AQuadOfTheTexturesSizeSamplesTexelCentres) {
    Vector3 corners[4];
    // 18 pixels: pulled in by one, 17 x 17 pixels cover more than the 16 x 16 texels of level 0.
    Quad(18, corners);
    float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    FitQuadTexelsToPixels(corners, uv, 16, 16);
    // The pixel grid's first corner maps to the first texel's centre.
    for (const auto& c : uv) {
        EXPECT_TRUE(std::isfinite(c[0]) && std::isfinite(c[1]));
        EXPECT_GE(c[0], 0.0f);
        // Leaves room for 17 texel steps from the first centre: 0.5/16 + 17/16 = 1.094.
        EXPECT_LE(c[0], 1.1f);
    }
    EXPECT_NEAR(uv[0][0], 0.5f / 16.0f, 1e-4f);
    EXPECT_GT(uv[1][0], uv[0][0]);
    // At 16 pixels the quad covers no more pixels than level 0 has texels: level 1's centres.
    Quad(16, corners);
    float small[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    FitQuadTexelsToPixels(corners, small, 16, 16);
    // 15 x 15 = 225 pixels are fewer than 256 texels, so level 1 with 8 texels a side is used.
    EXPECT_NEAR(small[0][0], 0.5f / 8.0f, 1e-4f);
}

TEST_F(FitQuadTest, SnapAndFrustumBounds) {
    Vector3 out{9, 9, 9};
    RenderCaps caps{};
    SnapScreenPoint(caps, {1.4f, 2.6f, 5}, &out);
    EXPECT_EQ(out.x, 9.0f) << "a device that does not snap leaves the output";
    caps[2] = 1;
    SnapScreenPoint(caps, {1.4f, 2.6f, 5}, &out);
    EXPECT_EQ(out.x, 1.0f);
    EXPECT_EQ(out.y, 3.0f);
    EXPECT_EQ(out.z, 1.0f);
    // Halves round up, and negatives go to the nearest pixel: -1.6 + 0.5 = -1.1, whose floor is
    // -2, where truncation would give -1.
    SnapScreenPoint(caps, {-1.6f, 0.5f, 0}, &out);
    EXPECT_EQ(out.x, -2.0f);
    EXPECT_EQ(out.y, 1.0f);

    Matrix4 projection;
    OrthoMatrix(projection, -2, 6, -1, 3, 1, 9);
    // Replaces the fixture's projection; its identity view stays, so the box equals the ortho
    // limits.
    SetProjectionMatrix(projection);
    Vector3 low;
    Vector3 high;
    ComputeFrustumBounds(&low, &high);
    EXPECT_NEAR(high.x - low.x, 8.0f, 1e-3f);
    EXPECT_NEAR(high.y - low.y, 4.0f, 1e-3f);
    EXPECT_NEAR(high.z - low.z, 8.0f, 1e-3f);
    EXPECT_NEAR(low.x, -2.0f, 1e-3f);
    EXPECT_NEAR(high.y, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace tessera
