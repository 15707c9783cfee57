/*
 * Gathers separate position, normal, colour and texture-coordinate arrays into one interleaved
 * vertex stream, written straight to the destination. D3d8FillVertices is the entry: it tests
 * layout, strides, alignment, vertex mode and processor bits, then hands the whole batch to one
 * fill loop. FillVerticesGeneral copies field by field at offsets worked out from the layout,
 * while the SSE and MMX loops assume the tightly packed layout 2 and do not check it themselves.
 * In vertex mode 1 a bone index per vertex picks a matrix through BonePalette::Get, which falls
 * back to the identity. No state is kept between calls.
 */
#include "gfx/d3d8/d3d8_vertex_fill.h"

#include <emmintrin.h>
#include <mmintrin.h>
#include <xmmintrin.h>

#include <cstring>

#include "platform/d3d8/d3d8_api.h"

namespace tessera::d3d8 {
namespace {

namespace api = platform::d3d8;

// Position and normal take 24 bytes, a colour adds 4 and a coordinate pair 8, so layout 5 is 24 +
// 4 + 2 * 8 = 44. Entries must agree index by index with kVertexFormats: the fill steps by the
// size, the device reads fields by the format.
constexpr int kVertexSizes[6] = {24, 28, 32, 36, 40, 44};
constexpr std::uint32_t kVertexFormats[6] = {
    api::kFvfXyz | api::kFvfNormal,
    api::kFvfXyz | api::kFvfNormal | api::kFvfDiffuse,
    api::kFvfXyz | api::kFvfNormal | api::kFvfTex1,
    api::kFvfXyz | api::kFvfNormal | api::kFvfDiffuse | api::kFvfTex1,
    api::kFvfXyz | api::kFvfNormal | api::kFvfTex2,
    api::kFvfXyz | api::kFvfNormal | api::kFvfDiffuse | api::kFvfTex2,
};
constexpr int kPackedLayout = 2;
constexpr int kPackedVertexBytes = 32;

bool HasColor(const int layout) {
    return layout == 1 || layout == 3 || layout == 5;
}

// A stride of 0 yields the same element for every index, which lets one constant stand in for a
// whole array. The stride is widened first, so the product is not computed in int.
const std::uint8_t* At(const void* const base, const int stride, const int index) {
    return static_cast<const std::uint8_t*>(base) + static_cast<std::ptrdiff_t>(stride) * index;
}

// Position and normal through the bone: rows 0 to 2 times x, y, z, plus row 3 for the position,
// summed left to right (the SSE path sums in the same order, so the bytes agree).
void Skin(const float* const m, const float p[3], const float n[3], float outP[3], float outN[3]) {
    // The outputs must not overlap the inputs: the pass for c = 1 still needs p[0] and n[0] as
    // they were.
    for (int c = 0; c < 3; ++c) {
        outP[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + m[12 + c];
        outN[c] = n[0] * m[c] + n[1] * m[4 + c] + n[2] * m[8 + c];
    }
}

// The 32 bytes of one packed vertex: (x, y, z, nx) and (ny, nz, u, v).
void StreamPackedVertex(float* const out, const float* const p, const float* const n, const float* const uv) {
    // Only the low two lanes are loaded, so exactly 8 bytes are read and the last vertex never
    // reaches past its array. A full four-float load of p would take in 4 bytes beyond the 12 of
    // the position.
    const __m128 xy = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(p));
    const __m128 zn = _mm_unpacklo_ps(_mm_load_ss(p + 2), _mm_load_ss(n));
    const __m128 nyz = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(n + 1));
    const __m128 tex = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(uv));
    // Streaming stores go around the cache and fault unless the address is 16-byte aligned; with
    // 32-byte vertices, an aligned start keeps both stores aligned for the whole batch.
    _mm_stream_ps(out, _mm_movelh_ps(xy, zn));
    _mm_stream_ps(out + 4, _mm_movelh_ps(nyz, tex));
}

