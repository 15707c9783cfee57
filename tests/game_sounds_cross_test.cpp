// The running game's sounds with its interface on the demo map: a footman's attack on a wounded
// enemy is heard as the hit's impact and the enemy's death, both reaching the sound library and
// played by the device back end, and
// a sound at a point or on a unit is heard only where the local player sees, and the game camera tells the
// sounds its zoom level and the point it looks at as it moves.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"
#include "observed_device_sound.h"
#include "recorded_sound.h"

#include <algorithm>
#include <string>

#include "base/type_code.h"
#include "game/game.h"
#include "platform/support/archives.h"
#include "platform/support/test_temp_dir.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/events/unit_routines.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/sight/unit_visibility.h"
#include "sound/agent_sounds.h"
#include "sound/sound_manager.h"
#include "sound/sound_plays.h"
#include "sound/sound_tables.h"
#include "ui/game/world/game_camera.h"

namespace tessera {
namespace {

// A footman's attack on a wounded enemy, until the enemy is dead and its death is heard.
template <class Heard>
class AttackScene : public Heard {
  protected:
    void FootmanKillsAWoundedEnemy() {
        Unit* const footman = this->MakeUnit(0, 0, 0);
        Unit* const enemy = this->MakeUnit(1, 60, 0);
        ASSERT_TRUE(footman != nullptr && enemy != nullptr);
        enemy->SetLife(Real(1));
        OrderTargetArgs aim;
        aim.target = enemy;
        QueueUnitOrder(*footman, CreateTargetOrder(AttackAbility::kOrderAttack, 0, aim), true, true);
        // A swing takes well under five seconds of game time.
        for (int frame = 0; frame < 250 && !enemy->IsDead(); ++frame) this->Run(1);
        ASSERT_TRUE(enemy->IsDead());
        this->Run(2);
    }
};

class GameSoundsCrossTest : public AttackScene<testing::WithRecordedSound<testing::GameInterfaceTest>> {
  protected:
    static bool Opened(const char* file) {
        const auto& calls = testing::RecordedSound().calls;
        return std::any_of(calls.begin(), calls.end(), [file](const std::string& call) {
            return call.rfind("open ", 0) == 0 && call.find(file) != std::string::npos;
        });
    }
};

TEST_F(GameSoundsCrossTest, AnAttackThatKillsIsHeardAsItsHitAndTheDeath) {
    testing::RecordedSound().calls.clear();
    FootmanKillsAWoundedEnemy();
    EXPECT_TRUE(Opened("sound\\tones\\hit.wav")) << "the attack's impact";
    EXPECT_TRUE(Opened("sound\\tones\\fall.wav")) << "the death";
}

// The same fight heard on the device back end (the audio library's null output).
using DeviceSoundsCrossTest = AttackScene<testing::WithDeviceSound<testing::GameInterfaceTest>>;

TEST_F(DeviceSoundsCrossTest, AnAttackThatKillsIsPlayedByTheDevice) {
    FootmanKillsAWoundedEnemy();
    const testing::ObservedSoundLibrary& device = testing::ObservedSound();
    EXPECT_TRUE(device.Started("sound\\tones\\hit.wav")) << "the attack's impact";
    EXPECT_TRUE(device.Started("sound\\tones\\fall.wav")) << "the death";
}

TEST_F(GameSoundsCrossTest, APointIsHeardOnlyWhereTheLocalPlayerSees) {
    ASSERT_NE(MakeUnit(0, 0, 0), nullptr);
    GetGame()->Vision().SetFogSwitches(true, false);
    Run(5);
    // Both within the sound's cut-off of the camera's ear, one beyond the footman's sight.
    const float seen[3] = {centre_.x + 100, centre_.y, 0};
    const float unseen[3] = {centre_.x + 2000, centre_.y, 0};
    ASSERT_TRUE(LocalPlayerSeesPoint({seen[0], seen[1], seen[2]}, 0, kVisibilityKindSight));
    ASSERT_FALSE(LocalPlayerSeesPoint({unseen[0], unseen[1], unseen[2]}, 0, kVisibilityKindSight));
    EXPECT_EQ(PlaySoundAtPoint("CombatHit", seen), kPlayPlayed);
    EXPECT_EQ(PlaySoundAtPoint("CombatHit", unseen), kPlayRefused);
}

TEST_F(GameSoundsCrossTest, AnAmbientLoopOnAUnitIsHeardOnlyWhileTheLocalPlayerSeesTheUnit) {
    ASSERT_NE(MakeUnit(0, 0, 0), nullptr);
    Unit* const near = MakeUnit(1, 100, 0);
    Unit* const far = MakeUnit(1, 2000, 0);
    ASSERT_TRUE(near != nullptr && far != nullptr);
    GetGame()->Vision().SetFogSwitches(true, false);
    Run(5);
    struct Case {
        const char* name;
        Unit* unit;
        bool heard;
    };
    for (const Case& c : {Case{"in sight", near, true}, Case{"in the fog", far, false}}) {
        testing::RecordedSound().calls.clear();
        AddNamedAgentSound("AmbienceHum", c.unit, 0, 0, 0, 0, 0, 0);
        SoundUpdate();
        EXPECT_EQ(Opened("sound\\tones\\hum.wav"), c.heard) << c.name;
        RemoveNamedAgentSound("AmbienceHum", c.unit, 0, 0, 0, 0);
    }
}

// A unit type whose sound set has a looping definition: each unit of it registers its own loop
// as it is made; the loop goes when the unit dies or leaves play.
class UnitLoopCrossTest : public GameSoundsCrossTest {
  protected:
    static constexpr const char* kLoop = "ChantLoop";
    void SetUp() override {
        GameSoundsCrossTest::SetUp();
        folder_.Write("chant.slk",
                      "ID;PTESSERA;N;E\nC;X1;Y1;K\"name\"\nC;X1;Y2;K\"ChantLoop\"\n"
                      "C;X2;Y2;K\"hum.wav\"\nC;X3;Y2;K\"sound\\tones\"\nC;X4;Y2;K127\n"
                      "C;X9;Y2;K\"POSITIONAL,LOOP\"\nC;X10;Y2;K300\nC;X11;Y2;K3000\n"
                      "C;X12;Y2;K3500\nE\n");
        ASSERT_TRUE(platform::support::OpenArchive(folder_.path().c_str(), 0, 2, &archive_));
        LoadLocalSoundDefinitions("chant");
        ASSERT_NE(FindSoundDefinition(kLoop, nullptr, true), nullptr);
        // The shamans' type is made nowhere else in these tests.
        RegisterTypeSoundSet(CodeFromString("kshm"), "Chant");
    }
    void TearDown() override {
        ClearLocalSoundDefinitions();
        platform::support::CloseArchive(archive_);
        GameSoundsCrossTest::TearDown();
    }
    Unit* MakeShaman(const float dx) { return MakeUnit(0, dx, 0, "kshm"); }
    platform::support::TestTempDir folder_;
    platform::support::ArchiveHandle archive_{};
};

TEST_F(UnitLoopCrossTest, AUnitsOwnLoopFollowsItAndEndsWithIt) {
    Unit* const dying = MakeShaman(100);
    Unit* const leaving = MakeShaman(-100);
    ASSERT_TRUE(dying != nullptr && leaving != nullptr);
    testing::RecordedSound().calls.clear();
    Run(5);
    SoundUpdate();
    EXPECT_EQ(GetAgentSoundEmitterCount(kLoop), 2) << "one emitter per unit";
    EXPECT_TRUE(Opened("sound\\tones\\hum.wav")) << "the nearer unit is heard";
    KillUnit(*dying);
    Run(2);
    EXPECT_EQ(GetAgentSoundEmitterCount(kLoop), 1) << "the dead unit's loop went";
    platform::objects::Event taken(0xD0164, 0);
    RunUnitRoutine(*leaving, UnitRoutine::kTakeUnitOutOfPlay, taken);
    Run(2);
    EXPECT_EQ(GetAgentSoundEmitterCount(kLoop), 0) << "the removed unit's loop went";
}

TEST_F(GameSoundsCrossTest, TheCameraTellsTheSoundsItsZoomLevelAndThePointItLooksAt) {
    GameCamera& camera = root_->view().camera();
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
