// Three thousand units on the demo map are given group-move orders across it, twelve to a
// selection: every unit ends its walk at its goal or as near to it as it can get, none stands in a
// blocked cell, and a second process playing the same orders ends with the same positions.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <queue>
#include <string>
#include <vector>

#include "demo_map_fixture.h"
#include "entry/game_classes.h"
#include "game/game.h"
#include "game/player.h"
#include "object/agent_link.h"
#include "object/classes/agent_class_table.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "pathing/move_group.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_ability_setup.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/move_group_ref.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_stack.h"

// Two processes play one script: MakeUnitsAndOrders places units and orders them off, Run advances
// the clock, and Positions turns the outcome into text. The main test starts its own executable
// again with a filter and an environment variable that names a file, plays its own copy meanwhile,
// and reads that file after the child has exited. The walks are then judged on the path grid,
// where Parts labels connected cells and NearestInPart gives the best distance a unit could reach.
// Placement and judgement both go through Open, which depends on the shared mask_.
extern char** environ;

namespace tessera {
namespace {

constexpr int kUnits = 3000;
// At 0.025 a step, a run advances the clock by 150 in all; a walk still unfinished then fails the
// test.
constexpr int kSteps = 6000;
constexpr std::uint32_t kMove = 0xD0012;
// The block layout depends on this value: twelve units fill rows 0, 2 and 4 of a block, while a
// thirteenth would land on row 6, where the next block begins. The group size check repeats the
// number as a literal.
constexpr int kPerSelection = 12;
// Where the second process writes its positions.
constexpr const char* kOutputVariable = "TESSERA_CROSSING_OUTPUT";

struct Cell {
    std::int32_t col;
    std::int32_t row;
};

class Crossing : public testing::DemoMapTest {
  protected:
    // A fatal assertion here leaves only this function. Googletest then skips the test body but
    // still runs TearDown, which finds units_ empty.
    void SetUp() override {
        ASSERT_TRUE(BindGameClasses()) << ClassBindingFault();
        CreateTypeRegistry();
        ASSERT_NE(GetTypeRegistry(), nullptr);
        RegisterAgentClasses();
        DemoMapTest::SetUp();
        ASSERT_EQ(WorldLoadMap(map_.c_str(), 0, 0, 1), 1);
        ASSERT_NE(StartGame(), nullptr);
    }
    // Orders and abilities come off while the game and the type registry still exist; the registry
    // goes after the game that was built on it.
    void TearDown() override {
        for (Unit* const unit : units_) {
            ClearUnitOrders(*unit);
            RemoveAllAbilities(*unit);
        }
        EndGame();
        DemoMapTest::TearDown();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
    }

    // The bounds are tested first, so TestCell isn't asked about cells off the grid. Callers rely
    // on this and pass neighbours such as column -1, which count as blocked.
    static bool Open(const Cell& c) {
        const PathGrid* const grid = GetPathGrid();
        return c.col >= 0 && c.row >= 0 && c.col < grid->Width() && c.row < grid->Height() &&
               grid->TestCell(c.col, c.row, mask_) == 0;
    }
    // Gives the cell's centre: column 3 lies 32 * 3 + 16 = 112 from the map's minimum, and CellOf
    // turns that back into 112 / 32 = 3.5, cut to 3.
    static Vector2 WorldOf(const Cell& c) {
        const TypeRegistry* const registry = GetTypeRegistry();
        return {registry->mapMinX + 32.0f * static_cast<Real>(c.col) + 16,
                registry->mapMinY + 32.0f * static_cast<Real>(c.row) + 16};
    }
    static Cell CellOf(const Vector3& p) {
        const TypeRegistry* const registry = GetTypeRegistry();
        return {static_cast<std::int32_t>((p.x - registry->mapMinX) / 32),
                static_cast<std::int32_t>((p.y - registry->mapMinY) / 32)};
    }

