/*
 * Runs timed height offsets over rectangles of grid points and lets the terrain read their sum.
 * Add turns a world rectangle into grid indices and stores an entry; Update advances one shared
 * millisecond clock, works out each due entry's cycle and progress, and has Recompute fill its
 * offsets through the registered function. GetOffset reads those stored offsets, so values change
 * only in Update, when an entry ends, or on Load. Entries end in two ways: Finish, which may write
 * the offsets into the ground, and End, which drops them. Ended entries stay in the vector as free
 * slots, and kinds must be registered before Add or Load needs them.
 */
#include "world/terrain/terrain_deformations.h"

#include <algorithm>
#include <climits>

#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace names = world_names;
using platform::objects::MemoryStream;

namespace {

constexpr float kCell = names::kTerrainCellSize;
// Load refuses higher numbers and still reads version 0, which has neither interval nor
// lastUpdate. A change to the field order in Save needs a new number and a matching branch in
// Load.
constexpr std::uint32_t kSavedVersion = 1;

// trunc((world - minimum) / cell), plus 1 for a first index, clamped to 0 .. last. Truncation goes
// toward zero: a first edge less than one cell outside the grid gives 1, one further out gives 0.
std::int32_t GridIndex(const float world, const float minimum, const std::int32_t last, const bool first) {
    const float f = (world - minimum) / kCell;
    // Written as a negation so that a NaN also ends here with 0 and never reaches the cast below.
    if (!(f > -1.0f)) return 0;
    // Compared as floats before the cast, since converting a float too large for int32 is
    // undefined.
    if (f >= static_cast<float>(last)) return last;
    return std::min(static_cast<std::int32_t>(f) + (first ? 1 : 0), last);
}

}  // namespace

TerrainDeformations::~TerrainDeformations() {
    // StopAll refreshes cells through terrain_, so the terrain must still be usable when this
    // runs.
    StopAll();
}

// Entries copy the function pointer when they are added or loaded, so replacing a function affects
// later ones only; those already running keep the old one.
void TerrainDeformations::RegisterKind(const TypeCode code, const DeformationFunction function) {
    for (Kind& kind : kinds_) {
        if (kind.code == code) {
            kind.function = function;
            return;
        }
    }
    kinds_.push_back({code, function});
}

DeformationFunction TerrainDeformations::KindOf(const TypeCode code) const {
    for (const Kind& kind : kinds_) {
        if (kind.code == code) return kind.function;
    }
    return nullptr;
}

// The pointer goes into entries_: an Insert that grows the vector invalidates it, and once the
// entry has ended its slot may be taken over by another deformation.
const TerrainDeformation* TerrainDeformations::Find(const std::int32_t id) const {
    for (const TerrainDeformation& entry : entries_) {
        if (entry.active && entry.id == id) return &entry;
    }
    return nullptr;
}

// Takes over the first ended slot and grows the vector only when all slots are active, so the
// order of entries_ is not the order of creation.
void TerrainDeformations::Insert(TerrainDeformation entry) {
    entry.active = true;
    const auto free =
        std::find_if(entries_.begin(), entries_.end(), [](const TerrainDeformation& e) { return !e.active; });
    if (free != entries_.end()) {
        *free = std::move(entry);
    } else {
        entries_.push_back(std::move(entry));
    }
    Recount();
}

