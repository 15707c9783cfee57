#pragma once
// Indexed drawing with per-category statistics and an optional wireframe view, and the binding of
// a texture for the next draw. Main thread only.

#include <cstdint>

#include "base/graphics_hooks.h"

namespace tessera::platform::objects {
class RefObject;
}

namespace tessera {

inline constexpr int kRenderCategoryCount = 3;
// The category of draws that are not counted.
inline constexpr int kUncountedCategory = -1;
// The wire colour that keeps the bound texture.
inline constexpr int kNoWireColor = -1;
// The render state BindTextureHandleForDrawing sets to 0xFFFFFFFF.
inline constexpr int kBindRenderState = 1;

// With `wireframe` DrawWireframe (uncounted); otherwise draws and, for categories 0..2, counts
// one draw call and PrimitiveCount(type, indexCount) primitives.
void DrawPrimitivesCounted(int type, int indexCount, const std::uint16_t* indices, int category,
                           bool wireframe, int wireColor);
// Triangle list n / 3; strip and fan n - 2 (0 below 2); any other type 0.
std::uint32_t PrimitiveCount(int type, int indexCount);
// Binds the opaque standard colour wireColor (unless kNoWireColor), then draws a triangle list or
// strip as the line list of its triangles' edges and any other type as it is.
void DrawWireframe(int type, int indexCount, const std::uint16_t* indices, int wireColor);

void ResetRenderStatistics();
// 0 outside categories 0..2.
std::uint32_t GetPrimitiveCount(int category);
std::uint32_t GetDrawCallCount(int category);

// Fills the shared blend-state record (flag mask, stage-0 operation 1 with the texture, no second
// stage, blend mode), applies it and sets render state kBindRenderState to 0xFFFFFFFF.
void BindTextureHandleForDrawing(DeviceTexture* texture, std::uint32_t flagMask, std::int32_t blendMode);
// The same with the texture object's device texture.
void BindTextureForDrawing(const platform::objects::RefObject* texture, std::uint32_t flagMask,
                           std::int32_t blendMode);
const TextureBlendState& GetSharedBlendState();

}  // namespace tessera