// Same output order as StreamPackedVertex, with position and normal multiplied by the bone first.
// The matrix is loaded unaligned, so m needs no special alignment, but out must be 16-byte
// aligned. The fourth lanes of p3 and n3 are computed along with the rest and dropped by the
// shuffles.
void StreamSkinnedVertex(float* const out, const float* const p, const float* const n, const float* const uv,
                         const float* const m) {
    const __m128 r0 = _mm_loadu_ps(m);
    const __m128 r1 = _mm_loadu_ps(m + 4);
    const __m128 r2 = _mm_loadu_ps(m + 8);
    const __m128 r3 = _mm_loadu_ps(m + 12);
    // The normal leaves out row 3, so the bone's translation does not shift it. It is not
    // normalised again, which matches Skin.
    const __m128 n3 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(n[0]), r0), _mm_mul_ps(_mm_set1_ps(n[1]), r1)),
                                 _mm_mul_ps(_mm_set1_ps(n[2]), r2));
    const __m128 p3 = _mm_add_ps(
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(p[0]), r0), _mm_mul_ps(_mm_set1_ps(p[1]), r1)),
                   _mm_mul_ps(_mm_set1_ps(p[2]), r2)),
        r3);
    const __m128 tex = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(uv));
    // (p2, p2, n0, n0), then (p0, p1, p2, n0) and (n1, n2, u, v).
    const __m128 joint = _mm_shuffle_ps(p3, n3, _MM_SHUFFLE(0, 0, 2, 2));
    _mm_stream_ps(out, _mm_shuffle_ps(p3, joint, _MM_SHUFFLE(2, 0, 1, 0)));
    _mm_stream_ps(out + 4, _mm_shuffle_ps(n3, tex, _MM_SHUFFLE(1, 0, 2, 1)));
}

// Going through memcpy lets the source have any alignment and avoids reading floats through a
// pointer of another type.
__m64 Load64(const void* const source) {
    std::int64_t word = 0;
    std::memcpy(&word, source, 8);
    return _mm_cvtsi64_m64(word);
}

void Store64(void* const destination, const __m64 value) {
    const std::int64_t word = _mm_cvtm64_si64(value);
    std::memcpy(destination, &word, 8);
}

// Moves bits only, with no float arithmetic, as four 8-byte words: (x, y), (z, nx), (ny, nz), (u,
// v).
void MovePackedVertex(std::uint8_t* const out, const std::uint8_t* const p, const std::uint8_t* const n,
                      const std::uint8_t* const uv) {
    std::int32_t z = 0;
    std::int32_t nx = 0;
    std::memcpy(&z, p + 8, 4);
    std::memcpy(&nx, n, 4);
    Store64(out, Load64(p));
    // z ends one array and nx begins another, so this word is joined from two 4-byte reads; the
    // first operand lands in the lower half, giving z at byte 8 and nx at byte 12.
    Store64(out + 8, _mm_unpacklo_pi32(_mm_cvtsi32_si64(z), _mm_cvtsi32_si64(nx)));
    Store64(out + 16, Load64(n + 4));
    Store64(out + 24, Load64(uv));
}

}  // namespace

const float* BonePalette::Get(const int index) const {
    // Static storage keeps the returned pointer valid after the call. With count 2, indices 0 and
    // 1 give real matrices, while 2 or -1 gives the identity.
    static constexpr Matrix4 kIdentity = Matrix4::Identity();
    if (bones == nullptr || index < 0 || index >= count) return kIdentity.m;
    return bones[index].m;
}

int LayoutVertexSize(const int layout) {
    return layout >= 0 && layout < 6 ? kVertexSizes[layout] : 0;
}

std::uint32_t LayoutVertexFormat(const int layout) {
    return layout >= 0 && layout < 6 ? kVertexFormats[layout] : 0;
}

// Mode 1 skins, modes above 1 and unknown layouts leave the destination untouched, and other modes
// copy the vertices as they are. Reads and writes use memcpy, so neither strides nor destination
// need float alignment.
void FillVerticesGeneral(std::uint8_t* destination, const VertexSources& sources, const int layout,
                         const int vertexMode, const BonePalette& palette) {
    if (vertexMode > 1 || LayoutVertexSize(layout) == 0) return;
    const int size = LayoutVertexSize(layout);
    // Fields follow the normal without gaps: layout 4 has no colour, giving coordinates at 24 and
    // 32; layout 5 has one at 24, which moves them to 28 and 36. A value of -1 means the field is
    // absent and its source is not read.
    const int colorAt = HasColor(layout) ? 24 : -1;
    const int tex0At = layout >= 2 ? (HasColor(layout) ? 28 : 24) : -1;
    const int tex1At = layout >= 4 ? tex0At + 8 : -1;
    for (int v = 0; v < sources.count; ++v, destination += size) {
        float p[3];
        float n[3];
        std::memcpy(p, At(sources.positions, sources.positionStride, v), sizeof p);
        std::memcpy(n, At(sources.normals, sources.normalStride, v), sizeof n);
        if (vertexMode == 1) {
            // Without bone indices every vertex uses bone 0, which is the identity if the palette
            // is empty.
            const std::uint8_t bone =
                sources.boneIndices != nullptr ? *At(sources.boneIndices, sources.boneIndexStride, v) : 0;
            float moved[3];
            float turned[3];
            Skin(palette.Get(bone), p, n, moved, turned);
            std::memcpy(p, moved, sizeof p);
            std::memcpy(n, turned, sizeof n);
        }
        std::memcpy(destination, p, sizeof p);
        std::memcpy(destination + 12, n, sizeof n);
        if (colorAt >= 0) std::memcpy(destination + colorAt, At(sources.colors, sources.colorStride, v), 4);
        if (tex0At >= 0) std::memcpy(destination + tex0At, At(sources.texCoords0, sources.texCoord0Stride, v), 8);
        if (tex1At >= 0) std::memcpy(destination + tex1At, At(sources.texCoords1, sources.texCoord1Stride, v), 8);
    }
}