std::int32_t TerrainDeformations::Add(const WorldRect& area, const bool round,
                                      const DeformationRequest& request) {
    const DeformationFunction kind = KindOf(request.kind);
    // Nothing could compute the offsets of an unknown kind, and a terrain without grid points has
    // no ground to deform.
    if (kind == nullptr || terrain_.Grid().Width() <= 0 || terrain_.Grid().Height() <= 0) return -1;
    const WorldRect& bounds = terrain_.Grid().Bounds();
    TerrainDeformation entry;
    // Width() itself is a valid index here: a grid 32 cells wide has points 0 to 32. If no point
    // lies between the edges, the first index comes out one above the last and the entry covers
    // nothing.
    entry.firstColumn = GridIndex(area.minX, bounds.minX, terrain_.Grid().Width(), true);
    entry.lastColumn = GridIndex(area.maxX, bounds.minX, terrain_.Grid().Width(), false);
    entry.firstRow = GridIndex(area.minY, bounds.minY, terrain_.Grid().Height(), true);
    entry.lastRow = GridIndex(area.maxY, bounds.minY, terrain_.Grid().Height(), false);
    entry.centreX = (area.minX + area.maxX) / 2.0f;
    entry.centreY = (area.minY + area.maxY) / 2.0f;
    // Half the longer side. For a round entry over an oblong area the disc is therefore cut off by
    // the rectangle's shorter side.
    entry.radius = std::max(area.maxX - area.minX, area.maxY - area.minY) / 2.0f;
    entry.round = round;
    entry.kindCode = request.kind;
    entry.kind = kind;
    // The sign only marks an endless run: -100 becomes a duration of 100 with endless set.
    // Subtracting in unsigned arithmetic gives the right magnitude even for INT32_MIN, whose
    // negation does not fit an int32.
    entry.duration = request.duration < 0 ? 0u - static_cast<std::uint32_t>(request.duration)
                                          : static_cast<std::uint32_t>(request.duration);
    entry.endless = request.duration < 0;
    entry.interval = request.interval;
    // At least 1, because Recompute divides by it.
    entry.cycleLimit = std::max(request.cycles, 1);
    entry.permanent = request.permanent != 0;
    entry.parameters = request.parameters;
    // Zeros make GetOffset return 0 until the first Update, and they stay at the points Recompute
    // skips. An empty rectangle keeps no offsets but still gets an id and runs its time.
    if (entry.Columns() > 0 && entry.Rows() > 0) {
        entry.offsets.assign(
            static_cast<std::size_t>(entry.Columns()) * static_cast<std::size_t>(entry.Rows()), 0.0f);
    }
    // Equal times tell Update that nothing has been computed yet, so the first computation does
    // not wait for the interval.
    entry.cycleStart = entry.lastUpdate = clock_;
    entry.id = nextId_++;
    const std::int32_t id = entry.id;
    Insert(std::move(entry));
    return id;
}

std::int32_t TerrainDeformations::AddCircle(const float x, const float y, const float radius,
                                            const DeformationRequest& request) {
    // WorldRect takes its edges as minY, minX, maxY, maxX. Add gets the radius back as half the
    // side of this square.
    return Add(WorldRect{y - radius, x - radius, y + radius, x + radius}, true, request);
}

// Only marks the entry; the fade and the end happen in Recompute, so even a fadeDuration of 0
// leaves it active until its next recomputation. The cycles go on counting during the fade, and an
// entry whose cycles run out first goes through Finish with its reduced offsets.
void TerrainDeformations::Stop(const std::int32_t id, const std::uint32_t fadeDuration) {
    for (TerrainDeformation& entry : entries_) {
        if (!entry.active || entry.id != id) continue;
        entry.stopping = true;
        entry.fadeDuration = fadeDuration;
        entry.stopStart = clock_;
        return;
    }
}

void TerrainDeformations::StopAll() {
    for (TerrainDeformation& entry : entries_) {
        if (entry.active) End(entry);
    }
    Recount();
}