    // Inside the demo map's margin of four tiles (16 cells a side): its cells are open on the path
    // map, but no walk leads into them.
    static bool InsideTheMargin(const Cell& c) {
        // On a grid 128 cells wide, columns 16 to 111 pass.
        constexpr std::int32_t kMarginCells = 16;
        const PathGrid* const grid = GetPathGrid();
        return c.col >= kMarginCells && c.row >= kMarginCells && c.col < grid->Width() - kMarginCells &&
               c.row < grid->Height() - kMarginCells;
    }

    // Units stand on every other open cell of the map's left half inside its margin, in blocks of
    // four by three, each with a move ability; each block's units are one selection, sent to the
    // mirror image of its first unit's cell.
    void MakeUnitsAndOrders() {
        // All start cells are chosen before the first unit is made, so a map with too little room
        // fails before anything is created.
        const PathGrid* const grid = GetPathGrid();
        Player* const player = GetGame()->GetPlayer(0);
        WorldEngine& engine = *GetTypeRegistry()->Engine();
        std::vector<std::vector<Cell>> blocks;
        std::size_t count = 0;
        // A block covers columns col to col + 6 and rows row to row + 4, so steps of 8 and 6 keep
        // one free cell between neighbouring blocks too: columns 2, 4, 6, 8, then 10.
        for (std::int32_t row = 2; row + 6 <= grid->Height() - 2; row += 6) {
            for (std::int32_t col = 2; col + 8 <= grid->Width() / 2 && count < kUnits; col += 8) {
                std::vector<Cell> block;
                for (std::int32_t i = 0; i < kPerSelection && count < kUnits; ++i) {
                    const Cell c{col + 2 * (i % 4), row + 2 * (i / 4)};
                    // The mirrored cell is held to the margin but not to Open, so a goal may be
                    // blocked; the final check allows for that through NearestInPart.
                    if (!Open(c) || !InsideTheMargin(c) ||
                        !InsideTheMargin({grid->Width() - 1 - c.col, c.row}))
                        continue;
                    block.push_back(c);
                    ++count;
                }
                // Empty blocks are dropped because block[0] is read below to find the goal.
                if (!block.empty()) blocks.push_back(block);
            }
        }
        ASSERT_EQ(count, static_cast<std::size_t>(kUnits)) << "room for every unit";
        for (const std::vector<Cell>& block : blocks) {
            Selection& selection = player->GetSelection();
            // The player's one selection is reused for each block; without clearing it, earlier
            // blocks' units would stay selected for the next order.
            selection.Clear();
            // On a grid 256 wide, a first unit in column 18 gives goal column 237 in the same row.
            // The whole block shares this goal.
            const Cell goal{grid->Width() - 1 - block[0].col, block[0].row};
            for (const Cell& start : block) {
                auto* const unit = dynamic_cast<Unit*>(CreateAgent(kUnitCode));
                ASSERT_NE(unit, nullptr);
                unit->SetFlags(unit->Flags() | 0x2);
                unit->position.SetFromBody(CreatePathBody(engine, GetAgentLink(unit), true));
                unit->position.SetPosition(WorldOf(start));
                unit->position.SetRadius(8);
                auto* const move = dynamic_cast<UnitOwnedAgent*>(CreateAgent(CodeFromString("Amov")));
                ASSERT_NE(move, nullptr);
                GetUnitAbilitySetup().SetUpMove(*move, *unit, 300);
                AddAbility(*unit, *move);
                unit->moveAbility.Set(GetAgentLink(move), unit->moveAbility.extra);
                units_.push_back(unit);
                goals_.push_back(goal);
                selection.Add(unit->Handle(), 0);
            }
            CommandMessage order(action::kPointOrder);
            auto* const payload = order.PayloadAs<OrderPayload>();
            payload->flags = command_flags::kGroupMove | command_flags::kWholeSelection;
            payload->orderId = kMove;
            const Vector2 point = WorldOf(goal);
            payload->x = point.x;
            payload->y = point.y;
            ASSERT_EQ(HandleSelectionCommand(order), 1);
        }
    }

