// The OpenGL device's vertex arrays, indexed batches, software skinning and the interleaved path.
#include <algorithm>
#include <cstring>

#include "gfx/device_facade.h"
#include "gfx/gl/gl_render_device.h"

namespace tessera::gl {
namespace {

// The index is the batch's primitive type, 0 to 5. Both draw paths refuse other types before they
// read this table.
constexpr GLenum kPrimitiveModes[6] = {GL_POINTS,    GL_LINES,          GL_LINE_STRIP,
                                       GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
// What a missing array gives every vertex.
constexpr float kDefaultNormal[3] = {0.0f, 1.0f, 0.0f};
// Opaque white, which ToRgbaBytes leaves unchanged because all four bytes are equal.
constexpr std::uint32_t kDefaultColor = 0xFFFFFFFFu;
constexpr float kDefaultTexCoord[2] = {0.0f, 0.0f};
// The interleaved vertex: position, normal, ARGB colour, one texture coordinate set.
constexpr int kInterleavedStride = 36;
// Three floats of position and three of normal come first (24 bytes). The four colour bytes end at
// 28 and two floats of texture coordinate end at 36, the stride.
constexpr int kInterleavedColorOffset = 24;
constexpr int kInterleavedLayout = 3;

bool LayoutHasColors(const int layout) {
    return layout == 1 || layout == 3 || layout == 5;
}

// Set 0 is there in layouts 2 to 5, the second set only in 4 and 5.
bool LayoutHasTexCoords(const int layout, const int set) {
    return set == 0 ? layout >= 2 && layout <= 5 : layout == 4 || layout == 5;
}

bool IsLayout(const int layout) {
    return layout >= 0 && layout <= 5;
}

// The stride is in bytes: index 3 with stride 36 reads at byte 108. Stride 0 reads the same
// element for every index, which is how one default value serves a whole batch. Copying with
// memcpy lets the source be unaligned.
template <typename T>
T ReadAt(const void* const base, const int stride, const int index) {
    T value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(base) + static_cast<std::ptrdiff_t>(index) * stride,
                sizeof value);
    return value;
}

// For example 0x80FF4020 becomes 0x802040FF, which a little-endian machine stores as FF 40 20 80.
std::uint32_t ToRgbaBytes(const std::uint32_t argb) {
    // Bytes red, green, blue, alpha in memory.
    return (argb >> 16 & 0xFFu) | (argb & 0xFF00u) | (argb & 0xFFu) << 16 | (argb & 0xFF000000u);
}

}  // namespace

// True only if every index names a vertex below vertexCount: with 4 vertices, index 3 passes and 4
// fails. A null or empty list also fails, so max_element always has an element to return.
bool GlRenderDevice::IndicesFit(const std::uint16_t* const indices, const int count,
                                const int vertexCount) const {
    if (indices == nullptr || count <= 0) return false;
    const std::uint16_t highest = *std::max_element(indices, indices + count);
    return highest < vertexCount;
}

// Takes over the batch's arrays, fills in defaults and points OpenGL at them. Only the pointers
// are kept, so the caller's memory must stay valid and unchanged until the batch's draws are done
// and ReleaseVertexArrays has run.
int GlRenderDevice::SetVertexArrays(const VertexArrays& arrays) {
    RenderDevice::SetVertexArrays(arrays);
    const auto count = static_cast<std::size_t>(std::max(arrays.count, 0));
    // The three work buffers grow together and a smaller batch reuses them. 100 vertices need 300
    // position floats, 300 normal floats and 100 colours.
    if (skinnedPositions_.size() < count * 3) {
        skinnedPositions_.resize(count * 3, 0.0f);
        skinnedNormals_.resize(count * 3, 0.0f);
        convertedColors_.resize(count, 0);
    }
    arrays_ = arrays;
    // Stride 0 marks a value shared by all vertices. ApplyGlVertexArrays tests the stride, not the
    // pointer, to tell it from a real array.
    if (arrays_.normals == nullptr) arrays_.normals = kDefaultNormal, arrays_.normalStride = 0;
    if (arrays_.colors == nullptr) arrays_.colors = &kDefaultColor, arrays_.colorStride = 0;
    if (arrays_.texCoords0 == nullptr) arrays_.texCoords0 = kDefaultTexCoord, arrays_.texCoord0Stride = 0;
    if (arrays_.texCoords1 == nullptr) arrays_.texCoords1 = kDefaultTexCoord, arrays_.texCoord1Stride = 0;
    if (context_ == nullptr || arrays_.positions == nullptr) return 0;
    ApplyGlVertexArrays();
    // The lock lets the driver reuse transformed vertices across several draws. It must come after
    // the pointers are set, and arraysLocked_ records that an unlock is owed.
    if (hasCompiledArrays_ && arrays_.count > 0) {
        gl_.LockArraysEXT(0, arrays_.count);
        arraysLocked_ = true;
    }
    return 0;
}

void GlRenderDevice::SetDefaultTexCoord(const int unit, const float* const coordinates) {
    if (textureUnits_ > 1) {
        gl_.MultiTexCoord2fARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit), coordinates[0], coordinates[1]);
    } else {
        gl_.TexCoord2f(coordinates[0], coordinates[1]);
    }
}

