#include "object/spatial_query.h"

#include <algorithm>
#include <array>

#include "base/prefetch.h"
#include "object/agent.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "pathing/cell_index.h"
#include "pathing/handle_slots.h"
#include "pathing/path_body.h"
#include "pathing/world_engine.h"

namespace tessera {

namespace {

constexpr std::uint32_t kPassOver = 0xFFFFFFFFu;

enum class Area { kRect, kCircle, kTouching };
enum class FilterMode { kPlain, kRectExact, kCircleExact };

using Candidate = QueryCandidate;

struct QueryArea {
    Area kind = Area::kRect;
    // Grid units.
    Real minX = 0, minY = 0, maxX = 0, maxY = 0;
    Real centreX = 0, centreY = 0, radius = 0;
    // A rectangle's whole cells (its edges toward zero), against which a body's box centre is tested.
    std::int32_t cellY0 = 0, cellY1 = 0, cellX0 = 0, cellX1 = 0;
};

// The live agent of a link's handle: the entry mirrors the agent of a link that is not dead, so the
// link itself is not read.
Agent* LiveAgentOf(const HandleSlots& slots, const std::int32_t index, const std::int32_t serial) {
    if (index < 0 && serial < 0) return nullptr;
    const HandleEntry* const entry = slots.Find(index);
    if (entry == nullptr || entry->state != HandleEntry::kInUse || entry->serial != serial) return nullptr;
    return entry->liveAgent;
}

Agent* ResolveAgent(const HandleSlots& slots, const Candidate& candidate) {
    return LiveAgentOf(slots, candidate.linkIndex, candidate.linkSerial);
}

// Whether a search for the layer takes the occupant: a body that is neither a box record nor
// excluded (nor left out, unless the search includes those).
bool GathersOccupant(const GridOccupant& object, const int includeFlag, const int layer) {
    if (object.kind != GridOccupant::kKindBody || object.body == nullptr) return false;
    const std::uint32_t flags = object.flags;
    if ((flags & GridOccupant::kBoxRecord) != 0) return false;
    if (includeFlag != 1 && (flags & GridOccupant::kLeftOut) != 0) return false;
    if (((flags & GridOccupant::kLayerBit) != 0 ? 1 : 0) != layer) return false;
    return (object.flags2 & GridOccupant::kExcluded) == 0;
}

Candidate CandidateOf(const GridBody& body) {
    Candidate candidate;
    candidate.x = body.x;
    candidate.y = body.y;
    candidate.radius = body.radius;
    candidate.hasBox = body.hasBox;
    candidate.boxY0 = body.boxY0;
    candidate.boxX0 = body.boxX0;
    candidate.boxY1 = body.boxY1;
    candidate.boxX1 = body.boxX1;
    candidate.linkIndex = body.linkIndex;
    candidate.linkSerial = body.linkSerial;
    return candidate;
}

// How far ahead of its use the walk over the candidates asks for an agent's memory.
constexpr std::size_t kReadAhead = 4;

// Of a candidate, or of a body before it becomes one (both name their fields alike). Inline: every
// body a walk meets is tested, and the call would cost as much as the test.
template <typename Place>
[[gnu::always_inline]] inline bool PositionPasses(const QueryArea& area, const Place& c) {
    if (area.kind == Area::kRect) {
        if (c.hasBox) {
            // The occupied box's centre must lie strictly inside the query's whole cells.
            const std::int32_t cy = CellMiddle(c.boxY0, c.boxY1);
            const std::int32_t cx = CellMiddle(c.boxX0, c.boxX1);
            if (!(area.cellY0 < cy && cy < area.cellY1 && area.cellX0 < cx && cx < area.cellX1)) return false;
        }
        return area.minX < c.x && c.x < area.maxX && area.minY < c.y && c.y < area.maxY;
    }
    const Real dx = c.x - area.centreX;
    const Real dy = c.y - area.centreY;
    const Real r = area.kind == Area::kTouching ? area.radius + c.radius : area.radius;
    return dx * dx + dy * dy <= r * r;
}

// The distinct bodies listed in the record's cells whose position passes the area, in the order
// their cells are met. The position is tested first, so that a body outside the area is not
// copied.
void Gather(PathGrid& grid, const QueryRecord& record, const QueryArea& area, std::vector<Candidate>& out) {
    const std::int32_t row0 = std::max(record.cells.row0, 0);
    const std::int32_t col0 = std::max(record.cells.col0, 0);
    const std::int32_t row1 = std::min(record.cells.row1, grid.Height());
    const std::int32_t col1 = std::min(record.cells.col1, grid.Width());
    if (row1 <= row0 || col1 <= col0) return;
    // Read once: the stamps written below could otherwise be taken to change them.
    const int includeFlag = record.includeFlag;
    const int layer = record.layer;
    const std::uint32_t queryStamp = grid.NextVisitStamp();
    for (std::int32_t row = row0; row < row1; ++row) {
        const std::uint32_t* const heads = grid.RowChainHeads(row);
        for (std::int32_t col = col0; col < col1; ++col) {
            std::uint32_t entry = heads[col];
            if (entry == PathGrid::kNoEntry) continue;
            // Only an occupant that is not a body is marked for the cell alone; the cell's stamp is
            // taken when the first such is met (no stamp is ever 0).
            std::uint32_t cellStamp = 0;
            for (; entry != PathGrid::kNoEntry; entry = grid.EntryAt(entry).next) {
                GridOccupant& object = *grid.EntryAt(entry).occupant;
                if (object.kind == GridOccupant::kKindShape) continue;
                const std::uint32_t stamp = object.stamp;
                if (stamp == queryStamp || (cellStamp != 0 && stamp == cellStamp) || stamp == kPassOver)
                    continue;
                if (object.kind != GridOccupant::kKindBody) {
                    if (cellStamp == 0) cellStamp = grid.NextVisitStamp();
                    object.stamp = cellStamp;
                    continue;
                }
                // Examined once per query however many cells it covers.
                object.stamp = queryStamp;
                if (!GathersOccupant(object, includeFlag, layer) || !PositionPasses(area, *object.body))
                    continue;
                out.push_back(CandidateOf(*object.body));
            }
        }
    }
}

void RunFilters(Agent* agent, TypeCode code, FilterMode mode, int count, const QueryFilter* filters) {
    for (int i = 0; i < count; ++i) {
        const QueryFilter& filter = filters[i];
        if (filter.callback == nullptr) continue;
        if (mode == FilterMode::kPlain) {
            if (filter.classCode == static_cast<TypeCode>(-1) || IsA(code, filter.classCode)) {
                filter.callback(agent, filter.userData);
            }
            continue;
        }
        const bool accepted =
            code == filter.classCode || (filter.includeSubclasses != 0 && IsA(code, filter.classCode));
        if (!accepted) continue;
        const int result = filter.callback(agent, filter.userData);
        if (mode == FilterMode::kRectExact && result == 0) return;
        if (mode == FilterMode::kCircleExact && result != 0) return;
    }
}

void RunQuery(const QueryArea& area, FilterMode mode, int count, const QueryFilter* filters, int include,
              int layer) {
    TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr || registry->Engine() == nullptr) return;
    WorldEngine& engine = *registry->Engine();
    const HandleSlots* const slots = engine.Slots();
    if (slots == nullptr) return;
    QueryStack& stack = registry->Queries();
    QueryRecord& record = stack.Push();
    record.inUse = 1;
    record.includeFlag = include;
    record.layer = layer;
    PathGrid& grid = engine.Grid();
    const Real s = grid.Scale();
    // Huge areas saturate to the whole grid; an area that is no number covers nothing.
    const CellSpan rows = CellRange(area.minY * s, area.maxY * s);
    const CellSpan columns = CellRange(area.minX * s, area.maxX * s);
    record.cells = {rows.first, columns.first, rows.end, columns.end};
    record.grid = &grid;
    std::vector<Candidate>& candidates = record.candidates;
    candidates.clear();
    if (candidates.capacity() == 0) candidates.reserve(QueryRecord::kGrowthStep);
    if (record.cells.col1 >= record.cells.col0 && record.cells.row1 >= record.cells.row0) {
        Gather(grid, record, area, candidates);
    }
    // By index: the record stays put while nested queries use records further up the stack.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i + kReadAhead < candidates.size()) {
            if (const HandleEntry* const ahead = slots->Find(candidates[i + kReadAhead].linkIndex))
                PrefetchForReading(ahead->liveAgent);
        }
        const Candidate candidate = candidates[i];
        Agent* const agent = ResolveAgent(*slots, candidate);
        if (agent == nullptr) continue;
        // A callback may drop the last other reference to the agent it is handed.
        platform::objects::RefPtr<Agent> keep(agent);
        RunFilters(agent, agent->GetTypeCode(), mode, count, filters);
    }
    record.inUse = 0;
    stack.Pop();
}