    // Every unit's position to the bit, one line each.
    std::string Positions() const {
        // Comparing bits as hexadecimal hides no rounding: 1.0f is written as 3f800000. Lines
        // follow creation order, which is the same in both processes, and height is left out.
        std::string out;
        char line[48];
        for (const Unit* const unit : units_) {
            const Vector3 p = unit->position.GetPosition();
            std::uint32_t x;
            std::uint32_t y;
            std::memcpy(&x, &p.x, 4);
            std::memcpy(&y, &p.y, 4);
            std::snprintf(line, sizeof line, "%08x %08x\n", x, y);
            out += line;
        }
        return out;
    }

    // Each open cell's connected part (eight neighbours, no corner cutting), by cell index; -1
    // for blocked cells.
    static std::vector<std::int32_t> Parts() {
        const PathGrid* const grid = GetPathGrid();
        const std::int32_t w = grid->Width();
        std::vector<std::int32_t> part(static_cast<std::size_t>(w) * grid->Height(), -1);
        std::int32_t next = 0;
        for (std::int32_t row = 0; row < grid->Height(); ++row) {
            for (std::int32_t col = 0; col < w; ++col) {
                if (!Open({col, row}) || part[row * w + col] >= 0) continue;
                std::queue<Cell> open;
                // A cell is labelled when it is queued, not when it is taken out, so it enters the
                // queue at most once.
                part[row * w + col] = next;
                open.push({col, row});
                while (!open.empty()) {
                    const Cell c = open.front();
                    open.pop();
                    for (std::int32_t dy = -1; dy <= 1; ++dy) {
                        for (std::int32_t dx = -1; dx <= 1; ++dx) {
                            const Cell n{c.col + dx, c.row + dy};
                            // Open must come before the lookup in part: it rejects neighbours off
                            // the grid, whose index would be wrong or out of range.
                            if ((dx == 0 && dy == 0) || !Open(n) || part[n.row * w + n.col] >= 0) continue;
                            // A diagonal step needs both cells beside it open: from (5,5) to
                            // (6,6), these are (6,5) and (5,6).
                            if (dx != 0 && dy != 0 &&
                                (!Open({c.col + dx, c.row}) || !Open({c.col, c.row + dy})))
                                continue;
                            part[n.row * w + n.col] = next;
                            open.push(n);
                        }
                    }
                }
                ++next;
            }
        }
        return part;
    }

    // The squared distance from the goal to the nearest cell of the part.
    static std::int64_t NearestInPart(const std::vector<std::int32_t>& parts, std::int32_t part,
                                      const Cell& goal) {
        // The result is 0 when the goal itself lies in the part, and INT64_MAX only if no cell
        // carries the label. The whole grid is scanned, so the caller keeps the last result.
        const PathGrid* const grid = GetPathGrid();
        std::int64_t best = INT64_MAX;
        for (std::int32_t row = 0; row < grid->Height(); ++row) {
            for (std::int32_t col = 0; col < grid->Width(); ++col) {
                if (parts[row * grid->Width() + col] != part) continue;
                const std::int64_t dx = col - goal.col;
                const std::int64_t dy = row - goal.row;
                best = std::min(best, dx * dx + dy * dy);
            }
        }
        return best;
    }

    static void Run() {
        for (int step = 0; step < kSteps; ++step) AdvanceFirstClock(0.025f);
    }

