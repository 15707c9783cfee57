/*
 * Puts widget ghosts through their whole life in a small test world and checks what they keep,
 * show and hand back. Sight comes from two player masks, west and east, chosen by the sign of x. A
 * ghost takes two steps to make: one with a player's bit set, so that the widget is seen, and one
 * with it cleared, so that the sight is lost. Setting the bit again ends the ghost. What the code
 * asks of the ground marks and the model layer is recorded in marks and view, and the tests
 * compare those records with the calls they expect.
 */
#include "sim/units/widgets/widget_ghost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/object_save.h"
#include "objectdata/type_ui_records.h"
#include "pathing/path_grid.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/visuals/unit_marks_fixture.h"
#include "sim/units/visuals/unit_shadow.h"
#include "sim/units/widgets/widget_ghost_test_support.h"
#include "world/placed/placed_test_support.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

using testing::Names;

// The shift is done in unsigned int, so the result is narrowed back to the 16 bits of the masks:
// Bit(1) is 2, Bit(5) is 0x20. The player has to be 0 to 15, since the cast would cut off a higher
// bit and leave 0.
constexpr std::uint16_t Bit(int player) {
    return static_cast<std::uint16_t>(1u << player);
}

// Ghosts in the units' world, with their view-side calls recorded and the local view of player 1.
class WidgetGhostTest : public testing::UnitMarksTest {
  protected:
    void SetUp() override {
        UnitMarksTest::SetUp();
        // Each world of a test that starts again records its own marks.
        marks = testing::RecordingMarks{};
        // The recorder has to be in place before the first ghost is made, because copying a model
        // and announcing the ghost go through the installed services.
        UnitViewPort::Install(view);
        GetGame()->SetViewBits(Bit(1));
    }

    // Sight by half of the map: players in west see x < 0, those in east the rest.
    std::uint16_t west = 0;
    // SetUp does not put these masks back, so a test with several cases sets them again before the
    // first step of each case. Only the test with two local players uses west; elsewhere it stays
    // 0.
    std::uint16_t east = 0;
    PlayersSeeingPoint Sight() {
        // A widget at x = 0 counts as east, and y plays no part.
        return [this](Real x, Real) { return x < 0 ? west : east; };
    }

    // Collects the ghosts inside a square of 2048 to each side of the origin. The list holds plain
    // pointers as of this call, so a test asks again after a step, which may have removed some of
    // them.
    std::vector<WidgetGhost*> Ghosts() {
        std::vector<WidgetGhost*> found;
        ForEachAgentInRect(
            {-2048, -2048, 2048, 2048},
            [](Agent* agent, void* data) {
                // The unchecked cast rests on the type code given to the search below: with
                // another code the pointer would be of the wrong class.
                static_cast<std::vector<WidgetGhost*>*>(data)->push_back(static_cast<WidgetGhost*>(agent));
                return 1;
            },
            &found, 1, 1, kWidgetGhostCode, 0);
        return found;
    }
    void TearDown() override {
        // Ghosts go first, while the recorder is still installed, because their clean-up calls its
        // services. Only then is the port taken back and the recorder emptied. The loop runs over
        // a finished list, so removing agents does not disturb it.
        for (WidgetGhost* const ghost : Ghosts()) RemoveAgent(ghost);
        UnitViewPort::TakeBack();
        view = {};
        UnitMarksTest::TearDown();
    }

    // Player 1 sees the widget at x > 0, then loses sight of it: one ghost, for player 1.
    WidgetGhost& GhostOf(Widget& widget) {
        // The first step gives the widget player 1's seen bit, the second finds the sight gone and
        // makes the ghost. The widget therefore has to stand in the east and must not belong to
        // player 1, since an owner gets no ghost.
        east = Bit(1);
        StepWidgetGhosts(Sight());
        east = 0;
        StepWidgetGhosts(Sight());
        for (WidgetGhost* const ghost : Ghosts()) {
            if (ghost->source.Handle() == widget.Handle()) return *ghost;
        }
        ADD_FAILURE() << "no ghost";
        // ADD_FAILURE does not leave the function, and a reference still has to be returned. The
        // object is static so that the reference outlives the call.
        static WidgetGhost none;
        return none;
    }
    // Player 1 sees the place again: the ghost goes.
    void SeeAgain() {
        // This is enough to end the ghost only because GhostOf made it for player 1 alone. A ghost
        // with another player left in its mask would stay.
        east = Bit(1);
        StepWidgetGhosts(Sight());
    }

