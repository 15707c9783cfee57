/*
 * Places, ages, hides and draws short-lived quads on ground or water. PlaceGroundMark looks up a
 * kind by name, and the first lookup of a kind registers its two phases with one of five batches;
 * each mark then carries just the phase ids, its corners and its age. The batches live in the
 * world record and are made together on first request. Each frame UpdateGroundMarks ages the
 * marks, SetGroundMarkVisibility sets their view flag from the fog cells, and DrawGroundMarks
 * sends each batch as one triangle list. Definitions and batches depend on each other through the
 * phase ids, so they are released together.
 */
#include "world/effects/ground_marks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/editor_mode.h"
#include "base/matrix4.h"
#include "base/type_code.h"
#include "gfx/device_facade.h"
#include "object/classes/visible_model.h"
#include "platform/support/text.h"
#include "sound/agent_sounds.h"
#include "world/view/visibility_source.h"
#include "world/effects/world_effect_services.h"
#include "world/effects/world_effect_tables.h"
#include "world/world_facade.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = world_names;

// Positions of the columns in the table's column list, passed to Column(). The order is fixed by
// that list: kSound comes out as 29, the last of the 30 columns given to Definitions(). Each
// colour takes four neighbouring columns beginning with red, hence the steps of 4.
enum Column : std::size_t {
    kTextureDir = 2,
    kTextureFile,
    kAtlasRows,
    kAtlasColumns,
    kBatch,
    kSize,
    kTimeA,
    kTimeB,
    kFirstCellA,
    kLastCellA,
    kRepeatA,
    kFirstCellB,
    kLastCellB,
    kRepeatB,
    kStartRed,
    kMiddleRed = kStartRed + 4,
    kEndRed = kMiddleRed + 4,
    kWaterMark = kEndRed + 4,
    kSound,
};

// Four characters and the terminator.
constexpr std::size_t kLabelSize = 5;
// Bits 12 to 15 of a visibility cell count as set whoever looks.
constexpr std::uint16_t kAlwaysSet = 0xF000;
// Rows by mask enabled + 2 x fog enabled; columns seen, unexplored, explored out of view.
constexpr int kInView = 4;
// The lookup compares with kInView alone, so 1 and 2 both hide the mark.
constexpr int kMarkVisibility[4][3] = {{4, 4, 4}, {4, 4, 1}, {4, 2, 2}, {4, 2, 1}};

// A table row in the form PlaceGroundMark needs. phaseA and phaseB are ids within the batch named
// here and mean nothing in another one. valid stays false when BuildDefinition gives up early.
struct GroundMarkDefinition {
    std::int32_t phaseA = -1;
    std::int32_t phaseB = -1;
    std::int32_t batch = 0;
    float size = 0.0f;
    char water[kLabelSize] = {};
    char sound[kLabelSize] = {};
    bool valid = false;
};

EffectDefinitions<GroundMarkDefinition>& Definitions() {
    static EffectDefinitions<GroundMarkDefinition> definitions(names::kGroundMarkTableFile,
                                                               names::kGroundMarkColumns, 30);
    return definitions;
}

// changed tells UpdateGroundMarks to resize the batches. It stays set while the marks are not
// shown, so a change made then is applied once they are shown again.
struct MarkScale {
    float scale = names::kGroundMarkStartScale;
    bool changed = false;
};

MarkScale& Scale() {
    static MarkScale scale;
    return scale;
}

// Rounds down. A scale of 0 gives a capacity of 0, with which AddQuad stores nothing.
std::int32_t CapacityAtScale() {
    return static_cast<std::int32_t>(names::kGroundMarkBaseCapacity * Scale().scale);
}

// Gates updating, visibility and drawing, but not placing: marks laid while the option is off are
// kept, and do not age until it is on again.
bool MarksShown() {
    const Terrain* const world = FindWorld();
    return world != nullptr && (world->Options() & kOptionGroundMarks) != 0;
}

// Blends the four bytes separately so that no channel carries into its neighbour. The result is
// cut to a whole number: from 0 to 255 at t = 0.5 gives 127.
std::uint32_t Lerp(const std::uint32_t a, const std::uint32_t b, const float t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = static_cast<float>((a >> shift) & 0xFF);
        const float cb = static_cast<float>((b >> shift) & 0xFF);
        const auto c = static_cast<std::uint32_t>(std::clamp(ca + (cb - ca) * t, 0.0f, 255.0f));
        out |= c << shift;
    }
    return out;
}

