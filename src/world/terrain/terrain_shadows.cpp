// The shadow map: 4 x 4 texels per cell holding a baked shadow, a count of shadow stamps, a
// boundary mark and the shade they give; the map's flag-byte file that keeps the baked shadows;
// baking from the relief; and the per-chunk textures that show the shadows combined with the
// visibility shading.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/desktop_messages.h"
#include "base/game_constants.h"
#include "base/real_math.h"
#include "base/render_statistics.h"
#include "base/editor_support/wait_panels.h"
#include "gfx/device_facade.h"
#include "gfx/textures.h"
#include "platform/support/files.h"
#include "world/terrain/terrain_shadows.h"

#include "world/terrain/terrain.h"
#include "world/terrain/terrain_render_cache.h"

namespace tessera {

namespace names = world_names;
namespace support = platform::support;

namespace {

// A map byte holds the baked flag in bit 0, the stamp count in bits 1 to 3, the boundary mark in
// bit 4 and the shade in bits 5 to 7. The shade is derived from the baked flag and the count, so
// any change to either must go through ShadeTexel.
constexpr std::uint8_t kBaked = 0x01;
constexpr std::uint8_t kCountMask = 0x0E;
constexpr std::uint8_t kBoundaryMark = 0x10;
constexpr std::int32_t kTexelsPerCell = 4;
// A chunk texture is 16 texels a side. The baking code divides texel numbers by a literal 16 to
// find the chunk, so the two have to change together.
constexpr std::int32_t kChunkTexels = 16;

// The path without its extension: the last full stop after the last separator and what follows.
std::string BaseNameOf(const char* path) {
    std::string name = path != nullptr ? path : "";
    const std::size_t separator = name.find_last_of("\\/");
    const std::size_t dot = name.rfind('.');
    // A full stop in a folder name is not an extension: "maps.v2/hill" stays whole because its dot
    // comes before the separator, while "maps/hill.map" becomes "maps/hill".
    if (dot != std::string::npos && (separator == std::string::npos || dot > separator)) name.resize(dot);
    return name;
}

}  // namespace

// Rebuilds the top three bits from the lower ones, so calling it twice changes nothing. The baked
// flag counts like one more stamp. No shadow gives shade 0, the first gives 3 and each further one
// adds 1 up to 7. Example: 0x05 is baked plus two stamps, count 3, shade 5, result 0xA5.
std::uint8_t TerrainShadows::ShadeTexel(const std::uint8_t texel) {
    const int count = ((texel & kCountMask) >> 1) + (texel & kBaked);
    const int shade = count == 0 ? 0 : std::min(count + 2, 7);
    return static_cast<std::uint8_t>((texel & 0x1F) | (shade << 5));
}

void TerrainShadows::SetUpSunDirection() {
    SetSunVector({GetGameConstFloat(names::kTerrainSection, names::kSunDirectionKey, 0),
                  GetGameConstFloat(names::kTerrainSection, names::kSunDirectionKey, 1),
                  GetGameConstFloat(names::kTerrainSection, names::kSunDirectionKey, 2)});
}

// Takes the direction the light travels in and stores its unit opposite, which points towards the
// sun. A zero vector gives a sun straight overhead. The chunk reach is worked out here from the
// terrain's present height range, so after a change of relief it stays as it was until this runs
// again.
void TerrainShadows::SetSunVector(const Vector3& sun) {
    const float length = RealSqrt(sun.x * sun.x + sun.y * sun.y + sun.z * sun.z);
    sunDirection_ = length > 0.0f ? Vector3{-sun.x / length, -sun.y / length, -sun.z / length}
                                  : Vector3{0.0f, 0.0f, 1.0f};
    const float range = terrain_.MaxHeight() - terrain_.MinHeight() + names::kShadowReachMargin;
    const float chunk = names::kTerrainCellSize * static_cast<float>(names::kChunkCells);
    // Horizontal length of the longest shadow along one axis, in whole chunks with one added for
    // any part. With a direction of 0.6 across and 0.8 up, a range of 40 gives 30 units; over
    // chunks of 20 units that is 1 + 1 = 2. An axis without slant reaches 0 chunks, so only the
    // texel's own column or row of chunks is searched.
    const auto reach = [&](const float along) {
        if (sunDirection_.z == 0.0f) return 0;
        const float s = std::fabs(along / sunDirection_.z) * range;
        return static_cast<std::int32_t>(s / chunk) + (s > 0.0f ? 1 : 0);
    };
    reachX_ = reach(sunDirection_.x);
    reachY_ = reach(sunDirection_.y);
}

// Takes its size from the grid, so the grid must already have its new dimensions. Baked flags,
// stamp counts and boundary marks are all lost.
void TerrainShadows::ResetShadowMap() {
    map_.assign(static_cast<std::size_t>(terrain_.Shadows().ShadowMapColumns()) *
                    static_cast<std::size_t>(terrain_.Shadows().ShadowMapRows()),
                0);
}

// Carries the map over after the grid has changed size; the grid must already be the new one. The
// margins are cells added before the first row, before the first column, after the last row and
// after the last column, in that order. A negative margin cuts cells off.
void TerrainShadows::ResizeShadowMap(const std::array<std::int32_t, 4>& margins) {
    const std::int32_t columns = terrain_.Shadows().ShadowMapColumns();
    const std::int32_t rows = terrain_.Shadows().ShadowMapRows();
    // The old size is worked back from the new one. With 12 cells across now and margins[1] = 2,
    // margins[3] = 0, there are 48 columns now and 40 before, and new column 8 takes old column 0.
    const std::int32_t oldColumns = columns - kTexelsPerCell * (margins[1] + margins[3]);
    const std::int32_t oldRows = rows - kTexelsPerCell * (margins[0] + margins[2]);
    std::vector<std::uint8_t> old = std::move(map_);
    ResetShadowMap();
    // If the saved bytes do not have exactly the size the margins imply, nothing is copied and the
    // map stays cleared, since the row arithmetic below would otherwise read the wrong texels.
    const bool oldFits =
        oldColumns > 0 && oldRows > 0 &&
        old.size() == static_cast<std::size_t>(oldColumns) * static_cast<std::size_t>(oldRows);
    for (std::int32_t row = 0; row < rows && oldFits; ++row) {
        const std::int32_t oldRow = row - kTexelsPerCell * margins[0];
        if (oldRow < 0 || oldRow >= oldRows) continue;
        for (std::int32_t col = 0; col < columns; ++col) {
            const std::int32_t oldCol = col - kTexelsPerCell * margins[1];
            if (oldCol < 0 || oldCol >= oldColumns) continue;
            // The byte is copied whole, so its shade already agrees with its flag and count and
            // needs no new ShadeTexel call.
            map_[static_cast<std::size_t>(col + row * columns)] =
                old[static_cast<std::size_t>(oldCol + oldRow * oldColumns)];
        }
    }
    // The textures are tied to chunk numbers, which shift with the grid size, so they are all made
    // anew. The boundary marks follow because they depend on the cells' flags and neighbours in
    // the new grid.
    CreateShadowTextures();
    MarkAllBoundaryTexels();
}

// Drops the texel data only; the device textures stay until FreeShadowTextures. With the map
// empty, stamping, boundary marking and baking return without doing anything.
void TerrainShadows::Clear() {
    map_.clear();
    combinedBytes_.clear();
}

// --- The flag-byte file ------------------------------------------------------------------------------

int TerrainShadows::LoadFlagBytes(const char* path) {
    // The map is cleared before the file is looked for, so a missing or unreadable file leaves a
    // map without shadows rather than the previous map's. Those two cases return 0 without a
    // message; a file of the wrong size shows one.
    ResetShadowMap();
    terrain_.AllocShadingMaps();
    const std::string name = BaseNameOf(path) + names::kFlagBytesExtension;
    if (!support::FileExists(name.c_str())) return 0;
    char* data = nullptr;
    std::size_t size = 0;
    if (!support::LoadFile(name.c_str(), &data, &size)) return 0;
    const int result = ReadFlagBytes(reinterpret_cast<const std::uint8_t*>(data), size);
    support::FreeFileData(data);
    return result;
}

// The file has no header: one byte for each texel in map order, so its length must equal the map's
// exactly. The map must therefore be sized before this is called, as LoadFlagBytes does.
int TerrainShadows::ReadFlagBytes(const std::uint8_t* const data, const std::size_t size) {
    if (data == nullptr || size != map_.size()) {
        ShowMessageText(names::kFlagBytesSizeKey, nullptr);
        return 0;
    }
    for (std::size_t i = 0; i < size; ++i) {
        // Any byte other than zero means baked. The stamp count and boundary mark of the texel are
        // kept, so stamps applied earlier still add to the new shade.
        const std::uint8_t texel =
            static_cast<std::uint8_t>((map_[i] & ~kBaked) | (data[i] != 0 ? kBaked : 0));
        map_[i] = ShadeTexel(texel);
    }
    MarkAllShadowTexturesDirty();
    MarkAllBoundaryTexels();
    return 1;
}

int TerrainShadows::SaveMapFlagBytes(const char* path) const {
    const std::string name = BaseNameOf(path) + names::kFlagBytesExtension;
    return SaveFlagBytes(name.c_str());
}

// Only the baked flag is written, as 0xFF or 0x00. Stamp counts and boundary marks are not kept in
// the file, so whoever loads it has to apply the stamps again.
void TerrainShadows::WriteFlagBytes(std::vector<std::uint8_t>& out) const {
    out.resize(map_.size());
    for (std::size_t i = 0; i < map_.size(); ++i) out[i] = (map_[i] & kBaked) != 0 ? 0xFF : 0x00;
}

int TerrainShadows::SaveFlagBytes(const char* const path) const {
    std::vector<std::uint8_t> bytes;
    WriteFlagBytes(bytes);
    // A null path is refused before any writing; on either failure the message text is the path
    // itself, or an empty text when there is none.
    if (path == nullptr || !support::WriteFileWhole(path, bytes.data(), bytes.size())) {
        ShowMessageText(path != nullptr ? path : "", nullptr);
        return 0;
    }
    return 1;
}

// --- Baking --------------------------------------------------------------------------------------------

int TerrainShadows::BakeShadows() {
    if (terrain_.Grid().Cells().empty() || map_.empty()) return 0;
    std::vector<ShadowCaster> casters;
    if (casters_ != nullptr) casters_->CollectShadowCasters(casters);
    BeginWaitPanel(1);
    LoadingProgress(names::kBakeShadowsTitleKey, 0, "");
    const std::int32_t columns = terrain_.Shadows().ShadowMapColumns();
    const std::int32_t rows = terrain_.Shadows().ShadowMapRows();
    const WorldRect& bounds = terrain_.Grid().Bounds();
    const float step = names::kShadowTexelLength;
    // Heights are sampled once at the texel centres, because the march below reads them many times
    // and the caster tests start from them. The lift is added to all of them alike, so it does not
    // alter the comparison of one texel with another.
    std::vector<float> heights(map_.size());
    for (std::int32_t r = 0; r < rows; ++r) {
        if (r % names::kBakeShadowsProgressRows == 0)
            LoadingProgress(names::kBakeShadowsTitleKey, 50 * r / rows, "");
        for (std::int32_t c = 0; c < columns; ++c) {
            const Vector3 centre{bounds.minX + (static_cast<float>(c) + 0.5f) * step,
                                 bounds.minY + (static_cast<float>(r) + 0.5f) * step, 0.0f};
            heights[static_cast<std::size_t>(c + r * columns)] =
                terrain_.GetCellHeight(centre, kHeightMesh) + names::kShadowGridLift;
        }
    }
    std::vector<std::uint8_t> work = map_;
    // The old baked flags are cleared first, as the steps that follow can only set them; without
    // this a shadow would outlast the hill that cast it.
    for (std::uint8_t& texel : work) texel = ShadeTexel(static_cast<std::uint8_t>(texel & ~kBaked));

    // March from every texel towards where the light travels; ground below the ray is in shade.
    const Vector3 d{-sunDirection_.x, -sunDirection_.y, -sunDirection_.z};
    // The march moves one whole texel at a time along the axis on which the light travels further,
    // so no texel is skipped on it. On a tie it goes along Y.
    const bool alongX = d.x != 0.0f && std::fabs(d.y / d.x) < 1.0f;
    const float major = alongX ? d.x : d.y;
    // Both horizontal parts are zero here only when the light falls straight down; the relief then
    // casts no shadow and the divisions by major must not run.
    if (major != 0.0f) {
        const int sign = major > 0.0f ? 1 : -1;
        // Change on the other axis for one step on the major one. For a light direction of -0.6 in
        // x and 0.3 in y, sign is -1 and minorStep is -1 * 0.3 / -0.6 = 0.5, so y gains half a
        // texel while x loses one.
        const float minorStep = static_cast<float>(sign) * (alongX ? d.y : d.x) / major;
        // Height gained by the ray in one step, negative for falling light. With d.x = 0.8 and d.z
        // = -0.6 the ray sinks by 0.75 of a texel length each time.
        const float rise = step * d.z / std::fabs(major);
        for (std::int32_t r = 0; r < rows; ++r) {
            for (std::int32_t c = 0; c < columns; ++c) {
                float ray = heights[static_cast<std::size_t>(c + r * columns)] + rise;
                std::int32_t m = alongX ? c : r;
                // Starting from the middle of the texel makes the floor below pick the texel the
                // ray really passes through.
                float minor = static_cast<float>(alongX ? r : c) + 0.5f;
                for (;;) {
                    m += sign;
                    minor += minorStep;
                    // Rounding down matters at the edge: -0.2 becomes -1 and ends the march, where
                    // a plain cast would give 0 and go on marking the first row or column.
                    const std::int32_t n = static_cast<std::int32_t>(std::floor(minor));
                    const std::int32_t tc = alongX ? m : n;
                    const std::int32_t tr = alongX ? n : m;
                    if (tc < 0 || tr < 0 || tc >= columns || tr >= rows) break;
                    const auto i = static_cast<std::size_t>(tc + tr * columns);
                    // Ground that reaches the ray is lit by it and ends the march. What lies
                    // beyond is left to the march that starts from that higher ground.
                    if (heights[i] >= ray) break;
                    work[i] |= kBaked;
                    ray += rise;
                }
            }
        }
    }
    BakeCasters(casters, heights, work);
    // The marching and the caster tests set only the baked bit, so the shade bits are brought into
    // line here, before the map is replaced.
    for (std::uint8_t& texel : work) texel = ShadeTexel(texel);
    map_ = std::move(work);
    MarkAllShadowTexturesDirty();
    EndWaitPanel();
    return 1;
}

// Every texel under which a caster's shadow test hits towards the sun is shaded; only casters in
// the chunks a shadow can reach from the texel's chunk are asked.
void TerrainShadows::BakeCasters(const std::vector<ShadowCaster>& casters, const std::vector<float>& heights,
                                 std::vector<std::uint8_t>& work) const {
    if (casters.empty()) return;
    const std::int32_t columns = terrain_.Shadows().ShadowMapColumns();
    const std::int32_t rows = terrain_.Shadows().ShadowMapRows();
    const std::int32_t chunkColumns = terrain_.Grid().ChunkColumns();
    const WorldRect& bounds = terrain_.Grid().Bounds();
    // Casters are filed by the chunk their position falls in. Those outside the grid or without a
    // test are left out here, which is why the loop below can call the test unchecked.
    std::vector<std::vector<std::size_t>> byChunk(terrain_.Grid().Chunks().size());
    for (std::size_t i = 0; i < casters.size(); ++i) {
        const std::int32_t chunk = terrain_.Grid().GetChunkIndexAt(casters[i].position);
        if (chunk >= 0 && static_cast<std::size_t>(chunk) < byChunk.size() && casters[i].test != nullptr)
            byChunk[static_cast<std::size_t>(chunk)].push_back(i);
    }
    const float step = names::kShadowTexelLength;
    for (std::int32_t r = 0; r < rows; ++r) {
        if (r % names::kBakeShadowsProgressRows == 0)
            LoadingProgress(names::kBakeShadowsTitleKey, 50 + 50 * r / rows, "");
        const std::int32_t chunkRow = r / 16;
        for (std::int32_t c = 0; c < columns; ++c) {
            const auto texel = static_cast<std::size_t>(c + r * columns);
            const Vector3 from{bounds.minX + (static_cast<float>(c) + 0.5f) * step,
                               bounds.minY + (static_cast<float>(r) + 0.5f) * step, heights[texel]};
            const std::int32_t chunkCol = c / 16;
            bool shaded = false;
            // The search window is the texel's chunk widened by the reach on both sides and cut to
            // the grid. In chunk column 0 with a reach of 1, columns 0 and 1 are searched. The
            // first hit ends all three loops, since one caster is enough.
            for (std::int32_t cr = std::max(chunkRow - reachY_, 0);
                 cr <= std::min(chunkRow + reachY_, terrain_.Grid().ChunkRows() - 1) && !shaded; ++cr) {
                for (std::int32_t cc = std::max(chunkCol - reachX_, 0);
                     cc <= std::min(chunkCol + reachX_, chunkColumns - 1) && !shaded; ++cc) {
                    for (const std::size_t i : byChunk[static_cast<std::size_t>(cc + cr * chunkColumns)]) {
                        float distance = 0.0f;
                        // The ray starts at the lifted ground height and runs towards the sun. A
                        // hit at distance 0 or less is ignored, so a caster touching the starting
                        // point does not shade it by that alone.
                        if (casters[i].test(casters[i].object, from, sunDirection_, distance) &&
                            distance > 0.0f) {
                            shaded = true;
                            break;
                        }
                    }
                }
            }
            if (shaded) work[texel] |= kBaked;
        }
    }
}

// --- Stamps --------------------------------------------------------------------------------------------

const ShadowStamp& TerrainShadows::FindShadowStamp(const char* const name) {
    const std::string key = std::string(names::kShadowStampPrefix) + (name != nullptr ? name : "");
    const auto found = stampCache_.find(key);
    if (found != stampCache_.end()) return found->second;
    ShadowStamp stamp;
    const TextureRef texture =
        name != nullptr && name[0] != '\0' ? LoadTextureByBaseName(name) : TextureRef();
    if (const auto* const image = dynamic_cast<const Texture*>(texture.Get())) {
        const std::int32_t width = image->width();
        const std::int32_t height = image->height();
        if (width > 0 && height > 0 &&
            image->pixels().size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
            stamp.width = width;
            stamp.height = height;
            stamp.mask.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            for (std::int32_t i = 0; i < height; ++i) {
                for (std::int32_t j = 0; j < width; ++j) {
                    // The image is read from its last row upwards, so mask row 0 is the bottom of
                    // the picture: at height 4 it comes from image row 3. This matches map rows,
                    // which grow with world y.
                    const std::uint32_t pixel =
                        image->pixels()[static_cast<std::size_t>(j + (height - 1 - i) * width)];
                    // The top byte of the pixel decides whether the texel casts shadow: 129 is in,
                    // 128 is out. Bits 16 to 23 separately mark the anchor, the texel that is laid
                    // on the object's position. If several are marked, the last one in mask order
                    // counts.
                    stamp.mask[static_cast<std::size_t>(j + i * width)] = (pixel >> 24) > 128 ? 0xFF : 0x00;
                    if (((pixel >> 16) & 0xFF) != 0) {
                        stamp.anchorColumn = j;
                        stamp.anchorRow = i;
                    }
                }
            }
        }
    }
    return stampCache_.emplace(key, std::move(stamp)).first->second;
}

void TerrainShadows::ApplyShadowStamp(const char* const name, const Vector3& position, const bool add) {
    ApplyShadowStampAt(FindShadowStamp(name), position, add);
}

// Adds one to, or takes one from, the stamp count under each set mask texel. To undo a stamp, call
// it with the same stamp and position and add false, before the grid's size or bounds change, so
// that the same texels are hit.
void TerrainShadows::ApplyShadowStampAt(const ShadowStamp& stamp, const Vector3& position, const bool add) {
    if (stamp.width <= 0 || stamp.height <= 0 || map_.empty()) return;
    const std::int32_t columns = terrain_.Shadows().ShadowMapColumns();
    const std::int32_t rows = terrain_.Shadows().ShadowMapRows();
    const WorldRect& bounds = terrain_.Grid().Bounds();
    // World position to texel, scaled by the map's full extent: with bounds from 0 to 100 and 400
    // rows, y = 30 gives row 120.
    const auto row = static_cast<std::int32_t>((position.y - bounds.minY) * static_cast<float>(rows) /
                                               (bounds.maxY - bounds.minY));
    const auto col = static_cast<std::int32_t>((position.x - bounds.minX) * static_cast<float>(columns) /
                                               (bounds.maxX - bounds.minX));
    const std::int32_t originRow = row - stamp.anchorRow;
    const std::int32_t originCol = col - stamp.anchorColumn;
    // The part of the stamp that lies on the map, with the end row and column excluded. An origin
    // column of -2 and a width of 5 leave columns 0 to 2, read from mask columns 2 to 4.
    const TexelRect clipped{std::max(originRow, 0), std::max(originCol, 0),
                            std::min(originRow + stamp.height, rows),
                            std::min(originCol + stamp.width, columns)};
    if (clipped.IsEmpty()) return;
    for (std::int32_t r = clipped.row0; r < clipped.row1; ++r) {
        for (std::int32_t c = clipped.col0; c < clipped.col1; ++c) {
            if (stamp.mask[static_cast<std::size_t>((c - originCol) + (r - originRow) * stamp.width)] == 0)
                continue;
            std::uint8_t& texel = map_[static_cast<std::size_t>(c + r * columns)];
            int count = (texel & kCountMask) >> 1;
            // The count stays within 0 to 7, so it fits its three bits and never spills into the
            // boundary mark or the baked flag.
            if (add && count < 7) ++count;
            if (!add && count > 0) --count;
            texel = ShadeTexel(static_cast<std::uint8_t>((texel & ~kCountMask) | (count << 1)));
        }
    }
    MarkShadowTexturesDirty(clipped);
}

// --- Boundary marks ------------------------------------------------------------------------------------

void TerrainShadows::MarkBoundaryTexels(const TerrainCellRect& cells) {
    const std::int32_t width = terrain_.Grid().Width();
    const std::int32_t height = terrain_.Grid().Height();
    if (width == 0 || height == 0 || map_.empty()) return;
    const TerrainCellRect wide{std::max(cells.minRow - 1, 0), std::max(cells.minCol - 1, 0),
                               std::min(cells.maxRow + 1, height - 1),
                               std::min(cells.maxCol + 1, width - 1)};
    if (wide.maxRow < wide.minRow || wide.maxCol < wide.minCol) return;
    const std::int32_t columns = terrain_.Shadows().ShadowMapColumns();
    const TexelRect texels{kTexelsPerCell * wide.minRow, kTexelsPerCell * wide.minCol,
                           kTexelsPerCell * (wide.maxRow + 1), kTexelsPerCell * (wide.maxCol + 1)};
    // The outer three texels stay: they belong to cells outside the rectangle as well.
    for (std::int32_t r = texels.row0 + 3; r < texels.row1 - 3; ++r) {
        for (std::int32_t c = texels.col0 + 3; c < texels.col1 - 3; ++c)
            map_[static_cast<std::size_t>(c + r * columns)] &=
                static_cast<std::uint8_t>(~kBoundaryMark);
    }
    for (std::int32_t row = wide.minRow; row <= wide.maxRow; ++row) {
        for (std::int32_t col = wide.minCol; col <= wide.maxCol; ++col) {
            // Only the low byte of the cell's flags is compared, so higher flag bits cannot make a
            // cell count as boundary.
            if ((terrain_.Grid().GetCellAt(col, row)->flags & 0xFF) < kCellBoundary) continue;
            // The ring is left out on the edges of the widened rectangle, which also keeps the
            // writes on the map. For row 5 within 4 to 6 the marked rows are 19 to 24; for row 4
            // they start at 16, not 15.
            const std::int32_t r0 = kTexelsPerCell * row - (row > wide.minRow ? 1 : 0);
            const std::int32_t r1 = kTexelsPerCell * (row + 1) + (row < wide.maxRow ? 1 : 0);
            const std::int32_t c0 = kTexelsPerCell * col - (col > wide.minCol ? 1 : 0);
            const std::int32_t c1 = kTexelsPerCell * (col + 1) + (col < wide.maxCol ? 1 : 0);
            for (std::int32_t r = r0; r < r1; ++r) {
                for (std::int32_t c = c0; c < c1; ++c)
                    map_[static_cast<std::size_t>(c + r * columns)] |= kBoundaryMark;
            }
        }
    }
    MarkShadowTexturesDirty(texels);
}

void TerrainShadows::MarkChunkBoundaryTexels(const TerrainChunk& chunk) {
    const ChunkCellRange range = terrain_.Grid().GetChunkCellRange(chunk);
    // The chunk's range excludes its end row and column while a cell rectangle includes them,
    // hence the two subtractions.
    MarkBoundaryTexels({range.row0, range.col0, range.row1 - 1, range.col1 - 1});
}

void TerrainShadows::MarkAllBoundaryTexels() {
    MarkBoundaryTexels({0, 0, terrain_.Grid().Height() - 1, terrain_.Grid().Width() - 1});
}

// Only sets a flag on the chunks that the texels touch; the device textures are invalidated
// separately by InvalidateShadowTextures.
void TerrainShadows::MarkShadowTexturesDirty(const TexelRect& texels) {
    const std::int32_t chunkColumns = terrain_.Grid().ChunkColumns();
    std::vector<TerrainChunk>& chunks = terrain_.Grid().Chunks();
    if (texels.IsEmpty()) return;
    const std::int32_t c0 = std::max(texels.col0 / kChunkTexels, 0);
    const std::int32_t r0 = std::max(texels.row0 / kChunkTexels, 0);
    // The end column is excluded, so the last texel is one before it: columns 0 to 16 touch chunk
    // 0 only, while columns 10 to 18 touch chunks 0 and 1.
    const std::int32_t c1 = std::min((texels.col1 - 1) / kChunkTexels, chunkColumns - 1);
    const std::int32_t r1 = std::min((texels.row1 - 1) / kChunkTexels, terrain_.Grid().ChunkRows() - 1);
    for (std::int32_t r = r0; r <= r1; ++r) {
        for (std::int32_t c = c0; c <= c1; ++c) {
            const auto i = static_cast<std::size_t>(c + r * chunkColumns);
            if (i < chunks.size()) chunks[i].state |= kChunkShadowStale;
        }
    }
}

void TerrainShadows::MarkAllShadowTexturesDirty() {
    for (TerrainChunk& chunk : terrain_.Grid().Chunks()) chunk.state |= kChunkShadowStale;
}

// --- Combining with the shading --------------------------------------------------------------------

void TerrainShadows::AddSaturated(const std::uint8_t* const a, const std::uint8_t* const b, std::uint8_t* const out,
                           const std::size_t n) {
    std::size_t i = 0;
    const auto aligned = [](const void* p) { return (reinterpret_cast<std::uintptr_t>(p) & 7u) == 0; };
    if (aligned(a) && aligned(b) && aligned(out)) {
        constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7FULL;
        constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t x = 0;
            std::uint64_t y = 0;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            // Byte-wise sums without carries between bytes, then every byte that overflowed set
            // to 0xFF.
            const std::uint64_t sum = ((x & kLow) + (y & kLow)) ^ ((x ^ y) & kHigh);
            // For one byte, 0xF0 + 0x20 leaves sum 0x10 and carry 0x80. Then 0x100 - 0x01 = 0xFF
            // fills that byte, so the result is 0xFF. A byte without overflow has carry 0 and
            // keeps its sum.
            const std::uint64_t carry = ((x & y) | ((x | y) & ~sum)) & kHigh;
            const std::uint64_t result = sum | ((carry << 1) - (carry >> 7));
            std::memcpy(out + i, &result, 8);
        }
    }
    for (; i < n; ++i) out[i] = static_cast<std::uint8_t>(std::min(255, a[i] + b[i]));
}

