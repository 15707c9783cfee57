/*
 * Checks the area queries over the path grid and the walk over world bodies: which agents they
 * report, in what order, how often and on which layer. The fixture reads a small map, then Place
 * builds an agent with a hand-made body record and lists it in the cells under it, so a query can
 * be tested without any movement. The helpers InRect and InCircle pass a Seen as callback data and
 * return the agents in the order they were visited. Two further groups create real path bodies
 * instead and place them through MovingPointRef. The stands must outlive their grid listing, so
 * TearDown unlists before it frees.
 */
#include "object/spatial_query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/world_engine.h"

namespace tessera {
namespace {

using testing::Probe;
using testing::SubProbe;

// An agent standing on the grid: its body record and the occupant listed in the cells under it.
struct Stand {
    Agent* agent = nullptr;
    GridBody body;
    // Its body pointer refers to the sibling field above and the grid lists this very record, so a
    // Stand must keep its address from listing until unlisting.
    GridOccupant occupant;
};

struct QueryTest : testing::RegistryTest {
    void SetUp() override {
        RegistryTest::SetUp();
        // 32 x 32 cells from (-512, -512): world 0 is grid 16.
        ASSERT_TRUE(ReadPathMap({-512, -512, 512, 512}, nullptr, 0.49f, 1));
    }
    void TearDown() override {
        for (auto& s : stands) {
            // The occupants are listed by reference, so they leave the grid before the stands are
            // freed. The grid can be null when SetUp stopped at its assertion or a test dropped
            // the map.
            if (GetPathGrid() != nullptr) GetPathGrid()->UnlistAll(s->occupant);
        }
        stands.clear();
        RegistryTest::TearDown();
    }

    // A body at a world point with a world radius, listed in every cell its radius touches.
    Stand& Place(Real x, Real y, Real radius = 0, TypeCode code = Probe::kTypeCode) {
        // Held by pointer so that the reference returned here, and the record the grid knows, stay
        // put when the vector grows.
        auto stand = std::make_unique<Stand>();
        stand->agent = CreateAgent(code);
        EXPECT_NE(stand->agent, nullptr);
        // The map spans 1024 world units over 32 cells, so a cell is 32 units wide: world 40
        // becomes 40 / 32 + 16 = 17.25 on the grid.
        stand->body.x = WorldToGridX(x);
        stand->body.y = WorldToGridY(y);
        stand->body.radius = WorldToGrid(radius);
        stand->body.SetLink(GetAgentLink(stand->agent));
        stand->occupant.body = &stand->body;
        const GridBody& b = stand->body;
        // Rows come before columns, and the upper ends are one past the last cell. With radius 0
        // at world (40, 40) this is rows 17 to 18 and columns 17 to 18, which is a single cell.
        const CellRect cells{GridToCell(b.y - b.radius), GridToCell(b.x - b.radius),
                             GridToCell(b.y + b.radius) + 1, GridToCell(b.x + b.radius) + 1};
        GetPathGrid()->ListRect(stand->occupant, cells);
        stands.push_back(std::move(stand));
        return *stands.back();
    }

