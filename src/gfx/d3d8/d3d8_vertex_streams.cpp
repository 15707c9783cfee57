// The Direct3D-8-shaped device's vertex and index streams: every batch is interleaved into one
// dynamic vertex buffer per layout and one index buffer, appended without waiting and discarded
// when full; retained vertex buffers keep system copies that go up when they changed.
#include <algorithm>
#include <cstring>

#include "gfx/d3d8/d3d8_render_device.h"

namespace tessera::d3d8 {
namespace {

constexpr float kMissingNormal[3] = {0.0f, 1.0f, 0.0f};
constexpr std::uint32_t kMissingColor = 0xFFFFFFFFu;
constexpr float kMissingTexCoords[2] = {0.0f, 0.0f};
constexpr int kIndexBytes = 2;

// Kind 0 becomes the point list and higher kinds follow by adding, which relies on the device
// numbering its primitive types consecutively. IsPrimitiveKind must be checked first, since
// nothing is limited here.
std::uint32_t PrimitiveTypeOf(const int kind) {
    return static_cast<std::uint32_t>(kind) + api::kPointList;
}

bool IsPrimitiveKind(const int kind) {
    return kind >= 0 && kind <= 5;
}

}  // namespace

D3d8VertexBuffer::D3d8VertexBuffer(const int layout, const int vertexCount, const int primitiveType,
                                   const int indexCount)
    : vertexCopy_(static_cast<std::size_t>(vertexCount) * static_cast<std::size_t>(LayoutVertexSize(layout)), 0),
      indexCopy_(static_cast<std::size_t>(indexCount), 0) {
    layout_ = layout;
    vertexCount_ = vertexCount;
    // The base's vertices_ and indices_ point into the copies, so these vectors must keep their
    // size for the life of the object.
    vertices_ = vertexCopy_.data();
    primitiveType_ = primitiveType;
    indexCount_ = indexCount;
    indices_ = indexCopy_.data();
    // Both start dirty, so the first draw uploads the copies. Later changes to a copy reach the
    // device only if its flag is set again.
    verticesDirty_ = indicesDirty_ = true;
}

D3d8VertexBuffer::~D3d8VertexBuffer() = default;

// Used for vertex and index buffers alike. Without hardware vertex processing the processor reads
// the vertices back, so such buffers are marked for software processing rather than write-only.
std::uint32_t D3d8RenderDevice::BufferUsage() const {
    std::uint32_t usage = api::kUsageDynamic | (hardwareVertexProcessing_ ? api::kUsageWriteOnly : api::kUsageSoftwareProcessing);
    if ((deviceCaps_.devCaps & api::kDevCapsNPatches) != 0) usage |= api::kUsageNPatches;
    return usage;
}

// Creates whichever of the two buffers is still null and leaves an existing one alone, whatever
// size is asked. Callers must therefore pass the same counts for the same pointer each time. A
// missing device or an unknown layout gives false before anything is created.
bool D3d8RenderDevice::D3d8EnsureBuffers(const int layout, const int vertexCount,
                                         std::unique_ptr<api::VertexBuffer>* const vertexBuffer, const int indexCount,
                                         std::unique_ptr<api::IndexBuffer>* const indexBuffer) {
    if (device_ == nullptr || LayoutVertexSize(layout) == 0) return false;
    if (*vertexBuffer == nullptr) {
        device_->CreateVertexBuffer(static_cast<std::uint32_t>(vertexCount * LayoutVertexSize(layout)), BufferUsage(),
                                    LayoutVertexFormat(layout), api::kPoolDefault, vertexBuffer);
    }
    if (*indexBuffer == nullptr) {
        device_->CreateIndexBuffer(static_cast<std::uint32_t>(indexCount * kIndexBytes), BufferUsage(),
                                   api::kFormatIndex16, api::kPoolDefault, indexBuffer);
    }
    // Creation results are not looked at; a pointer still null afterwards is the sign of failure.
    // If just one buffer was made, it is kept and the next call tries only the other.
    return *vertexBuffer != nullptr && *indexBuffer != nullptr;
}

// Reserves room for count vertices in the current layout's buffer and returns the locked memory,
// or null if the lock fails, in which case there is nothing to unlock. The callers make sure count
// does not exceed kDynamicVertexLimit, because a batch starting at 0 must still fit.
std::uint8_t* D3d8RenderDevice::D3d8LockVertices(const int count) {
    const auto layout = static_cast<std::size_t>(StreamLayout());
    const int size = LayoutVertexSize(StreamLayout());
    int& used = verticesUsed_[layout];
    // With 300 vertices used and 100 more that fit, the batch starts at 300 and used becomes 400.
    // If they do not fit, it starts at 0 and used becomes 100.
    const bool fits = used + count <= kDynamicVertexLimit;
    const int start = fits ? used : 0;
    // No-overwrite promises the device that vertices already handed over are not touched, so it
    // need not wait for pending draws. Discard gives fresh memory instead, which is why starting
    // again at 0 does not disturb earlier batches.
    const std::uint32_t flags = api::kLockNoSysLock | (fits ? api::kLockNoOverwrite : api::kLockDiscard);
    void* data = nullptr;
    // Remembered per layout, as the later SetIndices call needs it as the base vertex of this
    // batch.
    batchFirstVertex_[layout] = start;
    used = start + count;
    if (dynamicVertices_[layout]->Lock(static_cast<std::uint32_t>(start * size), static_cast<std::uint32_t>(count * size),
                                       &data, flags) != api::kOk)
        return nullptr;
    return static_cast<std::uint8_t*>(data);
}

// Same append-or-discard scheme as D3d8LockVertices, but with one buffer shared by the layouts, so
// a single fill mark is enough. The start is kept in batchFirstIndex_ for the draw call.
std::uint16_t* D3d8RenderDevice::D3d8LockIndices(const int count) {
    const bool fits = indicesUsed_ + count <= kDynamicIndexLimit;
    const int start = fits ? indicesUsed_ : 0;
    const std::uint32_t flags = fits ? api::kLockNoOverwrite : api::kLockDiscard;
    void* data = nullptr;
    batchFirstIndex_ = start;
    indicesUsed_ = start + count;
    if (dynamicIndices_->Lock(static_cast<std::uint32_t>(start * kIndexBytes),
                              static_cast<std::uint32_t>(count * kIndexBytes), &data, flags) != api::kOk)
        return nullptr;
    return static_cast<std::uint16_t*>(data);
}

// Interleaves the caller's arrays into the dynamic buffer right away and returns 1, or 0 when
// positions are missing, the count is over the limit or the buffers cannot be made. DrawPrimitives
// later takes only the vertex count from sources_. Must run before BeginPrimitives, which uses the
// batch start recorded by the lock here.
int D3d8RenderDevice::SetVertexArrays(const VertexArrays& arrays) {
    RenderDevice::SetVertexArrays(arrays);
    // A negative count becomes 0. Bone indices may stay null, as the general fill then uses bone
    // 0.
    sources_ = VertexSources{.count = std::max(arrays.count, 0),
                             .positions = arrays.positions,
                             .positionStride = arrays.positionStride,
                             .normals = arrays.normals != nullptr ? arrays.normals : kMissingNormal,
                             .normalStride = arrays.normalStride,
                             .colors = arrays.colors != nullptr ? arrays.colors : &kMissingColor,
                             .colorStride = arrays.colorStride,
                             .boneIndices = arrays.boneIndices,
                             .boneIndexStride = arrays.boneIndexStride,
                             .texCoords0 = arrays.texCoords0 != nullptr ? arrays.texCoords0 : kMissingTexCoords,
                             .texCoord0Stride = arrays.texCoord0Stride,
                             .texCoords1 = arrays.texCoords1 != nullptr ? arrays.texCoords1 : kMissingTexCoords,
                             .texCoord1Stride = arrays.texCoord1Stride};
    // A constant stands for every vertex only when the caller gave no stride to step it by.
    if (arrays.normals == nullptr) sources_.normalStride = 0;
    // A null array gets stride 0 whatever stride the caller passed: stepping on from a single
    // constant would read past it. For normals and first coordinates this also rules out the
    // packed fast paths.
    if (arrays.colors == nullptr) sources_.colorStride = 0;
    if (arrays.texCoords0 == nullptr) sources_.texCoord0Stride = 0;
    if (arrays.texCoords1 == nullptr) sources_.texCoord1Stride = 0;
    const int layout = StreamLayout();
    if (sources_.positions == nullptr || sources_.count > kDynamicVertexLimit) return 0;
    if (!D3d8EnsureBuffers(layout, kDynamicVertexLimit, &dynamicVertices_[static_cast<std::size_t>(layout)],
                           kDynamicIndexLimit, &dynamicIndices_))
        return 0;
    if (std::uint8_t* const destination = D3d8LockVertices(sources_.count)) {
        D3d8FillVertices(destination, sources_, layout, vertexMode_, BonePalette{bones_, boneCount_},
                         GetProcessorFeatures());
        dynamicVertices_[static_cast<std::size_t>(layout)]->Unlock();
    }
    SetStreamsForLayout();
    return 1;
}

// Passing a vertex format code as the shader selects fixed-function vertex processing for that
// format. The stream is bound from the start of the buffer; the batch's own position comes in
// through the base vertex of SetIndices.
void D3d8RenderDevice::SetStreamsForLayout() {
    const auto layout = static_cast<std::size_t>(StreamLayout());
    device_->SetVertexShader(LayoutVertexFormat(StreamLayout()));
    device_->SetStreamSource(0, dynamicVertices_[layout].get(), static_cast<std::uint32_t>(LayoutVertexSize(StreamLayout())));
}

void D3d8RenderDevice::BeginPrimitives(const int type, const int indexCount, const std::uint16_t* const indices) {
    RenderDevice::BeginPrimitives(type, indexCount, indices);
    batchPrimitive_ = type;
    // Cleared before the checks, so that after an early return DrawPrimitives finds 0 and draws
    // nothing rather than repeating old indices.
    batchIndexCount_ = 0;
    if (device_ == nullptr || indices == nullptr || indexCount <= 0 || indexCount > kDynamicIndexLimit) return;
    const auto layout = static_cast<std::size_t>(StreamLayout());
    if (!D3d8EnsureBuffers(StreamLayout(), kDynamicVertexLimit, &dynamicVertices_[layout], kDynamicIndexLimit,
                           &dynamicIndices_))
        return;
    std::uint16_t* const destination = D3d8LockIndices(indexCount);
    if (destination == nullptr) return;
    std::memcpy(destination, indices, static_cast<std::size_t>(indexCount) * kIndexBytes);
    dynamicIndices_->Unlock();
    batchIndexCount_ = indexCount;
    // Indices count from the batch's own first vertex and the device adds the base: with a batch
    // starting at vertex 100, index 3 fetches vertex 103. This lets the caller's indices be copied
    // unchanged.
    device_->SetIndices(dynamicIndices_.get(), static_cast<std::uint32_t>(batchFirstVertex_[layout]));
}

// Shared by array batches and user batches. It expects stream, format and indices to be set
// already. An unknown kind, or too few indices for one primitive, draws nothing.
void D3d8RenderDevice::DrawCurrentBatch(const int vertexCount) {
    const std::uint32_t primitives = PrimitiveCount(batchPrimitive_, batchIndexCount_);
    if (!IsPrimitiveKind(batchPrimitive_) || primitives == 0) return;
    // The vertex range 0 to vertexCount is relative to the base vertex, while batchFirstIndex_ is
    // an absolute position in the index buffer.
    device_->DrawIndexedPrimitive(PrimitiveTypeOf(batchPrimitive_), 0, static_cast<std::uint32_t>(vertexCount),
                                  static_cast<std::uint32_t>(batchFirstIndex_), primitives);
}

void D3d8RenderDevice::DrawPrimitives() {
    RenderDevice::DrawPrimitives();
    // The buffer is looked up again because it is chosen by the layout current now; if that layout
    // never had a buffer, there is nothing to draw from.
    if (device_ == nullptr || batchIndexCount_ == 0 ||
        dynamicVertices_[static_cast<std::size_t>(StreamLayout())] == nullptr)
        return;
    D3d8ApplyState();
    DrawCurrentBatch(sources_.count);
}

// First half of a pair: locks room for a batch and hands the memory to the caller, who writes
// vertices already in the current layout. DrawInterleavedBatch then unlocks and draws. Both look
// the buffer up by StreamLayout(), so the layout must not change in between.
void D3d8RenderDevice::DrawUserPrimitives(const int vertexCount, const int type, const int indexCount,
                                          void** const vertices, std::uint16_t** const indices) {
    RenderDevice::DrawUserPrimitives(vertexCount, type, indexCount, vertices, indices);
    // Cleared before anything can fail, so a null pointer tells the caller that there is no memory
    // to write to.
    if (vertices != nullptr) *vertices = nullptr;
    if (indices != nullptr) *indices = nullptr;
    userVertexCount_ = 0;
    batchPrimitive_ = type;
    batchIndexCount_ = 0;
    if (device_ == nullptr || vertexCount <= 0 || vertexCount > kDynamicVertexLimit || indexCount <= 0 ||
        indexCount > kDynamicIndexLimit)
        return;
    const auto layout = static_cast<std::size_t>(StreamLayout());
    if (!D3d8EnsureBuffers(StreamLayout(), kDynamicVertexLimit, &dynamicVertices_[layout], kDynamicIndexLimit,
                           &dynamicIndices_))
        return;
    std::uint8_t* const vertexData = D3d8LockVertices(vertexCount);
    // Indices are locked only once the vertices are. If this second lock fails, the first is
    // undone below, so both buffers are locked or neither is.
    std::uint16_t* const indexData = vertexData != nullptr ? D3d8LockIndices(indexCount) : nullptr;
    if (indexData == nullptr) {
        if (vertexData != nullptr) dynamicVertices_[layout]->Unlock();
        return;
    }
    // Set only when both locks are held; DrawInterleavedBatch takes a non-zero count as the sign
    // that it has two buffers to unlock.
    userVertexCount_ = vertexCount;
    batchIndexCount_ = indexCount;
    if (vertices != nullptr) *vertices = vertexData;
    if (indices != nullptr) *indices = indexData;
}

void D3d8RenderDevice::DrawInterleavedBatch() {
    if (device_ == nullptr || userVertexCount_ == 0) return;
    const auto layout = static_cast<std::size_t>(StreamLayout());
    // Both must be unlocked before the draw, as the device cannot draw from a buffer that is still
    // locked.
    dynamicVertices_[layout]->Unlock();
    dynamicIndices_->Unlock();
    D3d8ApplyState();
    SetStreamsForLayout();
    device_->SetIndices(dynamicIndices_.get(), static_cast<std::uint32_t>(batchFirstVertex_[layout]));
    DrawCurrentBatch(userVertexCount_);
    // The batch is drawn once; its buffers are not locked any more.
    userVertexCount_ = 0;
}

// Makes a retained buffer with system copies and device buffers of its own, sized exactly for it.
// The caller receives the pointer and gives it back through DestroyVertexBuffer. Null means bad
// arguments, no device or failed creation.
VertexBuffer* D3d8RenderDevice::CreateVertexBuffer(const int layout, const int vertexCount, const int primitiveType,
                                                   const int indexCount) {
    RenderDevice::CreateVertexBuffer(layout, vertexCount, primitiveType, indexCount);
    // Indices are 16 bits wide: 0xFFFF vertices need indices up to 65534, which still fit.
    if (device_ == nullptr || LayoutVertexSize(layout) == 0 || vertexCount <= 0 || vertexCount > 0xFFFF ||
        indexCount <= 0)
        return nullptr;
    auto buffer = std::make_unique<D3d8VertexBuffer>(layout, vertexCount, primitiveType, indexCount);
    // On failure the unique_ptr frees the copies along with whichever device buffer was made.
    if (!D3d8EnsureBuffers(layout, vertexCount, &buffer->deviceVertices_, indexCount, &buffer->deviceIndices_))
        return nullptr;
    // retained_ holds plain pointers and owns nothing; it exists so that ReleaseRetainedBuffers
    // can reach the buffers. Listing comes before release(), so a push_back that throws does not
    // leak the buffer.
    retained_.push_back(buffer.get());
    return buffer.release();
}

void D3d8RenderDevice::DrawVertexBuffer(VertexBuffer* const base) {
    // A null pointer or a buffer of another class gives null here and is ignored.
    auto* const buffer = dynamic_cast<D3d8VertexBuffer*>(base);
    if (device_ == nullptr || buffer == nullptr) return;
    D3d8ApplyState();
    // A reset took its device buffers: they are made again and filled from the copies.
    if (buffer->deviceVertices_ == nullptr || buffer->deviceIndices_ == nullptr) {
        if (!D3d8EnsureBuffers(buffer->layout_, buffer->vertexCount_, &buffer->deviceVertices_, buffer->indexCount_,
                               &buffer->deviceIndices_))
            return;
        buffer->verticesDirty_ = buffer->indicesDirty_ = true;
    }
    void* data = nullptr;
    // The whole copy is sent, so discard is right: no old content has to survive. The flag is
    // cleared only after a successful lock, so a failed upload is tried again at the next draw.
    if (buffer->verticesDirty_ &&
        buffer->deviceVertices_->Lock(0, static_cast<std::uint32_t>(buffer->vertexCopy_.size()), &data,
                                      api::kLockDiscard | api::kLockNoSysLock) == api::kOk) {
        std::memcpy(data, buffer->vertexCopy_.data(), buffer->vertexCopy_.size());
        buffer->deviceVertices_->Unlock();
        buffer->verticesDirty_ = false;
    }
    if (buffer->indicesDirty_ &&
        buffer->deviceIndices_->Lock(0, static_cast<std::uint32_t>(buffer->indexCopy_.size() * kIndexBytes), &data,
                                     api::kLockDiscard) == api::kOk) {
        std::memcpy(data, buffer->indexCopy_.data(), buffer->indexCopy_.size() * kIndexBytes);
        buffer->deviceIndices_->Unlock();
        buffer->indicesDirty_ = false;
    }
    // The uploads above happen even if the kind turns out not to be drawable; only the draw itself
    // is skipped.
    const std::uint32_t primitives = PrimitiveCount(buffer->primitiveType_, buffer->indexCount_);
    if (!IsPrimitiveKind(buffer->primitiveType_) || primitives == 0) return;
    device_->SetVertexShader(LayoutVertexFormat(buffer->layout_));
    device_->SetStreamSource(0, buffer->deviceVertices_.get(), static_cast<std::uint32_t>(LayoutVertexSize(buffer->layout_)));
    // This buffer holds one mesh from its start, so base vertex and first index are both 0, unlike
    // the shared dynamic buffers.
    device_->SetIndices(buffer->deviceIndices_.get(), 0);
    device_->DrawIndexedPrimitive(PrimitiveTypeOf(buffer->primitiveType_), 0,
                                  static_cast<std::uint32_t>(buffer->vertexCount_), 0, primitives);
}

void D3d8RenderDevice::DestroyVertexBuffer(VertexBuffer* const base) {
    auto* const buffer = dynamic_cast<D3d8VertexBuffer*>(base);
    if (buffer == nullptr) return;
    // Must come before the delete, or ReleaseRetainedBuffers would later follow a pointer to freed
    // memory.
    retained_.erase(std::remove(retained_.begin(), retained_.end(), buffer), retained_.end());
    delete buffer;
}

// Direct3D 8 cannot reset while default-pool buffers exist, so the device side is dropped here.
// The objects and their system copies stay, and DrawVertexBuffer rebuilds and refills each one at
// its next draw. The dynamic batch buffers are not touched.
void D3d8RenderDevice::ReleaseRetainedBuffers() {
    for (D3d8VertexBuffer* const buffer : retained_) {
        buffer->deviceVertices_.reset();
        buffer->deviceIndices_.reset();
    }
}

}  // namespace tessera::d3d8
