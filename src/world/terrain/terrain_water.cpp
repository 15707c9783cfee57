// Water: grid points with the water flag and a water level, made visible as one mesh per chunk and
// water type, coloured by depth and animated (a bobbing surface, scrolling textures, texture
// frames), with wave models along shores; the queries of pathing, effects and the world facade;
// and the editor's water brush and the water repair after cliff edits.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/editor_mode.h"
#include "base/game_constants.h"
#include "base/game_text.h"
#include "base/matrix4.h"
#include "base/real_math.h"
#include "base/render_statistics.h"
#include "gfx/device_facade.h"
#include "gfx/lights.h"
#include "gfx/textures.h"
#include "model/model_draw_queue.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/water_data_table.h"
#include "pathing/cell_index.h"
#include "world/table_blend_mode.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_water.h"

namespace tessera {

namespace names = world_names;

namespace {

// The water's unit length: the layer height, which is also the cell size.
constexpr float kU = names::kLayerHeight;
constexpr int kMaxChunkLights = 8;
constexpr int kWaterVertexMode = 0;
constexpr int kWaterVertexLayout = 3;
// The draw priority of water in the model draw queue.
constexpr float kWaterDrawPriority = -100.0f;

// The format inserts the tileset letter. The write is bounded by the buffer, so a longer format
// would be cut, not overrun.
TypeCode WaterTypeCode(const char letter) {
    char text[8];
    std::snprintf(text, sizeof text, names::kWaterTypeCodeFormat, letter);
    return CodeFromString(text);
}

// One axis of the texture scroll: bouncing between the limits, or wrapping by one repeat.
void CorrectScroll(float& offset, std::int32_t& direction, const bool bounce, const float minimum,
                   const float maximum) {
    // The direction is set outright, not negated, so an offset that sits at a limit for several
    // calls cannot flip back and forth.
    if (bounce) {
        if (offset > maximum) {
            offset = maximum;
            direction = -1;
        } else if (offset < minimum) {
            offset = minimum;
            direction = 1;
        }
    } else if (offset > maximum) {
        // Wrapping keeps the remainder and the direction: with a maximum of 1, an offset of 1.05
        // becomes 0.05, so the scroll does not jump.
        offset -= 1.0f;
    } else if (offset < minimum) {
        offset += 1.0f;
    }
}

// Multiplies the three low bytes one by one and keeps the alpha of colour, so shading darkens the
// water without changing how transparent it is. A byte of 200 under a shading of 128 gives 200 *
// 128 / 255 = 100; 255 leaves a byte unchanged.
std::uint32_t Shade(const std::uint32_t colour, const std::uint32_t shading) {
    std::uint32_t out = colour & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t a = (colour >> shift) & 0xFF;
        const std::uint32_t b = (shading >> shift) & 0xFF;
        out |= (a * b / 255) << shift;
    }
    return out;
}

// Undoes the packing of QueueWater: the low byte is the water type, the bits above it the chunk's
// index. Type 1 of chunk 5 travels as 1281. An index is resolved only when the queue is drawn, so
// the terrain must live until then.
void DrawQueuedWater(void* const user, const std::uintptr_t value) {
    auto* const terrain = static_cast<Terrain*>(user);
    const auto chunk = static_cast<std::size_t>(value >> 8);
    terrain->Water().DrawChunkWater(terrain->Grid().Chunks()[chunk], value & 0xFF);
}

}  // namespace

// --- Types -------------------------------------------------------------------------------------------

int TerrainWater::SetUpWater(const bool reload) {
    if (reload) FreeWaterTypes();
    // Loaded types are kept, so the brush and the repair can call this freely. Only a reload pays
    // for the tables and textures again.
    if (!types_.empty()) return static_cast<int>(types_.size());
    // The grid is searched for a water flag, so a map without water loads nothing. A caller that
    // adds the first water must store the flag in the grid before calling this.
    const bool any = std::any_of(terrain_.Grid().Cells().begin(), terrain_.Grid().Cells().end(),
                                 [](const TerrainCell& c) { return c.Has(kCellWater); });
    if (!any) return 0;
    const WaterDataTable* const table = GetWaterDataTable();
    const TypeCode own = WaterTypeCode(terrain_.TileList().TilesetLetter());
    // Falls back to a common letter when the table has no row for the tileset's own code.
    const TypeCode code =
        table != nullptr && table->HasCode(own, 0) ? own : WaterTypeCode(names::kFallbackWaterLetter);
    types_.emplace_back();
    LoadWaterType(code, types_.back());
    deepWaterDepth_ = GetGameConstFloat(names::kTerrainSection, names::kDeepWaterDepthKey);
    shoreDepth_ = GetGameConstFloat(names::kTerrainSection, names::kShoreDepthKey);
    shadeColour_ = table != nullptr ? table->GetShadeColor(own) : 0xFFFFFFFFu;
    // Comes after LoadWaterType because the ramp takes its colours from the code of the first
    // type.
    BuildWaterColourRamp();
    return 1;
}

