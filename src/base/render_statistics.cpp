/*
 * Sends indexed draws to the graphics hooks and counts draw calls and primitives per category.
 * Wireframe draws take a separate path that turns triangles into edge lines and leaves the
 * counters alone. The counters and the blend-state record share one static object, but a reset
 * clears just the counters. Binding a texture rewrites that record and applies it, so a bind has
 * to come before the draw meant to use it.
 */
#include "base/render_statistics.h"

#include <array>
#include <vector>

#include "base/standard_colors.h"

namespace tessera {
namespace {

struct CategoryStatistics {
    std::uint32_t primitives = 0;
    std::uint32_t drawCalls = 0;
};

struct RenderStatistics {
    std::array<CategoryStatistics, kRenderCategoryCount> categories;
    TextureBlendState blendState;
};

// The object is built on the first call and lives until the program ends, so the reference
// GetSharedBlendState hands out stays valid. Nothing locks access to its members.
RenderStatistics& State() {
    static RenderStatistics state;
    return state;
}

bool IsCategory(const int category) {
    return category >= 0 && category < kRenderCategoryCount;
}

// The bind values of the wire colour's texture.
constexpr std::uint32_t kWireBindValue1 = 0;
// Goes in as the blend mode, the value above as the flag mask.
constexpr std::int32_t kWireBindValue2 = 2;

// Adds six indices, three edges with the last closing back to a. An edge shared by two triangles
// is added twice.
void AppendEdges(std::vector<std::uint16_t>& lines, const std::uint16_t a, const std::uint16_t b,
                 const std::uint16_t c) {
    lines.insert(lines.end(), {a, b, b, c, c, a});
}

}  // namespace

std::uint32_t PrimitiveCount(const int type, const int indexCount) {
    // Negative counts must stop here: the casts below would turn them into huge unsigned values.
    if (indexCount <= 0) return 0;
    switch (type) {
        case kPrimitiveTriangleList:
            return static_cast<std::uint32_t>(indexCount / 3);
        case kPrimitiveTriangleStrip:
        case kPrimitiveTriangleFan:
            return indexCount > 2 ? static_cast<std::uint32_t>(indexCount - 2) : 0;
        default:
            return 0;
    }
}

void DrawPrimitivesCounted(const int type, const int indexCount, const std::uint16_t* const indices,
                           const int category, const bool wireframe, const int wireColor) {
    if (wireframe) {
        DrawWireframe(type, indexCount, indices, wireColor);
        return;
    }
    graphics::DrawIndexedPrimitives(type, indexCount, indices);
    // The draw has already been issued, so an uncounted category still reaches the device. The
    // test also keeps the index inside the array.
    if (!IsCategory(category)) return;
    CategoryStatistics& statistics = State().categories[category];
    ++statistics.drawCalls;
    statistics.primitives += PrimitiveCount(type, indexCount);
}

void DrawWireframe(const int type, const int indexCount, const std::uint16_t* const indices,
                   const int wireColor) {
    if (wireColor != kNoWireColor) {
        BindTextureForDrawing(GetCachedOpaqueColorTexture(wireColor), kWireBindValue1, kWireBindValue2);
    }
    // Comes after the binding, so a call without indices still changes the bound texture when a
    // wire colour is given.
    if (indices == nullptr || indexCount <= 0) return;
    std::vector<std::uint16_t> lines;
    if (type == kPrimitiveTriangleList) {
        // Indices left over after the last full triangle are ignored: with 7, the loop runs for i
        // = 0 and 3.
        for (int i = 0; i + 2 < indexCount; i += 3)
            AppendEdges(lines, indices[i], indices[i + 1], indices[i + 2]);
    } else if (type == kPrimitiveTriangleStrip) {
        // Each index after the second completes a triangle with the two before it. The alternating
        // winding of a strip is not undone, since lines have no front or back.
        for (int i = 0; i + 2 < indexCount; ++i)
            AppendEdges(lines, indices[i], indices[i + 1], indices[i + 2]);
    } else {
        graphics::DrawIndexedPrimitives(type, indexCount, indices);
        return;
    }
    graphics::DrawIndexedPrimitives(kPrimitiveLineList, static_cast<int>(lines.size()), lines.data());
}

void ResetRenderStatistics() {
    State().categories = {};
}

std::uint32_t GetPrimitiveCount(const int category) {
    return IsCategory(category) ? State().categories[category].primitives : 0;
}

std::uint32_t GetDrawCallCount(const int category) {
    return IsCategory(category) ? State().categories[category].drawCalls : 0;
}

void BindTextureHandleForDrawing(DeviceTexture* const texture, const std::uint32_t flagMask,
                                 const std::int32_t blendMode) {
    TextureBlendState& state = State().blendState;
    // Starts the shared record afresh, so the fields not assigned below do not depend on an
    // earlier bind.
    InitTextureBlendState(state);
    state.flagMask = flagMask;
    state.stage0Operation = 1;
    state.stage0Texture = texture;
    state.blendMode = blendMode;
    graphics::SetTextureBlendState(state);
    graphics::SetRenderState(kBindRenderState, 0xFFFFFFFFu);
}

void BindTextureForDrawing(const platform::objects::RefObject* const texture, const std::uint32_t flagMask,
                           const std::int32_t blendMode) {
    BindTextureHandleForDrawing(graphics::GetDeviceTexture(texture), flagMask, blendMode);
}

// Refers to the live record, which the next bind overwrites; copy it to keep the values.
const TextureBlendState& GetSharedBlendState() {
    return State().blendState;
}

}  // namespace tessera