// Fills a definition on the first lookup of its name. Fetching the batch can itself create all
// five through SetUpBatches, which reads the shared row of this same table.
void BuildDefinition(EffectTable& table, const DataTableRowHandle& row, GroundMarkDefinition& out) {
    const auto getInt = [&](const std::size_t c) { return DataTableFile::GetInt(&row, table.Column(c)); };
    const auto getFloat = [&](const std::size_t c) { return DataTableFile::GetFloat(&row, table.Column(c)); };
    const auto colour = [&](const std::size_t red) {
        return ReadPackedColour(table, row, red + 3, red, red + 1, red + 2);
    };
    const std::int32_t batch = getInt(kBatch);
    // A row naming another batch would index past the five.
    if (batch < 0 || batch >= kGroundMarkBatchCount) return;
    GroundMarkBatch* const target = GetGroundMarkBatch(batch);
    if (target == nullptr) return;
    const float timeA = getFloat(kTimeA);
    const float timeB = getFloat(kTimeB);
    const std::uint32_t start = colour(kStartRed);
    const std::uint32_t middle = colour(kMiddleRed);
    const std::uint32_t end = colour(kEndRed);
    const GroundMarkPhase a{
        0.0f, timeA, getInt(kRepeatA), start, middle, getInt(kFirstCellA), getInt(kLastCellA)};
    // Phase B starts where A ends, in both time and colour, so the fade has no jump. Times of 2
    // and 5 seconds give 0 to 2 and 2 to 7.
    const GroundMarkPhase b{timeA, timeA + timeB,       getInt(kRepeatB),  middle,
                            end,   getInt(kFirstCellB), getInt(kLastCellB)};
    out.phaseB = target->RegisterPhase(b);
    out.phaseA = target->RegisterPhase(a);
    out.batch = batch;
    out.size = getFloat(kSize);
    platform::support::StrCopy(out.water, DataTableFile::GetText(&row, table.Column(kWaterMark)), kLabelSize);
    platform::support::StrCopy(out.sound, DataTableFile::GetText(&row, table.Column(kSound)), kLabelSize);
    out.valid = true;
}

const GroundMarkDefinition* FindDefinition(const char* const name) {
    return Definitions().Find(name, BuildDefinition);
}

// The atlas size and texture of the shared row, then the five batches' textures and blends.
void SetUpBatches(WorldRecord& record) {
    EffectTable& table = Definitions().Table();
    DataTableFile* const file = table.Get();
    std::int32_t rows = 1;
    std::int32_t columns = 1;
    std::string path;
    if (file != nullptr && file->HasRow(names::kGroundMarkSharedRow)) {
        const DataTableRowRef shared = file->GetRow(names::kGroundMarkSharedRow);
        // At least one row and one column, since Draw divides by both.
        rows = std::max(DataTableFile::GetInt(shared.Get(), table.Column(kAtlasRows)), 1);
        columns = std::max(DataTableFile::GetInt(shared.Get(), table.Column(kAtlasColumns)), 1);
        const char* const folder = DataTableFile::GetText(shared.Get(), table.Column(kTextureDir));
        const char* const texture = DataTableFile::GetText(shared.Get(), table.Column(kTextureFile));
        if (texture != nullptr) {
            path = std::string(folder != nullptr ? folder : "") + names::kEffectPathSeparator + texture;
        }
    }
    float bounds[4];
    GetWorldBounds(bounds);
    // Replaces all five at once. New batches have no phases, so definitions built against earlier
    // ones must not outlive them.
    for (auto& batch : record.groundMarks) {
        batch = std::make_unique<GroundMarkBatch>(
            bounds, names::kGroundMarkCellGrid, names::kGroundMarkCellGrid, rows, columns, CapacityAtScale());
    }
    const TextureRef texture = path.empty() ? TextureRef{} : graphics::LoadTextureByBaseName(path.c_str());
    for (std::int32_t i = 0; i < kGroundMarkBatchCount; ++i) {
        TextureBlendState state;
        InitTextureBlendState(state);
        state.flagMask = i == 0 || i == 4 ? 8u : 8u | 2u;
        state.stage0Operation = 1;
        // The state holds the device texture, while the reference passed to SetTexture beside it
        // is stored by the batch.
        state.stage0Texture = texture != nullptr ? graphics::GetDeviceTexture(texture.Get()) : nullptr;
        state.blendMode = names::kGroundMarkBlendModes[i];
        record.groundMarks[static_cast<std::size_t>(i)]->SetTexture(state, texture);
    }
    // The new batches were just built at the current scale, so no resize is pending.
    Scale().changed = false;
}

}  // namespace