void TerrainWater::LoadWaterType(const TypeCode code, WaterType& type) {
    // Clears everything first, including scroll offsets, animation time and textures, so a type
    // can be loaded again without leftovers.
    type = WaterType{};
    type.code = code;
    const WaterDataTable* const table = GetWaterDataTable();
    // Without a table the type keeps its code and defaults and has no textures. AnimateWater then
    // picks no frame, and DrawChunkWater binds a null texture.
    if (table == nullptr) return;
    table->GetTextureName(code, type.textureName, sizeof type.textureName);
    // The table gives the offset in layer heights; from here on it is in world units and can be
    // added to a water level directly.
    type.heightOffset = table->GetHeightOffset(code) * kU;
    type.repeat = table->GetRepeat(code);
    table->GetMinimum(code, type.minimum);
    table->GetMaximum(code, type.maximum);
    table->GetSpeed(code, type.speed);
    type.bounceU = table->GetBounceU(code);
    type.bounceV = table->GetBounceV(code);
    type.startFrame = table->GetStartFrame(code);
    type.frameRate = table->GetFrameRate(code);
    type.blendMode = DeviceBlendModeOfTableField(table->GetBlendMode(code));
    type.textureMode = table->GetTextureModeFlag(code) ? 8 : 9;
    // A map's own table may ask for any number of frames: only so many are loaded.
    const std::int32_t frames = std::clamp(table->GetFrameCount(code), 0, names::kMaxWaterFrames);
    for (std::int32_t i = 0; i < frames; ++i) {
        char name[300];
        std::snprintf(name, sizeof name, names::kWaterFrameFormat, type.textureName, i);
        TextureRef texture = LoadTextureByBaseName(name);
        // A frame that fails to load is replaced by a plain colour, not left out, so the list
        // keeps one entry per frame and the later frames keep their numbers.
        type.textures.push_back(texture != nullptr ? std::move(texture)
                                                   : GetSolidColorTexture(names::kMissingWaterFrameColour));
    }
    // Turns scroll limits and speeds from world units into texture repeats. With a repeat of 4, a
    // value of kU becomes 0.25.
    const float scale = 1.0f / (static_cast<float>(std::max(type.repeat, 1)) * kU);
    for (float* const triple : {type.minimum, type.maximum, type.speed}) {
        // Entries 0 and 1 are the two scroll axes. Entry 2 drives the bobbing height in
        // AnimateWater and stays in world units.
        triple[0] *= scale;
        triple[1] *= scale;
    }
}

void TerrainWater::ReadDeepWaterDepth() {
    // Rereads this one value only. The shore depth and the colour ramp stay as SetUpWater left
    // them.
    deepWaterDepth_ = GetGameConstFloat(names::kTerrainSection, names::kDeepWaterDepthKey);
}

void TerrainWater::BuildWaterColourRamp() {
    const char* const section = names::kTerrainSection;
    minimumDepth_ = GetGameConstFloat(section, names::kWaterMinimumDepthKey);
    maximumDepth_ = GetGameConstFloat(section, names::kWaterMaximumDepthKey);
    middleDepth_ = GetGameConstFloat(section, names::kWaterMiddleDepthKey);
    // The negated comparison also catches NaN. All three depths are replaced together, so the
    // middle one fits the new range.
    if (!(maximumDepth_ > minimumDepth_)) {
        // Equal depths would divide by zero in every colour lookup.
        char values[96];
        std::snprintf(values, sizeof values, "%g / %g / %g", minimumDepth_, middleDepth_, maximumDepth_);
        WarnFormatted(names::kWaterDepthsFormat, values, nullptr, 1);
        minimumDepth_ = names::kDefaultWaterMinimumDepth;
        maximumDepth_ = names::kDefaultWaterMaximumDepth;
        middleDepth_ = names::kDefaultWaterMiddleDepth;
    }
    const WaterDataTable* const table = GetWaterDataTable();
    const TypeCode code = types_.empty() ? 0 : types_.front().code;
    const std::uint32_t colours[4] = {
        table != nullptr ? table->GetColor1(code) : 0u, table != nullptr ? table->GetColor2(code) : 0u,
        table != nullptr ? table->GetColor3(code) : 0u, table != nullptr ? table->GetColor4(code) : 0u};
    // A middle depth outside the range still splits the ramp inside it.
    const float fraction = (middleDepth_ - minimumDepth_) / (maximumDepth_ - minimumDepth_);
    // The split is the ramp entry of the middle depth: depths of 0, 50 and 100 give 0.5 * 255 =
    // 127.5, cut to 127. The first two colours run up to it, the other two from it to 255.
    const int split = std::clamp(CellTowardZero(std::clamp(fraction, 0.0f, 1.0f) * 255.0f), 0, 255);
    FillColorRamp32(ramp_.data(), 0, colours[0], split, colours[1]);
    FillColorRamp32(ramp_.data(), split, colours[2], 255, colours[3]);
}