// Uses vertexMode_ and vertexLayout_ as they stand at the call. It needs positions that are not
// null and work buffers already sized for arrays_.count, both of which SetVertexArrays sees to.
void GlRenderDevice::ApplyGlVertexArrays() {
    const int count = std::max(arrays_.count, 0);
    if (vertexMode_ == 1) {
        // One bone per vertex: positions and normals through that bone's matrix.
        for (int v = 0; v < count; ++v) {
            // Without bone indices every vertex follows bone 0.
            const int bone = arrays_.boneIndices != nullptr
                                 ? ReadAt<std::uint8_t>(arrays_.boneIndices, arrays_.boneIndexStride, v)
                                 : 0;
            const Matrix4 m = GetBoneMatrix(bone);
            const auto p = ReadAt<std::array<float, 3>>(arrays_.positions, arrays_.positionStride, v);
            const auto n = ReadAt<std::array<float, 3>>(arrays_.normals, arrays_.normalStride, v);
            // With w at 1 the position takes the matrix's translation; with w at 0 the normal
            // takes only its rotation and scale.
            const Vector4 position = TransformVector4(Vector4{p[0], p[1], p[2], 1.0f}, m);
            const Vector4 normal = TransformVector4(Vector4{n[0], n[1], n[2], 0.0f}, m);
            float* const outPosition = skinnedPositions_.data() + static_cast<std::size_t>(v) * 3;
            float* const outNormal = skinnedNormals_.data() + static_cast<std::size_t>(v) * 3;
            outPosition[0] = position.x;
            outPosition[1] = position.y;
            outPosition[2] = position.z;
            outNormal[0] = normal.x;
            outNormal[1] = normal.y;
            outNormal[2] = normal.z;
        }
        gl_.VertexPointer(3, GL_FLOAT, 12, skinnedPositions_.data());
        gl_.NormalPointer(GL_FLOAT, 12, skinnedNormals_.data());
        // Skinning writes a normal for each vertex even from the shared default, so the array is
        // enabled here whatever normalStride is.
        gl_.EnableClientState(GL_NORMAL_ARRAY);
    } else {
        gl_.VertexPointer(3, GL_FLOAT, arrays_.positionStride, arrays_.positions);
        // OpenGL reads stride 0 as tightly packed, so passing it would step past a single shared
        // normal. The current normal is set instead.
        if (arrays_.normalStride != 0) {
            gl_.EnableClientState(GL_NORMAL_ARRAY);
            gl_.NormalPointer(GL_FLOAT, arrays_.normalStride, arrays_.normals);
        } else {
            gl_.DisableClientState(GL_NORMAL_ARRAY);
            gl_.Normal3fv(static_cast<const GLfloat*>(arrays_.normals));
        }
    }

    if (LayoutHasColors(vertexLayout_)) {
        // Colours are converted for each vertex even when the source is the one default, so the
        // colour pointer always has count entries to read.
        for (int v = 0; v < count; ++v) {
            convertedColors_[static_cast<std::size_t>(v)] =
                ToRgbaBytes(ReadAt<std::uint32_t>(arrays_.colors, arrays_.colorStride, v));
        }
        gl_.ColorPointer(4, GL_UNSIGNED_BYTE, 0, convertedColors_.data());
        gl_.EnableClientState(GL_COLOR_ARRAY);
        // Lit drawing takes the vertex colours only while colour material is on.
        gl_.Enable(GL_COLOR_MATERIAL);
    } else {
        gl_.DisableClientState(GL_COLOR_ARRAY);
        gl_.Disable(GL_COLOR_MATERIAL);
        // Unlit drawing takes the current colour: no colours draw white.
        gl_.Color4ub(255, 255, 255, 255);
    }

    // A layout that is none of 0 to 5 draws without texture coordinates: no array is left
    // pointing at memory of an earlier batch.
    for (int unit = 0; unit < kTextureStageCount && unit < textureUnits_; ++unit) {
        // The client state calls below act on the unit selected here. The last unit stays selected
        // after the loop, so later code must select its own.
        if (textureUnits_ > 1) gl_.ClientActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
        const void* const set = unit == 0 ? arrays_.texCoords0 : arrays_.texCoords1;
        const int stride = unit == 0 ? arrays_.texCoord0Stride : arrays_.texCoord1Stride;
        if (!IsLayout(vertexLayout_) || !LayoutHasTexCoords(vertexLayout_, unit)) {
            gl_.DisableClientState(GL_TEXTURE_COORD_ARRAY);
            continue;
        }
        if (stride != 0) {
            gl_.TexCoordPointer(2, GL_FLOAT, stride, set);
            gl_.EnableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            // A missing set is one coordinate for every vertex, not an array to step through.
            gl_.DisableClientState(GL_TEXTURE_COORD_ARRAY);
            SetDefaultTexCoord(unit, static_cast<const float*>(set));
        }
    }
}