    static inline std::uint32_t mask_ = 0x02;
    std::vector<Unit*> units_;
    // Runs parallel to units_: entry i is the goal of unit i, so both must be extended together.
    std::vector<Cell> goals_;
};

// The second process: runs the orders and writes the positions, when asked to.
TEST_F(Crossing, SecondProcess) {
    // An ordinary run lacks the variable and skips this test. In the child, a failed assertion
    // makes the exit status nonzero, which the parent checks.
    const char* const output = std::getenv(kOutputVariable);
    if (output == nullptr) GTEST_SKIP() << "run by the crossing test";
    MakeUnitsAndOrders();
    Run();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the process exits.
    std::ofstream(output) << Positions();
}

TEST_F(Crossing, ThreeThousandUnitsCrossTheMapInGroupsOfTwelve) {
    MakeUnitsAndOrders();
    // An assertion in the helper returns only from the helper, so the test has to stop itself here
    // before it uses units_[0].
    if (HasFatalFailure()) return;
    // The mask changes only after placement, so both processes choose their start cells with the
    // same default.
    mask_ = units_[0]->position.GetCollisionMask() != 0 ? units_[0]->position.GetCollisionMask() : 0x02;

    // The same orders in another process, meanwhile.
    const std::string output = ::testing::TempDir() + "crossing_positions_" + std::to_string(getpid());
    const std::string variable = std::string(kOutputVariable) + "=" + output;
    // The list borrows its pointers from environ and variable, which must stay unchanged until the
    // spawn. Adding the variable here rather than to this process's environment leaves the
    // parent's own unchanged.
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
    env.push_back(const_cast<char*>(variable.c_str()));
    env.push_back(nullptr);
    std::string filter = "--gtest_filter=Crossing.SecondProcess";
    char self[] = "/proc/self/exe";
    char* argv[] = {self, filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self, nullptr, nullptr, argv, env.data()), 0);

    // Groups are looked up before the clock moves, while the orders are fresh.
    for (const Unit* const unit : units_) {
        const MoveGroup* const group = ResolveMoveGroup(unit->moveGroup);
        ASSERT_NE(group, nullptr);
        EXPECT_LE(group->MemberCount(), 12u);
    }
    Run();

    int status = 0;
    // Waiting comes after this process's own run, so the two run side by side, and before the file
    // is read, since the child writes it last.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process failed";

    // Each unit ends at its goal or, when the goal cannot be reached, as near to it as its part of
    // the map allows; a group spreads over the cells around its point.
    const std::vector<std::int32_t> parts = Parts();
    const std::int32_t w = GetPathGrid()->Width();
    std::size_t arrived = 0;
    std::int64_t lastGoal = -1;
    std::int32_t lastPart = -1;
    std::int64_t nearest = 0;
    for (std::size_t i = 0; i < units_.size(); ++i) {
        SCOPED_TRACE(i);
        const Unit& unit = *units_[i];
        EXPECT_EQ(TopUnitTask(unit), nullptr) << "the walk has ended";
        const Cell at = CellOf(unit.position.GetPosition());
        // This must stop the test: a blocked cell has label -1, and a cell off the grid has no
        // valid index in parts.
        ASSERT_TRUE(Open(at)) << "not inside a blocked cell";
        const Cell goal = goals_[i];
        const std::int32_t part = parts[at.row * w + at.col];
        const std::int64_t goalKey = static_cast<std::int64_t>(goal.row) * w + goal.col;
        // Units of one block are adjacent and share a goal, so one scan can serve up to twelve of
        // them. The starting values of -1 match no real goal or part, which forces the first scan.
        if (goalKey != lastGoal || part != lastPart) {
            nearest = NearestInPart(parts, part, goal);
            lastGoal = goalKey;
            lastPart = part;
        }
        const std::int64_t dx = at.col - goal.col;
        const std::int64_t dy = at.row - goal.row;
        const std::int64_t d = dx * dx + dy * dy;
        // The slack is four cells of distance, not of squared distance: with nearest at 9, a unit
        // may end up to 3 + 4 = 7 cells away.
        EXPECT_LE(std::sqrt(static_cast<double>(d)), std::sqrt(static_cast<double>(nearest)) + 4)
            << "at " << at.col << "," << at.row << " for " << goal.col << "," << goal.row;
        if (d <= nearest) ++arrived;
    }
    // The slack alone would let every unit stop short, so at least one must get as near as its
    // part allows.
    EXPECT_GT(arrived, 0u);

    std::ifstream in(output);
    // A missing file reads as an empty string and fails the comparison. The parentheses around the
    // first iterator keep this from being parsed as a function declaration.
    const std::string second((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(output.c_str());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts of 3000 lines.
    EXPECT_TRUE(second == Positions()) << "the second process ends with other positions";
}

}  // namespace
}  // namespace tessera
