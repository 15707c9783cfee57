// Items as the player sees them in a game on the demo data: an item lying about shows its type's
// model on the ground, turned to the items' facing; a carried item is not drawn and shows again,
// moved, where it is dropped; and a left click on an item lying about selects it.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <algorithm>
#include <cmath>

#include "game/selection.h"
#include "model/scene_model_instance.h"
#include "object/handle_table.h"
#include "sim/abilities/base/item_support.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/widgets/widget.h"
#include "ui/frames/frame_input.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/world/world_events.h"
#include "ui/game/world/world_frame.h"
#include "ui/game/world/world_pick.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

class DemoItemModelsCrossTest : public testing::GameInterfaceTest {
  protected:
    // Null when the item has no model or when its model is of another class, as dynamic_cast gives
    // null for both.
    static SceneModelInstance* InstanceOf(const Item& item) {
        return dynamic_cast<SceneModelInstance*>(item.GetModel());
    }
    // Goes by the handle in the world view's own list, so the tests run frames after a change
    // before they ask.
    bool Drawn(const Item& item) const {
        const std::vector<ObjectHandle>& drawn = root_->view().worldView()->DrawnAgents();
        return std::find(drawn.begin(), drawn.end(), item.Handle()) != drawn.end();
    }
    // The item's model stands at the item's point on the ground, its front along the quarter the
    // demo's facing (270 degrees) gives: on flat ground, towards -y.
    static void ExpectModelLiesAtTheItem(const Item& item) {
        SceneModelInstance* const instance = InstanceOf(item);
        ASSERT_NE(instance, nullptr);
        const Vector3 at = item.position.GetPosition();
        const Vector3 drawn = instance->GetPosition();
        EXPECT_FLOAT_EQ(drawn.x, at.x);
        EXPECT_FLOAT_EQ(drawn.y, at.y);
        EXPECT_FLOAT_EQ(drawn.z, GetGroundHeight(-2, nullptr, at.x, at.y, 0));
        const Matrix4 rotation = instance->GetOrientation();
        const Matrix4 expected = ItemGroundRotation(at.x, at.y, DefaultItemFacing());
        // These nine entries are the 3x3 rotation part of the 4x4 matrix; 3, 7 and 11 to 15 are
        // not compared.
        for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_NEAR(rotation.m[i], expected.m[i], 1e-5f) << i;
        Vector3 normal{0, 0, 1};
        GetGroundNormal(normal, at.x, at.y);
        // Flat ground gives numbers that can be written down: the front at 270 degrees is (cos
        // 270, sin 270) = (0, -1), the matrix's first two entries. On a slope only the comparison
        // above applies.
        if (normal.x == 0.0f && normal.y == 0.0f) {
            EXPECT_NEAR(rotation.m[0], 0.0f, 1e-5f);
            EXPECT_NEAR(rotation.m[1], -1.0f, 1e-5f);
        }
    }
};

TEST_F(DemoItemModelsCrossTest, AnItemShowsItsModelOnTheGroundHidesWhileCarriedAndShowsWhereItIsDropped) {
    EXPECT_FLOAT_EQ(DefaultItemFacing(), ItemFacingOfDegrees(270.0f)) << "the demo's items face 270 degrees";
    Item* const draught = CreateItemAtPoint(CodeFromString("ihpt"), centre_.x, centre_.y);
    ASSERT_NE(draught, nullptr);
    ASSERT_NE(InstanceOf(*draught), nullptr);
    EXPECT_NE(InstanceOf(*draught)->GetModel(), nullptr) << "the demo data holds the draught's model";
    Run(2);
    ExpectModelLiesAtTheItem(*draught);
    EXPECT_TRUE(Drawn(*draught));

    Unit* const hero = MakeUnit(0, 200.0f, 0.0f, "Kpal");
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(GiveItemToUnit(*hero, *draught));
    Run(2);
    EXPECT_EQ(draught->GetShownModel(), nullptr);
    EXPECT_FALSE(Drawn(*draught)) << "a carried item is not drawn";

    ASSERT_EQ(DropUnitItem(*hero, *draught), draught);
    Run(2);
    EXPECT_NE(draught->GetShownModel(), nullptr);
    EXPECT_TRUE(Drawn(*draught));
    // The draught was created at centre_.x, so one that came back at its old place would fail
    // here.
    EXPECT_GT(draught->position.GetPosition().x, centre_.x + 100.0f) << "it lies at the hero's feet";
    // Checked again because the ground's height and slope are now those of the new place.
    ExpectModelLiesAtTheItem(*draught);
}

TEST_F(DemoItemModelsCrossTest, ALeftClickOnAnItemLyingAboutSelectsIt) {
    Item* const amulet = CreateItemAtPoint(CodeFromString("iamu"), centre_.x, centre_.y);
    ASSERT_NE(amulet, nullptr);
    Run(5);
    WorldFrame* const view = root_->view().worldView();
    ASSERT_NE(view, nullptr);
    const Vector3 at = InstanceOf(*amulet)->GetPosition();
    float x = 0;
    float y = 0;
    // Aims 8 units above the model's position instead of at the ground point itself.
    ASSERT_TRUE(view->ProjectToScreen(Vector3{at.x, at.y, at.z + 8.0f}, x, y));
    PickRequest pick;
    // Ground is asked for as well, so the result below shows that the item wins over the ground
    // behind it.
    pick.wants = kPickWantsObjects | kPickWantsGround;
    ASSERT_EQ(view->PickAt(x, y, pick, true, true), kPickObject);
    ASSERT_EQ(pick.outAgent, amulet->Handle()) << "the item's model is picked";

    // The pointer gets a frame of its own over the item before the button goes down; press and
    // release then follow at the same point with no frame between them, a click and not a drag.
    testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
    Run(1);
    testing::SendMouseEvent(kMouseDownEvent, x, y, kLeftMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, x, y, kLeftMouseButton);
    // The selection may take some frames to arrive: the loop stops once it shows, and after 100
    // frames without it the expectation below fails.
    for (int frame = 0; frame < 100 && LocalSelection()->SelectedItem() != amulet->Handle(); ++frame) Run(1);
    EXPECT_EQ(LocalSelection()->SelectedItem(), amulet->Handle());
}

}  // namespace
}  // namespace tessera