void TerrainDeformations::Update(const float elapsed) {
    // The clock holds whole milliseconds: 0.15 s adds 150, and a fraction of a millisecond is not
    // carried over.
    clock_ += static_cast<std::uint32_t>(elapsed * 1000.0f);
    for (TerrainDeformation& entry : entries_) {
        if (!entry.active) continue;
        // With an interval of 200 and updates every 50 ms, an entry added at 0 is computed at 50
        // and next at 250. A skipped entry counts no cycles and advances no fade either; the next
        // computation catches up from the clock.
        if (entry.interval > 0 && entry.lastUpdate > entry.cycleStart &&
            clock_ - entry.lastUpdate < entry.interval)
            continue;
        // A duration of 0 keeps this value and never raises cyclesDone, so an entry added that way
        // reaches no cycle limit and runs until it is stopped.
        float progress = 1.0f;
        if (entry.duration > 0) {
            // Whole cycles are counted at once (a loaded clock may lie far ahead); what remains of
            // the current one lies in (0, duration].
            std::uint32_t elapsed = clock_ - entry.cycleStart;
            if (elapsed > entry.duration) {
                // The - 1 leaves an exact cycle end in the cycle it closes: with a duration of
                // 1000, an elapsed time of 2000 gives 1 cycle and 1000 left, progress 1, while
                // 3050 gives 3 cycles and 50 left. The last cycle thus counts as done only once
                // the clock has passed its end.
                const std::uint32_t cycles = (elapsed - 1) / entry.duration;
                elapsed -= cycles * entry.duration;
                // Added in 64 bits and capped, as an endless entry has no limit that would stop
                // the count.
                entry.cyclesDone = static_cast<std::int32_t>(
                    std::min<std::int64_t>(static_cast<std::int64_t>(entry.cyclesDone) + cycles, INT32_MAX));
                entry.cycleStart = clock_ - elapsed;
            }
            progress = static_cast<float>(elapsed) / static_cast<float>(entry.duration);
        }
        const bool finished = !entry.endless && entry.cyclesDone >= entry.cycleLimit;
        // The time already spent in the following cycle is ignored, so the last offsets, which
        // Finish may put into the ground, are those of full progress.
        if (finished) progress = 1.0f;
        Recompute(entry, progress);
        // A completed fade has ended the entry inside Recompute. Going on to Finish would write a
        // stopped permanent deformation into the ground.
        if (!entry.active) continue;
        entry.lastUpdate = clock_;
        if (finished) Finish(entry);
    }
    Recount();
}

// Calls the kind function for each covered point and stores the result scaled by the fade. May end
// the entry instead, so the caller has to check active afterwards.
void TerrainDeformations::Recompute(TerrainDeformation& entry, const float progress) {
    float keep = 1.0f;
    if (entry.stopping) {
        // A fade of 0 counts as complete at once, which also avoids dividing by zero. With a fade
        // of 1000, 250 ms after Stop, faded is 0.25 and keep 0.75.
        const float faded = entry.fadeDuration == 0 ? 1.0f
                                                    : std::min(static_cast<float>(clock_ - entry.stopStart) /
                                                                   static_cast<float>(entry.fadeDuration),
                                                               1.0f);
        if (faded >= 1.0f) {
            End(entry);
            return;
        }
        keep = 1.0f - faded;
    }
    const WorldRect& bounds = terrain_.Grid().Bounds();
    DeformationSample sample;
    sample.progress = progress;
    sample.cyclesDone = entry.cyclesDone;
    // Can exceed 1: the finishing computation of a 3-cycle entry gives (3 + 1) / 3, and an endless
    // entry keeps climbing.
    sample.overallProgress =
        (static_cast<float>(entry.cyclesDone) + progress) / static_cast<float>(entry.cycleLimit);
    sample.parameterCount = static_cast<std::uint32_t>(entry.parameters.size());
    sample.parameters = entry.parameters.data();
    const float radiusSquared = entry.radius * entry.radius;
    std::size_t i = 0;
    for (std::int32_t row = entry.firstRow; row <= entry.lastRow; ++row) {
        // The index advances in the loop header, so a point skipped by continue still uses up its
        // place and the offsets stay aligned with the grid.
        for (std::int32_t col = entry.firstColumn; col <= entry.lastColumn; ++col, ++i) {
            const TerrainCell* const cell = terrain_.Grid().GetCellAt(col, row);
            if (cell == nullptr) continue;
            sample.x = static_cast<float>(col) * kCell + bounds.minX;
            sample.y = static_cast<float>(row) * kCell + bounds.minY;
            if (entry.round) {
                const float dx = sample.x - entry.centreX;
                const float dy = sample.y - entry.centreY;
                if (dx * dx + dy * dy > radiusSquared) continue;
            }
            sample.ground = cell->Height();
            entry.offsets[i] = entry.kind(sample) * keep;
        }
    }
    Refresh(entry);
}

