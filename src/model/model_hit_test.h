#pragma once
// Flags of Model::HitTest, and the mesh flag that keeps a geoset out of the triangle test.
#include <cstdint>

namespace tessera {

inline constexpr std::uint32_t kHitReportSphere = 0x2;
inline constexpr std::uint32_t kHitTestShapes = 0x4;
inline constexpr std::uint32_t kHitTestTriangles = 0x8;
inline constexpr std::uint32_t kHitTrianglesAfterShapeMiss = 0x20;

inline constexpr std::int32_t kGeosetSkipsRayTests = 0x4;

}  // namespace tessera
