/*
 * Lays weather over the terrain. Records place a weather code over a rectangle and are attached to
 * the square cells it touches, where records of the same kind share one reference-counted particle
 * entry. Switching a record on reaches its cells' particles and, through the sound port, its
 * ambient sound. Each frame CollectVisibleCells and then CullHiddenCells settle the list of
 * visible cells that UpdateVisibleCells and DrawVisibleCells walk. Records refer to cells by
 * index, so rebuilding the cells requires attaching every record again, as UpdateBounds does.
 */
#include "world/terrain/terrain_weather.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/game_text.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/weather_data_table.h"
#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"
#include "world/world_sounds.h"

namespace tessera {

namespace names = world_names;
using platform::objects::MemoryStream;

namespace {

constexpr float kSize = names::kWeatherCellSize;
// Highest version Load accepts; Save writes it first.
constexpr std::uint32_t kSavedVersion = 0;

// Records keep codes in memory order (first character in the lowest byte); the tables and the
// callers use game order. The swap is its own inverse.
TypeCode GameOrder(const std::uint32_t code) {
    // Reverses the four bytes: 0x52416872 gives 0x52, 0x4100, 0x680000 and 0x72000000, which join
    // to 0x72684152.
    return (code >> 24) | ((code >> 8) & 0xFF00u) | ((code << 8) & 0xFF0000u) | (code << 24);
}

}  // namespace

// --- Cells -------------------------------------------------------------------------------------------

std::ptrdiff_t WeatherCell::IndexOf(const std::uint32_t code) const {
    // Entries are matched by kind, not by code, so two codes of one kind find the same entry.
    const int kind = WeatherDataTable::GetKind(GameOrder(code));
    for (std::size_t i = 0; i < particles.size(); ++i) {
        if (particles[i].kind == kind) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// The pointer goes into the particles vector, so a later Take or Release on this cell can
// invalidate it.
const WeatherParticles* WeatherCell::Find(const std::uint32_t code) const {
    const std::ptrdiff_t i = IndexOf(code);
    return i < 0 ? nullptr : &particles[static_cast<std::size_t>(i)];
}

// Counts one more record over this cell. Each Take needs one matching Release with a code of the
// same kind.
void WeatherCell::Take(const std::uint32_t code) {
    // The effect cell is built from the cell's area, height and chunk, so BuildCells must have
    // filled those in before the first Take.
    if (effects == nullptr)
        effects = std::make_unique<EffectCell>(area, averageHeight, chunk, GetWeatherDataTable());
    effects->AddEffect(GameOrder(code));
    const std::ptrdiff_t i = IndexOf(code);
    if (i >= 0) {
        ++particles[static_cast<std::size_t>(i)].references;
        return;
    }
    // A new entry starts switched off; whoever attaches an already enabled record must call Switch
    // afterwards.
    particles.push_back({WeatherDataTable::GetKind(GameOrder(code)), code, 1, false, 0, 0});
}

void WeatherCell::Release(const std::uint32_t code) {
    if (effects != nullptr) effects->RemoveEffect(GameOrder(code));
    const std::ptrdiff_t i = IndexOf(code);
    if (i < 0) return;
    // The entry goes only with its last reference: with two records of one kind, the first Release
    // leaves 1 and the second erases it.
    if (--particles[static_cast<std::size_t>(i)].references <= 0) particles.erase(particles.begin() + i);
}

void WeatherCell::Switch(const std::uint32_t code, const bool on) {
    if (effects != nullptr) {
        // Effects made since the last CollectVisibleCells have not been told whether the cell is
        // visible, so that state is passed on before emitting changes.
        effects->SetVisible(visible);
        effects->SetEffectEmitting(GameOrder(code), on);
    }
    const std::ptrdiff_t i = IndexOf(code);
    if (i >= 0) particles[static_cast<std::size_t>(i)].on = on;
}

// --- The grid ----------------------------------------------------------------------------------------

WeatherGrid::WeatherGrid(Terrain& terrain) : terrain_(terrain), bounds_(terrain.Grid().Bounds()) {
    BuildCells();
}

// Discards the old cells with their particles and effects. The records are left alone, so their
// cell indices mean nothing until AttachCells runs for them again.
void WeatherGrid::BuildCells() {
    cells_.clear();
    visible_.clear();
    columns_ = CellsAcross(bounds_.maxX - bounds_.minX);
    rows_ = CellsAcross(bounds_.maxY - bounds_.minY);
    cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
    for (std::int32_t row = 0; row < rows_; ++row) {
        for (std::int32_t col = 0; col < columns_; ++col) {
            WeatherCell& cell = cells_[static_cast<std::size_t>(col + row * columns_)];
            const float x = static_cast<float>(col) * kSize + bounds_.minX;
            const float y = static_cast<float>(row) * kSize + bounds_.minY;
            // The y values come first in a WorldRect initialiser, before the x values.
            cell.area = {y, x, y + kSize, x + kSize};
            cell.averageHeight = terrain_.GetAverageHeight(cell.area);
            cell.chunk = terrain_.Grid().GetChunkIndexAt({x + kSize / 2.0f, y + kSize / 2.0f, 0.0f});
        }
    }
}

std::int32_t WeatherGrid::CellsAcross(const float extent) {
    const float cells = extent / kSize;
    // Written as a negation so that NaN, like zero or a negative extent, gives one cell.
    if (!(cells > 0.0f)) return 1;
    // The cap comes before the conversion because a float too large for the integer type has no
    // defined result. An extent of 1000 is 1.95 cells, cut to 1, plus 1, which makes 2.
    return static_cast<std::int32_t>(std::min(cells, 65536.0f)) + 1;
}

void WeatherGrid::UpdateBounds() {
    const WorldRect& now = terrain_.Grid().Bounds();
    const float tolerance = names::kWeatherBoundsTolerance;
    // Cells are kept unless some side has moved by at least the tolerance.
    if (std::fabs(now.minX - bounds_.minX) < tolerance && std::fabs(now.minY - bounds_.minY) < tolerance &&
        std::fabs(now.maxX - bounds_.maxX) < tolerance && std::fabs(now.maxY - bounds_.maxY) < tolerance) {
        return;
    }
    // Must come first: BuildCells, ClampArea and AttachCells all read bounds_.
    bounds_ = now;
    BuildCells();
    for (WeatherRecord& record : records_) {
        // The clamped rectangle replaces the old one, so a map that shrinks and grows again does
        // not give a record its former area back.
        ClampArea(record.area);
        AttachCells(record);
        // BuildCells dropped the old particle entries, and Take creates them switched off, so the
        // record's state is applied again.
        for (const std::size_t i : record.cells) cells_[i].Switch(record.code, record.enabled);
    }
}

// Each corner is clamped separately, so swapped corners stay swapped. std::clamp needs the bounds'
// minimum to be no greater than their maximum.
void WeatherGrid::ClampArea(WorldRect& area) const {
    area.minX = std::clamp(area.minX, bounds_.minX, bounds_.maxX);
    area.maxX = std::clamp(area.maxX, bounds_.minX, bounds_.maxX);
    area.minY = std::clamp(area.minY, bounds_.minY, bounds_.maxY);
    area.maxY = std::clamp(area.maxY, bounds_.minY, bounds_.maxY);
}

void WeatherGrid::AttachCells(WeatherRecord& record) {
    // Turns a coordinate into a cell index held within 0 to count - 1. With 9 columns, 600 units
    // past the minimum is 1.17 and gives 1, while 4096 is 8 and gives the last column. NaN gives
    // 0.
    const auto index = [](const float v, const float minimum, const std::int32_t count) {
        const float f = (v - minimum) / kSize;
        if (!(f > 0.0f)) return 0;
        return f >= static_cast<float>(count - 1) ? count - 1 : static_cast<std::int32_t>(f);
    };
    // A rectangle given with its corners swapped still covers the cells between them.
    const std::int32_t x0 = index(record.area.minX, bounds_.minX, columns_);
    const std::int32_t x1 = index(record.area.maxX, bounds_.minX, columns_);
    const std::int32_t y0 = index(record.area.minY, bounds_.minY, rows_);
    const std::int32_t y1 = index(record.area.maxY, bounds_.minY, rows_);
    const std::int32_t c0 = std::min(x0, x1);
    const std::int32_t c1 = std::max(x0, x1);
    const std::int32_t r0 = std::min(y0, y1);
    const std::int32_t r1 = std::max(y0, y1);
    // The old indices are dropped without a Release, so the record must be new or its former cells
    // already gone.
    record.cells.clear();
    for (std::int32_t row = r0; row <= r1; ++row) {
        for (std::int32_t col = c0; col <= c1; ++col) {
            const auto i = static_cast<std::size_t>(col + row * columns_);
            record.cells.push_back(i);
            cells_[i].Take(record.code);
        }
    }
}

std::int32_t WeatherGrid::NextFreeId() const {
    const auto count = static_cast<std::int32_t>(records_.size());
    // Among n records, either one of the ids 0 to n - 1 is free or they hold all of those, which
    // leaves n free. Ids 0 and 2 give 1.
    for (std::int32_t id = 0; id < count; ++id) {
        if (FindRecord(id, false) < 0) return id;
    }
    return count;
}

// Returns a position in records_, not an id; RemoveRecord can change the position of a record, so
// look it up afresh.
std::int32_t WeatherGrid::FindRecord(const std::int32_t id, const bool warn) const {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].id == id) return static_cast<std::int32_t>(i);
    }
    if (warn) WarnFormatted(names::kUnknownWeatherFormat, std::to_string(id).c_str(), "", 1);
    return -1;
}