void TerrainDeformations::Finish(TerrainDeformation& entry) {
    // Cleared before the ground is raised and refreshed; otherwise GetOffset would add the same
    // offsets on top of heights that already contain them.
    entry.active = false;
    if (entry.permanent) {
        std::size_t i = 0;
        for (std::int32_t row = entry.firstRow; row <= entry.lastRow; ++row) {
            for (std::int32_t col = entry.firstColumn; col <= entry.lastColumn; ++col, ++i) {
                TerrainCell* const cell = terrain_.Grid().GetCellAt(col, row);
                if (cell == nullptr) continue;
                cell->SetRawHeight(EncodeHeight(cell->Height() + entry.offsets[i]));
                terrain_.MarkCellChanged(static_cast<std::int32_t>(cell->Number()), kChangeHeights);
            }
        }
    }
    Refresh(entry);
}

// Leaves the ground as it is, even for a permanent entry. The entry is inactive before the
// refresh, so GetOffset no longer counts it by then.
void TerrainDeformations::End(TerrainDeformation& entry) {
    entry.active = false;
    Refresh(entry);
}

void TerrainDeformations::Refresh(const TerrainDeformation& entry) {
    terrain_.RefreshCellsInRect({entry.firstRow, entry.firstColumn, entry.lastRow, entry.lastColumn});
}

// Has to follow each group of changes to active, since Save writes the count and GetOffset returns
// early when it is 0. While Update is still ending entries the count may be too high, which costs
// GetOffset only the walk, as it checks each entry itself.
void TerrainDeformations::Recount() {
    activeCount_ = static_cast<std::int32_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const TerrainDeformation& e) { return e.active; }));
}

float TerrainDeformations::GetOffset(const std::int32_t col, const std::int32_t row) const {
    if (activeCount_ == 0 || terrain_.IsGridPointHidden(col, row) != 0) return 0.0f;
    float sum = 0.0f;
    for (const TerrainDeformation& entry : entries_) {
        if (!entry.active || !entry.Holds(col, row)) continue;
        // For columns and rows 15 to 17, point (16, 16) is at 1 + 1 * 3 = 4. Holds has already
        // ruled out negative differences.
        sum += entry.offsets[static_cast<std::size_t>(col - entry.firstColumn) +
                             static_cast<std::size_t>(row - entry.firstRow) *
                                 static_cast<std::size_t>(entry.Columns())];
    }
    return sum;
}

// --- Saved games -----------------------------------------------------------------------------------

void TerrainDeformations::Save(MemoryStream& stream) const {
    stream.WriteUInt32(kSavedVersion);
    stream.WriteUInt32(clock_);
    stream.WriteInt32(nextId_);
    // Must equal the number of active entries written below, because Load reads exactly that many.
    stream.WriteInt32(activeCount_);
    for (const TerrainDeformation& e : entries_) {
        if (!e.active) continue;
        stream.WriteInt32(e.id);
        stream.WriteInt32(e.permanent ? 1 : 0);
        stream.WriteInt32(e.endless ? 1 : 0);
        stream.WriteInt32(e.firstColumn);
        stream.WriteInt32(e.firstRow);
        stream.WriteInt32(e.lastColumn);
        stream.WriteInt32(e.lastRow);
        stream.WriteInt32(e.round ? 1 : 0);
        stream.WriteFloat(e.centreX);
        stream.WriteFloat(e.centreY);
        stream.WriteFloat(e.radius);
        // Function pointers mean nothing in another run, so the code is stored and Load looks the
        // function up again.
        stream.WriteUInt32(KindOf(e.kindCode) != nullptr ? e.kindCode : 0u);
        stream.WriteInt32(e.cycleLimit);
        stream.WriteInt32(e.cyclesDone);
        stream.WriteUInt32(e.duration);
        stream.WriteUInt32(e.cycleStart);
        stream.WriteUInt32(e.interval);
        stream.WriteUInt32(e.lastUpdate);
        stream.WriteInt32(e.stopping ? 1 : 0);
        stream.WriteUInt32(e.fadeDuration);
        stream.WriteUInt32(e.stopStart);
        stream.WriteUInt32(static_cast<std::uint32_t>(e.parameters.size()));
        for (const std::uint32_t value : e.parameters) stream.WriteUInt32(value);
        stream.WriteUInt32(static_cast<std::uint32_t>(e.offsets.size()));
        for (const float value : e.offsets) stream.WriteFloat(value);
    }
}

