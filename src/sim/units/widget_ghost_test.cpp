/*
 * Drives the ghost pass by changing the players' sight while the widgets stand still: a step with
 * a player's bit set, then one without it, leaves that player a ghost. The fixture splits the map
 * at x = 0 into two masks, and the tests read the result from the ghosts found on their layer and
 * from the widgets' own masks. Saved games are compared too, to show that ghosts survive a load
 * and that a participant's view leaves no trace in the simulation.
 */
#include "sim/units/widget_ghost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/object_save.h"
#include "pathing/path_grid.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/search_test_fixture.h"
#include "sim/units/unit_queries.h"

namespace tessera {
namespace {

using testing::Names;

constexpr std::uint16_t Bit(int player) {
    return static_cast<std::uint16_t>(1u << player);
}

class WidgetGhostTest : public testing::SearchTest {
  protected:
    // Sight by half of the map: players in west see x < 0, those in east the rest.
    std::uint16_t west = 0;
    std::uint16_t east = 0;
    // The function reads west and east through the fixture at the time of the call, so a test
    // changes sight by assigning them before the next step.
    PlayersSeeingPoint Sight() {
        return [this](Real x, Real) { return x < 0 ? west : east; };
    }

    // Finds ghosts through their bodies on the ghost layer, so a ghost that had lost its place
    // there would be missing from the result. The cast in the callback relies on the search's
    // class code letting only ghosts through.
    std::vector<WidgetGhost*> Ghosts() {
        std::vector<WidgetGhost*> found;
        ForEachAgentInRect(
            {-2048, -2048, 2048, 2048},
            [](Agent* agent, void* data) {
                static_cast<std::vector<WidgetGhost*>*>(data)->push_back(static_cast<WidgetGhost*>(agent));
                return 1;
            },
            &found, 1, 1, kWidgetGhostCode, 0);
        return found;
    }
    // The ghosts go while the world they stand in is still up, before the base fixture takes it
    // down.
    void TearDown() override {
        for (WidgetGhost* const ghost : Ghosts()) RemoveAgent(ghost);
        SearchTest::TearDown();
    }
};

TEST_F(WidgetGhostTest, PlayersWhoLoseSightOfAWidgetKeepOneGhostOfIt) {
    // sawIt is the sight of the first step; ghostFor is the mask expected once all sight is gone.
    // Player 0 owns the barracks, so bit 0 is missing from ghostFor even where the owner saw it.
    const struct {
        const char* what;
        std::uint16_t sawIt;
        std::uint32_t agentFlags;
        std::uint16_t ghostFor;
    } cases[] = {
        {"seen by two others", Bit(0) | Bit(1) | Bit(2), 0, Bit(1) | Bit(2)},
        {"seen only by its owner", Bit(0), 0, 0},
        {"agent flag 0x20 makes none", Bit(1), 0x20, 0},
        {"agent flag 0x10 makes none", Bit(1), 0x10, 0},
        {"out of the world makes none", Bit(1), 0x1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Unit* const barracks = Spawn("barracks", "hbar", 0, 256, 64, 16);
        barracks->unitFlags |= kUnitFlagStructure;
        barracks->SetFlags(barracks->Flags() | c.agentFlags);
        east = c.sawIt;
        StepWidgetGhosts(Sight());
        // The step skips a widget out of the world, so its seen mask stays 0. Flags 0x10 and 0x20
        // do not stop the sight from being recorded, only the ghost from being made.
        EXPECT_EQ(barracks->seenMask, (c.agentFlags & 0x1) != 0 ? 0 : c.sawIt);
        east = 0;
        StepWidgetGhosts(Sight());
        const std::vector<WidgetGhost*> ghosts = Ghosts();
        if (c.ghostFor == 0) {
            EXPECT_TRUE(ghosts.empty());
            continue;
        }
        ASSERT_EQ(ghosts.size(), 1u);
        const WidgetGhost& ghost = *ghosts[0];
        EXPECT_EQ(ghost.playerMask, c.ghostFor);
        EXPECT_EQ(ghost.source.Handle(), barracks->Handle());
        EXPECT_EQ(ghost.typeCode, CodeFromString("hbar"));
        EXPECT_EQ(ghost.OwnerIndex(), 0);
        EXPECT_EQ(ghost.kindValue, WidgetGhost::kStructureKind);
        EXPECT_FALSE(ghost.IsDestructableGhost());
        EXPECT_EQ(ghost.Point().x, 256);
        // Only the ghosted players' bits are checked: the owner's bit is not spent, so 0x7 becomes
        // 0x1.
        EXPECT_EQ(barracks->seenMask & c.ghostFor, 0) << "their seen bits are spent";

        // Never twice: the seen bits were cleared, and further steps out of sight add nothing.
        EXPECT_EQ(CreateGhostForWatchers(*barracks, 0xFFFF), nullptr);
        StepWidgetGhosts(Sight());
        EXPECT_EQ(Ghosts().size(), 1u);
        // Ordinary searches do not see the ghost's body.
        EXPECT_EQ(Widgets({}), (Names{"barracks"}));
    }
}

TEST_F(WidgetGhostTest, AGhostGoesWhenItsPlayersSeeThePlaceAgain) {
    Place("rock", kDestructableCode, 300, 0);
    east = Bit(1) | Bit(2);
    StepWidgetGhosts(Sight());
    east = 0;
    StepWidgetGhosts(Sight());
    ASSERT_EQ(Ghosts().size(), 1u);
    EXPECT_TRUE(Ghosts()[0]->IsDestructableGhost());
    EXPECT_EQ(GetGhostCollisionSize(*Ghosts()[0]), 1.0f);

    // Player 1 leaves the mask, 0x6 to 0x4; the ghost goes only when player 2 sees the place as
    // well.
    east = Bit(1);
    StepWidgetGhosts(Sight());
    ASSERT_EQ(Ghosts().size(), 1u) << "player 2 still remembers";
    EXPECT_EQ(Ghosts()[0]->playerMask, Bit(2));
    east = Bit(1) | Bit(2);
    StepWidgetGhosts(Sight());
    EXPECT_TRUE(Ghosts().empty());
}

TEST_F(WidgetGhostTest, AGhostRoundTripsThroughASavedGame) {
    Unit* const barracks = Spawn("barracks", "hbar", 3, 320, -96, 16);
    barracks->unitFlags |= kUnitFlagStructure | Unit::kFlagMine;
    east = Bit(5);
    StepWidgetGhosts(Sight());
    east = 0;
    StepWidgetGhosts(Sight());
    ASSERT_EQ(Ghosts().size(), 1u);
    WidgetGhost& made = *Ghosts()[0];
    // Values a fresh ghost would not have, a quarter turn instead of the identity for one, so a
    // field that is not loaded shows up.
    made.modelRotation = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};
    made.interfaceBits = 0x51;
    made.classification = 0x1000009;
    const ObjectHandle handle = made.Handle();

    platform::objects::MemoryStream saved;
    SaveObjectModel(saved);
    // Spoils the ghost after the save: what is checked below can then come only from the stream.
    made.playerMask = 0;
    made.modelRotation = {};
    made.position.SetPosition({0, 0});
    platform::objects::MemoryStream in(saved.Data(), saved.Length());
    LoadObjectModel(in);
    ASSERT_FALSE(in.Failed());

    // Looked up again by handle instead of through the old reference, since the load decides which
    // object the handle stands for.
    auto* const loaded = dynamic_cast<WidgetGhost*>(ResolveHandle(handle));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->playerMask, Bit(5));
    // Owner 3 in the low byte with the mine flag 0x100 above it: 0x103.
    EXPECT_EQ(loaded->ghostFlags, 3 | WidgetGhost::kFlagMineUnit);
    EXPECT_EQ(loaded->typeCode, CodeFromString("hbar"));
    EXPECT_EQ(loaded->kindValue, WidgetGhost::kStructureKind);
    EXPECT_EQ(loaded->interfaceBits, 0x51u);
    EXPECT_EQ(loaded->classification, 0x1000009u);
    EXPECT_EQ(loaded->source.Handle(), barracks->Handle());
    EXPECT_EQ(loaded->modelPosition.x, 320);
    EXPECT_EQ(loaded->modelPosition.y, -96);
    EXPECT_EQ(loaded->modelRotation[1][0], -1);
    EXPECT_EQ(loaded->modelRotation[0][1], 1);
    EXPECT_EQ(loaded->Point().x, 320) << "its body stands where it stood";
    EXPECT_EQ(loaded->Point().y, -96);
    // Still on the ghost layer.
    EXPECT_EQ(Ghosts().size(), 1u);
    EXPECT_EQ(Widgets({}), (Names{"barracks"}));

