// The simulation step's ghost pass: which widgets take their turn, the order ghosts are made and
// removed in, and the seen masks the step leaves on units.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "object/spatial_query.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/sight/unit_sight.h"
#include "sim/units/sight/unit_sight_fixture.h"
#include "sim/units/visuals/unit_marks_fixture.h"
#include "sim/units/visuals/unit_view_port.h"
#include "sim/units/widgets/widget_ghost.h"

namespace tessera {
namespace {

using testing::Names;

constexpr std::uint16_t Bit(int player) {
    return static_cast<std::uint16_t>(1u << player);
}

int Collect(Agent* agent, void* list) {
    static_cast<std::vector<Agent*>*>(list)->push_back(agent);
    return 1;
}

std::vector<Agent*> AllGhosts() {
    std::vector<Agent*> ghosts;
    ForEachAgentOfType(kWidgetGhostCode, &Collect, &ghosts, true);
    return ghosts;
}

// Tells the test which widget each ghost stands for as ghosts are made and removed.
class SourceLog final : public UnitView {
  public:
    void GhostAdded(WidgetGhost& ghost) override { added.push_back(ghost.source.Handle()); }
    void GhostRemoved(WidgetGhost& ghost) override { removed.push_back(ghost.source.Handle()); }
    std::vector<ObjectHandle> added;
    std::vector<ObjectHandle> removed;
};

class GhostPassTest : public testing::UnitMarksTest {
  protected:
    void SetUp() override {
        UnitMarksTest::SetUp();
        UnitViewPort::Install(log);
    }
    void TearDown() override {
        for (Agent* const ghost : AllGhosts()) RemoveAgent(ghost);
        UnitViewPort::TakeBack();
        UnitMarksTest::TearDown();
    }

    std::uint16_t sight = 0;
    PlayersSeeingPoint Sight() {
        return [this](Real, Real) { return sight; };
    }

    Names NamesOf(const std::vector<ObjectHandle>& handles) const {
        Names out;
        for (const ObjectHandle handle : handles) out.push_back(NameOf(ResolveHandle(handle)));
        return out;
    }
    // The widgets in the world that a search of the whole world offers, in its order.
    Names WholeWorldSearch() const {
        std::vector<Agent*> found;
        ForEachAgentInRect({-1.0e9f, -1.0e9f, 1.0e9f, 1.0e9f}, &Collect, &found, 1, 0, kWidgetCode, 1);
        Names out;
        for (Agent* const agent : found) {
            const auto* const widget = dynamic_cast<const Widget*>(agent);
            if (widget != nullptr && (widget->Flags() & kAgentFlagOutOfWorld) == 0)
                out.push_back(NameOf(agent));
        }
        return out;
    }