GroundMarkBatch::GroundMarkBatch(const float bounds[4], float, float, const std::int32_t atlasRows,
                                 const std::int32_t atlasColumns, const std::int32_t capacity)
    : minX_(bounds[1]),
      minY_(bounds[0]),
      atlasRows_(std::max(atlasRows, 1)),
      atlasColumns_(std::max(atlasColumns, 1)),
      capacity_(std::max(capacity, 0)) {}

void GroundMarkBatch::SetTexture(const TextureBlendState& state, TextureRef texture) {
    state_ = state;
    texture_ = std::move(texture);
}

// The id is the index in phases_. Phases are never removed singly, so an id holds for the life of
// the batch.
std::int32_t GroundMarkBatch::RegisterPhase(const GroundMarkPhase& phase) {
    phases_.push_back(phase);
    return static_cast<std::int32_t>(phases_.size()) - 1;
}

// Null for an id out of range, including the default -1. The pointer lasts only until the next
// RegisterPhase, which may move the vector.
const GroundMarkPhase* GroundMarkBatch::Phase(const std::int32_t id) const {
    return id >= 0 && static_cast<std::size_t>(id) < phases_.size() ? &phases_[static_cast<std::size_t>(id)]
                                                                    : nullptr;
}

// Corners come in the order PlaceGroundMark builds them: 0 and 3 must be opposite, as their
// midpoint picks the fog cell.
void GroundMarkBatch::AddQuad(const std::array<Vector3, 4>& corners, const std::int32_t phaseA,
                              const std::int32_t phaseB) {
    if (capacity_ <= 0) return;
    // New marks go to the back, so the front one is the oldest.
    if (static_cast<std::int32_t>(marks_.size()) >= capacity_) marks_.erase(marks_.begin());
    Mark mark;
    mark.corners = corners;
    mark.phaseA = phaseA;
    mark.phaseB = phaseB;
    // Shown until the first visibility update says otherwise; the editor shows every mark.
    mark.flags = kMarkInView | (GetEditorModeFlag() == 0 ? kMarkUnderFog : 0u);
    const Vector3 centre{(corners[0].x + corners[3].x) * 0.5f, (corners[0].y + corners[3].y) * 0.5f, 0.0f};
    // Whole terrain cells from the world's minimum edge, held to 0 to 255 so that each index fits
    // its byte. An offset of 2.5 cells gives 2.
    const auto cell = [](const float offset) {
        return static_cast<std::uint32_t>(
            std::clamp(std::floor(offset / names::kTerrainCellSize), 0.0f, 255.0f));
    };
    // Column 3 and row 5 pack to 0x01000503. Bit 24 tells a mark in cell 0, 0 from one that has no
    // cell.
    mark.fogCell = cell(centre.x - minX_) | cell(centre.y - minY_) << 8 | 1u << 24;
    marks_.push_back(mark);
}

// Phase B's end is the mark's whole life, as phases count from birth. A mark whose phase id is
// unknown goes as well. erase_if keeps the order, so the oldest stays in front.
void GroundMarkBatch::Advance(const float elapsed) {
    for (Mark& mark : marks_) mark.age += elapsed;
    std::erase_if(marks_, [this](const Mark& mark) {
        const GroundMarkPhase* const last = Phase(mark.phaseB);
        return last == nullptr || mark.age >= last->end;
    });
}

void GroundMarkBatch::SetCapacity(const std::int32_t capacity) {
    capacity_ = std::max(capacity, 0);
    if (static_cast<std::int32_t>(marks_.size()) > capacity_)
        marks_.erase(marks_.begin(), marks_.end() - capacity_);
}