QueryArea RectArea(const GridRect& rect) {
    QueryArea area;
    area.kind = Area::kRect;
    area.minY = WorldToGridY(std::min(rect.y0, rect.y1));
    area.maxY = WorldToGridY(std::max(rect.y0, rect.y1));
    area.minX = WorldToGridX(std::min(rect.x0, rect.x1));
    area.maxX = WorldToGridX(std::max(rect.x0, rect.x1));
    area.cellY0 = CellTowardZero(area.minY);
    area.cellY1 = CellTowardZero(area.maxY);
    area.cellX0 = CellTowardZero(area.minX);
    area.cellX1 = CellTowardZero(area.maxX);
    return area;
}

QueryArea CircleArea(Vector2 centre, Real radius, Area kind) {
    QueryArea area;
    area.kind = kind;
    area.centreX = WorldToGridX(centre.x);
    area.centreY = WorldToGridY(centre.y);
    area.radius = WorldToGrid(radius);
    area.minX = area.centreX - area.radius;
    area.maxX = area.centreX + area.radius;
    area.minY = area.centreY - area.radius;
    area.maxY = area.centreY + area.radius;
    return area;
}

}  // namespace

void CollectWorldAgents(const TypeCode classCode, const int layer, std::vector<WorldBodyAgent>& out) {
    const WorldAgentList list{classCode, layer, &out};
    CollectWorldAgents(std::span<const WorldAgentList>(&list, 1));
}