    SourceLog log;
};

TEST_F(GhostPassTest, OnlyWidgetsStandingOnTheGridTakeATurn) {
    Spawn("unit", "hbar", 0, 256, 64);
    Place("rock", kDestructableCode, 300, 0);
    MarkBody(*Spawn("hidden from searches", "hbar", 0, -200, 100), GridOccupant::kLeftOut);
    MarkBody(*Spawn("on the ghost layer", "hbar", 0, 100, -300), GridOccupant::kLayerBit);
    Spawn("excluded", "hbar", 0, 500, 500)->position.ResolveBody()->occupant->flags2 |=
        GridOccupant::kExcluded;
    Spawn("released", "hbar", 0, -500, -500)->position.ResolveBody()->OccupantRelease(0);
    Spawn("out of the world", "hbar", 0, 64, 64)->SetFlags(kAgentFlagOutOfWorld);
    auto* const bodiless = dynamic_cast<Widget*>(CreateAgent(kDestructableCode));
    ASSERT_NE(bodiless, nullptr);
    names.push_back({bodiless->Handle(), "no body"});

    sight = Bit(1) | Bit(2);
    StepWidgetGhosts(Sight());
    Names took;
    for (const auto& [handle, name] : names) {
        const auto* const widget = dynamic_cast<const Widget*>(ResolveHandle(handle));
        ASSERT_NE(widget, nullptr) << name;
        if (widget->visibleMask != 0) took.push_back(name);
        EXPECT_EQ(widget->seenMask, widget->visibleMask) << name;
    }
    std::sort(took.begin(), took.end());
    EXPECT_EQ(took, (Names{"hidden from searches", "rock", "unit"}));
    Names searched = WholeWorldSearch();
    std::sort(searched.begin(), searched.end());
    EXPECT_EQ(took, searched) << "the same widgets as a search of the whole world";
    RemoveAgent(bodiless);
}

TEST_F(GhostPassTest, GhostsAreMadeAndRemovedInTheOrderTheGridMeetsTheirWidgets) {
    // Made in one order, met by the grid in another: rows from the lowest, then columns left to
    // right, then handle order within a cell. The wide body's first row lies below the south one.
    Spawn("north", "hbar", 0, 100, 600);
    Spawn("south", "hbar", 0, 200, -600);
    Spawn("wide", "hbar", 0, 300, -500, 200);
    Spawn("east", "hbar", 0, 400, 0);
    Spawn("west", "hbar", 0, -400, 0);
    Spawn("same cell, made first", "hbar", 0, 10, 10);
    Spawn("same cell, made next", "hbar", 0, 12, 12);
    const Names order{"wide", "south", "west", "same cell, made first", "same cell, made next",
                      "east", "north"};
    ASSERT_EQ(WholeWorldSearch(), order);

    sight = Bit(1);
    StepWidgetGhosts(Sight());
    sight = 0;
    StepWidgetGhosts(Sight());
    EXPECT_EQ(NamesOf(log.added), order);
    EXPECT_TRUE(log.removed.empty());
    // A ghost stands on a point of its own: the wide widget's ghost is met in its centre's row.
    sight = Bit(1);
    StepWidgetGhosts(Sight());
    EXPECT_EQ(NamesOf(log.removed), (Names{"south", "wide", "west", "same cell, made first",
                                           "same cell, made next", "east", "north"}));
}

struct StepSeenMaskTest : testing::SightTest {};

TEST_F(StepSeenMaskTest, EveryUnitInTheWorldTakesTheFogAfterAStepOnTheGridOrNot) {
    ASSERT_TRUE(ReadPathMap({0, 0, 4096, 4096}, nullptr, 0.49f, 1));
    Unit* const watcher = Place(1, 10, 10, 300);
    Unit* const seen = Place(0, 11, 10, 0);
    Unit* const unlisted = Place(2, 12, 10, 0);
    unlisted->position.ResolveBody()->OccupantRelease(0);
    Unit* const away = Place(3, 11, 11, 0);
    away->SetFlags(away->Flags() | kAgentFlagOutOfWorld);
    for (Unit* const unit : {watcher, seen, unlisted, away}) ASSERT_NE(unit, nullptr);
    away->seenMask = 0x800;

    StepSimulation(0.025f);
    EXPECT_EQ(seen->seenMask, Bit(1));
    EXPECT_EQ(unlisted->seenMask, Bit(1)) << "a unit off the grid asks the fog itself";
    EXPECT_EQ(away->seenMask, 0x800) << "a unit out of the world keeps its mask";

    // The watcher walks away: the seen unit leaves player 1 a ghost and its mask follows the fog.
    watcher->position.SetPosition({At(25), At(25)});
    StepSimulation(0.025f);
    const std::vector<Agent*> ghosts = AllGhosts();
    ASSERT_EQ(ghosts.size(), 1u);
    EXPECT_EQ(static_cast<WidgetGhost*>(ghosts[0])->source.Handle(), seen->Handle());
    EXPECT_EQ(seen->seenMask, 0);
    EXPECT_EQ(unlisted->seenMask, 0);
    for (Agent* const ghost : ghosts) RemoveAgent(ghost);
}

// With every unit on the grid, the ghost pass's answers are the masks, and no unit is left behind.
TEST_F(StepSeenMaskTest, UnitsAllOnTheGridTakeTheAnswersOfTheGhostPass) {
    ASSERT_TRUE(ReadPathMap({0, 0, 4096, 4096}, nullptr, 0.49f, 1));
    Unit* const watcher = Place(1, 10, 10, 300);
    Unit* const seen = Place(0, 11, 10, 0);
    Unit* const far = Place(2, 25, 25, 0);
    for (Unit* const unit : {watcher, seen, far}) ASSERT_NE(unit, nullptr);
    far->seenMask = 0x800;

    StepSimulation(0.025f);
    EXPECT_EQ(seen->seenMask, Bit(1));
    EXPECT_EQ(far->seenMask, 0) << "a mask nobody answers to is cleared";

    watcher->position.SetPosition({At(24), At(25)});
    StepSimulation(0.025f);
    EXPECT_EQ(seen->seenMask, 0);
    EXPECT_EQ(far->seenMask, Bit(1));
    for (Agent* const ghost : AllGhosts()) RemoveAgent(ghost);
}

}  // namespace
}  // namespace tessera