// Gathers the visible marks into one vertex and index list, so a batch costs a single draw call.
void GroundMarkBatch::Draw() {
    struct TexCoord {
        float u;
        float v;
    };
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> colours;
    std::vector<TexCoord> texCoords;
    std::vector<std::uint16_t> indices;
    lastDrawCount_ = 0;
    for (const Mark& mark : marks_) {
        if ((mark.flags & kMarkUnderFog) != 0 && (mark.flags & kMarkInView) == 0) continue;
        // 16-bit indices hold this many quads.
        if (positions.size() + 4 > 0xFFFF) break;
        const GroundMarkPhase* phase = Phase(mark.phaseA);
        // Phase A until its end, then B.
        if (phase == nullptr || mark.age >= phase->end) phase = Phase(mark.phaseB);
        if (phase == nullptr) continue;
        const float span = phase->end - phase->start;
        // A phase without length counts as finished, which avoids dividing by zero.
        const float t = span > 0.0f ? std::clamp((mark.age - phase->start) / span, 0.0f, 1.0f) : 1.0f;
        const std::int32_t cells = std::max(phase->lastCell - phase->firstCell + 1, 1);
        // Steps evenly through the cells, `repeat` times over. With 4 cells, repeat 2 and t = 0.6,
        // 4.8 becomes 4, and 4 % 4 is the first cell of the second run. The remainder also keeps t
        // = 1 from running past the last cell.
        const std::int32_t step =
            static_cast<std::int32_t>(t * static_cast<float>(cells * std::max(phase->repeat, 1))) % cells;
        const std::int32_t cell = phase->firstCell + step;
        const float cw = 1.0f / static_cast<float>(atlasColumns_);
        const float ch = 1.0f / static_cast<float>(atlasRows_);
        // Cells are numbered along a row first: in an atlas of 4 columns and 2 rows, cell 5 is
        // column 1, row 1, so u0 is 0.25 and v0 is 0.5.
        const float u0 = static_cast<float>(cell % atlasColumns_) * cw;
        const float v0 = static_cast<float>((cell / atlasColumns_) % atlasRows_) * ch;
        const std::uint32_t colour = Lerp(phase->startColour, phase->endColour, t);
        const auto base = static_cast<std::uint16_t>(positions.size());
        // Matches the corner order: right and left at the top, then right and left at the bottom.
        const TexCoord uv[4] = {{u0 + cw, v0}, {u0, v0}, {u0 + cw, v0 + ch}, {u0, v0 + ch}};
        for (int i = 0; i < 4; ++i) {
            positions.push_back(mark.corners[static_cast<std::size_t>(i)]);
            colours.push_back(colour);
            texCoords.push_back(uv[i]);
        }
        // Two triangles sharing the edge 1 to 2, both wound the same way.
        for (const int i : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<std::uint16_t>(base + i));
        ++lastDrawCount_;
    }
    if (indices.empty()) return;
    SetTextureBlendState(&state_);
    // These pointers lead into local vectors, so the arrays are released before the function
    // returns.
    SetVertexArrays(static_cast<int>(positions.size()), positions.data(), sizeof(Vector3), nullptr, 0,
                    colours.data(), sizeof(std::uint32_t), nullptr, 0, texCoords.data(), sizeof(TexCoord),
                    nullptr, 0);
    DrawIndexedPrimitives(kPrimitiveTriangleList, static_cast<int>(indices.size()), indices.data());
    ReleaseVertexArrays();
}

// Water decides first: where its surface lies above the point, the mark moves up to it, lies flat,
// and skips the tile check and the source's orientation.
std::int32_t PlaceGroundMark(const char* const name, const Vector3& position,
                             const ModelInstance* const source, const std::int32_t tileCheck) {
    Vector3 point = position;
    Matrix4 orientation = Matrix4::Identity();
    float water = 0.0f;
    const bool onWater = WorldGetWaterHeight(position, water) != 0 && water > position.z;
    if (onWater) {
        point.z = water;
    } else {
        if (tileCheck != 0 && WorldTileAcceptsGroundEffect(position) == 0) return 1;
        if (source != nullptr) orientation = source->GetOrientation();
    }
    const GroundMarkDefinition* definition = FindDefinition(name);
    if (definition == nullptr || !definition->valid) return 0;
    if (onWater) {
        if (definition->water[0] == '\0') return 0;
        // The ground kind supplies just the label; size, batch, phases and sound all come from the
        // water kind. The water kind's own water label is not followed.
        definition = FindDefinition(definition->water);
        if (definition == nullptr || !definition->valid) return 0;
    }
    const float s = definition->size;
    const float* const m = orientation.m;
    // Takes an offset in the mark's own plane into the world along the orientation's three axes.
    // The lift runs along the mark's own z axis, so on a slope it leaves the surface squarely.
    const auto corner = [&](const float x, const float y) {
        const float z = names::kGroundMarkLift;
        return Vector3{point.x + x * m[0] + y * m[4] + z * m[8], point.y + x * m[1] + y * m[5] + z * m[9],
                       point.z + x * m[2] + y * m[6] + z * m[10]};
    };
    GroundMarkBatch* const batch = GetGroundMarkBatch(definition->batch);
    if (batch == nullptr) return 0;
    // The size is half a side: 0.5 makes a quad 1 unit wide.
    batch->AddQuad({corner(s, s), corner(-s, s), corner(s, -s), corner(-s, -s)}, definition->phaseA,
                   definition->phaseB);
    if (std::strcmp(definition->sound, names::kGroundMarkNoSound) != 0 && definition->sound[0] != '\0') {
        PlaySoundLabelAt(CodeFromString(definition->sound), point, nullptr, 0);
    }
    return 1;
}