// Adds the shadow map to the visibility shading for the current window and asks for the touched
// textures to be refilled. The map is laid out over the whole terrain, the other two arrays over
// the window only, so the window must lie within the map.
void TerrainShadows::CombineShadowTexels() {
    const TexelRect& window = terrain_.CombinedArea();
    const std::vector<std::uint8_t>& shadingTexels = terrain_.ShadingTexels();
    const std::size_t size =
        static_cast<std::size_t>(window.Width()) * static_cast<std::size_t>(window.Height());
    const bool moved = combinedBytesArea_.row0 != window.row0 || combinedBytesArea_.col0 != window.col0 ||
                       combinedBytesArea_.row1 != window.row1 || combinedBytesArea_.col1 != window.col1;
    // A new position or size makes the stored sums meaningless, so they start again from zero; a
    // moved window is then recombined entirely, whatever the dirty area says.
    if (moved || combinedBytes_.size() != size) combinedBytes_.assign(size, 0);
    combinedBytesArea_ = window;
    if (map_.empty() || shadingTexels.size() != size) return;
    const TexelRect& asked = moved ? window : terrain_.DirtyArea();
    const TexelRect dirty{std::max(asked.row0, window.row0), std::max(asked.col0, window.col0),
                          std::min(asked.row1, window.row1), std::min(asked.col1, window.col1)};
    if (dirty.IsEmpty()) return;
    const std::int32_t columns = terrain_.Shadows().ShadowMapColumns();
    const auto width = static_cast<std::size_t>(dirty.Width());
    for (std::int32_t r = dirty.row0; r < dirty.row1; ++r) {
        const std::size_t inWindow =
            static_cast<std::size_t>(dirty.col0 - window.col0) +
            static_cast<std::size_t>(r - window.row0) * static_cast<std::size_t>(window.Width());
        // The whole map byte enters the sum. The shade sits in its top three bits and so
        // dominates: a single stamp, byte 0x62, adds 98 to the shading value.
        AddSaturated(&map_[static_cast<std::size_t>(dirty.col0 + r * columns)],
                     &shadingTexels[inWindow], &combinedBytes_[inWindow], width);
    }
    // Neighbouring chunk textures meet at a seam: the texels on both sides take their average.
    const auto w = static_cast<std::size_t>(window.Width());
    // Seams are counted from the window's own start, so they fall on real chunk edges only if the
    // window begins on one. The pass covers the whole window; a pair that is already equal stays
    // equal. Values 100 and 51 both become 75.
    for (std::int32_t r = kChunkTexels; r < window.Height(); r += kChunkTexels) {
        for (std::size_t c = 0; c < w; ++c) {
            std::uint8_t& below = combinedBytes_[c + static_cast<std::size_t>(r - 1) * w];
            std::uint8_t& above = combinedBytes_[c + static_cast<std::size_t>(r) * w];
            below = above = static_cast<std::uint8_t>((below + above) >> 1);
        }
    }
    // Running after the row seams, this makes all four texels equal where four chunks meet, apart
    // from nothing but rounding already done above.
    for (std::int32_t r = 0; r < window.Height(); ++r) {
        for (std::int32_t c = kChunkTexels; c < window.Width(); c += kChunkTexels) {
            std::uint8_t& left =
                combinedBytes_[static_cast<std::size_t>(c - 1) + static_cast<std::size_t>(r) * w];
            std::uint8_t& right =
                combinedBytes_[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * w];
            left = right = static_cast<std::uint8_t>((left + right) >> 1);
        }
    }
    InvalidateShadowTextures(dirty);
}

