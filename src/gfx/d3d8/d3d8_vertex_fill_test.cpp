/*
 * Checks that the fast vertex fills produce the same bytes as the general one, and that the
 * general one is right by itself. Fixture supplies packed source arrays and a two-bone palette,
 * and AlignedBytes supplies marked destinations whose alignment a test can choose. The first test
 * compares the fills directly over a range of counts, the second checks one skinned vertex by
 * arithmetic and then goes through D3d8FillVertices by several routes, and the third checks field
 * offsets for each layout. Comparisons are exact, so a change in summation order can fail them.
 */
#include "gfx/d3d8/d3d8_vertex_fill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace tessera::d3d8 {
namespace {

// Packed sources of `count` vertices with distinct values, and a 16-byte aligned destination
// with room to spare (the spare bytes show any write past the last vertex).
struct Fixture {
    // The sources point into this object's own vectors, so the vectors must not be resized and the
    // Fixture must outlive the fills. Colours and second coordinates stay unset because layout 2
    // reads neither.
    explicit Fixture(const int count) : positions(count * 3), normals(count * 3), uvs(count * 2), bones(count) {
        for (int i = 0; i < count * 3; ++i) {
            // Vertex 0 gets position (-3, -2.75, -2.5), vertex 1 gets (-2.25, -2, -1.75); no two
            // components repeat, so a swapped or shifted field shows up.
            positions[i] = 0.25f * static_cast<float>(i) - 3.0f;
            normals[i] = 1.0f / static_cast<float>(i + 2);
        }
        for (int i = 0; i < count * 2; ++i) uvs[i] = static_cast<float>(i) * 0.125f;
        // Cycles 0, 1, 2, so from three vertices on a batch mixes both real bones with the index
        // that lies outside the palette.
        for (int i = 0; i < count; ++i) bones[i] = static_cast<std::uint8_t>(i % 3);
        sources.count = count;
        sources.positions = positions.data();
        sources.positionStride = 12;
        sources.normals = normals.data();
        sources.normalStride = 12;
        sources.texCoords0 = uvs.data();
        sources.texCoord0Stride = 8;
        sources.boneIndices = bones.data();
        sources.boneIndexStride = 1;
        for (int b = 0; b < 2; ++b) {
            palette[b] = Matrix4::Identity();
            // Entries off the diagonal and in the translation row make each output axis depend on
            // more than its own input, so a transposed matrix would not pass unnoticed. Bone 0 has
            // 0.5, 0.3, -1.25, 7, -2.5; bone 1 differs with 1.5 and -5.
            palette[b].m[0] = 0.5f + static_cast<float>(b);
            palette[b].m[4] = 0.3f;
            palette[b].m[9] = -1.25f;
            palette[b].m[12] = 7.0f;
            palette[b].m[14] = -2.5f * static_cast<float>(b + 1);
        }
    }
    std::vector<float> positions, normals, uvs;
    std::vector<std::uint8_t> bones;
    VertexSources sources;
    Matrix4 palette[2];
    // Bone 2 is outside the palette: it moves nothing.
    BonePalette Palette() const { return BonePalette{palette, 2}; }
};

// A byte buffer filled with 0xCD, whose offset 0 is a 16-byte boundary. The 32 extra bytes cover
// the alignment skip of at most 15.
struct AlignedBytes {
    explicit AlignedBytes(const std::size_t size) : storage(size + 32, 0xCD) {}
    std::uint8_t* At(const int offset) {
        const auto address = reinterpret_cast<std::uintptr_t>(storage.data());
        // An address ending in 4 modulo 16 skips 12 bytes; the outer modulo turns a skip of 16
        // into 0 when storage is already aligned.
        return storage.data() + ((16 - address % 16) % 16) + offset;
    }
    std::vector<std::uint8_t> Copy(const int offset, const std::size_t size) {
        return std::vector<std::uint8_t>(At(offset), At(offset) + size);
    }
    std::vector<std::uint8_t> storage;
};

TEST(D3d8VertexFill, FastPathsGiveTheGeneralPathsBytesForOneToNineVertices) {
    // One to nine covers the tails alone, one and two full blocks of four, odd and even counts for
    // the MMX pairs, and a block followed by a tail, as in 9 = 4 + 4 + 1.
    for (int count = 1; count <= 9; ++count) {
        SCOPED_TRACE(count);
        Fixture f(count);
        // The 16 bytes after the last vertex are compared as well; they still hold 0xCD in both
        // buffers unless a fill runs over.
        const std::size_t bytes = static_cast<std::size_t>(count) * 32 + 16;
        AlignedBytes general(bytes), mmx(bytes), sse(bytes), skinnedGeneral(bytes), skinnedSse(bytes);
        FillVerticesGeneral(general.At(0), f.sources, 2, 0, f.Palette());
        FillVerticesMmx(mmx.At(0), f.sources);
        FillVerticesSse(sse.At(0), f.sources);
        EXPECT_EQ(mmx.Copy(0, bytes), general.Copy(0, bytes));
        EXPECT_EQ(sse.Copy(0, bytes), general.Copy(0, bytes));
        FillVerticesGeneral(skinnedGeneral.At(0), f.sources, 2, 1, f.Palette());
        FillSkinnedVerticesSse(skinnedSse.At(0), f.sources, f.Palette());
        EXPECT_EQ(skinnedSse.Copy(0, bytes), skinnedGeneral.Copy(0, bytes));
        // The skinned vertices did move.
        EXPECT_NE(skinnedGeneral.Copy(0, 12), general.Copy(0, 12));
    }
}

TEST(D3d8VertexFill, TheGeneralPathSkinsWithRowVectorsAndTheDispatchKeepsItsBytes) {
    Fixture f(5);
    AlignedBytes out(5 * 32);
    // Five vertices use bones 0, 1, 2, 0, 1. Vertex 1 starts at byte 32, and its x becomes -2.25 *
    // 1.5 - 2 * 0.3 + 7, about 3.025.
    FillVerticesGeneral(out.At(0), f.sources, 2, 1, f.Palette());
    // Vertex 1 uses bone 1: x' = x m0 + y m4 + z m8 + m12, z' = x m2 + y m6 + z m10 + m14.
    const float x = f.positions[3], y = f.positions[4], z = f.positions[5];
    const float* const m = f.palette[1].m;
    float written[3];
    std::memcpy(written, out.At(32), sizeof written);
    // The terms are added in the same order as in Skin, since the comparison allows no rounding
    // difference.
    EXPECT_EQ(written[0], x * m[0] + y * m[4] + z * m[8] + m[12]);
    EXPECT_EQ(written[2], x * m[2] + y * m[6] + z * m[10] + m[14]);

    // Aligned or not, with or without fast paths: the same bytes.
    struct Route {
        int offset;
        std::uint32_t features;
        int mode;
    };
    for (const int mode : {0, 1}) {
        AlignedBytes reference(5 * 32);
        FillVerticesGeneral(reference.At(0), f.sources, 2, mode, f.Palette());
        // In mode 0 these reach the SSE, MMX, general and general fills. In mode 1 only the first
        // is fast: MMX has no skinning, offset 4 breaks the alignment, and the last has no feature
        // bits.
        for (const Route route : {Route{0, kFeatureSse | kFeatureMmx, mode}, Route{0, kFeatureMmx, mode},
                                  Route{4, kFeatureSse, mode}, Route{0, 0, mode}}) {
            // The 8 spare bytes leave room for the route that starts at offset 4.
            AlignedBytes target(5 * 32 + 8);
            D3d8FillVertices(target.At(route.offset), f.sources, 2, route.mode, f.Palette(), route.features);
            EXPECT_EQ(target.Copy(route.offset, 5 * 32), reference.Copy(0, 5 * 32)) << route.offset << " " << route.features;
        }
    }
}

TEST(D3d8VertexFill, EveryLayoutPlacesItsPartsAndStopsAtItsSize) {
    const float position[3] = {1, 2, 3};
    const float normal[3] = {0, 1, 0};
    const std::uint32_t color = 0x80FF0000u;
    const float uv0[2] = {0.5f, 0.25f};
    const float uv1[2] = {4, 8};
    VertexSources sources{.count = 2,
                          .positions = position,
                          .normals = normal,
                          .colors = &color,
                          .texCoords0 = uv0,
                          .texCoords1 = uv1};
    // Offsets of colour, first and second coordinates per layout (-1: none).
    const int places[6][3] = {{-1, -1, -1}, {24, -1, -1}, {-1, 24, -1}, {24, 28, -1}, {-1, 24, 32}, {24, 28, 36}};
    for (int layout = 0; layout < 6; ++layout) {
        SCOPED_TRACE(layout);
        const int size = LayoutVertexSize(layout);
        std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * 2 + 4, 0xCD);
        FillVerticesGeneral(out.data(), sources, layout, 0, BonePalette{});
        // Each array holds a single element, so both vertices are expected to carry the same
        // values.
        for (int v = 0; v < 2; ++v) {
            const std::uint8_t* const vertex = out.data() + v * size;
            EXPECT_EQ(std::memcmp(vertex, position, 12), 0);
            EXPECT_EQ(std::memcmp(vertex + 12, normal, 12), 0);
            if (places[layout][0] >= 0) {
                EXPECT_EQ(std::memcmp(vertex + places[layout][0], &color, 4), 0);
            }
            if (places[layout][1] >= 0) {
                EXPECT_EQ(std::memcmp(vertex + places[layout][1], uv0, 8), 0);
            }
            if (places[layout][2] >= 0) {
                EXPECT_EQ(std::memcmp(vertex + places[layout][2], uv1, 8), 0);
            }
        }
        // The first byte after two vertices must keep its mark; for layout 5 that is byte 88.
        EXPECT_EQ(out[static_cast<std::size_t>(size) * 2], 0xCD);
    }
    // Vertex modes above 1 write nothing.
    std::vector<std::uint8_t> untouched(32, 0xCD);
    FillVerticesGeneral(untouched.data(), sources, 2, 2, BonePalette{});
    EXPECT_EQ(untouched, std::vector<std::uint8_t>(32, 0xCD));
}

}  // namespace
}  // namespace tessera::d3d8