    std::vector<std::unique_ptr<Stand>> stands;
};

// Records the agents a callback saw; the result is what the callback returns.
struct Seen {
    std::vector<Agent*> agents;
    // Its meaning depends on the query: the exact forms use it to go on to the next filter or
    // stop, the plain ones ignore it.
    int result = 1;
    static int Record(Agent* agent, void* data) {
        Seen& seen = *static_cast<Seen*>(data);
        seen.agents.push_back(agent);
        return seen.result;
    }
};

// Include set to 1 also takes occupants flagged kLeftOut. The type code of -1 sets no class limit
// here, so a test sees whatever the area and the flags let through.
std::vector<Agent*> InRect(const GridRect& rect, int include = 1, int layer = 0) {
    Seen seen;
    ForEachAgentInRect(rect, &Seen::Record, &seen, include, layer, static_cast<TypeCode>(-1), 0);
    return seen.agents;
}

std::vector<Agent*> InCircle(Vector2 centre, Real radius) {
    Seen seen;
    ForEachAgentInCircle(centre.x, centre.y, radius, &Seen::Record, &seen, 1, 0, static_cast<TypeCode>(-1),
                         0);
    return seen.agents;
}

TEST_F(QueryTest, RectangleEdgesAreExclusiveAndCircleRadiiInclusive) {
    // Both agents share y = 10 and differ by one unit in x, so that only the edge at 64 can tell
    // them apart.
    Agent* const onEdge = Place(64, 10).agent;
    Agent* const inside = Place(63, 10).agent;
    EXPECT_EQ(InRect({0, 0, 64, 64}), std::vector<Agent*>{inside});
    EXPECT_EQ(InRect({64, 64, 0, 0}), std::vector<Agent*>{inside}) << "corners swapped";
    EXPECT_EQ(InRect({10, 0, 11, 64}), std::vector<Agent*>{}) << "y on the edge as well";
    // (64, 10) from (0, 10) is exactly 64 away.
    std::vector<Agent*> found = InCircle({0, 10}, 64);
    // The comparison is about membership only; sorting both sides by address removes the visiting
    // order from it.
    std::sort(found.begin(), found.end());
    std::vector<Agent*> both = {onEdge, inside};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(found, both);
    // The inner agent is 63 away and still within 63.5, the outer one at 64 is not.
    EXPECT_EQ(InCircle({0, 10}, 63.5f), std::vector<Agent*>{inside});
}

TEST_F(QueryTest, AnAgentCoveringManyCellsIsReportedOnce) {
    // The centre is 17 on the grid and the radius 20 / 32 = 0.625, so the body spans 16.375 to
    // 17.625. It is therefore listed four times, and a query that walks the cells meets it four
    // times.
    Stand& big = Place(32, 32, 20);  // covers cells 16..17 in both axes
    ASSERT_EQ(big.occupant.cells.size(), 4u);
    EXPECT_EQ(InRect({-100, -100, 100, 100}), std::vector<Agent*>{big.agent});
    EXPECT_EQ(InCircle({32, 32}, 200), std::vector<Agent*>{big.agent});
}

TEST_F(QueryTest, HugeAreasFindEveryoneAndAreasThatAreNoNumberFindNobody) {
    Place(-400, -400);
    Place(300, 200, 10);
    // Squaring this value overflows to infinity, and even 1e12 / 32 is far beyond a 32-bit cell
    // number. The query has to bound such an area to the grid before it turns it into cells.
    constexpr Real kMax = std::numeric_limits<Real>::max();
    // Comparisons with a NaN are false, so a range check can let it through or reject it depending
    // on how it is phrased; the expected result is that nobody is found.
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    const struct {
        const char* what;
        Real radius;
        std::size_t found;
    } circles[] = {{"1e12", 1e12f, 2}, {"the largest Real", kMax, 2}, {"no number", nan, 0}};
    for (const auto& c : circles) {
        EXPECT_EQ(InCircle({0, 0}, c.radius).size(), c.found) << c.what;
        Seen seen;
        const QueryFilter filter{static_cast<TypeCode>(-1), 0, &Seen::Record, &seen};
        // The same radii go through the form that adds each body's own radius, because that sum
        // can overflow as well.
        QueryAgentsTouchingCircle({0, 0}, c.radius, 1, &filter, 1, 0);
        EXPECT_EQ(seen.agents.size(), c.found) << c.what << " (touching)";
    }
    // Here the radius is ordinary and only one coordinate is NaN, which must be enough to empty
    // the result.
    EXPECT_EQ(InCircle({nan, 0}, 100).size(), 0u) << "a centre that is no number";
    const struct {
        const char* what;
        GridRect rect;
        std::size_t found;
    } rects[] = {
        {"1e12 each way", {-1e12f, -1e12f, 1e12f, 1e12f}, 2},
        {"the largest Reals", {-kMax, -kMax, kMax, kMax}, 2},
        {"one corner no number", {nan, -kMax, kMax, kMax}, 0},
    };
    for (const auto& c : rects) EXPECT_EQ(InRect(c.rect).size(), c.found) << c.what;
}

TEST_F(QueryTest, WalkingBodiesAreOnTheGridWhereTheyAreBeforeAnyQueryAsks) {
    Agent* const walker = CreateAgent(Probe::kTypeCode);
    PathBody* const body = CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(walker), true);
    ASSERT_NE(body, nullptr);
    MovingPointRef ref;
    ref.SetFromBody(body);
    ref.PlaceAt({-300, 0}, 1);
    // The body starts at world -300, so after one time unit it stands at -300 + 320 = 20, still
    // short of its goal at 300.
    body->SetSpeed(10);  // grid units per time unit: 320 world units
    body->StartStraightMove(WorldToGridPoint({300, 0}));
    AdvanceFirstClock(1.0f);
    // The step moved the grid along: its record and cells are current already.
    EXPECT_EQ(body->GridRecord().x, WorldToGridX(20));
    // Cell numbers run row by row: y = 0 is row 16 and x = 20 is column 16 (16.625 cut down), in a
    // grid 32 cells wide. A single entry also shows that the cells along the way were given up.
    EXPECT_EQ(body->occupant->cells, (std::vector<std::uint32_t>{16 * 32 + 16}));
    EXPECT_EQ(InCircle({20, 0}, 16), std::vector<Agent*>{walker});
    EXPECT_TRUE(InCircle({-300, 0}, 16).empty());
    // The 280 units left take 280 / 320 = 0.875 time units, so the body comes to rest well within
    // this advance.
    AdvanceFirstClock(10.0f);  // arrived: it stays on the grid where it stopped
    EXPECT_EQ(InCircle({300, 0}, 16), std::vector<Agent*>{walker});
    EXPECT_TRUE(GetTypeRegistry()->Engine()->BodiesInMotion().empty());
}

TEST_F(QueryTest, CollectedListsTakeTheBodiesOfTheirClassInBodyOrderWhateverTypesAlternate) {
    // Bodies of two classes, one below the other, in an order that switches type at almost every
    // body: each list's class test is answered per type, never carried over from another type.
    const TypeCode codes[] = {Probe::kTypeCode,    SubProbe::kTypeCode, Probe::kTypeCode,
                              SubProbe::kTypeCode, SubProbe::kTypeCode, Probe::kTypeCode};
    std::vector<Agent*> agents;
    std::vector<std::unique_ptr<MovingPointRef>> refs;
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        Agent* const agent = CreateAgent(codes[i]);
        ASSERT_NE(agent, nullptr);
        PathBody* const body = CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(agent), true);
        ASSERT_NE(body, nullptr);
        refs.push_back(std::make_unique<MovingPointRef>());
        refs.back()->SetFromBody(body);
        // The bodies stand 64 apart, from -200 to 120, so each has cells of its own and the order
        // of creation is also the order from left to right.
        refs.back()->PlaceAt({-200 + 64 * static_cast<Real>(i), 0}, 1);
        agents.push_back(agent);
    }
    std::vector<WorldBodyAgent> probes;
    std::vector<WorldBodyAgent> subProbes;
    std::vector<WorldBodyAgent> ghostLayer;
    // A visited list takes its agents as the walk meets them: each beside how many the list before
    // it had taken by then.
    struct Visited {
        // Points at the list served just ahead of the visitor, so its size at each visit reveals
        // whether bodies or lists form the outer loop of the walk.
        const std::vector<WorldBodyAgent>* before = nullptr;
        std::vector<std::pair<Agent*, std::size_t>> met;
    } visited{&probes, {}};
    const WorldAgentVisitor visit = [](const WorldBodyAgent& found, void* context) {
        auto& seen = *static_cast<Visited*>(context);
        seen.met.emplace_back(found.agent, seen.before->size());
    };
    // The Probe list also takes SubProbe bodies, since SubProbe is the class below it. The third
    // list asks for layer 1, where none of these bodies is. The last has no vector and hands its
    // agents to the visitor instead.
    const WorldAgentList lists[] = {{Probe::kTypeCode, 0, &probes},
                                    {SubProbe::kTypeCode, 0, &subProbes},
                                    {Probe::kTypeCode, 1, &ghostLayer},
                                    {SubProbe::kTypeCode, 0, nullptr, visit, &visited}};
    CollectWorldAgents(lists);
    // Each body is offered to the lists in array order before the next body's turn. At agents[1]
    // the Probe list already holds agents 0 and 1, hence 2; at agents[3] it holds four, at
    // agents[4] five. Filling one whole list after another would give 6 each time.
    EXPECT_EQ(visited.met,
              (std::vector<std::pair<Agent*, std::size_t>>{{agents[1], 2}, {agents[3], 4}, {agents[4], 5}}));
    const auto agentsOf = [](const std::vector<WorldBodyAgent>& found) {
        std::vector<Agent*> out;
        for (const WorldBodyAgent& entry : found) out.push_back(entry.agent);
        return out;
    };
    EXPECT_EQ(agentsOf(probes), agents);
    EXPECT_EQ(agentsOf(subProbes), (std::vector<Agent*>{agents[1], agents[3], agents[4]}));
    EXPECT_TRUE(ghostLayer.empty());
}