std::int32_t TerrainShadows::ShadowMapColumns() const {
    return 4 * terrain_.Grid().Width();
}

std::int32_t TerrainShadows::ShadowMapRows() const {
    return 4 * terrain_.Grid().Height();
}

void TerrainShadows::MarkBoundaryTexelsInList(const std::vector<TerrainChunk*>& chunks) {
    for (const TerrainChunk* const chunk : chunks) MarkChunkBoundaryTexels(*chunk);
}

void TerrainShadows::InvalidateAllShadowTextures() {
    InvalidateShadowTextures({0, 0, ShadowMapRows(), ShadowMapColumns()});
}

std::uint8_t TerrainShadows::GetCombinedTexel(const std::int32_t col, const std::int32_t row) const {
    return CombinedTexel(terrain_.CombinedArea(), col, row);
}

// Column and row count over the whole map, not the window. Outside the window, or before anything
// has been combined, the value is 0.
std::uint8_t TerrainShadows::CombinedTexel(const TexelRect& window, const std::int32_t col,
                                           const std::int32_t row) const {
    if (col < window.col0 || col >= window.col1 || row < window.row0 || row >= window.row1) return 0;
    const std::size_t i =
        static_cast<std::size_t>(col - window.col0) +
        static_cast<std::size_t>(row - window.row0) * static_cast<std::size_t>(window.Width());
    return i < combinedBytes_.size() ? combinedBytes_[i] : 0;
}

