// The ground highlight under the unit the pointer rests on, in the running game's world view: the
// pointer's hover lays it half transparent and takes it away again, a unit the local player has
// selected keeps its circle alone, and a watched replay lays none while the hover still works.

#include <gtest/gtest.h>

#include "replay_watch_fixture.h"

#include <cstdint>

#include "game/game.h"
#include "game/player.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/game/game_ui.h"
#include "ui/game/world/world_frame.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_decals.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

class HoverHighlightCrossTest : public testing::ReplayWatchTest {
  protected:
    // Pointer moves over the unit's body until the world view's hover takes it.
    bool HoverOver(const Unit& unit) {
        const Vector3 feet = GetUnitViewPosition(unit).point;
        float x = 0.0f;
        float y = 0.0f;
        if (!root_->view().worldView()->ProjectToScreen({feet.x, feet.y, feet.z + 40.0f}, x, y)) return false;
        for (int frame = 0; frame < 20 && !(root_->view().worldView()->HoveredAgent() == unit.Handle());
             ++frame) {
            testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
            Run(1);
        }
        return root_->view().worldView()->HoveredAgent() == unit.Handle();
    }
    // Pointer moves to the view's corner, away from every unit, until the hover lets go.
    bool HoverNothing() {
        for (int frame = 0; frame < 20 && !root_->view().worldView()->HoveredAgent().IsNone(); ++frame) {
            testing::SendMouseEvent(kMouseMoveEvent, 0.02f, 0.3f, 0);
            Run(1);
        }
        return root_->view().worldView()->HoveredAgent().IsNone();
    }
    static const GroundDecal& Decal(const std::int32_t index) {
        return GetWorld()->Decals().Decals().at(index);
    }
};

TEST_F(HoverHighlightCrossTest, TheHoveredUnitsGroundHighlightShowsUntilThePointerLeavesIt) {
    Unit* const unit = MakeUnit(0, 0, 0);
    ASSERT_NE(unit, nullptr);
    Run(5);
    EXPECT_EQ(unit->highlightDecal, -1) << "made on the first hover";

    ASSERT_TRUE(HoverOver(*unit));
    ASSERT_GE(unit->highlightDecal, 0);
    EXPECT_TRUE(Decal(unit->highlightDecal).Has(kDecalShown));
    EXPECT_EQ(Decal(unit->highlightDecal).colour >> 24, 0x80u) << "half transparent";
    Run(1);
    EXPECT_TRUE(Decal(unit->highlightDecal).Has(kDecalDrawnThisFrame)) << "drawn with the unit";

    ASSERT_TRUE(HoverNothing());
    EXPECT_FALSE(Decal(unit->highlightDecal).Has(kDecalShown));

    // The local player's own selection shows its circle, not the highlight.
    Player& local = *GetGame()->GetPlayer(GetGame()->LocalPlayerIndex());
    ASSERT_TRUE(local.GetSelection().Add(unit->Handle(), 0));
    ASSERT_TRUE(HoverOver(*unit));
    EXPECT_FALSE(Decal(unit->highlightDecal).Has(kDecalShown));
}

TEST_F(HoverHighlightCrossTest, AWatchedReplayLaysNoHighlightUnderTheHoveredUnit) {
    WatchRecordedReplay();
    if (HasFatalFailure()) return;
    Unit* const unit = MakeUnit(0, 0, 0);
    ASSERT_NE(unit, nullptr);
    Run(5);

    ASSERT_TRUE(HoverOver(*unit)) << "the hover itself works";
    EXPECT_EQ(unit->highlightDecal, -1);
    ASSERT_TRUE(HoverNothing());
    EXPECT_EQ(unit->highlightDecal, -1);
}

}  // namespace
}  // namespace tessera
