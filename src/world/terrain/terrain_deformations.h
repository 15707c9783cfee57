#pragma once
// Timed height offsets over rectangles (or discs) of grid points: craters, ripples, waves. The
// world registers the kinds by code with their offset functions and starts, stops and saves the
// deformations; the terrain adds the running offsets to the ground it draws.
//
// The offsets are left out where the local player does not see the ground, so they are for the
// view only: the simulation reads ground heights without deformations (kHeightNoDeformation, the
// world facade's selector -2).

#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "world/world_rect.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class Terrain;

// What a kind function is given for one grid point.
struct DeformationSample {
    float x = 0.0f;
    float y = 0.0f;
    // The point's bare ground height.
    float ground = 0.0f;
    // 0 to 1 within the current cycle.
    float progress = 0.0f;
    std::int32_t cyclesDone = 0;
    // (cyclesDone + progress) / cycle limit.
    float overallProgress = 0.0f;
    std::uint32_t parameterCount = 0;
    const std::uint32_t* parameters = nullptr;
};

// The height offset of one grid point.
using DeformationFunction = float (*)(const DeformationSample& sample);

struct DeformationRequest {
    TypeCode kind = 0;
    std::vector<std::uint32_t> parameters;
    // Milliseconds of one cycle; negative repeats until stopped.
    std::int32_t duration = 0;
    // Milliseconds between recomputations (0: every update).
    std::uint32_t interval = 0;
    std::int32_t cycles = 1;
    // The last offsets stay in the ground when the deformation ends by itself.
    std::int32_t permanent = 0;
};

struct TerrainDeformation {
    std::int32_t id = 0;
    bool active = false;
    bool permanent = false;
    bool endless = false;
    // Grid points, ends included.
    std::int32_t firstRow = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastRow = -1;
    std::int32_t lastColumn = -1;
    bool round = false;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float radius = 0.0f;
    TypeCode kindCode = 0;
    DeformationFunction kind = nullptr;
    std::int32_t cycleLimit = 1;
    std::int32_t cyclesDone = 0;
    std::uint32_t duration = 0;
    std::uint32_t cycleStart = 0;
    std::uint32_t interval = 0;
    std::uint32_t lastUpdate = 0;
    std::vector<std::uint32_t> parameters;
    bool stopping = false;
    std::uint32_t fadeDuration = 0;
    std::uint32_t stopStart = 0;
    // Row by row over the rectangle.
    std::vector<float> offsets;

    std::int32_t Columns() const { return lastColumn - firstColumn + 1; }
    std::int32_t Rows() const { return lastRow - firstRow + 1; }
    bool Holds(const std::int32_t col, const std::int32_t row) const {
        return col >= firstColumn && col <= lastColumn && row >= firstRow && row <= lastRow;
    }
};

class TerrainDeformations {
  public:
    explicit TerrainDeformations(Terrain& terrain) : terrain_(terrain) {}
    TerrainDeformations(const TerrainDeformations&) = delete;
    TerrainDeformations& operator=(const TerrainDeformations&) = delete;
    ~TerrainDeformations();

    // Replaces the function of a known code, else adds the code.
    void RegisterKind(TypeCode code, DeformationFunction function);
    // The new deformation's id, or -1 for a kind no one registered.
    std::int32_t Add(const WorldRect& area, bool round, const DeformationRequest& request);
    std::int32_t AddCircle(float x, float y, float radius, const DeformationRequest& request);
    // The deformation fades out over fadeDuration milliseconds; an unknown id does nothing.
    void Stop(std::int32_t id, std::uint32_t fadeDuration);
    // Every deformation ends at once, none applied to the ground.
    void StopAll();
    // Per frame, elapsed in seconds.
    void Update(float elapsed);
    // The sum of the running offsets at the point; 0 where the ground is hidden from view.
    float GetOffset(std::int32_t col, std::int32_t row) const;
    void Save(platform::objects::MemoryStream& stream) const;
    // Adds the saved deformations of registered kinds; false (and nothing added) on a damaged or
    // cut block or one of a later version.
    bool Load(platform::objects::MemoryStream& stream);

    std::int32_t ActiveCount() const { return activeCount_; }
    std::uint32_t Clock() const { return clock_; }
    const std::vector<TerrainDeformation>& Entries() const { return entries_; }
    const TerrainDeformation* Find(std::int32_t id) const;

  private:
    DeformationFunction KindOf(TypeCode code) const;
    void Insert(TerrainDeformation entry);
    void Recompute(TerrainDeformation& entry, float progress);
    void Finish(TerrainDeformation& entry);
    void End(TerrainDeformation& entry);
    void Refresh(const TerrainDeformation& entry);
    void Recount();

    struct Kind {
        TypeCode code = 0;
        DeformationFunction function = nullptr;
    };
    Terrain& terrain_;
    std::vector<TerrainDeformation> entries_;
    std::vector<Kind> kinds_;
    std::uint32_t clock_ = 0;
    std::int32_t nextId_ = 0;
    std::int32_t activeCount_ = 0;
};

}  // namespace tessera
