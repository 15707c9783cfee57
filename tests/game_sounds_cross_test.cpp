// The running game's sounds with its interface on the demo map: a footman's attack on a wounded
// enemy is heard as the hit's impact and the enemy's death, both reaching the sound library, and
// the game camera tells the sounds its zoom level and the point it looks at as it moves.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"
#include "recorded_sound.h"

#include <algorithm>
#include <string>

#include "sim/abilities/base/attack_ability.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sound/sound_manager.h"
#include "ui/game/world/game_camera.h"

namespace tessera {
namespace {

class GameSoundsCrossTest : public testing::WithRecordedSound<testing::GameInterfaceTest> {
  protected:
    static bool Opened(const char* file) {
        const auto& calls = testing::RecordedSound().calls;
        return std::any_of(calls.begin(), calls.end(), [file](const std::string& call) {
            return call.rfind("open ", 0) == 0 && call.find(file) != std::string::npos;
        });
    }
};

TEST_F(GameSoundsCrossTest, AnAttackThatKillsIsHeardAsItsHitAndTheDeath) {
    Unit* const footman = MakeUnit(0, 0, 0);
    Unit* const enemy = MakeUnit(1, 60, 0);
    ASSERT_TRUE(footman != nullptr && enemy != nullptr);
    enemy->SetLife(Real(1));
    testing::RecordedSound().calls.clear();
    OrderTargetArgs aim;
    aim.target = enemy;
    QueueUnitOrder(*footman, CreateTargetOrder(AttackAbility::kOrderAttack, 0, aim), true, true);
    // A swing takes well under five seconds of game time.
    for (int frame = 0; frame < 250 && !enemy->IsDead(); ++frame) Run(1);
    ASSERT_TRUE(enemy->IsDead());
    Run(2);
    EXPECT_TRUE(Opened("sound\\tones\\hit.wav")) << "the attack's impact";
    EXPECT_TRUE(Opened("sound\\tones\\fall.wav")) << "the death";
}

TEST_F(GameSoundsCrossTest, TheCameraTellsTheSoundsItsZoomLevelAndThePointItLooksAt) {
    GameCamera& camera = root_->camera();
    struct Case {
        int level;
        int heard;
    };
    // Levels beyond the range are the farthest.
    const Case cases[] = {{3, 3}, {0, 0}, {-1, 5}, {9, 5}};
    for (const Case& c : cases) {
        camera.SetZoomLevel(c.level);
        EXPECT_EQ(GetCameraSoundState(), c.heard) << c.level;
    }
    camera.JumpTo(centre_.x + 300, centre_.y - 200);
    Run(3);
    const Vector3 target = camera.GetTarget();
    float point[3] = {};
    GetSoundReferencePoint(point);
    EXPECT_FLOAT_EQ(point[0], target.x);
    EXPECT_FLOAT_EQ(point[1], target.y);
    EXPECT_FLOAT_EQ(point[2], target.z);
}

}  // namespace
}  // namespace tessera