void CollectWorldAgents(const std::span<const WorldAgentList> lists) {
    for (const WorldAgentList& list : lists) {
        if (list.out != nullptr) list.out->clear();
    }
    const TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr || registry->Engine() == nullptr) return;
    const WorldEngine& engine = *registry->Engine();
    const HandleSlots* const slots = engine.Slots();
    if (slots == nullptr) return;
    constexpr Real kFar = 1.0e9f;
    const QueryArea area = RectArea({-kFar, -kFar, kFar, kFar});
    // Most bodies' agents are of a few types: each list keeps its last type's answer, as no class
    // is registered during the walk.
    struct KnownType {
        TypeCode code = 0;
        bool known = false;
        bool isA = false;
    };
    constexpr std::size_t kRememberedLists = 4;
    std::array<KnownType, kRememberedLists> lastTypes{};
    const auto listTakes = [&lastTypes](const std::size_t at, const WorldAgentList& list,
                                        const TypeCode code) {
        if (at >= kRememberedLists) return IsA(code, list.classCode);
        KnownType& last = lastTypes[at];
        if (!last.known || last.code != code) last = {code, true, IsA(code, list.classCode)};
        return last.isA;
    };
    for (const PathBody* const body : engine.Bodies()) {
        const GridOccupant* const occupant = body->occupant;
        if (occupant == nullptr || occupant->cells.empty()) continue;
        // The walk includes left-out bodies, so the lists differ only in the layer they ask for:
        // the rest of the test is asked once a body.
        const int layer = (occupant->flags & GridOccupant::kLayerBit) != 0 ? 1 : 0;
        if (!GathersOccupant(*occupant, 1, layer)) continue;
        Agent* agent = nullptr;
        bool resolved = false;
        for (std::size_t at = 0; at < lists.size(); ++at) {
            const WorldAgentList& list = lists[at];
            if (list.layer != layer) continue;
            if (!resolved) {
                resolved = true;
                // Nothing runs between reading the body and resolving its link, so the body is read
                // in place rather than copied as a query's candidates are.
                const GridBody& placed = *occupant->body;
                if (PositionPasses(area, placed) && placed.HasLink())
                    agent = LiveAgentOf(*slots, placed.linkIndex, placed.linkSerial);
            }
            if (agent == nullptr || !listTakes(at, list, agent->GetTypeCode())) continue;
            if (list.visit != nullptr) {
                list.visit({agent, occupant}, list.context);
            } else if (list.out != nullptr) {
                list.out->push_back({agent, occupant});
            }
        }
    }
}