std::int32_t WeatherGrid::AddRecord(const WorldRect& area, const TypeCode code) {
    WeatherRecord record;
    record.id = NextFreeId();
    record.code = GameOrder(code);
    record.area = area;
    ClampArea(record.area);
    // The id is chosen and the cells attached before the record joins the list. It starts disabled
    // and silent until SetRecordEnabled.
    AttachCells(record);
    records_.push_back(std::move(record));
    return records_.back().id;
}

std::int32_t WeatherGrid::RemoveRecord(const std::int32_t id) {
    const std::int32_t index = FindRecord(id, true);
    if (index < 0) return -1;
    WeatherRecord& record = records_[static_cast<std::size_t>(index)];
    // The sound and the cells are dealt with while the record still holds its code, area and
    // indices, since the move below overwrites them.
    if (record.enabled) UpdateSound(record, false);
    for (const std::size_t i : record.cells) cells_[i].Release(record.code);
    // The last record fills the gap, which keeps the list dense but changes its order. Ids stay
    // the same.
    record = std::move(records_.back());
    records_.pop_back();
    return 0;
}

std::int32_t WeatherGrid::SetRecordEnabled(const std::int32_t id, const bool on) {
    const std::int32_t index = FindRecord(id, true);
    if (index < 0) return -1;
    WeatherRecord& record = records_[static_cast<std::size_t>(index)];
    // Repeated calls stop here, so a sound is not started twice.
    if (record.enabled == on) return 0;
    record.enabled = on;
    for (const std::size_t i : record.cells) cells_[i].Switch(record.code, on);
    // With the grid disabled the particles still switch, but the sound waits until SetEnabled
    // turns it on.
    UpdateSound(record, enabled_ && on);
    return 0;
}