    testing::RecordingGhostView view;
};

// In the first row players 0, 1 and 2 see the barracks (mask 7) and the owner is player 0, so the
// ghost is for mask 6. In the second row only the owner saw it, nobody is left over, and no ghost
// is made.
TEST_F(WidgetGhostTest, PlayersWhoLoseSightOfAWidgetKeepOneGhostOfIt) {
    const struct {
        const char* what;
        std::uint16_t sawIt;
        std::uint32_t agentFlags;
        std::uint16_t ghostFor;
        bool faded = false;
    } cases[] = {
        {"seen by two others", Bit(0) | Bit(1) | Bit(2), 0, Bit(1) | Bit(2)},
        {"seen only by its owner", Bit(0), 0, 0},
        {"agent flag 0x20 makes none", Bit(1), 0x20, 0},
        {"agent flag 0x10 makes none", Bit(1), 0x10, 0},
        {"out of the world makes none", Bit(1), 0x1, 0},
        {"faded and detected by none makes none", Bit(1) | Bit(2), 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Unit* const barracks = Spawn("barracks", "hbar", 0, 256, 64, 16);
        barracks->unitFlags |= kUnitFlagStructure;
        barracks->SetFlags(barracks->Flags() | c.agentFlags);
        if (c.faded) barracks->unitFlags |= Unit::kFlagFaded;
        east = c.sawIt;
        StepWidgetGhosts(Sight());
        // A unit out of the world gathers no seen bits at all. Flags 0x10 and 0x20 and fading
        // leave the seeing as it is; they stop only the ghost, when the sight is lost in the next
        // step.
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
        EXPECT_EQ(barracks->seenMask & c.ghostFor, 0) << "their seen bits are spent";

        // Never twice: the seen bits were cleared, and further steps out of sight add nothing.
        EXPECT_EQ(CreateGhostForWatchers(*barracks, 0xFFFF), nullptr);
        StepWidgetGhosts(Sight());
        EXPECT_EQ(Ghosts().size(), 1u);
        // Ordinary searches do not see the ghost's body.
        EXPECT_EQ(Widgets({}), (Names{"barracks"}));
    }
}

// The ghost's mask starts as 6 for players 1 and 2. When player 1 sees the place it drops to 4 and
// the ghost stays; when player 2 sees it too, the mask reaches 0 and the ghost goes.
TEST_F(WidgetGhostTest, AGhostGoesWhenItsPlayersSeeThePlaceAgain) {
    Place("rock", kDestructableCode, 300, 0);
    east = Bit(1) | Bit(2);
    StepWidgetGhosts(Sight());
    east = 0;
    StepWidgetGhosts(Sight());
    ASSERT_EQ(Ghosts().size(), 1u);
    EXPECT_TRUE(Ghosts()[0]->IsDestructableGhost());
    EXPECT_EQ(GetGhostCollisionSize(*Ghosts()[0]), 1.0f);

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
    TypeUIRecord::SetShadowImages(CodeFromString("hbar"), "hbar_shadow", "");
    barracks->unitFlags |= kUnitFlagStructure | Unit::kFlagMine;
    east = Bit(5);
    StepWidgetGhosts(Sight());
    east = 0;
    StepWidgetGhosts(Sight());
    ASSERT_EQ(Ghosts().size(), 1u);
    WidgetGhost& made = *Ghosts()[0];
    // A quarter turn is not symmetric, so a load that swapped rows and columns would put the 1 and
    // the -1 in each other's places and fail the checks below.
    made.modelRotation = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};
    made.interfaceBits = 0x51;
    made.classification = 0x1000009;
    const ObjectHandle handle = made.Handle();

    ASSERT_EQ(marks.decals.size(), 1u);
    platform::objects::MemoryStream saved;
    SaveObjectModel(saved);
    // The live ghost is spoiled after saving, so the right values after the load can come only
    // from the stream.
    made.playerMask = 0;
    made.modelRotation = {};
    made.position.SetPosition({0, 0});
    platform::objects::MemoryStream in(saved.Data(), saved.Length());
    LoadObjectModel(in);
    ASSERT_FALSE(in.Failed());

    auto* const loaded = dynamic_cast<WidgetGhost*>(ResolveHandle(handle));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->playerMask, Bit(5));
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
    // Still on the ghost layer, and its shadow is laid again, under another index of this world.
    EXPECT_EQ(Ghosts().size(), 1u);
    // Decal 0 belonged to the ghost from before the load and has been removed; decal 1 is the one
    // the loaded ghost laid for itself, hence a mark state of 1.
    ASSERT_EQ(marks.decals.size(), 2u);
    EXPECT_TRUE(marks.decals[0].removed);
    EXPECT_EQ(marks.decals[1].image, "hbar_shadow");
    EXPECT_EQ(marks.decals[1].position.x, 320);
    EXPECT_EQ(loaded->markState, 1);
    EXPECT_EQ(Widgets({}), (Names{"barracks"}));

    // The ghost held decal 0 at the first save and holds decal 1 now. Equal bytes therefore also
    // show that the saved form does not depend on this machine's decal index.
    platform::objects::MemoryStream again;
    SaveObjectModel(again);
    ASSERT_EQ(again.Length(), saved.Length());
    EXPECT_EQ(0, std::memcmp(again.Data(), saved.Data(), saved.Length()));
    // The images are set by type through a static call and not on an object of this test, so the
    // test sets them back before it ends.
    TypeUIRecord::SetShadowImages(CodeFromString("hbar"), "", "");
}