std::uint32_t TerrainWater::GetWaterColour(const float depth) const {
    // The two ends are settled before the division, so a depth far outside the range is not
    // converted to an integer. In between the entry is cut, not rounded: depth 50 in a range of 0
    // to 100 reads entry 127.
    if (depth <= minimumDepth_) return ramp_[0];
    if (depth >= maximumDepth_) return ramp_[255];
    const int entry = CellTowardZero((depth - minimumDepth_) / (maximumDepth_ - minimumDepth_) * 255.0f);
    return ramp_[static_cast<std::size_t>(std::clamp(entry, 0, 255))];
}

// --- Queries -----------------------------------------------------------------------------------------

bool TerrainWater::IsCellUnderWater(const TerrainCell& cell, const std::size_t type,
                                    const float minimumDepth) const {
    // The type is checked before types_ is indexed, so this answers false while no water is
    // loaded, even for a flagged cell.
    if (type >= types_.size() || !cell.Has(kCellWater)) return false;
    // The surface is the stored level plus the type's offset, compared with the full ground
    // height. The comparison is strict: water exactly minimumDepth deep does not count.
    return cell.WaterLevel() + types_[type].heightOffset - terrain_.GetCellHeightParts(cell, kHeightFull) >
           minimumDepth;
}

int TerrainWater::CountWaterCorners(const std::int32_t col, const std::int32_t row,
                                    const std::size_t type) const {
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        const TerrainCell* const cell =
            terrain_.Grid().GetCellAt(col + kQuadCornerX[k], row + kQuadCornerY[k]);
        // A corner beyond the grid counts as dry, so quads at the map's edge need no special case
        // in the callers.
        if (cell != nullptr && IsCellUnderWater(*cell, type, 0.0f)) ++count;
    }
    return count;
}

int TerrainWater::GetWaterDepthClass(const std::int32_t col, const std::int32_t row) const {
    const TerrainCell* const cell = terrain_.Grid().GetCellAt(col, row);
    if (cell == nullptr || types_.empty() || !cell->Has(kCellWater)) return 0;
    const float surface = cell->WaterLevel() + types_.front().heightOffset;
    const float ground = terrain_.GetCellHeightParts(*cell, kHeightFull);
    if (ground > surface) return 0;
    // Returns 0 for dry, 1 for shallow and 2 for deep. With a deep water depth of 64 and the
    // surface at 100, ground at 40 gives 1 and ground at 36 or lower gives 2.
    return ground > surface - deepWaterDepth_ ? 1 : 2;
}

int TerrainWater::GetWaterSurfaceAt(const Vector3& point, float& height) const {
    const WorldRect& bounds = terrain_.Grid().Bounds();
    // The border itself is outside, and a NaN coordinate fails the comparisons too, before a cell
    // index is computed from it.
    if (!(point.x > bounds.minX && point.x < bounds.maxX && point.y > bounds.minY && point.y < bounds.maxY))
        return 0;
    const TerrainCell* const cell = terrain_.Grid().CellAt(terrain_.Grid().GetNearestCellIndex(point));
    // The height belongs to the nearest grid point and is not interpolated. It is written only
    // when 1 is returned, and it leaves out the bobbing of AnimateWater.
    if (cell == nullptr || !IsCellUnderWater(*cell, 0, 0.0f)) return 0;
    height = cell->WaterLevel() + types_.front().heightOffset;
    return 1;
}

int TerrainWater::GetCellWaterLevel(const std::int32_t col, const std::int32_t row, float& level) const {
    const TerrainCell* const cell = terrain_.Grid().GetCellAt(col, row);
    if (cell == nullptr || !cell->Has(kCellWater)) return 0;
    // This is the stored level without the type's height offset. Callers that compare it with
    // ground must add the offset themselves.
    level = cell->WaterLevel();
    return 1;
}

int TerrainWater::FindWaterAround(const std::int32_t col, const std::int32_t row, float& level) const {
    // Searches column by column from the lower corner and takes the first water found, so with
    // unequal levels around the point the order decides. The point itself is part of the search.
    for (std::int32_t c = col - 1; c <= col + 1; ++c) {
        for (std::int32_t r = row - 1; r <= row + 1; ++r) {
            if (GetCellWaterLevel(c, r, level) != 0) return 1;
        }
    }
    return 0;
}

// --- Meshes ------------------------------------------------------------------------------------------

