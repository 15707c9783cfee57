/*
 * Keeps the drawing state, textures and statistics of a render device without making graphics
 * calls itself. Setters write the current state block; the light and blend setters also flag
 * differences from the applied block. Render-state entries have their own path: setters store
 * three words and list the entry as dirty, push and pop save and restore them, and
 * ApplyRenderStates hands the differing ones to the virtual ApplyRenderState. Textures live in
 * reusable slots and may wait in a destroy queue that PresentFrame drains in part. PresentFrame
 * also closes the frame's counters and publishes them for GetRenderStat.
 */
#include "gfx/render_device.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "platform/app/system_info.h"

namespace tessera {
namespace {

// Indexed by blend mode; mode 1 alone has a nonzero reference, 191 of 255.
constexpr std::array<std::uint32_t, 6> kBlendAlphaRefs = {0, 0xBF, 0, 0, 0, 0};
// Per primitive type (points, lines, line strip, triangles, strip, fan): indices per primitive
// and the indices that start a strip or fan.
constexpr std::array<int, 6> kPrimitiveDivisors = {1, 2, 1, 3, 1, 1};
constexpr std::array<int, 6> kPrimitiveOffsets = {0, 0, 1, 0, 2, 2};
// Ten queued textures therefore take three presents to go: 4, 4 and 2.
constexpr int kMaxDestroysPerPresent = 4;
// Added before a cast that truncates, so rates round to nearest: 59.7 becomes 60.2 and is stored
// as 60.
constexpr float kRateRounding = 0.5f;
constexpr float kRateHundredths = 100.0f;

// Single-valued entries fill all three words, because ApplyRenderStates compares whole triples.
std::array<std::uint32_t, 3> Splat(const std::uint32_t value) {
    return {value, value, value};
}

// Reinterprets the bits without converting the number: 0x3F800000 reads as 1.0f, not as a large
// integer value.
float AsFloat(const std::uint32_t word) {
    return std::bit_cast<float>(word);
}

// The steady clock never runs backwards, so the unsigned difference of two readings cannot wrap
// below zero.
std::uint64_t NowTicks() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

}  // namespace

// The lock is a count, not mutual exclusion. The pointer is null until a derived buffer sets it.
void* VertexBuffer::LockVertices() {
    ++vertexLocks_;
    return vertices_;
}
// Marks the vertices dirty even if the holder wrote nothing, since writes through the raw pointer
// are not seen. Each unlock must pair with one lock to keep the count balanced.
void VertexBuffer::UnlockVertices() {
    --vertexLocks_;
    verticesDirty_ = true;
}
std::uint16_t* VertexBuffer::LockIndices() {
    ++indexLocks_;
    return indices_;
}
void VertexBuffer::UnlockIndices() {
    --indexLocks_;
    indicesDirty_ = true;
}

RenderDevice::RenderDevice() : processorFeatures_(platform::app::GetProcessorFeatures()) {
    projection_.SetIdentity();
    view_.SetIdentity();
    world_.SetIdentity();
    for (Matrix4& m : textureMatrices_) m.SetIdentity();
    // White goes into both the current and the applied copy, so the entry starts clean; the other
    // entries start as zero in both.
    renderStates_[kRenderStateMaterialColor].words = Splat(0xFFFFFFFFu);
    appliedRenderStates_[kRenderStateMaterialColor] = Splat(0xFFFFFFFFu);
    // Without this start value the first present would measure its frame from the clock's epoch.
    lastPresentTicks_ = NowTicks();
}

RenderDevice::~RenderDevice() = default;

// Does nothing for a clean texture, so a back end may call it before each draw. The flag and the
// rectangle are reset together, as InvalidateTextureRect grows whatever rectangle it finds.
void RenderDevice::UploadDeviceTexture(DeviceTexture* const texture) {
    if (texture == nullptr || !texture->dirty) return;
    texture->dirty = false;
    // An empty rectangle that any later invalidation replaces.
    texture->dirtyY0 = texture->desc.height;
    texture->dirtyX0 = texture->desc.width;
    texture->dirtyY1 = 0;
    texture->dirtyX1 = 0;
    ++currentStats_[kStatTextureUploads];
}

// Empty here, yet ApplyRenderStates still updates the applied words and clears the dirty flags
// around the call.
void RenderDevice::ApplyRenderState(int /*entry*/) {}

bool RenderDevice::Initialize(platform::app::WindowProcedure /*procedure*/, const DisplayMode* const mode,
                              int /*keptWord*/, bool /*hidden*/) {
    // The mode is copied, so the caller's record need not outlive the call; IsWindowed later reads
    // the width of this copy.
    displayMode_ = mode != nullptr ? *mode : DisplayMode{};
    return true;
}

// Passing the whole queue length as the limit empties the queue at once, unlike a present.
// Textures that were not queued stay in their slots until the device itself is destroyed.
void RenderDevice::Shutdown() {
    DestroyQueuedTextures(destroyQueue_.size());
    destroyQueue_.shrink_to_fit();
}

bool RenderDevice::SetDisplayMode(const DisplayMode* const mode) {
    displayMode_ = mode != nullptr ? *mode : DisplayMode{};
    return true;
}

void RenderDevice::SetTextureQuality(const int levelsToSkip) {
    textureQuality_ = levelsToSkip;
}

void RenderDevice::SetGamma(const float gamma, bool /*force*/) {
    gamma_ = gamma;
}

void RenderDevice::SetTextureDepthOption(const int option) {
    textureDepthOption_ = option;
}

void RenderDevice::RequestScreenshot() {
    screenshotRequested_ = true;
}

void RenderDevice::GetClientScreenRect(float rect[4]) const {
    std::fill(rect, rect + 4, 0.0f);
}

void RenderDevice::SetBackgroundColor(const std::uint32_t argb) {
    backgroundColor_ = argb;
}

void RenderDevice::ClearTarget(bool /*color*/, bool /*depth*/) {}

// Ends the frame's statistics. The order matters: rate and texture size are written into the
// current counters first, then those are copied for GetRenderStat, and then they are cleared for
// the next frame.
void RenderDevice::PresentFrame(int /*finish*/) {
    ++currentStats_[kStatFramesPresented];
    const std::uint64_t now = NowTicks();
    meter_.AddFrameTicks(now - lastPresentTicks_);
    lastPresentTicks_ = now;
    const float rate = meter_.GetRate();
    currentStats_[kStatFramesPerSecond] = static_cast<std::uint32_t>(rate + kRateRounding);
    currentStats_[kStatFramesPerSecondHundredths] =
        static_cast<std::uint32_t>(rate * kRateHundredths + kRateRounding);
    // Measured before the queue is drained, so textures destroyed by this present still count in
    // this frame's figure.
    currentStats_[kStatTextureKilobytes] = TextureKilobytes();
    screenshotRequested_ = false;
    DestroyQueuedTextures(kMaxDestroysPerPresent);
    destroyQueue_.shrink_to_fit();
    lastStats_ = currentStats_;
    // The frame total is carried across the reset because it runs for the device's life, while the
    // other words start again at zero.
    const std::uint32_t presented = currentStats_[kStatFramesPresented];
    currentStats_ = RenderStats{};
    currentStats_[kStatFramesPresented] = presented;
}

void RenderDevice::SetViewport(const DeviceViewport& viewport) {
    viewport_ = viewport;
}

void RenderDevice::SetProjectionMatrix(const Matrix4& matrix) {
    projection_ = matrix;
}

void RenderDevice::SetViewMatrix(const Matrix4& matrix) {
    view_ = matrix;
}

void RenderDevice::SetWorldMatrix(const Matrix4& matrix) {
    world_ = matrix;
}

// The matrices must stay valid until the next call here, since GetBoneMatrix reads through the
// stored pointer later.
void RenderDevice::SetBoneMatrices(const int count, const Matrix4* const matrices) {
    boneCount_ = count;
    bones_ = matrices;
}

void RenderDevice::SetTextureMatrix(const int stage, const Matrix4& matrix) {
    if (stage < 0 || stage >= kTextureStageCount) return;
    textureMatrices_[static_cast<std::size_t>(stage)] = matrix;
}

void RenderDevice::SetVertexMode(const int mode) {
    vertexMode_ = mode;
}

void RenderDevice::SetVertexLayout(const int layout) {
    vertexLayout_ = layout;
}

int RenderDevice::SetVertexArrays(const VertexArrays& arrays) {
    // A negative count is taken as zero; cast directly to unsigned it would add a huge number.
    currentStats_[kStatVertices] += static_cast<std::uint32_t>(std::max(arrays.count, 0));
    return 0;
}

// Only records the batch; DrawPrimitives counts it, once per call. Before the first batch the
// stored type is 6, which lies outside the primitive table and counts as no primitives.
void RenderDevice::BeginPrimitives(const int type, const int indexCount, const std::uint16_t* /*indices*/) {
    batchType_ = type;
    batchIndexCount_ = indexCount;
}

void RenderDevice::DrawPrimitives() {
    currentStats_[kStatPrimitives] += PrimitiveCount(batchType_, batchIndexCount_);
    ++currentStats_[kStatDrawCalls];
}

void RenderDevice::DrawUserPrimitives(const int vertexCount, const int type, const int indexCount,
                                      void** const vertices, std::uint16_t** const indices) {
    currentStats_[kStatVertices] += static_cast<std::uint32_t>(std::max(vertexCount, 0));
    currentStats_[kStatPrimitives] += PrimitiveCount(type, indexCount);
    ++currentStats_[kStatDrawCalls];
    // Both outputs are overwritten with null so that the caller is not left with an old pointer;
    // it must test them before filling.
    if (vertices != nullptr) *vertices = nullptr;
    if (indices != nullptr) *indices = nullptr;
}

void RenderDevice::SetLight(const int index, const LightRecord& light) {
    if (index < 0 || index >= kDeviceLightCount) return;
    const auto i = static_cast<std::size_t>(index);
    current_.lights[i] = light;
    // The flag is recomputed on each call, so setting a light back to its applied value before a
    // draw also withdraws the pending change.
    applied_.lightFlags[i] = light == applied_.lights[i] ? 0 : 1;
}

void RenderDevice::SetLightEnabled(const int index, const bool on) {
    if (index < 0 || index >= kDeviceLightCount) return;
    const auto i = static_cast<std::size_t>(index);
    current_.lights[i].enabled = on ? 1 : 0;
    // Raises the flag but does not lower it: another field of the light may still differ from the
    // applied copy, and only the switch is compared here.
    if (current_.lights[i].enabled != applied_.lights[i].enabled) applied_.lightFlags[i] = 1;
}

void RenderDevice::SetLightAttenuation(const float constant, const float linear) {
    current_.attenuationConstant = constant;
    current_.attenuationLinear = linear;
}

void RenderDevice::SetFog(const FogSettings& fog) {
    current_.fog = fog;
}

void RenderDevice::SetRenderFlag(const int bit, const bool on) {
    // The remainder keeps the shift below the word's width, so bit 33 addresses bit 1.
    // IsRenderFlagSet folds its argument the same way.
    const std::uint32_t mask = 1u << (static_cast<unsigned>(bit) % 32u);
    current_.renderFlags = on ? (current_.renderFlags | mask) : (current_.renderFlags & ~mask);
}

void RenderDevice::SetTextureBlendState(const TextureBlendState* const state) {
    current_.blend = state != nullptr ? *state : TextureBlendState{};
    // As with lights, going back to the applied record clears the flag again.
    applied_.blendDirty = current_.blend == applied_.blend ? 0 : 1;
}

// The base keeps no buffers, so callers must be ready for null.
VertexBuffer* RenderDevice::CreateVertexBuffer(int /*layout*/, int /*vertexCount*/, int /*tag*/,
                                               int /*indexCount*/) {
    return nullptr;
}

// Makes a texture whose whole area is due for upload and gives ownership to the slot list. The
// pointer handed out stays valid when the list grows, because the list moves its owning pointers
// and not the textures.
bool RenderDevice::CreateDeviceTexture(const DeviceTextureDesc& desc, DeviceTexture** const out) {
    auto texture = std::make_unique<DeviceTexture>();
    texture->desc = desc;
    texture->dirtyY1 = desc.height;
    texture->dirtyX1 = desc.width;
    int slot = 0;
    if (!freeSlots_.empty()) {
        // The most recently freed slot is reused first, so slot order is not creation order.
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(textures_.size());
        textures_.emplace_back();
    }
    texture->slot = slot;
    DeviceTexture* const made = texture.get();
    textures_[static_cast<std::size_t>(slot)] = std::move(texture);
    // With a null `out` the texture is still created and can be found through GetDeviceTextures.
    if (out != nullptr) *out = made;
    return true;
}

// Acts only if the slot named by the texture really holds that texture. The check reads the
// texture itself, so the pointer must not refer to one already destroyed.
void RenderDevice::DestroyDeviceTexture(DeviceTexture* const texture) {
    if (texture == nullptr || texture->slot < 0 || texture->slot >= static_cast<int>(textures_.size()) ||
        textures_[static_cast<std::size_t>(texture->slot)].get() != texture) {
        return;
    }
    const int slot = texture->slot;
    freeSlots_.push_back(slot);
    // The slot is emptied and not erased, which keeps the indices stored in the other textures
    // correct. It comes last because it frees the texture.
    textures_[static_cast<std::size_t>(slot)].reset();
}

Matrix4 RenderDevice::GetBoneMatrix(const int index) const {
    if (bones_ == nullptr || index < 0 || index >= boneCount_) return Matrix4::Identity();
    return bones_[index];
}

// Clamps where the setter ignores: asking for stage 5 returns the matrix of stage 1.
const Matrix4& RenderDevice::GetTextureMatrix(const int stage) const {
    return textureMatrices_[static_cast<std::size_t>(std::clamp(stage, 0, kTextureStageCount - 1))];
}

const LightRecord& RenderDevice::GetLight(const int index) const {
    return current_.lights[static_cast<std::size_t>(std::clamp(index, 0, kDeviceLightCount - 1))];
}

void RenderDevice::GetLightAttenuation(float* const constant, float* const linear) const {
    if (constant != nullptr) *constant = current_.attenuationConstant;
    if (linear != nullptr) *linear = current_.attenuationLinear;
}

bool RenderDevice::IsRenderFlagSet(const int bit) const {
    return (current_.renderFlags >> (static_cast<unsigned>(bit) % 32u) & 1u) != 0;
}

// Stores new words and saves the old ones if a push is open. The mark is the depth at which the
// entry was last saved. Say it holds 5 with mark 0: after one push, setting 7 saves (5, mark 0)
// and raises the mark to 1, and setting 9 saves nothing more. The pop brings back 5 and mark 0.
// Callers must have checked the entry's range.
void RenderDevice::StoreRenderState(const int entry, const std::array<std::uint32_t, 3>& words) {
    RenderStateSlot& slot = renderStates_[static_cast<std::size_t>(entry)];
    // The flag mirrors membership in the dirty list, so an entry is listed once however often it
    // changes.
    if (!slot.dirty) {
        dirtyList_.push_back(entry);
        slot.dirty = true;
    }
    // Each entry is saved at most once per push level.
    const auto depth = static_cast<std::uint32_t>(markStack_.size());
    if (slot.mark != depth) {
        // The old mark is saved too; without it, a change made after the pop could be mistaken for
        // one already saved at that level.
        saveRecords_.push_back(SaveRecord{entry, slot.words, slot.mark});
        slot.mark = depth;
    }
    slot.words = words;
}

void RenderDevice::SetRenderStateValue(const int entry, const std::uint32_t value) {
    if (entry < 0 || entry >= kRenderStateCount) return;
    if (renderStates_[static_cast<std::size_t>(entry)].words[0] == value) return;
    StoreRenderState(entry, Splat(value));
}

void RenderDevice::SetRenderStateFloat(const int entry, const float value) {
    if (entry < 0 || entry >= kRenderStateCount) return;
    // Compared as numbers, not bits: 0.0 and -0.0 count as equal and nothing is stored, while a
    // NaN equals nothing and is stored each time.
    if (AsFloat(renderStates_[static_cast<std::size_t>(entry)].words[0]) == value) return;
    StoreRenderState(entry, Splat(std::bit_cast<std::uint32_t>(value)));
}

void RenderDevice::SetRenderStateFloats(const int entry, const float values[3]) {
    if (entry < 0 || entry >= kRenderStateCount) return;
    const auto& words = renderStates_[static_cast<std::size_t>(entry)].words;
    if (AsFloat(words[0]) == values[0] && AsFloat(words[1]) == values[1] && AsFloat(words[2]) == values[2])
        return;
    StoreRenderState(entry, {std::bit_cast<std::uint32_t>(values[0]), std::bit_cast<std::uint32_t>(values[1]),
                             std::bit_cast<std::uint32_t>(values[2])});
}

std::uint32_t RenderDevice::GetRenderStateValue(const int entry) const {
    if (entry < 0 || entry >= kRenderStateCount) return 0;
    return renderStates_[static_cast<std::size_t>(entry)].words[0];
}

float RenderDevice::GetRenderStateFloat(const int entry) const {
    // An entry out of range yields the word 0, which reads as 0.0f.
    return AsFloat(GetRenderStateValue(entry));
}

bool RenderDevice::IsRenderStateDirty(const int entry) const {
    return entry >= 0 && entry < kRenderStateCount && renderStates_[static_cast<std::size_t>(entry)].dirty;
}

// Copies no states; it notes where this level's save records begin. The depth returned is the mark
// that StoreRenderState will give to entries changed at this level.
int RenderDevice::PushRenderStates() {
    markStack_.push_back(static_cast<std::uint32_t>(saveRecords_.size()));
    return static_cast<int>(markStack_.size());
}

// Undoes the innermost level by walking its records from the newest back to the position noted by
// the push. A pop without a push is ignored.
void RenderDevice::PopRenderStates() {
    if (markStack_.empty()) return;
    const std::size_t mark = markStack_.back();
    for (std::size_t i = saveRecords_.size(); i > mark; --i) {
        const SaveRecord& saved = saveRecords_[i - 1];
        RenderStateSlot& slot = renderStates_[static_cast<std::size_t>(saved.entry)];
        // A restored entry is listed as dirty even if its value was never applied;
        // ApplyRenderStates drops it then by comparing the words.
        if (!slot.dirty) {
            dirtyList_.push_back(saved.entry);
            slot.dirty = true;
        }
        slot.words = saved.words;
        slot.mark = saved.mark;
    }
    saveRecords_.resize(mark);
    markStack_.pop_back();
}

// Lists each entry once and sets its applied words to the complement of the current ones. A word
// of 0 gets an applied value of 0xFFFFFFFF, so the comparison in ApplyRenderStates must find a
// difference. Until that apply, the applied words do not describe the graphics interface.
void RenderDevice::InvalidateRenderStates() {
    dirtyList_.clear();
    for (int entry = 0; entry < kRenderStateCount; ++entry) {
        dirtyList_.push_back(entry);
        RenderStateSlot& slot = renderStates_[static_cast<std::size_t>(entry)];
        slot.dirty = true;
        for (std::size_t w = 0; w < 3; ++w)
            appliedRenderStates_[static_cast<std::size_t>(entry)][w] = ~slot.words[w];
    }
}

void RenderDevice::BeginNestedDrawing() {
    // There is one place to save to, so a second begin before the end would overwrite the outer
    // state.
    nestedCurrent_ = current_;
    nestedApplied_ = applied_;
    // Nothing applied is known: each light, flag and texture stage differs from what is asked.
    for (std::size_t i = 0; i < applied_.lights.size(); ++i) {
        LightRecord& light = applied_.lights[i];
        light.enabled = current_.lights[i].enabled != 0 ? 0 : 1;
        light.kind = -1;
        light.ambientColor = ~current_.lights[i].ambientColor;
        light.diffuseColor = ~current_.lights[i].diffuseColor;
        applied_.lightFlags[i] = 1;
    }
    // The complement differs in all 32 bits, so each flag looks changed to a comparison.
    applied_.renderFlags = ~current_.renderFlags;
    // No blend mode is -1: whatever blend is set next differs from it.
    applied_.blend.blendMode = -1;
    applied_.blendDirty = 1;
    InvalidateRenderStates();
}

// Puts back the two state blocks, including the light and blend flags that were pending before.
// Render-state entries are not in those blocks: they keep the values set meanwhile and are all
// reissued, so a caller that wants old values back must push and pop around the drawing.
void RenderDevice::EndNestedDrawing() {
    current_ = nestedCurrent_;
    applied_ = nestedApplied_;
    InvalidateRenderStates();
}

void RenderDevice::ApplyRenderStates() {
    for (std::size_t i = dirtyList_.size(); i > 0; --i) {
        const int entry = dirtyList_[i - 1];
        RenderStateSlot& slot = renderStates_[static_cast<std::size_t>(entry)];
        if (!slot.dirty) continue;
        auto& applied = appliedRenderStates_[static_cast<std::size_t>(entry)];
        // An entry changed from 0 to 5 and back to 0 between draws is dirty but equals its applied
        // words, so no call is made for it.
        if (slot.words != applied) ApplyRenderState(entry);
        applied = slot.words;
        slot.dirty = false;
    }
    dirtyList_.clear();
}

// Grows one bounding rectangle to cover the new one. After an upload of a 64 by 32 texture the
// rectangle starts at x 64, y 32 and ends at 0, 0, so marking (4, 4) to (8, 8) gives exactly that
// area; marking (20, 10) to (24, 12) next widens it to (4, 4) to (24, 12). Coordinates are not
// clipped, so callers must keep them within the texture.
void RenderDevice::InvalidateTextureRect(DeviceTexture* const texture, const int x0, const int y0,
                                         const int x1, const int y1) {
    if (texture == nullptr) return;
    texture->dirty = true;
    if (x0 < x1 && y0 < y1) {
        texture->dirtyX0 = std::min(texture->dirtyX0, x0);
        texture->dirtyY0 = std::min(texture->dirtyY0, y0);
        texture->dirtyX1 = std::max(texture->dirtyX1, x1);
        texture->dirtyY1 = std::max(texture->dirtyY1, y1);
        return;
    }
    texture->dirtyX0 = 0;
    texture->dirtyY0 = 0;
    texture->dirtyX1 = texture->desc.width;
    texture->dirtyY1 = texture->desc.height;
}

void RenderDevice::SetTextureSource(DeviceTexture* const texture, const TextureFillCallback fill,
                                    void* const userData) {
    if (texture == nullptr) return;
    texture->desc.fill = fill;
    texture->desc.userData = userData;
    // The zero rectangle is empty and so marks the whole texture, since a new source may change
    // all of its pixels. This holds for a null callback too.
    InvalidateTextureRect(texture, 0, 0, 0, 0);
}

void RenderDevice::GetDeviceTextureSize(const DeviceTexture* const texture, int* const width,
                                        int* const height) const {
    if (width != nullptr) *width = texture != nullptr ? texture->desc.width : 0;
    if (height != nullptr) *height = texture != nullptr ? texture->desc.height : 0;
}

// Queue a texture once, and do not destroy it directly while it waits: the queue keeps a plain
// pointer that is read when its turn comes.
void RenderDevice::QueueDeviceTextureDestroy(DeviceTexture* const texture) {
    if (texture != nullptr) destroyQueue_.push_back(texture);
}

void RenderDevice::DestroyQueuedTextures(const std::size_t limit) {
    for (std::size_t n = 0; n < limit && !destroyQueue_.empty(); ++n) {
        DeviceTexture* const texture = destroyQueue_.back();
        destroyQueue_.pop_back();
        DestroyDeviceTexture(texture);
    }
}

// Estimates the size from the descriptions, at 4 bytes a texel for format 0 and 2 for others,
// counting the top level only and whether or not it was uploaded. A 256 by 256 texture of format 0
// adds 262144 bytes, or 256 KB. The sum is divided once at the end, so small textures are not each
// rounded down to nothing.
std::uint32_t RenderDevice::TextureKilobytes() const {
    std::uint64_t bytes = 0;
    for (const auto& texture : textures_) {
        if (!texture) continue;
        const std::uint64_t texel = texture->desc.format != 0 ? 2 : 4;
        bytes += static_cast<std::uint64_t>(std::max(texture->desc.width, 0)) *
                 static_cast<std::uint64_t>(std::max(texture->desc.height, 0)) * texel;
    }
    return static_cast<std::uint32_t>(bytes / 1024);
}

// Reads the published copy, so the values stay steady while a frame is drawn and are zero before
// the first present.
std::uint32_t RenderDevice::GetRenderStat(const int stat) const {
    if (stat < 0 || stat >= kRenderStatCount) return 0;
    return lastStats_[static_cast<std::size_t>(stat)];
}

std::uint32_t RenderDevice::GetBlendAlphaRef(const int blendMode) {
    if (blendMode < 0 || blendMode >= static_cast<int>(kBlendAlphaRefs.size())) return 0;
    return kBlendAlphaRefs[static_cast<std::size_t>(blendMode)];
}

// The stage count comes from the caps, which are zero in the base, so the answer is false until a
// back end fills them in. Stage 1 is tested on its own, even when stage 0 is off.
bool RenderDevice::NeedsTextureUpload(const TextureBlendState& state) const {
    const int stages = std::min<int>(static_cast<int>(caps_[kCapTextureStages]), kTextureStageCount);
    if (stages > 0 && state.stage0Operation != 0 && state.stage0Texture != nullptr &&
        state.stage0Texture->dirty) {
        return true;
    }
    return stages > 1 && state.stage1Operation != 0 && state.stage1Texture != nullptr &&
           state.stage1Texture->dirty;
}

// Divides by the indices per primitive, dropping an incomplete one, then subtracts those that
// start a strip or fan. Ten indices make 3 separate triangles; a strip of six makes 6 - 2 = 4. A
// strip of one index would give -1, which is raised to 0 before the unsigned cast. Unknown types
// count as none.
std::uint32_t RenderDevice::PrimitiveCount(const int type, const int indexCount) {
    if (type < 0 || type >= static_cast<int>(kPrimitiveDivisors.size()) || indexCount <= 0) return 0;
    const auto t = static_cast<std::size_t>(type);
    const int divided = kPrimitiveDivisors[t] == 1 ? indexCount : indexCount / kPrimitiveDivisors[t];
    return static_cast<std::uint32_t>(std::max(divided - kPrimitiveOffsets[t], 0));
}

}  // namespace tessera