// The walk over the bodies takes left-out bodies, leaves out excluded ones and box records, and
// gives each body to the lists of its own layer only.
TEST_F(QueryTest, CollectedListsTakeEachBodyOnItsLayerByItsOccupantFlags) {
    struct Case {
        std::uint32_t flags;
        std::uint32_t flags2;
        bool onLayer0;
        bool onLayer1;
    };
    const Case cases[] = {
        {0, 0, true, false},
        {GridOccupant::kLeftOut, 0, true, false},
        {GridOccupant::kLayerBit, 0, false, true},
        {GridOccupant::kLayerBit | GridOccupant::kLeftOut, 0, false, true},
        {0, GridOccupant::kExcluded, false, false},
        {GridOccupant::kLayerBit, GridOccupant::kExcluded, false, false},
        {GridOccupant::kBoxRecord, 0, false, false},
    };
    std::vector<Agent*> wanted0;
    std::vector<Agent*> wanted1;
    std::vector<std::unique_ptr<MovingPointRef>> refs;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Agent* const agent = CreateAgent(Probe::kTypeCode);
        ASSERT_NE(agent, nullptr);
        PathBody* const body = CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(agent), true);
        ASSERT_NE(body, nullptr);
        refs.push_back(std::make_unique<MovingPointRef>());
        refs.back()->SetFromBody(body);
        refs.back()->PlaceAt({-200 + 64 * static_cast<Real>(i), 0}, 1);
        ASSERT_NE(body->occupant, nullptr);
        // Set after PlaceAt, because the occupant belongs to the placed body, and added with |= so
        // that flags the placement gave it survive.
        body->occupant->flags |= cases[i].flags;
        body->occupant->flags2 |= cases[i].flags2;
        if (cases[i].onLayer0) wanted0.push_back(agent);
        if (cases[i].onLayer1) wanted1.push_back(agent);
    }
    std::vector<WorldBodyAgent> layer0;
    std::vector<WorldBodyAgent> layer1;
    std::vector<WorldBodyAgent> noLayer;
    // Layer 1 stands before layer 0, so a body must find its list by layer and not by position.
    // Layer 2 matches neither state of the one layer bit and has to stay empty.
    const WorldAgentList lists[] = {
        {Probe::kTypeCode, 1, &layer1}, {Probe::kTypeCode, 0, &layer0}, {Probe::kTypeCode, 2, &noLayer}};
    CollectWorldAgents(lists);
    const auto agentsOf = [](const std::vector<WorldBodyAgent>& found) {
        std::vector<Agent*> out;
        for (const WorldBodyAgent& entry : found) out.push_back(entry.agent);
        return out;
    };
    EXPECT_EQ(agentsOf(layer0), wanted0);
    EXPECT_EQ(agentsOf(layer1), wanted1);
    EXPECT_TRUE(noLayer.empty());
}