// --- Chunk textures ----------------------------------------------------------------------------------

void TerrainShadows::FillShadowTexture(const int phase, int, int, int, void* const user, int* const pitch,
                                       const void** const pixels) {
    if (phase != kFillLevel || user == nullptr) return;
    const auto& record = *static_cast<const TextureRecord*>(user);
    TerrainShadows& shadows = *record.shadows;
    shadows.FillShadowTexels(record.chunk, shadows.scratch_.data());
    if (pitch != nullptr) *pitch = shadows.terrain_.Shading().Is16Bit() ? 2 * kChunkTexels : 4 * kChunkTexels;
    if (pixels != nullptr) *pixels = shadows.scratch_.data();
}

// Turns the combined values of one chunk into colours through the shading ramps. The buffer must
// hold 16 x 16 texels of the current depth. While the textures are being built it writes nothing.
void TerrainShadows::FillShadowTexels(const std::size_t chunk, void* const pixels) const {
    if (buildingTextures_ || chunk >= terrain_.Grid().Chunks().size()) return;
    const TerrainChunk& c = terrain_.Grid().Chunks()[chunk];
    const TerrainShading& shading = terrain_.Shading();
    const TexelRect& window = terrain_.CombinedArea();
    // Two views of the same buffer; only the one that matches the colour depth is written.
    auto* const wide = static_cast<std::uint32_t*>(pixels);
    auto* const narrow = static_cast<std::uint16_t*>(pixels);
    const std::int32_t columns = terrain_.Shadows().ShadowMapColumns();
    for (std::int32_t i = 0; i < kChunkTexels; ++i) {
        for (std::int32_t j = 0; j < kChunkTexels; ++j) {
            const std::int32_t row = c.row * kChunkTexels + i;
            const std::int32_t col = c.column * kChunkTexels + j;
            const std::size_t texel = static_cast<std::size_t>(col + row * columns);
            // The column test is needed because a chunk at the right edge may extend past the map,
            // and the flat index would then land in the next row. Marked texels take ramp 1, and
            // only while the shadow palette is on.
            const bool boundary = shading.ShadowPalette() && texel < map_.size() && col < columns &&
                                  (map_[texel] & kBoundaryMark) != 0;
            const int ramp = boundary ? 1 : 0;
            const std::uint8_t value = CombinedTexel(window, col, row);
            const auto k = static_cast<std::size_t>(j + i * kChunkTexels);
            if (shading.Is16Bit()) {
                narrow[k] = shading.RampEntry16(ramp, value);
            } else {
                wide[k] = terrain_.Shading().RampEntry(ramp, value);
            }
        }
    }
}