    // Saving the loaded game again must give the same bytes, which also covers fields that are not
    // checked one by one above.
    platform::objects::MemoryStream again;
    SaveObjectModel(again);
    ASSERT_EQ(again.Length(), saved.Length());
    EXPECT_EQ(0, std::memcmp(again.Data(), saved.Data(), saved.Length()));
}

// Two participants of one game whose local players differ see different things every frame; the
// simulation's handles must not follow what either of them sees.
TEST_F(WidgetGhostTest, TwoPlayersViewsLeaveTheSimulationsHandlesIdentical) {
    struct Run {
        std::vector<ObjectHandle> ghosts;
        ObjectHandle next;
        std::vector<std::uint8_t> saved;
    };
    // Plays the same sight for both runs; only the player passed to the view's update differs.
    auto play = [this](int localPlayer) {
        Restart();
        Unit* const tower = Spawn("tower", "hbar", 0, 200, 0, 16);
        Widget* const rock = Place("rock", kDestructableCode, -200, 0);
        const std::uint16_t local = Bit(localPlayer);
        // Each row is west, then east: the rock's side and the tower's. The second row leaves
        // player 1 a ghost of the tower; the third leaves one of the tower for player 2 and one of
        // the rock for player 1. In the fifth, player 1's tower ghost goes and player 2 gets one
        // of the rock. The sixth makes player 1 a new tower ghost, and the last removes player
        // 2's. Three remain.
        const std::uint16_t sight[][2] = {
            {Bit(1), Bit(1) | Bit(2)},
            {Bit(1), Bit(2)},
            {0, 0},
            {Bit(2), 0},
            {0, Bit(1)},
            {0, 0},
            {0, Bit(2)},
        };
        for (const auto& frame : sight) {
            west = frame[0];
            east = frame[1];
            StepWidgetGhosts(Sight());
            // The world view of this participant.
            SetWidgetVisibleMask(*tower, east, local);
            SetWidgetVisibleMask(*rock, west, local);
        }
        Run run;
        for (WidgetGhost* const ghost : Ghosts()) run.ghosts.push_back(ghost->Handle());
        platform::objects::MemoryStream saved;
        SaveObjectModel(saved);
        run.saved.assign(saved.Data(), saved.Data() + saved.Length());
        // A new agent shows which handle comes next. It would differ between the runs if one of
        // them had made or removed ghosts that the other had not.
        Agent* const after = CreateAgent(kItemCode);
        run.next = after->Handle();
        RemoveAgent(after);
        return run;
    };
    const Run first = play(1);
    const Run second = play(2);
    EXPECT_EQ(first.ghosts.size(), 3u);
    EXPECT_EQ(first.ghosts, second.ghosts);
    EXPECT_EQ(first.next, second.next);
    // After the last row the tower's view bit is set in the run of player 2 and clear in that of
    // player 1, so equal bytes also show that the bit stays out of the save.
    EXPECT_TRUE(first.saved == second.saved) << "their saved games are the same game";
}

TEST_F(WidgetGhostTest, TheViewSetsOnlyTheLocalViewBit) {
    Unit* const tower = Spawn("tower", "hbar", 0, 200, 0, 16);
    east = Bit(3);
    StepWidgetGhosts(Sight());
    // Player 4 is in both masks, so the view bit goes on, but bit 4 itself is not taken into the
    // visible mask.
    EXPECT_EQ(SetWidgetVisibleMask(*tower, Bit(3) | Bit(4), Bit(4)), 1);
    EXPECT_EQ(tower->visibleMask, Bit(3) | kLocalViewBit) << "the player bits stay the simulation's";
    // The view still sees the tower, so nothing changes and the answer is 0, although the mask
    // passed is another one.
    EXPECT_EQ(SetWidgetVisibleMask(*tower, Bit(4), Bit(4)), 0);
    // Bits 3 and 4 have no player in common, so the view bit is cleared again; that counts as a
    // change too.
    EXPECT_EQ(SetWidgetVisibleMask(*tower, Bit(3), Bit(4)), 1);
    EXPECT_EQ(tower->visibleMask, Bit(3));
}

TEST_F(WidgetGhostTest, ALoadedWidgetIsSeenByTheLocalViewWhenItsPlayersSeeIt) {
    const struct {
        const char* what;
        std::uint16_t viewBits;
        std::uint16_t afterLoad;
    } cases[] = {
        {"a player of the view sees it", Bit(3), Bit(3) | kLocalViewBit},
        {"no player of the view sees it", Bit(4), Bit(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Unit* const tower = Spawn("tower", "hbar", 0, 200, 0, 16);
        const ObjectHandle handle = tower->Handle();
        east = Bit(3);
        StepWidgetGhosts(Sight());
        // The view bit is on when the game is saved, in both cases.
        SetWidgetVisibleMask(*tower, Bit(3), Bit(4) | Bit(3));
        ASSERT_EQ(tower->visibleMask, Bit(3) | kLocalViewBit);
        platform::objects::MemoryStream saved;
        SaveObjectModel(saved);
        // Changed between save and load, so the result shows which view counts: the one at the
        // time of the load. With bit 4 the tower, seen by player 3 alone, comes back without the
        // view bit it had when saved.
        GetGame()->SetViewBits(c.viewBits);
        platform::objects::MemoryStream in(saved.Data(), saved.Length());
        LoadObjectModel(in);
        ASSERT_FALSE(in.Failed());
        const auto* const loaded = dynamic_cast<const Unit*>(ResolveHandle(handle));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->visibleMask, c.afterLoad);
        GetGame()->SetViewBits(0);
    }
}

}  // namespace
}  // namespace tessera