TEST_F(QueryTest, TouchingFormsWidenTheCircleByEachBodysRadius) {
    // The distance is 100 and the reach 60 + 40 = 100, so the body just touches, and touching
    // counts. The second agent, about 111.8 away with radius 0, stays out.
    Agent* const wide = Place(100, 0, 40).agent;
    Place(100, 50, 0);
    Seen seen;
    const QueryFilter filter{static_cast<TypeCode>(-1), 0, &Seen::Record, &seen};
    QueryAgentsTouchingCircle({0, 0}, 60, 1, &filter, 1, 0);
    EXPECT_EQ(seen.agents, std::vector<Agent*>{wide});
    seen.agents.clear();
    // The plain form measures to the centre only: 100 is more than 60, whatever the body's radius.
    QueryAgentsInCircle({0, 0}, 60, 1, &filter, 1, 0);
    EXPECT_TRUE(seen.agents.empty());
}

TEST_F(QueryTest, OccupantFlagsDecideWhatIsGathered) {
    Stand& plain = Place(10, 10);
    Stand& leftOut = Place(20, 10);
    // The flags change after the occupant has been listed, so the query has to read them when it
    // runs.
    leftOut.occupant.flags |= GridOccupant::kLeftOut;
    Stand& layered = Place(30, 10);
    layered.occupant.flags |= GridOccupant::kLayerBit;
    Stand& excluded = Place(40, 10);
    excluded.occupant.flags2 |= GridOccupant::kExcluded;
    Stand& box = Place(50, 10);
    box.occupant.flags |= GridOccupant::kBoxRecord;
    const GridRect all{-100, -100, 100, 100};
    // The first two agents share cell column 16 (16.3125 and 16.625) and come back in the order
    // they were listed. The excluded agent and the box record lie inside the area too, yet stay
    // out even with include set to 1.
    EXPECT_EQ(InRect(all, 1, 0), (std::vector<Agent*>{plain.agent, leftOut.agent}));
    EXPECT_EQ(InRect(all, 0, 0), std::vector<Agent*>{plain.agent});
    EXPECT_EQ(InRect(all, 1, 1), std::vector<Agent*>{layered.agent});
}