// Affects only the sounds of enabled records; particles and the records' own state are untouched.
void WeatherGrid::SetEnabled(const bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    for (const WeatherRecord& record : records_) {
        if (record.enabled) UpdateSound(record, on);
    }
}

void WeatherGrid::UpdateSound(const WeatherRecord& record, const bool on) const {
    const WeatherDataTable* const table = GetWeatherDataTable();
    if (WorldSoundPort::IsDefault() || table == nullptr) return;
    char sound[260] = "";
    table->GetSoundName(GameOrder(record.code), sound, sizeof sound);
    // An empty name or one starting with a minus sign means the weather has no sound.
    if (sound[0] == '\0' || sound[0] == '-') return;
    const WorldRect& a = record.area;
    WorldSoundPort::Get().WeatherSound(sound, on ? 1 : 0, (a.minX + a.maxX) / 2.0f, (a.minY + a.maxY) / 2.0f,
                                       a.maxX - a.minX, a.maxY - a.minY);
}

// --- Frames ------------------------------------------------------------------------------------------

void WeatherGrid::CollectVisibleCells() {
    visible_.clear();
    const auto& chunks = terrain_.Grid().Chunks();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        WeatherCell& cell = cells_[i];
        // A negative chunk index becomes a huge unsigned value and fails the range check, so such
        // a cell is hidden.
        const auto chunk = static_cast<std::size_t>(cell.chunk);
        cell.visible = chunk < chunks.size() && (chunks[chunk].state & kChunkVisible) != 0;
        if (cell.effects != nullptr) cell.effects->SetVisible(cell.visible);
        if (cell.visible) visible_.push_back(i);
    }
}