// Entries are gathered in a local vector and the members change only after the whole block has
// been read, so a failure leaves the running state untouched.
bool TerrainDeformations::Load(MemoryStream& stream) {
    const std::uint32_t version = stream.ReadUInt32();
    const std::uint32_t clock = stream.ReadUInt32();
    const std::int32_t nextId = stream.ReadInt32();
    const std::int32_t count = stream.ReadInt32();
    if (stream.Failed() || version > kSavedVersion || count < 0) return false;
    std::vector<TerrainDeformation> loaded;
    for (std::int32_t n = 0; n < count; ++n) {
        TerrainDeformation e;
        e.id = stream.ReadInt32();
        e.permanent = stream.ReadInt32() != 0;
        e.endless = stream.ReadInt32() != 0;
        e.firstColumn = stream.ReadInt32();
        e.firstRow = stream.ReadInt32();
        e.lastColumn = stream.ReadInt32();
        e.lastRow = stream.ReadInt32();
        e.round = stream.ReadInt32() != 0;
        e.centreX = stream.ReadFloat();
        e.centreY = stream.ReadFloat();
        e.radius = stream.ReadFloat();
        e.kindCode = stream.ReadUInt32();
        e.cycleLimit = std::max(stream.ReadInt32(), 1);
        e.cyclesDone = std::max(stream.ReadInt32(), 0);
        e.duration = stream.ReadUInt32();
        e.cycleStart = stream.ReadUInt32();
        e.interval = version >= 1 ? stream.ReadUInt32() : 0u;
        e.lastUpdate = version >= 1 ? stream.ReadUInt32() : clock;
        e.stopping = stream.ReadInt32() != 0;
        e.fadeDuration = stream.ReadUInt32();
        e.stopStart = stream.ReadUInt32();
        const std::uint32_t parameters = stream.ReadUInt32();
        // Values take four bytes each, so a count beyond the remaining bytes is refused before
        // resize could allocate for it.
        if (stream.Failed() || parameters > stream.Remaining() / 4) return false;
        e.parameters.resize(parameters);
        for (std::uint32_t& value : e.parameters) value = stream.ReadUInt32();
        const std::uint32_t offsets = stream.ReadUInt32();
        // The rectangle must lie in the grid and the offsets cover it exactly, or GetOffset would
        // read outside them.
        const bool inGrid = e.firstColumn >= 0 && e.firstRow >= 0 &&
                            e.lastColumn <= terrain_.Grid().Width() &&
                            e.lastRow <= terrain_.Grid().Height() && e.firstColumn <= e.lastColumn + 1 &&
                            e.firstRow <= e.lastRow + 1;
        if (stream.Failed() || !inGrid || offsets > stream.Remaining() / 4 ||
            offsets != static_cast<std::uint64_t>(std::max(e.Columns(), 0)) *
                           static_cast<std::uint64_t>(std::max(e.Rows(), 0))) {
            return false;
        }
        e.offsets.resize(offsets);
        for (float& value : e.offsets) value = stream.ReadFloat();
        if (stream.Failed()) return false;
        e.kind = KindOf(e.kindCode);
        // An entry of an unregistered kind is dropped without failing the load; its fields still
        // had to be read to reach the next entry.
        if (e.kind != nullptr) loaded.push_back(std::move(e));
    }
    // The saved start times were taken from this clock, so it has to come back with them for
    // progress to continue where it was.
    clock_ = clock;
    nextId_ = nextId;
    for (TerrainDeformation& e : loaded) {
        const TerrainCellRect rect{e.firstRow, e.firstColumn, e.lastRow, e.lastColumn};
        // Inserted before the refresh, so that GetOffset already includes the entry when its cells
        // are refreshed.
        Insert(std::move(e));
        terrain_.RefreshCellsInRect(rect);
    }
    return true;
}

}  // namespace tessera

namespace tessera {

// Created on the first call and kept, so kinds registered through one call are there for the next.
TerrainDeformations& Terrain::GetDeformations() {
    if (deformations_ == nullptr) deformations_ = std::make_unique<TerrainDeformations>(*this);
    return *deformations_;
}

}  // namespace tessera