void TerrainShadows::CreateShadowTextures() {
    const bool wide16 = terrain_.Shading().Is16Bit();
    buildingTextures_ = true;
    FreeShadowTextures();
    // Each texture keeps the address of its record as user data, so the list must not reallocate
    // while it grows. Reserving the full count first guarantees this; adding records later without
    // it would leave those addresses dangling.
    textures_.reserve(terrain_.Grid().Chunks().size());
    for (std::size_t i = 0; i < terrain_.Grid().Chunks().size(); ++i) {
        // One record for each chunk, in chunk order, even if no texture results. Invalidation and
        // drawing find a texture by its chunk number and check it for null or leave that to the
        // binding call.
        TextureRecord& record = textures_.emplace_back(TextureRecord{this, i, nullptr});
        DeviceTextureDesc desc;
        desc.width = kChunkTexels;
        desc.height = kChunkTexels;
        desc.format = wide16 ? 1 : 0;
        desc.flags = kTextureSingleLevel | (wide16 ? kTextureSource16Bit : 0u);
        desc.userData = &record;
        desc.fill = FillShadowTexture;
        CreateDeviceTexture(desc, &record.texture);
    }
    buildingTextures_ = false;
}

void TerrainShadows::FreeShadowTextures() {
    for (const TextureRecord& record : textures_) {
        if (record.texture != nullptr) DestroyDeviceTexture(record.texture);
    }
    textures_.clear();
}

