#include "gfx/geometry.h"

#include <gtest/gtest.h>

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
    const Case cases[] = {
        {"ahead", {0, 0, 0}, {0, 0, 1}, {0, 0, 10}, 1, true, 10},
        {"grazing", {0, 0, 0}, {0, 0, 1}, {1, 0, 10}, 1, true, 10},
        {"beside", {0, 0, 0}, {0, 0, 1}, {1.5f, 0, 10}, 1, false, kNoHitDistance},
        {"origin inside", {0, 0, 0}, {0, 0, 1}, {0, 0, -0.5f}, 1, true, -0.5f},
        {"behind by more than the radius", {0, 0, 0}, {0, 0, 1}, {0, 0, -1.5f}, 1, false, kNoHitDistance},
    };
    for (const Case& c : cases) {
        float t = 0.0f;
        EXPECT_EQ(IntersectRaySphere(c.origin, c.direction, c.centre, c.radius, &t), c.hit) << c.name;
        EXPECT_FLOAT_EQ(t, c.t) << c.name;
    }
}

TEST(GeometryTest, RaysAgainstTriangles) {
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
        if (k.hit) {
            EXPECT_FLOAT_EQ(t, k.t) << k.name;
        }
    }
}

TEST(GeometryTest, MeshesReportTheirNearestTriangle) {
    // Four vertices of a unit square at z = 5, and one at z = 3 in front of its second half.
    const float vertices[] = {0, 0, 5, 1, 0, 5, 0, 1, 5, 1, 1, 5, 1, 1, 3};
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
    const Case cases[] = {
        {"list", 3, {0, 1, 2, 1, 3, 2}, true, 1, 5},
        {"strip: the second triangle", 4, {0, 1, 2, 3}, true, 1, 5},
        {"fan", 5, {0, 1, 3, 2}, true, 0, 5},
        {"nearer triangle wins", 3, {1, 3, 2, 1, 4, 2}, true, 1, 3.8f},
        {"a vertex it does not have", 3, {0, 1, 9, 1, 3, 2}, true, 1, 5},
        {"lines hit nothing", 1, {0, 1}, false, -1, kNoHitDistance},
    };
    for (const Case& c : cases) {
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

    // Transformed: the square moved 10 along z by its matrix, and by a palette entry per vertex.
    Matrix4 moved = Matrix4::Identity();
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
    EXPECT_TRUE(IsSphereInFrustum({1.5f, 0, 0}, planes, 0.6f));
    EXPECT_FALSE(IsSphereInFrustum({1.5f, 0, 0}, planes, 0.4f));

    struct Case {
        Vector3 point;
        std::uint32_t code;
    };
    for (const Case c : {Case{{0, 0, 0}, 0}, Case{{2, 0, 0}, 0x1}, Case{{-2, 0, 0}, 0x2},
                         Case{{0, 2, 0}, 0x4}, Case{{0, -2, -2}, 0x8 | 0x20}, Case{{0, 0, 2}, 0x10}}) {
        EXPECT_EQ(ComputeClipOutcode(c.point, projection), c.code);
    }
}

TEST(GeometryTest, NearestScalingTakesEveryOtherPixel) {
    std::vector<std::uint32_t> source(16);
    for (std::uint32_t i = 0; i < 16; ++i) source[i] = i;
    std::vector<std::uint32_t> out(4);
    ScaleImageNearest(source.data(), 0, 4, 4, 16, out.data(), 0, 2, 2, 8);
    EXPECT_EQ(out, (std::vector<std::uint32_t>{0, 2, 8, 10}));
    // 16-bit pixels when a format is not 0; the destination pitch may be wider than its row.
    std::vector<std::uint16_t> small = {1, 2, 3, 4};
    std::vector<std::uint16_t> wide(8, 0xEEEE);
    ScaleImageNearest(small.data(), 1, 2, 2, 4, wide.data(), 1, 3, 2, 8);
    EXPECT_EQ(wide, (std::vector<std::uint16_t>{1, 1, 2, 0xEEEE, 3, 3, 4, 0xEEEE}));
}

// A device whose 800 x 600 client area sits at (50, 100) on the screen.
class ClientDevice : public RenderDevice {
  public:
    void GetClientScreenRect(float rect[4]) const override {
        rect[0] = 100.0f;
        rect[1] = 50.0f;
        rect[2] = 700.0f;
        rect[3] = 850.0f;
    }
};

TEST(GeometryTest, PointsProjectToClientPixelsWithYDown) {
    ResetDeviceFacade();
    SetRenderDeviceFactory(
        [](int) -> std::unique_ptr<RenderDevice> { return std::make_unique<ClientDevice>(); });
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
    Matrix4 projection;
    OrthoMatrix(projection, 0, 0.8f, 0, 0.6f, 0, 500);
    SetProjectionMatrix(projection);
    // The right half of the client area.
    SetViewport(0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    const Vector3 points[3] = {{0, 0, 7}, {0.8f, 0.6f, 7}, {0.4f, 0.3f, -2}};
    Vector3 out[3];
    ProjectPointsToScreen(3, points, out);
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
    ASSERT_TRUE(CreateSolidColorDeviceTexture(&texture, 0x80402010u));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->desc.width, 8);
    const DeviceTextureDesc& desc = texture->desc;
    desc.fill(kFillBegin, 8, 8, 0, desc.userData, nullptr, nullptr);
    int pitch = 0;
    const void* pixels = nullptr;
    desc.fill(kFillLevel, 8, 8, 0, desc.userData, &pitch, &pixels);
    EXPECT_EQ(pitch, 32);
    const auto* const words = static_cast<const std::uint32_t*>(pixels);
    EXPECT_EQ(std::vector<std::uint32_t>(words, words + 64), std::vector<std::uint32_t>(64, 0x80402010u));
    ResetDeviceFacade();
    EXPECT_FALSE(CreateSolidColorDeviceTexture(&texture, 0));
}

}  // namespace
}  // namespace tessera