// Batches appear on demand, so a lookup after ReleaseGroundMarks builds them afresh.
GroundMarkBatch* GetGroundMarkBatch(const std::int32_t index) {
    if (index < 0 || index >= kGroundMarkBatchCount) return nullptr;
    WorldRecord& record = GetWorldRecord();
    if (record.groundMarks[static_cast<std::size_t>(index)] == nullptr) SetUpBatches(record);
    return record.groundMarks[static_cast<std::size_t>(index)].get();
}

std::int32_t SetGroundMarkScale(const float scale) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(scale >= 0.0f && scale <= 1.0f)) return 0;
    Scale().scale = scale;
    Scale().changed = true;
    GetWorldEffectServices().SetEmitterDensityScale(scale);
    return 1;
}

float GetGroundMarkScale() {
    return Scale().scale;
}

// Updates the view flag that Draw tests. Marks without kMarkUnderFog, such as those laid in the
// editor, are left alone.
void SetGroundMarkVisibility(const VisibilitySource& source) {
    if (!MarksShown()) return;
    const int mode = (source.maskEnabled != 0 ? 1 : 0) + (source.fogEnabled != 0 ? 2 : 0);
    // Without usable maps the column stays 0, which is in view in every mode.
    const bool readable = source.visible != nullptr && source.explored != nullptr && source.width > 0 &&
                          source.height > 0 && source.rowShift >= 0 && source.rowShift <= 16;
    for (auto& batch : GetWorldRecord().groundMarks) {
        if (batch == nullptr) continue;
        for (GroundMarkBatch::Mark& mark : batch->Marks()) {
            if ((mark.fogCell >> 24) == 0 || (mark.flags & kMarkUnderFog) == 0) continue;
            int column = 0;
            if (source.showAll != 0) {
                mark.flags |= kMarkInView;
                continue;
            }
            if (readable) {
                const std::int32_t col = std::min<std::int32_t>(mark.fogCell & 0xFF, source.width - 1);
                const std::int32_t row =
                    std::min<std::int32_t>((mark.fogCell >> 8) & 0xFF, source.height - 1);
                // A map row is 1 << rowShift cells long: column 3 and row 2 with a shift of 5 give
                // cell 67.
                const std::size_t cell =
                    static_cast<std::size_t>(col) + (static_cast<std::size_t>(row) << source.rowShift);
                const std::uint16_t mask = source.playerMask;
                const std::uint16_t explored = source.explored[cell] | kAlwaysSet;
                // One player of the mask seeing the cell is enough, but it counts as explored only
                // when all of them have explored it. With mask 0x3, visible 0 and explored 0x1
                // give column 1, unexplored.
                if (((source.visible[cell] | kAlwaysSet) & mask) != 0) {
                    column = 0;
                } else if ((explored & mask) != mask) {
                    column = 1;
                } else {
                    column = 2;
                }
            }
            const bool inView = kMarkVisibility[mode][column] == kInView;
            mark.flags = inView ? mark.flags | kMarkInView : mark.flags & ~kMarkInView;
        }
    }
}

// The emitters advance even when ground marks are switched off.
void UpdateGroundMarks(const Vector3& cameraPosition, const Vector3& cameraDirection, const float elapsed) {
    GetWorldEffectServices().UpdateEmitters(elapsed, cameraPosition, cameraDirection);
    if (!MarksShown()) return;
    // Read once before the loop and cleared after it, so that every batch gets the new capacity.
    const bool resize = Scale().changed;
    for (auto& batch : GetWorldRecord().groundMarks) {
        if (batch == nullptr) continue;
        batch->Advance(elapsed);
        if (resize) batch->SetCapacity(CapacityAtScale());
    }
    Scale().changed = false;
}

void DrawGroundMarks() {
    if (!MarksShown()) return;
    for (auto& batch : GetWorldRecord().groundMarks) {
        if (batch != nullptr) batch->Draw();
    }
}

// The definitions go with the batches because they hold phase ids. Kept, they would point new
// marks at phases the new batches never registered.
void ReleaseGroundMarks() {
    for (auto& batch : GetWorldRecord().groundMarks) batch.reset();
    Definitions().Release();
    GetWorldEffectServices().ReleaseEmitters();
}

}  // namespace tessera