// Asks for a full refill of every chunk texture the rectangle touches, even if only one of its
// texels changed.
void TerrainShadows::InvalidateShadowTextures(const TexelRect& texels) {
    if (texels.IsEmpty()) return;
    const std::int32_t chunkColumns = terrain_.Grid().ChunkColumns();
    for (std::int32_t r = texels.row0 / kChunkTexels; r <= (texels.row1 - 1) / kChunkTexels; ++r) {
        for (std::int32_t c = texels.col0 / kChunkTexels; c <= (texels.col1 - 1) / kChunkTexels; ++c) {
            const auto i = static_cast<std::size_t>(c + r * chunkColumns);
            // The column test keeps a rectangle that reaches past the last chunk column from
            // touching the first chunk of the next row.
            if (c < chunkColumns && i < textures_.size() && textures_[i].texture != nullptr)
                InvalidateTextureRect(textures_[i].texture, 0, 0, kChunkTexels, kChunkTexels);
        }
    }
}

}  // namespace tessera

// --- Drawing -------------------------------------------------------------------------------------------

namespace tessera {

namespace {

// Corners of a cell in the order its four vertices are numbered; the two triangles below share the
// edge between corners 1 and 2.
constexpr std::int32_t kQuadX[4] = {0, 1, 0, 1};
constexpr std::int32_t kQuadY[4] = {0, 0, 1, 1};
constexpr std::uint16_t kQuadTriangles[6] = {0, 1, 2, 2, 1, 3};
// Samples stay half a texel inside the 16 x 16 texture.
constexpr float kShadowCoordScale = 15.0f / 16.0f;
// With the scale, position 0 becomes 0.5 / 16 and position 1 becomes 15.5 / 16, the centres of the
// first and last texels, so filtering does not reach beyond the texture's edge.
constexpr float kShadowCoordOffset = 0.5f / 16.0f;
constexpr int kShadowVertexMode = 0;
constexpr int kShadowVertexLayout = 2;
constexpr std::int32_t kShadowBlend = 2;

}  // namespace

// Builds the second set of coordinates for the ground's own vertices, four for each cell in row
// order. The order has to match the vertices in the ground's render cache, because DrawChunkShadow
// pairs the two arrays by index.
void TerrainShadows::BuildChunkShadowCoords(TerrainChunk& chunk) const {
    const ChunkCellRange range = terrain_.Grid().GetChunkCellRange(chunk);
    const auto across = static_cast<float>(range.col1 - range.col0);
    const auto down = static_cast<float>(range.row1 - range.row0);
    chunk.shadowTexCoords.clear();
    chunk.shadowIndices.clear();
    std::uint16_t q = 0;
    for (std::int32_t y = range.row0; y < range.row1; ++y) {
        for (std::int32_t x = range.col0; x < range.col1; ++x, ++q) {
            for (int k = 0; k < 4; ++k) {
                chunk.shadowTexCoords.push_back(
                    {static_cast<float>(x + kQuadX[k] - range.col0) / across * kShadowCoordScale +
                         kShadowCoordOffset,
                     static_cast<float>(y + kQuadY[k] - range.row0) / down * kShadowCoordScale +
                         kShadowCoordOffset});
            }
            // Squares drawn as pieces carry their shadows on the pieces.
            if (terrain_.IsDrawnAsPiece(x, y)) continue;
            for (const std::uint16_t i : kQuadTriangles)
                chunk.shadowIndices.push_back(static_cast<std::uint16_t>(4 * q + i));
        }
    }
}

void TerrainShadows::DrawShadows(const bool drawChunks, const bool drawExtra) {
    // Reset before the early return, so the count reads 0 when shadows are switched off or the
    // ground is not drawn.
    lastDraws_ = 0;
    if ((terrain_.Options() & kOptionShadows) == 0 || !terrain_.IsGroundDrawn()) return;
    if (drawChunks) {
        for (const TerrainChunk* const chunk : terrain_.Drawing().visibleChunks) DrawChunkShadow(*chunk);
    }
    if (drawExtra && (terrain_.Options() & kOptionShadowDecals) != 0) terrain_.Decals().DrawDecalsOfKind(0);
}

void TerrainShadows::DrawChunkShadow(const TerrainChunk& chunk) {
    const RenderCacheSlot* const ground = terrain_.Drawing().renderCache->Get(chunk.slot);
    // Without cached ground vertices, or with a different number of them than of shadow
    // coordinates, the chunk is skipped, since the indices could point past the shorter array.
    if (ground == nullptr || chunk.shadowIndices.empty() ||
        ground->positions.size() != chunk.shadowTexCoords.size()) {
        return;
    }
    // The chunk's number comes from its address, so the reference must be to an element of the
    // grid's own list, never to a copy.
    const auto index = static_cast<std::size_t>(&chunk - terrain_.Grid().Chunks().data());
    DeviceTexture* const texture = index < textures_.size() ? textures_[index].texture : nullptr;
    SetVertexMode(kShadowVertexMode);
    SetVertexLayout(kShadowVertexLayout);
    BindTextureHandleForDrawing(texture, 0, kShadowBlend);
    // The ground's positions and normals are drawn again with the shadow coordinates, so the
    // shadow lies exactly on the surface without vertices of its own.
    SetVertexArrays(static_cast<int>(ground->positions.size()), ground->positions.data(), sizeof(Vector3),
                    ground->normals.data(), sizeof(Vector3), nullptr, 0, nullptr, 0,
                    chunk.shadowTexCoords.data(), sizeof(TexCoord2), nullptr, 0);
    DrawIndexedPrimitives(kPrimitiveTriangleList, static_cast<int>(chunk.shadowIndices.size()),
                          chunk.shadowIndices.data());
    ReleaseVertexArrays();
    // Counts cells rather than draw calls: six indices make one cell, so 96 indices add 16.
    lastDraws_ += static_cast<std::uint32_t>(chunk.shadowIndices.size() / 6);
}

}  // namespace tessera
