#pragma once
// The blocks of the world's saved state that follow the doodad layer's: the timed terrain
// deformations, then the weather grid (each made on first use). They join the world's save here,
// in this order.

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

// 1 on success.
int SaveDeformationState(platform::objects::MemoryStream& stream);
int LoadDeformationState(platform::objects::MemoryStream& stream);
int SaveWeatherState(platform::objects::MemoryStream& stream);
int LoadWeatherState(platform::objects::MemoryStream& stream);

}  // namespace tessera