void FillVerticesMmx(std::uint8_t* destination, const VertexSources& sources) {
    const auto* p = static_cast<const std::uint8_t*>(sources.positions);
    const auto* n = static_cast<const std::uint8_t*>(sources.normals);
    const auto* uv = static_cast<const std::uint8_t*>(sources.texCoords0);
    int v = 0;
    // Two vertices a turn: 2 * 12 bytes of positions and normals, 2 * 8 of coordinates. With 5
    // vertices the loop handles 0 to 3 and the line after it handles vertex 4.
    for (; v + 2 <= sources.count; v += 2, destination += 2 * kPackedVertexBytes, p += 24, n += 24, uv += 16) {
        MovePackedVertex(destination, p, n, uv);
        MovePackedVertex(destination + kPackedVertexBytes, p + 12, n + 12, uv + 8);
    }
    if (v < sources.count) MovePackedVertex(destination, p, n, uv);
    // MMX registers share their state with the x87 unit; without this, x87 code running later
    // could get wrong results.
    _mm_empty();
}

void FillVerticesSse(std::uint8_t* const destination, const VertexSources& sources) {
    auto* out = reinterpret_cast<float*>(destination);
    const auto* p = static_cast<const float*>(sources.positions);
    const auto* n = static_cast<const float*>(sources.normals);
    const auto* uv = static_cast<const float*>(sources.texCoords0);
    int v = 0;
    for (; v + 4 <= sources.count; v += 4) {
        for (int k = 0; k < 4; ++k, out += 8, p += 3, n += 3, uv += 2) StreamPackedVertex(out, p, n, uv);
    }
    for (; v < sources.count; ++v, out += 8, p += 3, n += 3, uv += 2) StreamPackedVertex(out, p, n, uv);
    // Streaming stores are weakly ordered, so the fence makes them visible before any store that
    // follows, such as those made when the caller unlocks the buffer.
    _mm_sfence();
}

// Reads one index byte per vertex with no null check, so boneIndices must be set. An index outside
// the palette goes through Get and leaves that vertex unmoved.
void FillSkinnedVerticesSse(std::uint8_t* const destination, const VertexSources& sources,
                            const BonePalette& palette) {
    auto* out = reinterpret_cast<float*>(destination);
    const auto* p = static_cast<const float*>(sources.positions);
    const auto* n = static_cast<const float*>(sources.normals);
    const auto* uv = static_cast<const float*>(sources.texCoords0);
    const auto* bone = static_cast<const std::uint8_t*>(sources.boneIndices);
    int v = 0;
    for (; v + 4 <= sources.count; v += 4) {
        for (int k = 0; k < 4; ++k, out += 8, p += 3, n += 3, uv += 2, ++bone)
            StreamSkinnedVertex(out, p, n, uv, palette.Get(*bone));
    }
    for (; v < sources.count; ++v, out += 8, p += 3, n += 3, uv += 2, ++bone)
        StreamSkinnedVertex(out, p, n, uv, palette.Get(*bone));
    _mm_sfence();
}

void D3d8FillVertices(std::uint8_t* const destination, const VertexSources& sources, const int layout,
                      const int vertexMode, const BonePalette& palette, const std::uint32_t processorFeatures) {
    // An array replaced by a constant has stride 0 and fails this test, so it takes the general
    // path. The 16-byte alignment is asked for the MMX path too, though 8 would do there.
    const bool packed = layout == kPackedLayout && sources.positionStride == 12 && sources.normalStride == 12 &&
                        sources.texCoord0Stride == 8 && reinterpret_cast<std::uintptr_t>(destination) % 16 == 0;
    const bool sse = (processorFeatures & kFeatureSse) != 0;
    const bool mmx = (processorFeatures & kFeatureMmx) != 0;
    if (packed && vertexMode == 0 && sse) return FillVerticesSse(destination, sources);
    if (packed && vertexMode == 0 && mmx) return FillVerticesMmx(destination, sources);
    // Skinning has no MMX path, so mode 1 without SSE falls through to the general one, as do null
    // bone indices, which only that path handles.
    if (packed && vertexMode == 1 && sse && sources.boneIndexStride == 1 && sources.boneIndices != nullptr)
        return FillSkinnedVerticesSse(destination, sources, palette);
    FillVerticesGeneral(destination, sources, layout, vertexMode, palette);
}

}  // namespace tessera::d3d8