TEST_F(WidgetGhostTest, AGhostLaysItsOwnMarksWhereItStandsAndRemovesThemWhenItGoes) {
    const struct {
        const char* what;
        const char* groundImage;
        const char* shadowImage;
        std::uint16_t viewBits;
        std::vector<std::string> imagesMade;
        bool decal;
        bool decalShown;
        std::vector<std::string> imagesGone;
    } cases[] = {
        {"a building's ground image",
         "hbar_ground",
         "",
         Bit(1),
         {"lay hbar_ground"},
         false,
         false,
         {"lay hbar_ground", "lift hbar_ground"}},
        {"lifted while the local view does not show it",
         "hbar_ground",
         "",
         Bit(2),
         {"lay hbar_ground", "lift hbar_ground"},
         false,
         false,
         {"lay hbar_ground", "lift hbar_ground"}},
        {"a shadow decal", "", "hbar_shadow", Bit(1), {}, true, true, {}},
        {"a hidden shadow decal", "", "hbar_shadow", Bit(2), {}, true, false, {}},
        {"no mark for a type without one", "", "", Bit(1), {}, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        GetGame()->SetViewBits(c.viewBits);
        Unit* const barracks = Spawn("barracks", "hbar", 0, 256, 64, 16);
        TypeUIRecord::SetShadowImages(CodeFromString("hbar"), c.shadowImage, c.groundImage);
        barracks->unitFlags |= kUnitFlagStructure;
        // The unit's own shadow has to be laid before sight is lost: a ghost lays the ground image
        // only when its widget had it laid.
        SetUnitShadow(*barracks, true);
        // The unit may have a decal of its own by now, so the ghost's decal is expected at this
        // index: with one decal of the unit, the ghost gets index 1. The ground image log is
        // emptied next so that it holds only the ghost's calls.
        const std::size_t ownDecals = marks.decals.size();
        marks.groundImages.clear();

        WidgetGhost& ghost = GhostOf(*barracks);
        EXPECT_EQ(marks.groundImages, c.imagesMade);
        ASSERT_EQ(marks.decals.size(), ownDecals + (c.decal ? 1 : 0));
        if (c.decal) {
            EXPECT_EQ(ghost.markState, static_cast<std::int32_t>(ownDecals));
            EXPECT_EQ(marks.decals.back().image, "hbar_shadow");
            EXPECT_EQ(marks.decals.back().position.x, 256);
            EXPECT_EQ(marks.decals.back().shown, c.decalShown);
        }
        SeeAgain();
        EXPECT_TRUE(Ghosts().empty());
        // A ghost shown locally still has its image laid and lifts it on going. A hidden one
        // lifted it when it was made, so its log must not gain a second lift. An empty imagesGone
        // means that the log stays as it was.
        EXPECT_EQ(marks.groundImages, c.imagesGone.empty() ? c.imagesMade : c.imagesGone);
        if (c.decal) {
            EXPECT_TRUE(marks.decals.back().removed);
        }
        if (ownDecals > 0) {
            EXPECT_FALSE(marks.decals[ownDecals - 1].removed) << "the unit's own stays";
        }
        TypeUIRecord::SetShadowImages(CodeFromString("hbar"), "", "");
    }
}

TEST_F(WidgetGhostTest, AGhostWhoseLoadIsCutShortHoldsNoMarkOfThisWorld) {
    Unit* const barracks = Spawn("barracks", "hbar", 0, 256, 64, 16);
    TypeUIRecord::SetShadowImages(CodeFromString("hbar"), "hbar_shadow", "");
    WidgetGhost& ghost = GhostOf(*barracks);
    ASSERT_EQ(marks.decals.size(), 1u);
    platform::objects::MemoryStream saved;
    ghost.SaveState(saved);

    auto* const loaded = dynamic_cast<WidgetGhost*>(CreateAgent(kWidgetGhostCode));
    ASSERT_NE(loaded, nullptr);
    // Cut inside the model's rotation, after the mark state was read.
    platform::objects::MemoryStream in(saved.Data(), saved.Length() - 8);
    // The rotation is nine floats, 36 bytes, at the end of the saved form. With 8 bytes missing,
    // its last two floats cannot be read.
    loaded->LoadState(in);
    EXPECT_TRUE(in.Failed());
    // A mark state kept from the broken load could be taken for decal 0, which belongs to the
    // first ghost. Removing the loaded ghost would then take that decal away, which the checks
    // below rule out.
    EXPECT_EQ(loaded->markState, -1);
    RemoveAgent(loaded);
    EXPECT_FALSE(marks.decals[0].removed) << "another ghost's decal stays";
    EXPECT_EQ(marks.decals.size(), 1u);
    TypeUIRecord::SetShadowImages(CodeFromString("hbar"), "", "");
}

TEST_F(WidgetGhostTest, AUnitsGhostShowsItsTypeSplatAndHandsItToTheUnitWhenItWaitsForOne) {
    for (const bool unitWaits : {false, true}) {
        SCOPED_TRACE(unitWaits ? "the unit waits" : "the unit has its own");
        Restart();
        Unit* const barracks = Spawn("barracks", "hbar", 0, 256, 64, 16);
        TypeUIRecord::SetSplat(CodeFromString("hbar"), "HSMA");
        // Any splat index will do here: it tells the ghost that the unit had a splat, and 7 cannot
        // be confused with the ghost's own index 0.
        barracks->typeSplat = 7;
        WidgetGhost& ghost = GhostOf(*barracks);
        EXPECT_EQ(marks.splats, (std::vector<std::string>{"HSMA endless"}));
        EXPECT_EQ(ghost.copiedSplat, 0) << "a splat of its own, not the unit's";
        EXPECT_EQ(barracks->typeSplat, 7);
        // The splat shows where the ghost does.
        EXPECT_EQ(marks.splatShown.at(0), GhostShownToLocal(ghost, GetGame()->ViewBits()));
        for (const bool shown : {true, false}) {
            UpdateGhostVisuals(ghost, shown);
            EXPECT_EQ(marks.splatShown.at(0), shown);
        }
        // Set only after the ghost exists, since a ghost makes a splat just for a unit that has
        // one. On removal this value makes the ghost hand over splat 0 instead of destroying it.
        if (unitWaits) barracks->typeSplat = kSplatTaken;
        SeeAgain();
        EXPECT_EQ(marks.splatEnds,
                  unitWaits ? std::vector<std::string>{} : std::vector<std::string>{"destroy 0"});
        EXPECT_EQ(barracks->typeSplat, unitWaits ? 0 : 7);
        TypeUIRecord::SetSplat(CodeFromString("hbar"), "");
    }
}

TEST_F(WidgetGhostTest, ADestructablesGhostBorrowsItsHeightMarkAndGivesItBackOrRemovesIt) {
    const struct {
        const char* what;
        bool ownMarkAgain;
        bool gone;
        bool markStays;
    } cases[] = {
        {"the destructable waits for it", false, false, true},
        {"the destructable has one of its own again", true, false, false},
        {"the destructable is gone", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        auto terrain = std::make_unique<testing_support::FakeTerrain>();
        // The reference is taken before ownership moves to the world record. It holds until
        // placedTerrain is reset at the end of the case.
        testing_support::FakeTerrain& world = *terrain;
        GetWorldRecord().placedTerrain = std::move(terrain);
        Widget* const bridge = Place("bridge", kDestructableCode, 300, 0);
        const std::int32_t id = world.CreateHeightMark({}, 40.0f);
        bridge->heightMark = id;

        bridge->SetModelByPath("doodads/bridge.mdx", 0);
        // Emptied after the bridge has its model, so that the list holds only the shading asked
        // for while the ghost is made.
        marks.shadedMarks.clear();
        WidgetGhost& ghost = GhostOf(*bridge);
        EXPECT_EQ(ghost.heightMark, id);
        // The mark is moved, not shared: the bridge keeps this value as a sign that it waits for
        // the mark, and the ghost compares against it when it goes.
        EXPECT_EQ(bridge->heightMark, kWidgetMarkTaken);
        ASSERT_NE(ghost.model.Get(), nullptr);
        EXPECT_EQ(view.Copy(view.copies.size() - 1).colour, 0xFF7F7F7Fu)
            << "the ground light in the mark's shade";
        EXPECT_EQ(marks.shadedMarks, std::vector<std::int32_t>{id});
        // The bridge no longer waits, so the ghost must remove the borrowed mark and leave the new
        // one alone.
        if (c.ownMarkAgain) bridge->heightMark = world.CreateHeightMark({}, 10.0f);
        const std::int32_t own = bridge->heightMark;
        if (c.gone) {
            // The bridge leaves the fixture's list before it is removed, so that the list keeps no
            // pointer to it. From here on the test does not touch the bridge in this case, which
            // is why its own mark was read above.
            made.erase(std::find(made.begin(), made.end(), bridge));
            RemoveAgent(bridge);
        }
        SeeAgain();
        EXPECT_EQ(world.heightMarks.count(id), c.markStays ? 1u : 0u);
        if (!c.gone) {
            EXPECT_EQ(bridge->heightMark, c.markStays ? id : own);
        }
        GetWorldRecord().placedTerrain.reset();
    }
}

TEST_F(WidgetGhostTest, AGhostShowsACopyOfItsWidgetsModelInTheGroundLightUntilItGoes) {
    // The light differs from 0 only in the east, so the colour expected below shows that it was
    // taken where the ghost stands. Its top byte, 0x80, is the alpha the copy must have.
    marks.light = [](float x, float) { return x > 0 ? 0x80112233u : 0u; };
    Unit* const barracks = Spawn("barracks", "hbar", 0, 256, 64, 16);
    barracks->SetModelByPath("buildings/barracks.mdx", 0);
    Matrix4 turned = Matrix4::Identity();
    turned.m[0] = 0;
    turned.m[1] = 1;
    turned.m[4] = -1;
    turned.m[5] = 0;
    barracks->GetModel()->SetRotation(turned);
    barracks->GetModel()->SetTimeScale(0.5f);
    barracks->GetModel()->SetFlags(0x40, true);
    const StandInModelInstance& source = static_cast<const StandInModelInstance&>(*barracks->GetModel());

    WidgetGhost& ghost = GhostOf(*barracks);
    ASSERT_EQ(view.copies.size(), 1u);
    EXPECT_EQ(view.log, (std::vector<std::string>{"copy buildings/barracks.mdx", "added 2"}));
    EXPECT_EQ(ghost.model.Get(), view.copies[0].Get());
    const StandInModelInstance& copy = view.Copy(0);
    EXPECT_EQ(copy.position.x, 256);
    EXPECT_EQ(copy.position.y, 64);
    EXPECT_EQ(copy.rotation.m[1], 1);
    EXPECT_EQ(copy.rotation.m[4], -1);
    EXPECT_EQ(copy.timeScale, 0.5f);
    EXPECT_EQ(copy.flags, source.flags);
    EXPECT_EQ(copy.highFlags, source.highFlags);
    // Without this check the comparison above would also pass if both models had no high flags
    // set.
    EXPECT_NE(copy.highFlags, 0u) << "a shown model has its high flags set";
    EXPECT_EQ(copy.colour, 0x80112233u);
    EXPECT_EQ(copy.alpha, 0x80u);

    SeeAgain();
    EXPECT_EQ(view.log.back(), "removed 0") << "the interface hears of it once it has let go";
    // The one reference left is the recorder's own in copies.
    EXPECT_EQ(view.copies[0]->RefCount(), 1) << "the ghost let its copy go";
}

TEST_F(WidgetGhostTest, AnimatedDestructablesLeaveGhostsThatPlayAndAreListedUntilTheyGo) {
    // The middle rock, with -1, plays nothing, so its ghost must stay off the list while the
    // ghosts on both sides of it are listed.
    const std::int32_t kinds[] = {2, -1, 5};
    std::vector<Destructable*> rocks;
    for (int i = 0; i < 3; ++i) {
        auto* const rock =
            dynamic_cast<Destructable*>(Place("rock", kDestructableCode, 300.0f + 100.0f * i, 0));
        rock->SetModelByPath("doodads/rock.mdx", 0);
        rock->animationKind = kinds[i];
        rocks.push_back(rock);
    }
    east = Bit(1);
    StepWidgetGhosts(Sight());
    east = 0;
    StepWidgetGhosts(Sight());
    std::vector<ObjectHandle> ghosts;
    // Handles are kept instead of pointers because the ghosts are removed one by one below. They
    // come in the order of the rocks, from x = 300 to 500.
    for (WidgetGhost* const ghost : Ghosts()) ghosts.push_back(ghost->Handle());
    ASSERT_EQ(ghosts.size(), 3u);
    EXPECT_EQ(std::count(view.log.begin(), view.log.end(), "play 2 on copy 0"), 1);
    EXPECT_EQ(std::count(view.log.begin(), view.log.end(), "play 5 on copy 2"), 1);
    EXPECT_EQ(AnimatedGhosts(), (std::vector<ObjectHandle>{ghosts[0], ghosts[2]}));

    view.log.clear();
    RemoveAgent(ResolveHandle(ghosts[0]));
    EXPECT_EQ(view.log, (std::vector<std::string>{"stop copy 0", "removed 2"}));
    EXPECT_EQ(AnimatedGhosts(), (std::vector<ObjectHandle>{ghosts[2]})) << "the later ones move down";
    // This ghost was never listed, so removing it must leave the other entry in place.
    RemoveAgent(ResolveHandle(ghosts[1]));
    EXPECT_EQ(AnimatedGhosts().size(), 1u);
}

// Two participants of one game whose local players differ see different things every frame; the
// simulation's handles must not follow what either of them sees.
TEST_F(WidgetGhostTest, TwoPlayersViewsLeaveTheSimulationsHandlesIdentical) {
    // What has to agree between the two runs: the handles of the ghosts left, the handle the next
    // agent would get, the saved bytes and the state hash.
    struct Run {
        std::vector<ObjectHandle> ghosts;
        ObjectHandle next;
        std::vector<std::uint8_t> saved;
        std::uint32_t state = 0;
    };
    auto play = [this](int localPlayer) {
        Restart();
        Unit* const tower = Spawn("tower", "hbar", 0, 200, 0, 16);
        TypeUIRecord::SetShadowImages(CodeFromString("hbar"), "hbar_shadow", "hbar_ground");
        tower->unitFlags |= kUnitFlagStructure;
        tower->SetModelByPath("buildings/tower.mdx", 0);
        SetUnitShadow(*tower, true);
        Widget* const rock = Place("rock", kDestructableCode, -200, 0);
        auto* const effect = dynamic_cast<DetachedModelEffect*>(CreateAgent(CodeFromString("+EIf")));
        effect->InitOnWidget(*tower, "effects/glow.mdx", true, 0, 0, nullptr, 0);
        const std::uint16_t local = Bit(localPlayer);
        GetGame()->SetLocalPlayerIndex(static_cast<std::uint16_t>(localPlayer));
        GetGame()->SetViewBits(local);
        // The local player's own unit sits in view of what it sees: a decal and a splat of this
        // machine only move the world's indices.
        if (localPlayer == 2) marks.CreateDecal(1, 1, {}, 0);
        // Each row is one step, west (the rock) and then east (the tower). Row 2 leaves player 1 a
        // tower ghost; row 3 leaves player 1 a rock ghost and player 2 a tower ghost. Row 5 leaves
        // player 2 a rock ghost and ends player 1's tower ghost, row 6 makes that one anew, and
        // row 7 ends player 2's tower ghost. Five are made and two go, so three remain.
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
            // The step comes first and is the same in both runs; the calls after it use the local
            // mask and so differ between the runs.
            StepWidgetGhosts(Sight());
            // The world view of this participant.
            SetWidgetVisibleMask(*tower, east, local);
            SetWidgetVisibleMask(*rock, west, local);
            UpdateEffectSeenMask(*effect, east, local);
            UpdateEffectHiddenState(*effect, east, local);
            for (WidgetGhost* const ghost : Ghosts())
                UpdateGhostVisuals(*ghost, GhostShownToLocal(*ghost, local));
        }
        // Guards the comparison: if the view had done nothing, equal runs would prove nothing.
        EXPECT_NE(effect->viewMask, 0) << "the view saw the effect";
        Run run;
        for (WidgetGhost* const ghost : Ghosts()) run.ghosts.push_back(ghost->Handle());
        platform::objects::MemoryStream saved;
        SaveObjectModel(saved);
        run.saved.assign(saved.Data(), saved.Data() + saved.Length());
        // A trial agent shows which handle comes next. It is made after the save, so it is not
        // among the saved objects.
        Agent* const after = CreateAgent(kItemCode);
        run.next = after->Handle();
        RemoveAgent(after);
        run.state = GetGame()->StateHash();
        TypeUIRecord::SetShadowImages(CodeFromString("hbar"), "", "");
        return run;
    };
    const Run first = play(1);
    const Run second = play(2);
    EXPECT_EQ(first.ghosts.size(), 3u);
    EXPECT_EQ(first.ghosts, second.ghosts);
    EXPECT_EQ(first.next, second.next);
    EXPECT_EQ(first.state, second.state);
    EXPECT_TRUE(first.saved == second.saved) << "their saved games are the same game";
}

TEST_F(WidgetGhostTest, TheViewSetsOnlyTheLocalViewBit) {
    Unit* const tower = Spawn("tower", "hbar", 0, 200, 0, 16);
    east = Bit(3);
    StepWidgetGhosts(Sight());
    // Player 4 is in both masks, so the view bit is set and the answer is 1, but player 4's own
    // bit is not added. The next call finds the view bit already set and answers 0. The last mask
    // shares no player with the local one, which clears the bit and answers 1.
    EXPECT_EQ(SetWidgetVisibleMask(*tower, Bit(3) | Bit(4), Bit(4)), 1);
    EXPECT_EQ(tower->visibleMask, Bit(3) | kLocalViewBit) << "the player bits stay the simulation's";
    EXPECT_EQ(SetWidgetVisibleMask(*tower, Bit(4), Bit(4)), 0);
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
        SetWidgetVisibleMask(*tower, Bit(3), Bit(4) | Bit(3));
        ASSERT_EQ(tower->visibleMask, Bit(3) | kLocalViewBit);
        platform::objects::MemoryStream saved;
        SaveObjectModel(saved);
        // The game was saved with the local view bit set. Changing the view before loading shows
        // that the bit is worked out again from the loading machine's view: player 3's bit stays
        // in both cases, the view bit only when player 3 is local.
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