TEST_F(QueryTest, BoxCentreMustLieStrictlyInsideTheWholeCells) {
    Stand& s = Place(40, 40);  // grid (17.25, 17.25)
    // With a box set, the middle of the box counts and not the body's point. Its corners coincide
    // here, so the centre is exactly (17, 17). World 20 and 80 give 16.625 and 18.5, cut to 16 and
    // 18, and 17 lies between. World 35 gives 17.09, cut to 17, which is not below 17, although
    // the body's point at world 40 is inside that rectangle.
    s.body.hasBox = true;
    s.body.boxY0 = s.body.boxY1 = 17;
    s.body.boxX0 = s.body.boxX1 = 17;
    // Grid bounds 16.x .. 18.x: whole cells 16 and 18 enclose 17.
    EXPECT_EQ(InRect({20, 20, 80, 80}), std::vector<Agent*>{s.agent});
    // Grid bounds 17.x .. 18.x: 17 is not strictly inside.
    EXPECT_EQ(InRect({35, 35, 80, 80}), std::vector<Agent*>{});
}

TEST_F(QueryTest, ExactFiltersAndCallbackResultsEndTheFilterList) {
    Agent* const probe = Place(0, 0).agent;
    Agent* const sub = Place(40, 0, 0, SubProbe::kTypeCode).agent;
    const GridRect all{-100, -100, 100, 100};
    // Runs one query with two filters. Only the first one's class, subclass flag and callback
    // result vary; the second takes Probe and its subclasses, so what it sees shows for which
    // agents the list went on.
    const auto run = [&](auto query, TypeCode code, int includeSub, int firstResult) {
        Seen first, second;
        first.result = firstResult;
        const QueryFilter filters[2] = {{code, includeSub, &Seen::Record, &first},
                                        {static_cast<TypeCode>(Probe::kTypeCode), 1, &Seen::Record, &second}};
        query(filters);
        return std::make_pair(first.agents, second.agents);
    };
    const auto rectExact = [&](const QueryFilter* f) { QueryAgentsInRectExact(all, 2, f, 1, 0); };
    const auto circleExact = [&](const QueryFilter* f) { QueryAgentsInCircleExact({0, 0}, 100, 2, f, 1, 0); };
    const auto plain = [&](const QueryFilter* f) { QueryAgentsInRect(all, 2, f, 1, 0); };
    using Agents = std::vector<Agent*>;
    using Pair = std::pair<Agents, Agents>;
    // Exact class only, then with subclasses.
    EXPECT_EQ(run(rectExact, Probe::kTypeCode, 0, 1), (Pair{{probe}, {probe, sub}}));
    // The first filter now takes both agents, and its result of 1 lets each of them go on to the
    // second.
    EXPECT_EQ(run(rectExact, Probe::kTypeCode, 1, 1), (Pair{{probe, sub}, {probe, sub}}));
    // Rectangle exact: 0 ends the list for that agent only.
    EXPECT_EQ(run(rectExact, Probe::kTypeCode, 1, 0), (Pair{{probe, sub}, {}}));
    // Circle exact: nonzero ends it.
    EXPECT_EQ(run(circleExact, Probe::kTypeCode, 1, 1), (Pair{{probe, sub}, {}}));
    // The two exact forms read the result in opposite ways, so a callback moved from one to the
    // other has to flip what it returns.
    EXPECT_EQ(run(circleExact, Probe::kTypeCode, 1, 0), (Pair{{probe, sub}, {probe, sub}}));
    // Plain filters ignore results and accept subclasses by IsA.
    EXPECT_EQ(run(plain, Probe::kTypeCode, 0, 0), (Pair{{probe, sub}, {probe, sub}}));
    // The Probe agent fails the first filter but still reaches the second: a filter that does not
    // match does not end the list.
    EXPECT_EQ(run(plain, SubProbe::kTypeCode, 0, 0), (Pair{{sub}, {probe, sub}}));
}