void TerrainWater::BuildChunkWater(TerrainChunk& chunk) const {
    // Frees first, so the meshes are appended to an empty list and a rebuild cannot double them.
    FreeChunkWater(chunk);
    const ChunkCellRange range = terrain_.Grid().GetChunkCellRange(chunk);
    for (std::size_t t = 0; t < types_.size(); ++t) {
        // The quads are counted before they are built, so the vectors can be reserved once.
        std::size_t count = 0;
        for (std::int32_t row = range.row0; row < range.row1; ++row) {
            for (std::int32_t col = range.col0; col < range.col1; ++col)
                count += (CountWaterCorners(col, row, t) > 0) ? 1 : 0;
        }
        // Stops instead of skipping, because DrawChunkWater uses one number for both the mesh and
        // its type: leaving out type 0 but adding type 1 would put that mesh at index 0.
        if (count == 0) break;
        const WaterType& type = types_[t];
        const auto repeat = static_cast<float>(std::max(type.repeat, 1));
        WaterMesh& mesh = chunk.waterMeshes.emplace_back();
        mesh.positions.reserve(4 * count);
        mesh.texCoords.reserve(4 * count);
        mesh.colours.reserve(4 * count);
        mesh.indices.reserve(6 * count);
        std::uint16_t q = 0;
        for (std::int32_t row = range.row0; row < range.row1; ++row) {
            for (std::int32_t col = range.col0; col < range.col1; ++col) {
                // One corner under water is enough for the whole quad, so the surface runs on into
                // the ground and the shoreline forms where the two cross.
                if (!(CountWaterCorners(col, row, t) > 0)) continue;
                for (int k = 0; k < 4; ++k) {
                    const TerrainCell& corner =
                        *terrain_.Grid().GetCellAt(col + kQuadCornerX[k], row + kQuadCornerY[k]);
                    const float surface = corner.WaterLevel() + type.heightOffset;
                    mesh.positions.push_back({corner.WorldX(), corner.WorldY(), surface});
                    mesh.texCoords.push_back({static_cast<float>(col % type.repeat) / repeat +
                                                  static_cast<float>(kQuadCornerX[k]) / repeat,
                                              static_cast<float>(row % type.repeat) / repeat +
                                                  static_cast<float>(kQuadCornerY[k]) / repeat});
                    // The colour depends on the depth at this corner, which may be negative on the
                    // dry side; GetWaterColour then answers with the shallow end of the ramp.
                    // Shading is left to DrawChunkWater, so a change of it needs no new mesh.
                    mesh.colours.push_back(
                        GetWaterColour(surface - terrain_.GetCellHeightParts(corner, kHeightFull)));
                }
                // Each quad has its own four vertices, shared with no neighbour, so quad 3 starts
                // at vertex 12 and uses 12, 13, 14 and 14, 13, 15.
                const auto base = static_cast<std::uint16_t>(4 * q);
                for (const int i : {0, 1, 2, 2, 1, 3})
                    mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
                ++q;
            }
        }
    }
    // Comes last because the shore models are stored in the chunk's first mesh.
    PlaceShoreModels(chunk);
}

void TerrainWater::FreeChunkWater(TerrainChunk& chunk) {
    // The shore models belong to the first mesh, so they are released while that mesh still
    // exists.
    FreeShoreModels(chunk);
    chunk.waterMeshes.clear();
}

// --- Animation and drawing ---------------------------------------------------------------------------

void TerrainWater::AnimateWater(const ViewVolume& /*view*/, const float elapsed) {
    for (WaterType& type : types_) {
        // The bobbing moves by speed and direction and is then held at the limit it crossed, so a
        // long elapsed time cannot carry the surface beyond its range.
        type.offsetHeight += elapsed * type.speed[2] * static_cast<float>(type.directionHeight);
        if (type.offsetHeight > type.maximum[2]) {
            type.offsetHeight = type.maximum[2];
            type.directionHeight = -1;
        } else if (type.offsetHeight < type.minimum[2]) {
            type.offsetHeight = type.minimum[2];
            type.directionHeight = 1;
        }
        type.offsetU += elapsed * type.speed[0] * static_cast<float>(type.directionU);
        type.offsetV += elapsed * type.speed[1] * static_cast<float>(type.directionV);
        CorrectScroll(type.offsetU, type.directionU, type.bounceU, type.minimum[0], type.maximum[0]);
        CorrectScroll(type.offsetV, type.directionV, type.bounceV, type.minimum[1], type.maximum[1]);
        type.time += elapsed;
        const auto frames = static_cast<std::int32_t>(type.textures.size());
        // Without textures or a positive rate there is no period to divide by, and the frame stays
        // as it is. Height and scroll have already moved by then.
        if (frames == 0 || !(type.frameRate > 0.0f)) continue;
        const float period = static_cast<float>(frames) / type.frameRate;
        // Takes the whole periods off the time. For 45 frames at 15 a second the period is 3, so
        // time 4 leaves 1 and gives step 15, plus the start frame.
        const float within = type.time - static_cast<float>(CellTowardZero(type.time / period)) * period;
        const std::int32_t step =
            CellTowardZero(static_cast<float>(frames) * within / period) + type.startFrame;
        // The start frame can push the step past the end or below zero. A remainder in C++ keeps
        // the sign, so -2 of 45 frames is first -2, then 43.
        type.frame = ((step % frames) + frames) % frames;
    }
    // Runs after the loop because the models ride on the height offset just computed.
    UpdateShoreModels();
}

