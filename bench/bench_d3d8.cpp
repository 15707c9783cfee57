// The Direct3D-8-shaped device's vertex interleaving: the general path against the SSE and MMX
// paths for the packed layout (position, normal, one texture coordinate set), plain and skinned.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "gfx/d3d8/d3d8_vertex_fill.h"

namespace tessera::d3d8 {
namespace {

constexpr int kVertices = 4096;
// Three floats of position, three of normal and two of texture coordinate: 12 + 12 + 8 = 32 bytes
// a vertex, matching the source strides set below.
constexpr int kPackedBytes = 32;
constexpr int kBones = 16;

// Holds the inputs and the output buffer of one run. The sources and destination point into the
// batch's own vectors, so a copied Batch would still point at the first one's memory; pass it by
// reference.
struct Batch {
    Batch() : positions(kVertices * 3), normals(kVertices * 3), uvs(kVertices * 2), bones(kVertices) {
        for (int i = 0; i < kVertices * 3; ++i) {
            positions[i] = static_cast<float>(i % 97) * 0.5f;
            normals[i] = static_cast<float>(i % 7) * 0.125f;
        }
        for (int i = 0; i < kVertices * 2; ++i) uvs[i] = static_cast<float>(i % 13) * 0.0625f;
        // Indices cycle through 0 to 15, so each one names an entry of the palette.
        for (int i = 0; i < kVertices; ++i) bones[i] = static_cast<std::uint8_t>(i % kBones);
        // The matrices differ only in element 12, so each bone gives a different result.
        for (int b = 0; b < kBones; ++b) {
            palette[b] = Matrix4::Identity();
            palette[b].m[12] = static_cast<float>(b);
        }
        sources.count = kVertices;
        sources.positions = positions.data();
        sources.positionStride = 12;
        sources.normals = normals.data();
        sources.normalStride = 12;
        sources.texCoords0 = uvs.data();
        sources.texCoord0Stride = 8;
        sources.boneIndices = bones.data();
        sources.boneIndexStride = 1;
        // 16-byte aligned: the fast paths' condition.
        const auto address = reinterpret_cast<std::uintptr_t>(storage.data());
        // Rounds up to the next multiple of 16: a remainder of 8 skips 8 bytes, and a remainder of
        // 0 skips none because of the outer modulo. The skip is at most 15, which the 16 spare
        // bytes of storage cover.
        destination = storage.data() + (16 - address % 16) % 16;
    }
    std::vector<float> positions, normals, uvs;
    std::vector<std::uint8_t> bones;
    Matrix4 palette[kBones];
    VertexSources sources;
    std::vector<std::uint8_t> storage = std::vector<std::uint8_t>(kVertices * kPackedBytes + 16);
    std::uint8_t* destination = nullptr;
    BonePalette Palette() const { return BonePalette{palette, kBones}; }
};

template <typename Fill>
void Run(benchmark::State& state, const Fill& fill) {
    // Built before the loop, so its setup is not timed; each iteration overwrites the same output.
    Batch batch;
    for (auto _ : state) {
        fill(batch);
        // These two calls make the written vertices count as observed; without them the compiler
        // could drop the stores.
        benchmark::DoNotOptimize(batch.destination);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
    // Counts bytes written, not read: 4096 * 32 = 131,072 an iteration.
    state.SetBytesProcessed(state.iterations() * kVertices * kPackedBytes);
}

void BM_FillVerticesGeneral(benchmark::State& state) {
    Run(state, [](Batch& b) { FillVerticesGeneral(b.destination, b.sources, 2, 0, b.Palette()); });
}
BENCHMARK(BM_FillVerticesGeneral);

void BM_FillVerticesSse(benchmark::State& state) {
    Run(state, [](Batch& b) { FillVerticesSse(b.destination, b.sources); });
}
BENCHMARK(BM_FillVerticesSse);

void BM_FillVerticesMmx(benchmark::State& state) {
    Run(state, [](Batch& b) { FillVerticesMmx(b.destination, b.sources); });
}
BENCHMARK(BM_FillVerticesMmx);

void BM_FillSkinnedVerticesGeneral(benchmark::State& state) {
    // Differs from the plain general run only in the fourth argument, 1 instead of 0.
    Run(state, [](Batch& b) { FillVerticesGeneral(b.destination, b.sources, 2, 1, b.Palette()); });
}
BENCHMARK(BM_FillSkinnedVerticesGeneral);

void BM_FillSkinnedVerticesSse(benchmark::State& state) {
    Run(state, [](Batch& b) { FillSkinnedVerticesSse(b.destination, b.sources, b.Palette()); });
}
BENCHMARK(BM_FillSkinnedVerticesSse);

}  // namespace
}  // namespace tessera::d3d8