TEST_F(QueryTest, VisitsRunRowByRowLeftToRight) {
    // Placed in a scrambled order; visited by cell: row 16 (y 0..31) then row 17, columns rising.
    Agent* const d = Place(40, 40).agent;
    Agent* const b = Place(40, 5).agent;
    Agent* const c = Place(5, 40).agent;
    Agent* const a = Place(5, 5).agent;
    // In row and column terms these are (16, 16), (16, 17), (17, 16) and (17, 17). Listing order
    // would have given d, b, c, a.
    const std::vector<Agent*> expected = {a, b, c, d};
    EXPECT_EQ(InRect({-100, -100, 100, 100}), expected);
    EXPECT_EQ(InRect({-100, -100, 100, 100}), expected) << "the same again";
}

TEST_F(QueryTest, DeadOrRemovedAgentsAreSkippedEvenMidQuery) {
    Stand& first = Place(5, 5);
    Stand& second = Place(40, 5);
    Stand& third = Place(80, 5);
    Stand& fourth = Place(60, 5);
    // Dead before the query starts, unlike the two agents that the callback takes out while the
    // query is running.
    MarkAgentDead(third.agent);
    struct Context {
        Agent* victim;
        Agent* doomed;
        std::vector<Agent*> seen;
    } context{second.agent, fourth.agent, {}};
    const auto removeSecond = [](Agent* agent, void* data) {
        Context& ctx = *static_cast<Context*>(data);
        ctx.seen.push_back(agent);
        // Only the first visit does this; the pointer is cleared so that the agent is not removed
        // twice. The visit falls to the agent at x = 5, whose cell column 16 comes before column
        // 17, where the two victims stand.
        if (ctx.victim != nullptr) {
            RemoveAgent(ctx.victim);  // gathered already, gone before its turn
            ctx.victim = nullptr;
            MarkAgentDead(ctx.doomed);  // gathered alive, dead before its turn
        }
        return 1;
    };
    ForEachAgentInRect({-100, -100, 100, 100}, removeSecond, &context, 1, 0, static_cast<TypeCode>(-1), 0);
    EXPECT_EQ(context.seen, std::vector<Agent*>{first.agent});
}