void TerrainWater::DrawChunkWater(const TerrainChunk& chunk, const std::size_t t) {
    // The callers ask for every type on every visible chunk, so a chunk without that mesh is the
    // normal case here.
    if (t >= chunk.waterMeshes.size() || t >= types_.size()) return;
    const WaterMesh& mesh = chunk.waterMeshes[t];
    if (mesh.indices.empty()) return;
    const WaterType& type = types_[t];
    const std::size_t count = mesh.positions.size();
    // The work arrays are shared by all chunks and only grow. They may hold more than count
    // entries, so the size passed on must be count and not their own.
    if (positions_.size() < count) {
        positions_.resize(count);
        texCoords_.resize(count);
        colours_.resize(count);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3& p = mesh.positions[i];
        // The stored mesh stays at rest; the bobbing and the scroll are added to copies. That way
        // the animation needs no rebuild and rounding does not build up from frame to frame.
        positions_[i] = {p.x, p.y, p.z + type.offsetHeight};
        texCoords_[i] = {mesh.texCoords[i].u + type.offsetU, mesh.texCoords[i].v + type.offsetV};
        // Looked up at the resting point, so the shading does not change with the bobbing.
        colours_[i] = Shade(mesh.colours[i], terrain_.GetShadingColorAt(p));
    }
    Vector3 centre;
    float radius = 0.0f;
    chunk.GetBoundingSphere(centre, radius);
    SelectLights(kMaxChunkLights, centre.x, centre.y, centre.z);
    static const Vector3 kUp{0.0f, 0.0f, 1.0f};
    SetVertexMode(kWaterVertexMode);
    SetVertexLayout(kWaterVertexLayout);
    // The normal has a stride of 0, so one upward vector serves all vertices. It is static because
    // the device is handed its address.
    SetVertexArrays(static_cast<int>(count), positions_.data(), sizeof(Vector3), &kUp, 0,
                    colours_.data(), sizeof(std::uint32_t), nullptr, 0, texCoords_.data(),
                    sizeof(TexCoord2), nullptr, 0);
    const platform::objects::RefObject* const texture =
        type.textures.empty() ? nullptr : type.textures[static_cast<std::size_t>(type.frame)].Get();
    BindTextureForDrawing(texture, static_cast<std::uint32_t>(type.textureMode), type.blendMode);
    DrawIndexedPrimitives(kPrimitiveTriangleList, static_cast<int>(mesh.indices.size()), mesh.indices.data());
    ReleaseVertexArrays();
}

void TerrainWater::QueueWater() {
    if ((terrain_.Options() & kOptionWaterShown) == 0) return;
    // Counts down from the last type to 0; the test comes before the decrement, so the unsigned
    // index does not wrap inside the loop.
    for (std::size_t t = types_.size(); t-- > 0;) {
        for (const TerrainChunk* const chunk : terrain_.Drawing().visibleChunks) {
            Vector3 centre;
            float radius = 0.0f;
            chunk->GetBoundingSphere(centre, radius);
            // The index is a pointer difference, so the visible list must point into the grid's
            // own chunk array. The type takes the low eight bits, which leaves room for 256 types.
            const auto index = static_cast<std::uintptr_t>(chunk - terrain_.Grid().Chunks().data());
            QueueModelDraw(kWaterDrawPriority, centre, radius, DrawQueuedWater, &terrain_, (index << 8) | t);
        }
    }
}

void TerrainWater::DrawWater() {
    if ((terrain_.Options() & kOptionWaterShown) == 0) return;
    // Draws at once instead of queueing, in the same type order as QueueWater, and flushes the
    // model queues afterwards.
    for (std::size_t t = types_.size(); t-- > 0;) {
        for (const TerrainChunk* const chunk : terrain_.Drawing().visibleChunks) DrawChunkWater(*chunk, t);
    }
    FlushModelDrawQueues();
}

// --- Shore models ------------------------------------------------------------------------------------