void GlRenderDevice::BeginPrimitives(const int type, const int indexCount,
                                     const std::uint16_t* const indices) {
    RenderDevice::BeginPrimitives(type, indexCount, indices);
    // Only the pointer is kept: the indices must stay valid until DrawPrimitives has run.
    batchIndices_ = indices;
}

void GlRenderDevice::DrawPrimitives() {
    RenderDevice::DrawPrimitives();
    if (context_ == nullptr || arrays_.positions == nullptr) return;
    // The type is checked before it indexes kPrimitiveModes, and the indices before OpenGL reads
    // vertices through them.
    if (batchType_ < 0 || batchType_ > 5 || !IndicesFit(batchIndices_, batchIndexCount_, arrays_.count))
        return;
    ApplyGlState();
    gl_.DrawElements(kPrimitiveModes[batchType_], batchIndexCount_, GL_UNSIGNED_SHORT, batchIndices_);
    // Without a back buffer no swap follows to push the commands out, so they are flushed here.
    // The constant is a bit number, not a mask.
    if ((applied_.renderFlags >> kRenderFlagDoubleBuffer & 1u) == 0) gl_.Flush();
}

// The flag is cleared even without a context, so a second call does nothing.
void GlRenderDevice::ReleaseVertexArrays() {
    if (arraysLocked_ && context_ != nullptr) gl_.UnlockArraysEXT();
    arraysLocked_ = false;
}

