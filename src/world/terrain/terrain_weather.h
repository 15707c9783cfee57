#pragma once
// The weather grid: the map cut into square cells of 512 units, each holding the particle systems
// of the weather types whose rectangles reach it. A record lays one weather type over a
// rectangle; enabling it switches its particles on in those cells and starts its ambient sound
// through the terrain's weather sound hook. Only cells over visible, unmasked ground are updated
// and drawn. The records are saved with the game.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/type_code.h"
#include "world/effects/effect_cell.h"
#include "world/world_rect.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class Terrain;

// One weather kind's particles in a cell, shared by every record of that kind over it.
struct WeatherParticles {
    int kind = -1;
    // Memory order (first character in the lowest byte).
    std::uint32_t code = 0;
    std::int32_t references = 0;
    bool on = false;
    // Updates and draws (the particle work itself belongs to the model layer).
    std::uint32_t updates = 0;
    std::uint32_t draws = 0;
};

struct WeatherCell {
    WorldRect area;
    float averageHeight = 0.0f;
    std::vector<WeatherParticles> particles;
    bool visible = false;
    std::int32_t chunk = 0;
    // The particles themselves, made with the cell's first weather.
    std::unique_ptr<EffectCell> effects;

    void Take(std::uint32_t code);
    void Release(std::uint32_t code);
    void Switch(std::uint32_t code, bool on);
    const WeatherParticles* Find(std::uint32_t code) const;
    std::ptrdiff_t IndexOf(std::uint32_t code) const;
};

struct WeatherRecord {
    std::int32_t id = 0;
    std::uint32_t code = 0;
    std::vector<std::size_t> cells;
    WorldRect area;
    bool enabled = false;
};

class WeatherGrid {
  public:
    explicit WeatherGrid(Terrain& terrain);

    void BuildCells();
    // Cells along a side of the bounds: one per 512 units begun, and one more (a map whose side is
    // a multiple of 512 ends in a cell that lies wholly outside it).
    static std::int32_t CellsAcross(float extent);
    // After a resize: cells rebuilt and every record clamped and attached again.
    void UpdateBounds();
    // code with its first character in the highest byte; the new id.
    std::int32_t AddRecord(const WorldRect& area, TypeCode code);
    // 0, or -1 for an unknown id (warned about once).
    std::int32_t RemoveRecord(std::int32_t id);
    std::int32_t SetRecordEnabled(std::int32_t id, bool on);
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    std::int32_t FindRecord(std::int32_t id, bool warn) const;
    std::int32_t NextFreeId() const;
    void CollectVisibleCells();
    void CullHiddenCells();
    void UpdateVisibleCells(float value);
    void DrawVisibleCells(float value);
    void Save(platform::objects::MemoryStream& stream) const;
    // Adds the saved records; false, and nothing added, on a damaged or cut block, a later version,
    // or an id already in use.
    bool Load(platform::objects::MemoryStream& stream);

    std::int32_t Columns() const { return columns_; }
    std::int32_t Rows() const { return rows_; }
    const std::vector<WeatherCell>& Cells() const { return cells_; }
    const std::vector<WeatherRecord>& Records() const { return records_; }
    const std::vector<std::size_t>& VisibleCells() const { return visible_; }

  private:
    void AttachCells(WeatherRecord& record);
    void ClampArea(WorldRect& area) const;
    void UpdateSound(const WeatherRecord& record, bool on) const;

    Terrain& terrain_;
    WorldRect bounds_;
    std::int32_t columns_ = 0;
    std::int32_t rows_ = 0;
    std::vector<WeatherCell> cells_;
    std::vector<std::size_t> visible_;
    std::vector<WeatherRecord> records_;
    bool enabled_ = true;
};

}  // namespace tessera