void TerrainWater::PlaceShoreModels(TerrainChunk& chunk) const {
    // The list lives in the first mesh, so a chunk without water has no place for shore models.
    if (!ShoreModelsEnabled() || chunk.waterMeshes.empty()) return;
    FreeShoreModels(chunk);
    const WaterDataTable* const table = GetWaterDataTable();
    PlacedModelLoader* const loader = GetPlacedModelLoader();
    if (table == nullptr || types_.empty()) return;
    const ChunkCellRange range = terrain_.Grid().GetChunkCellRange(chunk);
    std::vector<ShoreModel>& shores = chunk.waterMeshes.front().shoreModels;
    for (std::int32_t row = range.row0; row < range.row1; ++row) {
        for (std::int32_t col = range.col0; col < range.col1; ++col) {
            const bool cliff = terrain_.IsCliffQuad(col, row);
            // Cliff quads and open shores have separate switches, and each quad obeys only its
            // own.
            if (cliff ? !cliffShoreModels_ : !openShoreModels_) continue;
            int mask = 0;
            float surface = 0.0f;
            for (int k = 0; k < 4; ++k) {
                const TerrainCell& corner =
                    *terrain_.Grid().GetCellAt(col + kQuadCornerX[k], row + kQuadCornerY[k]);
                // Uses the shore depth, not zero, so corners in very shallow water count as land
                // when the kind of shore is chosen.
                if (!IsCellUnderWater(corner, 0, shoreDepth_)) continue;
                mask |= kQuadCornerBit[k];
                // The last corner that is deep enough sets the height. With none, the mask stays
                // 0.
                surface = corner.WaterLevel() + types_.front().heightOffset;
            }
            // The mask has one bit per wet corner and picks a row of the table: the kind of model,
            // or a negative number for none, and then the number of angle steps.
            const int kind = names::kShoreTable[mask][0];
            if (kind < 0) continue;
            char path[300];
            if (table->GetShoreModelPath(types_.front().code, kind, path, sizeof path, -1) == 0)
                continue;
            platform::objects::RefPtr<PlacedModel> model =
                loader != nullptr ? loader->Load(path, 0) : nullptr;
            if (model == nullptr) {
                WarnFormatted(names::kShoreModelFailedFormat, path, nullptr, 1);
                continue;
            }
            PlacedModel* const raw = model.Get();
            raw->StartAnimation(names::kShoreAnimationPrefix, false);
            // Starts the animation again on a notification. The callback holds the bare pointer
            // because the owning reference is moved into the list just below.
            raw->BindNotifications([raw](int) { raw->StartAnimation(names::kShoreAnimationPrefix, false); });
            const TerrainCell& first = *terrain_.Grid().GetCellAt(col, row);
            // Places the model in the middle of the quad, half a cell from its first corner.
            shores.push_back({std::move(model), first.WorldX() + kU / 2.0f, first.WorldY() + kU / 2.0f,
                              surface,
                              static_cast<float>(names::kShoreTable[mask][1]) * names::kShoreAngleUnit});
        }
    }
}

void TerrainWater::FreeShoreModels(TerrainChunk& chunk) {
    // Clears the list but keeps the mesh, so the models can be placed again without building the
    // water.
    if (!chunk.waterMeshes.empty()) chunk.waterMeshes.front().shoreModels.clear();
}

void TerrainWater::ApplyShoreModelFrame(ShoreModel& shore) const {
    const TerrainCell* const cell =
        terrain_.Grid().CellAt(terrain_.Grid().GetNearestCellIndex({shore.x, shore.y, 0.0f}));
    const float level = cell != nullptr ? cell->WaterLevel() : shore.z;
    // Adds the current bobbing, so a model rises and falls with the surface that DrawChunkWater
    // draws, plus a fixed lift above it.
    const float z =
        level + types_.front().heightOffset + types_.front().offsetHeight + names::kShoreModelLift;
    const float c = RealCos(shore.angle);
    const float s = RealSin(shore.angle);
    Matrix4 transform;
    transform.Set(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, shore.x, shore.y, z, 1);
    shore.model->Draw(transform, 1.0f, PlacedDrawParams{}, PlacedDrawParams{});
}

void TerrainWater::UpdateShoreModels() const {
    // The check for types matters because ApplyShoreModelFrame reads the first one unchecked.
    if (!ShoreModelsEnabled() || types_.empty()) return;
    for (TerrainChunk* const chunk : terrain_.Drawing().visibleChunks) {
        if (chunk->waterMeshes.empty()) continue;
        for (ShoreModel& shore : chunk->waterMeshes.front().shoreModels) ApplyShoreModelFrame(shore);
    }
}