// Hands out buffers for the caller to fill; DrawInterleavedBatch then draws them with the type and
// counts stored here. A later call that needs more room may move the buffers, so the pointers
// should not be kept past the batch.
void GlRenderDevice::DrawUserPrimitives(const int vertexCount, const int type, const int indexCount,
                                        void** const vertices, std::uint16_t** const indices) {
    RenderDevice::DrawUserPrimitives(vertexCount, type, indexCount, vertices, indices);
    userVertexCount_ = std::max(vertexCount, 0);
    userType_ = type;
    userIndexCount_ = std::max(indexCount, 0);
    // At least the interleaved vertex, whatever the layout: the batch steps through the buffer by
    // it.
    const std::size_t vertexSize =
        static_cast<std::size_t>(std::max(tessera::GetVertexSize(vertexLayout_), kInterleavedStride));
    // Ten vertices take at least 360 bytes. Growing clears the buffer, while a request that
    // already fits leaves the earlier contents in place.
    const std::size_t needed = vertexSize * static_cast<std::size_t>(userVertexCount_);
    if (interleaved_.size() < needed) interleaved_.assign(needed, 0);
    if (userIndices_.size() < static_cast<std::size_t>(userIndexCount_)) userIndices_.resize(userIndexCount_);
    if (vertices != nullptr) *vertices = interleaved_.empty() ? nullptr : interleaved_.data();
    if (indices != nullptr) *indices = userIndices_.empty() ? nullptr : userIndices_.data();
}

void GlRenderDevice::DrawInterleavedBatch() {
    if (context_ == nullptr) return;
    ApplyGlState();
    // The words are ARGB: swapping red and blue leaves the bytes red, green, blue, alpha.
    for (int v = 0; v < userVertexCount_; ++v) {
        // Vertex 2 has its colour at byte 2 * 36 + 24 = 96. The swap is made in the buffer itself,
        // so the vertices must be written anew before the next call.
        std::uint8_t* const color =
            interleaved_.data() + static_cast<std::size_t>(v) * kInterleavedStride + kInterleavedColorOffset;
        std::swap(color[0], color[2]);
    }
    if (vertexLayout_ != kInterleavedLayout || userType_ < 0 || userType_ > 5 ||
        !IndicesFit(userIndices_.data(), userIndexCount_, userVertexCount_)) {
        return;
    }
    std::uint8_t* const base = interleaved_.data();
    // An earlier batch may have left the second unit's array enabled, and this vertex has only one
    // set. Unit 0 is selected last because the texture coordinate calls below are meant for it.
    if (textureUnits_ > 1) {
        gl_.ClientActiveTextureARB(GL_TEXTURE0_ARB + 1);
        gl_.DisableClientState(GL_TEXTURE_COORD_ARRAY);
        gl_.ClientActiveTextureARB(GL_TEXTURE0_ARB);
    }
    gl_.EnableClientState(GL_TEXTURE_COORD_ARRAY);
    gl_.VertexPointer(3, GL_FLOAT, kInterleavedStride, base);
    gl_.NormalPointer(GL_FLOAT, kInterleavedStride, base + 12);
    gl_.EnableClientState(GL_NORMAL_ARRAY);
    gl_.ColorPointer(4, GL_UNSIGNED_BYTE, kInterleavedStride, base + kInterleavedColorOffset);
    gl_.EnableClientState(GL_COLOR_ARRAY);
    gl_.Enable(GL_COLOR_MATERIAL);
    gl_.TexCoordPointer(2, GL_FLOAT, kInterleavedStride, base + 28);
    gl_.DrawElements(kPrimitiveModes[userType_], userIndexCount_, GL_UNSIGNED_SHORT, userIndices_.data());
    if ((applied_.renderFlags >> kRenderFlagDoubleBuffer & 1u) == 0) gl_.Flush();
    // The arrays point into the batch buffer: the next vertex arrays set them again.
    arrays_ = VertexArrays{};
}

}  // namespace tessera::gl
