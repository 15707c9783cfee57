#pragma once
// A region's weather shown over it in the editor: the terrain's weather grid holds one enabled
// record per region that has a weather effect (and shows it), following the regions as they are
// drawn, moved, edited, deleted, undone or loaded. Pasted regions show none until put down.

#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "world/world_rect.h"

namespace tessera {

class RegionLayer;
class WeatherGrid;

class RegionWeather {
  public:
    // The grid's records follow the layer: a region whose weather, rectangle or presence changed
    // has its record replaced; one gone (or without weather) has it removed.
    void Follow(const RegionLayer& regions, WeatherGrid& grid);
    std::size_t Count() const { return shown_.size(); }

  private:
    struct Shown {
        std::int32_t regionId = -1;
        TypeCode code = 0;
        WorldRect area;
        std::int32_t recordId = -1;
    };
    std::vector<Shown> shown_;
};

}  // namespace tessera