std::uint64_t GridMeetingOrder(const PathGrid& grid, const GridOccupant& occupant) {
    if (occupant.cells.empty()) return ~std::uint64_t{0};
    // The cell index runs as the walk does: columns within a row, rows from the lowest.
    const std::uint32_t cell = *std::min_element(occupant.cells.begin(), occupant.cells.end());
    const auto width = static_cast<std::uint32_t>(grid.Width());
    std::uint32_t place = 0;
    for (std::uint32_t entry =
             grid.ChainHead(static_cast<std::int32_t>(cell % width), static_cast<std::int32_t>(cell / width));
         entry != PathGrid::kNoEntry && grid.EntryAt(entry).occupant != &occupant;
         entry = grid.EntryAt(entry).next)
        ++place;
    return (std::uint64_t{cell} << 32) | place;
}

QueryStack::QueryStack() {
    records_.reserve(kInitialRecords);
    for (std::size_t i = 0; i < kInitialRecords; ++i) records_.push_back(std::make_unique<QueryRecord>());
}

QueryStack::~QueryStack() = default;

QueryRecord& QueryStack::Push() {
    // Deeper nesting than there are records adds one; records are held by pointer, so the
    // records of the queries still running stay where they are.
    if (depth_ == records_.size()) records_.push_back(std::make_unique<QueryRecord>());
    QueryRecord& record = *records_[depth_];
    ++depth_;
    return record;
}

void QueryStack::Pop() {
    if (depth_ > 0) --depth_;
}

void QueryAgentsInRect(const GridRect& rect, int count, const QueryFilter* filters, int include, int layer) {
    RunQuery(RectArea(rect), FilterMode::kPlain, count, filters, include, layer);
}

void QueryAgentsInRectExact(const GridRect& rect, int count, const QueryFilter* filters, int include,
                            int layer) {
    RunQuery(RectArea(rect), FilterMode::kRectExact, count, filters, include, layer);
}

void QueryAgentsInCircle(Vector2 centre, Real radius, int count, const QueryFilter* filters, int include,
                         int layer) {
    RunQuery(CircleArea(centre, radius, Area::kCircle), FilterMode::kPlain, count, filters, include, layer);
}

void QueryAgentsInCircleExact(Vector2 centre, Real radius, int count, const QueryFilter* filters, int include,
                              int layer) {
    RunQuery(CircleArea(centre, radius, Area::kCircle), FilterMode::kCircleExact, count, filters, include,
             layer);
}

void QueryAgentsTouchingCircle(Vector2 centre, Real radius, int count, const QueryFilter* filters,
                               int include, int layer) {
    RunQuery(CircleArea(centre, radius, Area::kTouching), FilterMode::kPlain, count, filters, include, layer);
}

void QueryAgentsTouchingCircleExact(Vector2 centre, Real radius, int count, const QueryFilter* filters,
                                    int include, int layer) {
    RunQuery(CircleArea(centre, radius, Area::kTouching), FilterMode::kCircleExact, count, filters, include,
             layer);
}

void ForEachAgentInRect(const GridRect& rect, QueryCallback callback, void* userData, int include, int layer,
                        TypeCode classCode, std::int32_t includeSubclasses) {
    const QueryFilter filter{classCode, includeSubclasses, callback, userData};
    QueryAgentsInRect(rect, 1, &filter, include, layer);
}

void ForEachAgentInCircle(Real x, Real y, Real radius, QueryCallback callback, void* userData, int include,
                          int layer, TypeCode classCode, std::int32_t includeSubclasses) {
    const QueryFilter filter{classCode, includeSubclasses, callback, userData};
    QueryAgentsInCircle({x, y}, radius, 1, &filter, include, layer);
}

}  // namespace tessera