// A callback that starts the next query from inside the previous one, `levels` deep, and checks
// that each level still sees its own candidates.
struct Nest {
    int levels = 0;
    int deepest = 0;
    std::vector<std::vector<Agent*>> perLevel;

    static int Visit(Agent* agent, void* data) {
        auto* frame = static_cast<std::pair<Nest*, int>*>(data);
        Nest& nest = *frame->first;
        const int level = frame->second;
        nest.perLevel[static_cast<std::size_t>(level)].push_back(agent);
        // Read inside the callback, where this query and those around it are still open, so level
        // k should show a depth of k + 1.
        nest.deepest = std::max(nest.deepest, static_cast<int>(GetTypeRegistry()->Queries().Depth()));
        // Nest from each level's first agent; the level then goes on with its second.
        if (level + 1 < nest.levels && nest.perLevel[static_cast<std::size_t>(level)].size() == 1) {
            // The agent was recorded before this check, so a size of 1 means the first visit. The
            // inner query runs to its end here, and the outer one must then find its second
            // candidate untouched.
            nest.Run(level + 1);
        }
        return 1;
    }
    void Run(int level) {
        // The frame can live on the stack because the query makes its callbacks before it returns.
        std::pair<Nest*, int> frame{this, level};
        // Odd levels ask a circle, even levels a rectangle.
        if (level % 2 == 0) {
            ForEachAgentInRect({-100, -100, 100, 100}, &Visit, &frame, 1, 0, static_cast<TypeCode>(-1), 0);
        } else {
            ForEachAgentInCircle(0, 0, 200, &Visit, &frame, 1, 0, static_cast<TypeCode>(-1), 0);
        }
    }
};

TEST_F(QueryTest, NestedQueriesKeepTheirOwnCandidatesBeyondSixteenDeep) {
    const std::vector<Agent*> all = {Place(5, 5).agent, Place(40, 5).agent};
    // Twenty goes past sixteen, so further records have to be added while the outer levels are
    // still using theirs.
    for (const int levels : {2, 16, 20}) {
        Nest nest;
        nest.levels = levels;
        nest.perLevel.resize(static_cast<std::size_t>(levels));
        nest.Run(0);
        EXPECT_EQ(nest.deepest, levels);
        for (int k = 0; k < levels; ++k) {
            EXPECT_EQ(nest.perLevel[static_cast<std::size_t>(k)], all) << levels << " levels, level " << k;
        }
        EXPECT_EQ(GetTypeRegistry()->Queries().Depth(), 0u);
        // The records stay after use: there are at least 16 even for two levels, and at least 20
        // once twenty levels were open.
        EXPECT_GE(GetTypeRegistry()->Queries().RecordCount(), static_cast<std::size_t>(std::max(levels, 16)));
    }
}

TEST_F(QueryTest, AreasOutsideTheGridFindNothingAndEndTheQuery) {
    Place(0, 0);
    EXPECT_TRUE(InRect({5000, 5000, 6000, 6000}).empty());
    EXPECT_TRUE(InCircle({-9000, 0}, 10).empty());
    // A query that finds no cells must still give its level back, or later queries would start one
    // level too deep.
    EXPECT_EQ(GetTypeRegistry()->Queries().Depth(), 0u);
}

}  // namespace
}  // namespace tessera