void TerrainWater::UpdateShoreModelFog(TerrainChunk& chunk) const {
    if (chunk.waterMeshes.empty()) return;
    for (ShoreModel& shore : chunk.waterMeshes.front().shoreModels) {
        const Vector3 at{shore.x, shore.y, shore.z};
        const bool inView = terrain_.GetShadingClassAt(at) == 4;
        // In view the model takes the shading colour with full alpha. Elsewhere it is set to zero
        // and hidden as well.
        shore.model->SetColour(inView ? (terrain_.GetShadingColorAt(at) | 0xFF000000u) : 0u);
        shore.model->SetShown(inView);
    }
}

// --- The brush and the repair ------------------------------------------------------------------------

void TerrainWater::PaintWater(const int kind, const TypeCode cliffCode, const int size, const bool square,
                              const bool setLevels, const Vector3& position, CompoundUndoAction* const undo) {
    // Kinds below 5 are not water. They are turned away first, so they do not add the cliff type
    // to the map.
    if (kind < 5 || terrain_.Cliffs().FindOrAdd(cliffCode, true) < 0) return;
    const TerrainCell* const centre = terrain_.Grid().CellAt(terrain_.Grid().GetNearestCellIndex(position));
    if (centre == nullptr) return;
    const float ground = terrain_.GetCellHeightParts(*centre, kHeightFull);
    // Fixes layer, ground and water level from the centre point. Calls without setLevels reuse
    // these values, so a stroke keeps one level over uneven ground; the first call of a stroke has
    // to set them.
    if (setLevels) {
        const bool wet = centre->Has(kCellWater);
        int delta = kind == 5 ? -2 : kind == 6 ? -1 : 0;
        if (wet) {
            const float surface =
                centre->WaterLevel() + WaterHeightOffset(0) - (kind == 5 ? deepWaterDepth_ : 0.0f);
            // Counts whole layers from ground to surface, with one more down when the ground is
            // above it: half a layer above gives 0 - 1 = -1. Kind 5 aims below the surface by the
            // deep water depth.
            delta = CellTowardZero((surface - ground) / kU) - (ground > surface ? 1 : 0);
        }
        brushLayer_ = centre->Level() + delta;
        brushGround_ = centre->Height();
        brushLevel_ = wet ? centre->WaterLevel() : ground;
    }
    TerrainUndoAction* const action = TerrainUndoAction::AppendTo(undo);
    std::vector<TerrainGrid::BrushPoint> points;
    terrain_.Grid().CollectBrushPoints(position, size, !square, points);
    for (const TerrainGrid::BrushPoint& p : points) {
        // Changes a copy, so the grid still holds the old state when SetCellWithUndo gets the new
        // one.
        TerrainCell record = *terrain_.Grid().GetCellAt(p.col, p.row);
        record.SetFlag(kCellWater, true);
        record.SetRawWater(EncodeHeight(brushLevel_));
        terrain_.SetCellWithUndo(static_cast<std::int32_t>(record.Number()), record, action,
                                 kChangeEverything);
    }
    // Has to follow the loop: it loads a type only if the grid already has a flagged point.
    SetUpWater(false);
    // The ground under the water flat at the centre's bare height, then the levels the water needs.
    terrain_.SetBrushLevel(brushGround_);
    // Two sizes wider than the water, so the ground is levelled beyond its edge too.
    terrain_.ApplyHeightBrush(2, size + 2, square, false, position, false, undo);
    terrain_.Cliffs().SetStrokeLevel(brushLayer_);
    terrain_.Cliffs().ApplyBrush(terrain_, 2, cliffCode, size, square, false, position, undo);
}

bool TerrainWater::HasUnequalNeighbour(const std::int32_t col, const std::int32_t row,
                                       const float level) const {
    for (std::int32_t c = col - 1; c <= col + 1; ++c) {
        for (std::int32_t r = row - 1; r <= row + 1; ++r) {
            float other = 0.0f;
            if (GetCellWaterLevel(c, r, other) != 0 &&
                std::fabs(other - level) >= names::kWaterLevelTolerance)
                return true;
        }
    }
    return false;
}