void WeatherGrid::CullHiddenCells() {
    for (std::size_t n = 0; n < visible_.size();) {
        WeatherCell& cell = cells_[visible_[n]];
        if (cell.visible && terrain_.IsAreaMasked(cell.area) == 0) {
            ++n;
            continue;
        }
        cell.visible = false;
        if (cell.effects != nullptr) cell.effects->SetVisible(false);
        // The last index takes this place and n stays put, so the moved cell is tested next.
        visible_[n] = visible_.back();
        visible_.pop_back();
    }
}

void WeatherGrid::UpdateVisibleCells(const float elapsed) {
    for (const std::size_t i : visible_) {
        for (WeatherParticles& p : cells_[i].particles) p.updates += p.on ? 1u : 0u;
        if (cells_[i].effects != nullptr) cells_[i].effects->UpdateEmitters(elapsed);
    }
}

void WeatherGrid::DrawVisibleCells(float) {
    for (const std::size_t i : visible_) {
        for (WeatherParticles& p : cells_[i].particles) p.draws += p.on ? 1u : 0u;
        if (cells_[i].effects != nullptr) cells_[i].effects->DrawEmitters();
    }
}

// --- Saved games -------------------------------------------------------------------------------------

void WeatherGrid::Save(MemoryStream& stream) const {
    // Load reads the fields in exactly this order. Cell indices are not written because AddRecord
    // works them out again.
    stream.WriteUInt32(kSavedVersion);
    stream.WriteInt32(static_cast<std::int32_t>(records_.size()));
    for (const WeatherRecord& r : records_) {
        stream.WriteInt32(r.id);
        stream.WriteUInt32(r.code);
        stream.WriteFloat(r.area.minX);
        stream.WriteFloat(r.area.minY);
        stream.WriteFloat(r.area.maxX);
        stream.WriteFloat(r.area.maxY);
        stream.WriteInt32(r.enabled ? 1 : 0);
    }
}

bool WeatherGrid::Load(MemoryStream& stream) {
    constexpr std::uint32_t kRecordBytes = 7 * 4;
    const std::uint32_t version = stream.ReadUInt32();
    const std::int32_t count = stream.ReadInt32();
    // Dividing the remaining bytes avoids overflow and bounds the allocation below: 60 bytes left
    // allow at most 2 records of 28.
    if (stream.Failed() || version > kSavedVersion || count < 0 ||
        static_cast<std::uint32_t>(count) > stream.Remaining() / kRecordBytes) {
        return false;
    }
    struct Saved {
        std::int32_t id;
        std::uint32_t code;
        WorldRect area;
        bool enabled;
    };
    // Everything is read and checked here before the first AddRecord, so a failure leaves the grid
    // as it was.
    std::vector<Saved> saved(static_cast<std::size_t>(count));
    for (Saved& s : saved) {
        s.id = stream.ReadInt32();
        s.code = stream.ReadUInt32();
        s.area.minX = stream.ReadFloat();
        s.area.minY = stream.ReadFloat();
        s.area.maxX = stream.ReadFloat();
        s.area.maxY = stream.ReadFloat();
        s.enabled = stream.ReadInt32() != 0;
        // Two records of one id could never be told apart again.
        const bool taken = FindRecord(s.id, false) >= 0 ||
                           std::count_if(saved.data(), &s, [&s](const Saved& o) { return o.id == s.id; }) > 0;
        if (stream.Failed() || taken || !std::isfinite(s.area.minX) || !std::isfinite(s.area.minY) ||
            !std::isfinite(s.area.maxX) || !std::isfinite(s.area.maxY)) {
            return false;
        }
    }
    for (const Saved& s : saved) {
        // AddRecord expects game order and swaps again, which restores the saved code.
        AddRecord(s.area, GameOrder(s.code));
        // AddRecord gave the record the lowest free id; the saved one replaces it before
        // SetRecordEnabled looks it up.
        records_.back().id = s.id;
        if (s.enabled) SetRecordEnabled(s.id, true);
    }
    return true;
}

}  // namespace tessera

namespace tessera {

WeatherGrid& Terrain::GetWeatherGrid() {
    // Built on first use from the terrain's current bounds.
    if (weather_ == nullptr) weather_ = std::make_unique<WeatherGrid>(*this);
    return *weather_;
}

}  // namespace tessera
