#pragma once
// Which agents of given classes stand in a rectangle or a circle. A query turns its area into a
// range of path-grid cells, gathers the distinct bodies listed in them (each once, however many
// cells it covers), tests each body's exact position and hands the agents that pass, filtered by
// class, to the callbacks. Rectangle edges are exclusive, circle radii inclusive. Candidates are
// visited in the order their cells are met: rows from the lowest, columns left to right.
//
// A callback may start another query of any form: each active query has its own record, and the
// registry's stack of records grows when every record is in use, so nesting has no fixed limit.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "pathing/path_grid.h"
#include "pathing/vector2.h"

namespace tessera {

class Agent;

// Called once per accepted agent and filter. Plain forms ignore the result; the exact forms use it
// to end the filter list for that agent (see each form).
using QueryCallback = int (*)(Agent* agent, void* userData);

struct QueryFilter {
    // The class wanted; in the plain forms -1 accepts every agent.
    TypeCode classCode = static_cast<TypeCode>(-1);
    // Exact forms: 0 accepts only this class, nonzero also its subclasses. Plain forms ignore it.
    std::int32_t includeSubclasses = 0;
    QueryCallback callback = nullptr;
    void* userData = nullptr;
};

// What a query reads of one gathered body, copied while gathering so that a callback that moves or
// removes bodies cannot leave the running query reading freed memory. The agent is resolved
// through the link's handle when the candidate's turn comes.
struct QueryCandidate {
    Real x = 0;  // grid units
    Real y = 0;
    Real radius = 0;
    bool hasBox = false;
    std::int32_t boxY0 = 0, boxX0 = 0, boxY1 = 0, boxX1 = 0;
    std::int32_t linkIndex = -1;
    std::int32_t linkSerial = -1;
};

// The working state of one active query.
struct QueryRecord {
    static constexpr std::size_t kGrowthStep = 64;

    std::vector<QueryCandidate> candidates;
    CellRect cells;
    const PathGrid* grid = nullptr;
    int inUse = 0;
    int includeFlag = 1;  // when 0, occupants with the left-out bit are skipped
    int layer = 0;        // only occupants whose layer bit equals it are gathered
};

// The registry's records: 16 at first, more on demand; depth counts the active ones.
class QueryStack {
  public:
    static constexpr std::size_t kInitialRecords = 16;

    QueryStack();
    ~QueryStack();
    QueryStack(const QueryStack&) = delete;
    QueryStack& operator=(const QueryStack&) = delete;

    QueryRecord& Push();
    void Pop();
    std::uint32_t Depth() const { return depth_; }
    std::size_t RecordCount() const { return records_.size(); }

  private:
    std::vector<std::unique_ptr<QueryRecord>> records_;
    std::uint32_t depth_ = 0;
};

// Rectangles are world rectangles {y, x, y, x}, corners in any order; centres are world points and
// radii world units. Without a registry or its engine nothing is visited.
void QueryAgentsInRect(const GridRect& rect, int count, const QueryFilter* filters, int include, int layer);
// A callback result of 0 ends the filter list for that agent.
void QueryAgentsInRectExact(const GridRect& rect, int count, const QueryFilter* filters, int include,
                            int layer);
void QueryAgentsInCircle(Vector2 centre, Real radius, int count, const QueryFilter* filters, int include,
                         int layer);
// A nonzero callback result ends the filter list for that agent.
void QueryAgentsInCircleExact(Vector2 centre, Real radius, int count, const QueryFilter* filters, int include,
                              int layer);
// The circle widened by each body's own radius.
void QueryAgentsTouchingCircle(Vector2 centre, Real radius, int count, const QueryFilter* filters,
                               int include, int layer);
void QueryAgentsTouchingCircleExact(Vector2 centre, Real radius, int count, const QueryFilter* filters,
                                    int include, int layer);

// The registry's convenience forms: one filter packed from the arguments.
void ForEachAgentInRect(const GridRect& rect, QueryCallback callback, void* userData, int include, int layer,
                        TypeCode classCode, std::int32_t includeSubclasses);
void ForEachAgentInCircle(Real x, Real y, Real radius, QueryCallback callback, void* userData, int include,
                          int layer, TypeCode classCode, std::int32_t includeSubclasses);

// The agents of the class (and its subclasses when asked) in the rectangle that are of type T, in
// the order ForEachAgentInRect offers them; bodies hidden from searches included.
template <typename T>
std::vector<T*> CollectAgentsInRect(const GridRect& rect, int layer, TypeCode classCode,
                                    std::int32_t includeSubclasses) {
    std::vector<T*> found;
    ForEachAgentInRect(
        rect,
        [](Agent* agent, void* data) {
            if (auto* const typed = dynamic_cast<T*>(agent))
                static_cast<std::vector<T*>*>(data)->push_back(typed);
            return 1;
        },
        &found, 1, layer, classCode, includeSubclasses);
    return found;
}

// One agent a search of the whole world offers, with the grid entry of its body.
struct WorldBodyAgent {
    Agent* agent = nullptr;
    const GridOccupant* occupant = nullptr;
};

// Every live agent of the class or a subclass that a rectangle query over the whole world, bodies
// hidden from searches included, would hand out on the layer, each once, but in the order of the
// engine's bodies rather than of the cells (GridMeetingOrder gives that), so that no cell of the
// grid is read. Agents with no body, or whose body no cell lists, are not among them.
void CollectWorldAgents(TypeCode classCode, int layer, std::vector<WorldBodyAgent>& out);

// Takes an agent of a list as the walk meets it. It must add or remove no body: the walk is over
// the engine's bodies.
using WorldAgentVisitor = void (*)(const WorldBodyAgent& found, void* context);

// One list of CollectWorldAgents: the class, the layer and where its agents go: into out, or
// with a visitor handed to it at once, while the walk still holds the agent's lines.
struct WorldAgentList {
    TypeCode classCode = 0;
    int layer = 0;
    std::vector<WorldBodyAgent>* out = nullptr;
    WorldAgentVisitor visit = nullptr;
    void* context = nullptr;
};
// Several lists from one walk over the bodies; each list as CollectWorldAgents gives it.
void CollectWorldAgents(std::span<const WorldAgentList> lists);

// Where a walk over the cells, rows from the lowest and columns left to right, meets the occupant
// (its first cell, then its place in that cell's list): the order in which the queries hand out
// agents.
std::uint64_t GridMeetingOrder(const PathGrid& grid, const GridOccupant& occupant);

}  // namespace tessera