void TerrainWater::FixChunkWater(const TerrainChunk& chunk, const int cliffIndex,
                                 TerrainUndoAction* const action) {
    if (GetEditorWaterGuard() == 0) return;
    const ChunkCellRange range = terrain_.Grid().GetChunkCellRange(chunk);
    // The ranges include the far column and row, unlike those in BuildChunkWater, because points
    // are repaired here and not quads. Neighbouring chunks share these points.
    for (std::int32_t col = range.col0; col <= range.col1; ++col) {
        for (std::int32_t row = range.row0; row <= range.row1; ++row) {
            TerrainCell record = *terrain_.Grid().GetCellAt(col, row);
            const auto point = static_cast<std::int32_t>(record.Number());
            const float ground = terrain_.GetCellHeightParts(record, kHeightFull);
            if (record.Has(kCellWater)) {
                const float level = record.WaterLevel();
                // Water is removed where its surface lies below the ground or where a neighbour's
                // water stands at another level, since one sheet cannot join two levels.
                if (level + WaterHeightOffset(0) < ground || HasUnequalNeighbour(col, row, level)) {
                    record.SetFlag(kCellWater, false);
                    terrain_.SetCellWithUndo(point, record, action, kChangeEverything);
                }
                continue;
            }
            float level = 0.0f;
            // Dry points matter only beside water; others are left alone and record no undo.
            if (FindWaterAround(col, row, level) == 0) continue;
            SetUpWater(false);
            // The dry point takes over the level but not the flag, so it stays land.
            record.SetRawWater(EncodeHeight(level));
            const float surface = level + WaterHeightOffset(0);
            if (ground < surface) {
                // Lifts the ground above the surface: half a layer below it gives 0 + 1, one layer
                // up; exactly one layer below gives two. The highest layer caps this.
                const int raised = std::min(CellTowardZero((surface - ground) / kU) + record.Level() + 1,
                                            terrain_.MaxLayer());
                record.SetLevel(static_cast<std::uint8_t>(std::max(raised, 0)));
            }
            if (cliffIndex != -1)
                record.layer = static_cast<std::uint8_t>((record.layer & 0x0F) | ((cliffIndex & 0x0F) << 4));
            terrain_.SetCellWithUndo(point, record, action, kChangeEverything);
            terrain_.Grid().GetCellAt(col, row)->depth = 1;
        }
    }
}

void TerrainWater::FloodLowGround() {
    if (types_.empty()) return;
    // The offset alone is the surface of water at level zero, which is what ground is measured
    // against here.
    const float surface = types_.front().heightOffset;
    bool changed = false;
    for (std::size_t i = 0; i < terrain_.Grid().CellCount(); ++i) {
        TerrainCell& cell = *terrain_.Grid().CellAt(static_cast<std::int32_t>(i));
        if (!(terrain_.GetCellHeightParts(cell, kHeightFull) < surface)) continue;
        // Points already flooded this way are passed over, so a second run finds no change and
        // neither rebuilds the chunks nor marks the map as modified.
        if (cell.Has(kCellWater) && cell.RawWater() == names::kResetRawHeight) continue;
        cell.SetFlag(kCellWater, true);
        cell.SetRawWater(names::kResetRawHeight);
        changed = true;
    }
    if (!changed) return;
    terrain_.MarkAllChunks(kChangeEverything);
    terrain_.SetModified(true);
}

void TerrainWater::FixWater(const std::vector<TerrainChunk*>& chunks, const int cliffIndex,
                            TerrainUndoAction* const action) {
    // Passes on a copy, so the caller's list stays the same whatever FinishCliffEdit does with it.
    std::vector<TerrainChunk*> list = chunks;
    terrain_.FinishCliffEdit(TerrainCellRect{}, list, action, nullptr, cliffIndex);
}

void TerrainWater::FlushShoreModels() {
    // Acts on the model draw queues as a whole, so other queued models, and water from QueueWater,
    // go with the shore models.
    FlushModelDrawQueues();
}

void TerrainWater::FreeAllShoreModels() {
    for (TerrainChunk& chunk : terrain_.Grid().Chunks()) FreeShoreModels(chunk);
}

void TerrainWater::Switch(bool& value, const bool on) {
    // Setting the same value again costs nothing; a real change marks all chunks, since shore
    // models are placed only when a chunk's water is built.
    if (value == on) return;
    value = on;
    terrain_.MarkAllChunks(kChangeArt);
}

void TerrainWater::SetShoreModels(const bool on) {
    Switch(shoreModels_, on);
}

void TerrainWater::SetCliffShoreModels(const bool on) {
    Switch(cliffShoreModels_, on);
}

void TerrainWater::SetOpenShoreModels(const bool on) {
    Switch(openShoreModels_, on);
}

bool TerrainWater::TestWaterArea(const WorldRect& area, std::vector<std::uint8_t>* const mask) const {
    return terrain_.Pathing().TestPathingArea(area, {2, 0, 0}, mask);
}

// Water levels are counted in cliff levels.
int TerrainWater::GetWaterDepthLevels(const std::int32_t col, const std::int32_t row) const {
    const TerrainCell* const cell = terrain_.Grid().GetCellAt(col, row);
    if (cell == nullptr || !cell->Has(kCellWater)) return 0;
    const float depth =
        cell->WaterLevel() + WaterHeightOffset(0) - terrain_.GetCellHeightParts(*cell, kHeightFull);
    // Rounds up, so any depth above zero is at least one level: half a layer gives 1, one and a
    // half give 2. Flagged points whose ground reaches the surface give 0.
    return depth > 0.0f ? static_cast<int>(std::ceil(depth / names::kLayerHeight)) : 0;
}

}  // namespace tessera
