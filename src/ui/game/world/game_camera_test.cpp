/*
 * Checks the game camera without a running game: a fake host answers the camera's questions from
 * plain fields and records its requests, and a fixture joins it to a camera with known bounds.
 * Time moves by hand, through Advance for field changes, scrolling and pans and through the host's
 * clock for repeated key presses, so no test waits. Input goes in as events through HandleEvent,
 * and the outcome is read back through getters, the host's records or saved bytes. The tests for
 * the data's constants and for a model's camera install shared state and put it back at their end.
 */
#include "ui/game/world/game_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/game_constants.h"
#include "base/game_context.h"
#include "model/model_cache.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"
#include "model/scene_camera.h"
#include "object/agent.h"
#include "object/timer.h"
#include "platform/app/input_events.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"
#include "platform/support/test_temp_dir.h"
#include "ui/frames/frame.h"
#include "ui/game/world/camera_constants.h"

namespace tessera {
namespace {

namespace cc = camera_constants;
namespace app = platform::app;

// Stands in for the interface around the camera. The defaults let input through: input active, no
// modal mode, mouse unclaimed, no selected unit and no modifier held. A test changes a public
// field to block something, and reads the cursor fields and the rescan count to see what the
// camera asked for.
class FakeHost final : public CameraHost {
  public:
    bool InputActive() const override { return inputActive; }
    // One flag drives both mode questions, so a modal mode in these tests blocks edge scrolling
    // and the camera keys together.
    bool ModeBlocksEdgeScroll() const override { return modal; }
    bool ModeBlocksKeys() const override { return modal; }
    bool MouseClaimed() const override { return claimed; }
    bool SelectionDragging() const override { return false; }
    Unit* ActiveSelectedUnit() const override { return nullptr; }
    void SetScrollCursor(bool active, std::uint32_t directions) override {
        cursorActive = active;
        cursorDirections = directions;
    }
    void RequestRescan() override { ++rescans; }
    bool IsModifierHeld(std::uint32_t) const override { return false; }
    float Now() const override { return now; }

    bool inputActive = true;
    bool modal = false;
    bool claimed = false;
    bool cursorActive = false;
    std::uint32_t cursorDirections = 0;
    int rescans = 0;
    // The camera's clock for repeated presses. It stands still until a test adds to it, separately
    // from the seconds given to Advance.
    float now = 10.0f;
};

class GameCameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera.SetHost(&host);
        camera.ResetValues();
        camera.SetInputDisabled(false);
        // The corners go in as minimum, maximum and then the other two: x from -1000 to 1000, y
        // from -800 to 800. The expected clamped positions in the tests below come from these
        // numbers.
        camera.SetBounds({{{-1000, -800}, {1000, 800}, {-1000, 800}, {1000, -800}}});
    }
    // Returns the camera's own answer: 1 when it took the key, 0 when it left it to others.
    int Key(std::uint32_t code, std::uint32_t key) {
        FrameKeyEvent event(code, key);
        return camera.HandleEvent(event);
    }
    int Wheel(std::int32_t delta) {
        FrameMouseEvent event(kMouseWheelEvent);
        event.wheel = delta;
        return camera.HandleEvent(event);
    }
    // Declared before the camera and so destroyed after it, because the camera is given a pointer
    // to this host.
    FakeHost host;
    GameCamera camera;
};

TEST(GameCameraWrapTest, AnglesOutsideTwoTurnsLoseWholeTurns) {
    // 7 lies beyond a full turn of about 6.2832, so one turn comes off and 0.7168 remains. The
    // sign is kept: -7 gives -0.7168, and -6 stays as it is instead of becoming a positive angle.
    EXPECT_NEAR(GameCamera::WrapAngle(7.0f), 0.7168147f, 1e-5f);
    EXPECT_NEAR(GameCamera::WrapAngle(-7.0f), -0.7168147f, 1e-5f);
    EXPECT_EQ(GameCamera::WrapAngle(1.0f), 1.0f);
    EXPECT_EQ(GameCamera::WrapAngle(-6.0f), -6.0f);
}

TEST_F(GameCameraTest, AZoomStepRunsThePresetOverOneSecondAndKeepsTheNearClip) {
    // A near clip set by hand to 250 before the zoom must still be there after it, so the preset
    // may not write this field.
    camera.SetField(GameCamera::kNearClip, 250.0f, 0.0f, false);
    camera.SetZoomLevel(3);
    EXPECT_TRUE(camera.IsFieldChanging(GameCamera::kDistance));
    camera.Advance(0.5f);
    // Half a second into the one-second change the distance is midway from the starting 1650 to
    // level 3's 1400, which is 1525.
    EXPECT_NEAR(camera.GetField(GameCamera::kDistance), (1650.0f + 1400.0f) / 2.0f, 0.5f);
    // The two steps add up to 1.1 seconds. Going past the end must land on the preset's value
    // without overshooting it.
    camera.Advance(0.6f);
    EXPECT_FALSE(camera.IsFieldChanging(GameCamera::kDistance));
    EXPECT_FLOAT_EQ(camera.GetField(GameCamera::kDistance), 1400.0f);
    EXPECT_NEAR(camera.GetField(GameCamera::kPitch), 325.0f * cc::kDegreesToRadians, 1e-4f);
    EXPECT_FLOAT_EQ(camera.GetField(GameCamera::kNearClip), 250.0f);

    // The same level again changes nothing; levels outside 0..5 become 5.
    camera.SetField(GameCamera::kDistance, 900.0f, 0.0f, false);
    camera.SetZoomLevel(3);
    EXPECT_FLOAT_EQ(camera.GetField(GameCamera::kDistance), 900.0f);
    camera.SetZoomLevel(9);
    EXPECT_EQ(camera.ZoomLevel(), 5);
}

// The data's camera constants give the view by zoom level; a level or a key the data leaves out
// keeps the built-in preset.
TEST(GameCameraConstantsTest, TheDataSetsTheViewByZoomLevelAndGapsKeepTheBuiltInPresets) {
    const platform::support::TestTempDir data;
    data.Write("constants/interface.txt", "[Camera]\nDistance=1000,900\nAngle=310\nFieldOfView=50\n");
    platform::support::ArchiveHandle archive = 0;
    ASSERT_TRUE(platform::support::OpenArchive(data.path().c_str(), 0, 2, &archive));
    // The game context is shared by the process. The test remembers whether one was there already,
    // so that it destroys just a context it made itself.
    const bool ownContext = GetGameContext() == nullptr;
    CreateGameContext();
    ASSERT_GE(LoadGameConstants(), 1);
    FakeHost host;
    GameCamera camera;
    camera.SetHost(&host);
    // The reset must come after the constants are loaded, since it already takes the view of the
    // first data entries: distance 1000 and angle 310.
    camera.ResetValues();
    EXPECT_FLOAT_EQ(camera.GetField(GameCamera::kDistance), 1000.0f);
    EXPECT_NEAR(camera.GetField(GameCamera::kPitch), 310.0f * cc::kDegreesToRadians, 1e-4f);
    EXPECT_NEAR(camera.GetField(GameCamera::kFieldOfView), 50.0f * cc::kDegreesToRadians, 1e-5f);
    struct Case {
        int level;
        float distance;
        float pitchDegrees;
    };
    // Level 1 mixes both sources: the second Distance entry gives 900, while Angle has a single
    // entry, so the pitch falls back to the preset. Level 3 has neither and is all preset. Level 0
    // comes last so that it is reached by a real change from level 3, as setting the current level
    // again does nothing.
    const Case cases[] = {{1, 900.0f, cc::kPresetPitchDegrees[1]},
                          {3, cc::kPresetDistance[3], cc::kPresetPitchDegrees[3]},
                          {0, 1000.0f, 310.0f}};
    for (const Case& c : cases) {
        camera.SetZoomLevel(c.level);
        // Slightly longer than the one-second zoom change, so the values read next are the final
        // ones.
        camera.Advance(1.1f);
        EXPECT_FLOAT_EQ(camera.GetField(GameCamera::kDistance), c.distance) << "level " << c.level;
        EXPECT_NEAR(camera.GetField(GameCamera::kPitch), c.pitchDegrees * cc::kDegreesToRadians, 1e-4f)
            << "level " << c.level;
        // The data names one field of view, yet 50 degrees is expected at the three tested levels,
        // unlike the pitch, which goes back to its preset.
        EXPECT_NEAR(camera.GetField(GameCamera::kFieldOfView), 50.0f * cc::kDegreesToRadians, 1e-5f);
    }
    // Undone in the reverse order of the set-up: the constants first, then the context if it is
    // this test's own, then the archive they were read from.
    ReleaseGameConstants();
    if (ownContext) DestroyGameContext();
    platform::support::CloseArchive(archive);
}

TEST_F(GameCameraTest, ASetWithoutDurationStopsOnlyThatFieldsChange) {
    camera.SetField(GameCamera::kDistance, 2000.0f, 2.0f, false);
    camera.SetField(GameCamera::kFarClip, 6000.0f, 2.0f, false);
    // A duration of zero writes the value at once and ends the running change to 2000, which would
    // otherwise go on overwriting it. The far clip's change has to keep running.
    camera.SetField(GameCamera::kDistance, 1000.0f, 0.0f, false);
    EXPECT_FALSE(camera.IsFieldChanging(GameCamera::kDistance));
    EXPECT_TRUE(camera.IsFieldChanging(GameCamera::kFarClip));
    EXPECT_FLOAT_EQ(camera.GetField(GameCamera::kDistance), 1000.0f);
    EXPECT_EQ(camera.GetField(12), 0.0f);
}

TEST_F(GameCameraTest, AngleChangesTakeTheShortWayRound) {
    camera.SetField(GameCamera::kRotation, 350.0f, 0.0f, true);
    // With the last argument true the angle is given in degrees, while GetField answers in
    // radians. The short way from 350 to 10 is 20 degrees forward; the long way back would pass
    // 180 at half time.
    camera.SetField(GameCamera::kRotation, 10.0f, 1.0f, true);
    camera.Advance(0.5f);
    // Half way from 350 to 370 degrees is a full turn.
    const float wrapped = std::fmod(camera.GetField(GameCamera::kRotation) + cc::kTwoPi, cc::kTwoPi);
    // Rounding can put the result just above zero or just below a full turn. Both are the same
    // direction, so both ends are accepted.
    EXPECT_TRUE(wrapped < 0.01f || wrapped > cc::kTwoPi - 0.01f) << wrapped;
}

TEST_F(GameCameraTest, TheTargetNeverLeavesTheBounds) {
    struct Case {
        float x, y;
        float expectX, expectY;
    };
    // In order: beyond one side, beyond a corner, inside and so unchanged, and beyond the top edge
    // with x untouched.
    const Case cases[] = {{5000, 0, 1000, 0}, {-5000, -5000, -1000, -800}, {10, 20, 10, 20}, {0, 900, 0, 800}};
    for (const Case& c : cases) {
        camera.JumpTo(c.x, c.y);
        EXPECT_NEAR(camera.TargetPoint().x, c.expectX, 0.01f) << c.x << "," << c.y;
        EXPECT_NEAR(camera.TargetPoint().y, c.expectY, 0.01f) << c.x << "," << c.y;
    }
    // Scrolling far past the edge stops at it.
    camera.JumpTo(0, 0);
    camera.Scroll(GameCamera::kScrollForward | GameCamera::kScrollRight, true, 1.0f, false);
    // Five seconds of scrolling in steps of 0.1. At the default rotation forward is +y and right
    // is +x, so the target ends in the corner (1000, 800).
    for (int i = 0; i < 50; ++i) {
        camera.Advance(0.1f);
        camera.ComputeTarget(camera.TargetPoint());
    }
    EXPECT_NEAR(camera.TargetPoint().x, 1000.0f, 0.01f);
    EXPECT_NEAR(camera.TargetPoint().y, 800.0f, 0.01f);
}

TEST_F(GameCameraTest, BoundsKeepTheRotationTheyWereSetWith) {
    camera.SetBounds({{{-100, -50}, {100, 50}, {-100, 50}, {100, -50}}});
    float a[2], b[2], c[2], d[2];
    // The corners come back in another order than SetBounds takes them: the maximum corner goes in
    // second but comes out last, in d.
    camera.GetBoundsCorners(a, b, c, d);
    EXPECT_NEAR(a[0], -100.0f, 0.01f);
    EXPECT_NEAR(a[1], -50.0f, 0.01f);
    EXPECT_NEAR(d[0], 100.0f, 0.01f);
    EXPECT_NEAR(d[1], 50.0f, 0.01f);
    // Turning the camera by one radian afterwards must not turn the box, so (500, 500) still
    // clamps to (100, 50).
    camera.SetField(GameCamera::kRotation, 1.0f, 0.0f, false);
    const Vector3 clamped = camera.ClampToBounds({500, 500, 0});
    EXPECT_NEAR(clamped.x, 100.0f, 0.01f);
    EXPECT_NEAR(clamped.y, 50.0f, 0.01f);
}

TEST_F(GameCameraTest, AFarJumpAsksForARescan) {
    camera.JumpTo(0, 0);
    // Counted after the first jump, which may have asked for a rescan itself. The next jump covers
    // about 14 units and asks for none; the last covers about 1280 and asks for one.
    const int before = host.rescans;
    camera.JumpTo(10, 10);
    EXPECT_EQ(host.rescans, before);
    camera.JumpTo(-1000, 800);
    EXPECT_EQ(host.rescans, before + 1);
}

TEST_F(GameCameraTest, EventPointsStepBackThroughAllEightAndWrap) {
    camera.SetHomePoint(0, 0);
    // The points have x from 10 to 80 in the order they happened, so the newest is 80 and a step
    // back lowers x by 10. The ninth press wraps to 80.
    for (int i = 1; i <= 8; ++i) camera.AddEventPoint(static_cast<float>(i * 10), 0.0f);
    // Within the window each press goes one point further back, over all eight, then wraps.
    std::vector<float> seen;
    for (int press = 0; press < 9; ++press) {
        host.now += 0.5f;
        EXPECT_EQ(Key(kKeyDownEvent, cc::kEventPointKey), 1);
        seen.push_back(camera.TargetPoint().x);
    }
    EXPECT_EQ(seen, (std::vector<float>{80, 70, 60, 50, 40, 30, 20, 10, 80}));
    // After the window the newest point again.
    host.now += cc::kRepeatWindow + 1.0f;
    Key(kKeyDownEvent, cc::kEventPointKey);
    EXPECT_EQ(camera.TargetPoint().x, 80.0f);
    // A new event point restarts the window.
    host.now += 0.5f;
    camera.AddEventPoint(5.0f, 0.0f);
    host.now += 0.5f;
    Key(kKeyDownEvent, cc::kEventPointKey);
    // The press lands on the new point at 5. Had the earlier series of presses gone on, it would
    // have stepped back from 80 to 70.
    EXPECT_EQ(camera.TargetPoint().x, 5.0f);
}

TEST_F(GameCameraTest, FewerEventPointsWrapOverThoseStored) {
    camera.SetHomePoint(0, 0);
    camera.AddEventPoint(10, 0);
    camera.AddEventPoint(20, 0);
    std::vector<float> seen;
    for (int press = 0; press < 4; ++press) {
        host.now += 0.1f;
        Key(kKeyDownEvent, cc::kEventPointKey);
        seen.push_back(camera.TargetPoint().x);
    }
    // The cycle is three long: the two event points, newest first, then x 0, where the home point
    // was set, and then 20 again.
    EXPECT_EQ(seen, (std::vector<float>{20, 10, 0, 20}));
}

TEST_F(GameCameraTest, TheWheelStepsTheZoomWithinItsLevels) {
    struct Case {
        int start;
        std::int32_t delta;
        int expect;
    };
    // A full 120 moves one level and 119 moves none, in either direction. A single event moves at
    // most one level, so 240 goes from 2 to 3, and the ends hold at 0 and 5.
    const Case cases[] = {{5, 120, 5}, {0, -120, 0}, {2, 119, 2}, {2, -119, 2}, {2, 240, 3}, {2, -120, 1}};
    for (const Case& c : cases) {
        camera.SetZoomLevel(c.start);
        Wheel(c.delta);
        EXPECT_EQ(camera.ZoomLevel(), c.expect) << c.start << " " << c.delta;
    }
    host.inputActive = false;
    camera.SetZoomLevel(2);
    Wheel(120);
    EXPECT_EQ(camera.ZoomLevel(), 2);
}

TEST_F(GameCameraTest, ArrowKeysScrollWhileHeld) {
    camera.JumpTo(0, 0);
    EXPECT_EQ(Key(kKeyDownEvent, app::kInterfaceKeyUp), 1);
    EXPECT_TRUE(camera.IsMoving());
    // A repeat of the held key keeps it going.
    Key(kKeyRepeatEvent, app::kInterfaceKeyUp);
    camera.Advance(0.1f);
    // Rotation 90 degrees: forward is +y.
    EXPECT_NEAR(camera.TargetPoint().x, 0.0f, 0.01f);
    // More than 100 units in a tenth of a second. The exact scroll speed is left open here.
    EXPECT_GT(camera.TargetPoint().y, 100.0f);
    Key(kKeyUpEvent, app::kInterfaceKeyUp);
    EXPECT_FALSE(camera.IsMoving());
    // A modal mode keeps the keys.
    host.modal = true;
    // The camera answers 0, so the key stays free for others, and no scrolling starts.
    EXPECT_EQ(Key(kKeyDownEvent, app::kInterfaceKeyLeft), 0);
    EXPECT_FALSE(camera.IsMoving());
}

TEST_F(GameCameraTest, HeldRotationKeysTurnAndReturn) {
    Key(kKeyDownEvent, app::kInterfaceKeyInsert);
    EXPECT_EQ(camera.RotationPreset(), 1);
    EXPECT_TRUE(camera.IsFieldChanging(GameCamera::kRotation));
    // Releasing the other key while preset 1 holds changes nothing.
    Key(kKeyUpEvent, app::kInterfaceKeyDelete);
    EXPECT_EQ(camera.RotationPreset(), 1);
    Key(kKeyUpEvent, app::kInterfaceKeyInsert);
    EXPECT_EQ(camera.RotationPreset(), 0);
    // The way back runs as a change over time as well; 0.6 seconds are enough for it to finish.
    camera.Advance(0.6f);
    EXPECT_NEAR(camera.GetField(GameCamera::kRotation), cc::kDefaultRotation, 1e-4f);
}

TEST_F(GameCameraTest, EdgeScrollingFollowsTheEdgeEventsAndTheirBlocks) {
    // The event's first value holds the scroll directions as bits, here left and forward together
    // as 5, and the second says start (1) or stop (0).
    platform::objects::Event start(GameCamera::kScrollLeft | GameCamera::kScrollForward, 1);
    EXPECT_EQ(camera.HandleEvent(start), 1);
    EXPECT_TRUE(camera.IsMoving());
    EXPECT_TRUE(host.cursorActive);
    EXPECT_EQ(host.cursorDirections, 5u);
    platform::objects::Event stop(GameCamera::kScrollLeft | GameCamera::kScrollForward, 0);
    camera.HandleEvent(stop);
    EXPECT_FALSE(camera.IsMoving());
    EXPECT_FALSE(host.cursorActive);

    camera.SetEdgeScrollOff(true);
    EXPECT_EQ(camera.HandleEvent(start), 0);
    camera.SetEdgeScrollOff(false);
    // The blocks answer differently. With edge scrolling off or input disabled the event is
    // refused with 0; while the mouse is claimed it is taken with 1 but moves nothing.
    host.claimed = true;
    EXPECT_EQ(camera.HandleEvent(start), 1);
    EXPECT_FALSE(camera.IsMoving());
    camera.SetInputDisabled(true);
    host.claimed = false;
    EXPECT_EQ(camera.HandleEvent(start), 0);
}

TEST_F(GameCameraTest, ThePanArrivesAtTheClampedPointAndBlocksTheWheel) {
    camera.JumpTo(0, 0);
    // The y of 5000 is brought down to the edge at 800, while x stays 400. After one of the two
    // seconds x is half way, at 200.
    camera.PanTo(400, 5000, 2.0f, 0.0f, false);
    EXPECT_TRUE(camera.IsPanning());
    camera.SetZoomLevel(2);
    Wheel(120);
    EXPECT_EQ(camera.ZoomLevel(), 2);
    camera.Advance(1.0f);
    EXPECT_NEAR(camera.TargetPoint().x, 200.0f, 0.5f);
    camera.Advance(1.5f);
    EXPECT_FALSE(camera.IsPanning());
    EXPECT_NEAR(camera.TargetPoint().x, 400.0f, 0.5f);
    EXPECT_NEAR(camera.TargetPoint().y, 800.0f, 0.5f);
}

TEST_F(GameCameraTest, TheTargetJumpsFarAndSmoothsNear) {
    camera.JumpTo(0, 0);
    // At 60 frames a second the smoothing weighs in.
    camera.Apply(1.0f / 60.0f, UIRect{0.0f, 0.0f, 0.6f, 0.8f});
    camera.JumpTo(0, 0);
    // The target point is (0, 0). From (900, 700) the camera is too far off to glide and goes
    // there at once; from (20, 0) it covers part of the way in one frame.
    const Vector3 far = camera.ComputeTarget({900, 700, 0});
    EXPECT_EQ(far.x, 0.0f);
    const Vector3 near = camera.ComputeTarget({20, 0, 0});
    EXPECT_GT(near.x, 0.0f);
    EXPECT_LT(near.x, 20.0f);
}

TEST_F(GameCameraTest, AModelsCameraViewsFromTheModelPlacedAtTheTargetAndIsNotSaved) {
    // One model with a camera, one without.
    ModelLoader withCamera = testing::FullLoader();
    withCamera.modelEmitters.clear();
    withCamera.cameras = {{"view", {0, -500, 300}, 0.8f, 5000, 10, {0, 0, 0}}};
    const ModelLoader without = testing::QuadLoader("plain");
    // Emptied first, so that models cached by earlier tests cannot answer in place of the two made
    // here.
    ClearModelCache();
    testing::InstallModelFileFunction([&](const char* name, ModelLoader& loader, ModelLoadLog&) {
        if (std::strcmp(name, "cam.model") == 0) return loader = withCamera, true;
        if (std::strcmp(name, "plain.model") == 0) return loader = without, true;
        return false;
    });
    // Runs on leaving the test, also when an ASSERT returns early. The file function refers to the
    // two local loaders, so it must be taken back before they go; being declared after them, this
    // object is destroyed first.
    struct Restore {
        ~Restore() {
            ModelFileReaderPort::TakeBack();
            ClearModelCache();
        }
    } restore;
    SceneCamera* const own = camera.CurrentCamera();
    camera.JumpTo(200, 100);
    const UIRect view{0.0f, 0.0f, 0.6f, 0.8f};
    camera.Apply(1.0f / 60.0f, view);

    EXPECT_FALSE(camera.SetModelCamera("plain.model"));
    EXPECT_EQ(camera.Mode(), 0) << "a model without a camera changes nothing";
    EXPECT_EQ(camera.CurrentCamera(), own);

    ASSERT_TRUE(camera.SetModelCamera("cam.model"));
    EXPECT_EQ(camera.Mode(), 1);
    ASSERT_NE(camera.CurrentCamera(), own);
    EXPECT_EQ(camera.CurrentCamera()->GetFloatProperty(kCameraNear), 100.0f);
    camera.Apply(1.0f / 60.0f, view);
    // The camera's eye (0, -500, 300) turned by the rotation (a quarter turn) and moved to the target.
    const Vector3 target = camera.GetTarget();
    const Vector3 eye = camera.GetEye();
    EXPECT_NEAR(target.x, 200.0f, 0.5f);
    EXPECT_NEAR(target.y, 100.0f, 0.5f);
    // A quarter turn takes the eye's offset (0, -500) to (500, 0) and leaves its height of 300
    // alone.
    EXPECT_NEAR(eye.x - target.x, 500.0f, 0.5f);
    EXPECT_NEAR(eye.y - target.y, 0.0f, 0.5f);
    EXPECT_NEAR(eye.z - target.z, 300.0f, 0.5f);

    // The camera follows the target point.
    camera.JumpTo(-300, 0);
    camera.Apply(1.0f / 60.0f, view);
    EXPECT_NEAR(camera.GetTarget().x, -300.0f, 0.5f);

    // A saved camera loads in mode 0 with its own view.
    platform::objects::MemoryStream saved;
    camera.Save(saved);
    GameCamera loaded;
    loaded.ResetValues();
    platform::objects::MemoryStream reader(saved.Data(), saved.Length());
    ASSERT_TRUE(loaded.Load(reader));
    // The camera was saved in mode 1. The mode is not restored, so a loaded game starts with the
    // camera's own view.
    EXPECT_EQ(loaded.Mode(), 0);

    camera.SetMode(0);
    EXPECT_EQ(camera.CurrentCamera(), own);
}

TEST_F(GameCameraTest, TheListenerIsNotRecomputedWhileItsInputsStand) {
    camera.UpdateListener();
    const int after = camera.ListenerUpdates();
    camera.UpdateListener();
    EXPECT_EQ(camera.ListenerUpdates(), after);
    camera.SetField(GameCamera::kListenerDistance, 300.0f, 0.0f, false);
    camera.UpdateListener();
    // One changed input leads to exactly one more computation. The count after the first call is
    // the base, whatever it was.
    EXPECT_EQ(camera.ListenerUpdates(), after + 1);
}

TEST_F(GameCameraTest, TheSaveBlockRoundTrips) {
    camera.SetHomePoint(30, 40);
    camera.AddEventPoint(100, 200);
    camera.SetZoomLevel(4);
    camera.SetKeyScrollFactor(0.25f);
    platform::objects::MemoryStream saved;
    camera.Save(saved);

    GameCamera loaded;
    platform::objects::MemoryStream reader(saved.Data(), saved.Length());
    ASSERT_TRUE(loaded.Load(reader));
    // Load must use up exactly what Save wrote, or whatever follows in the same stream would be
    // read from the wrong place.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(loaded.ZoomLevel(), 4);
    EXPECT_EQ(loaded.Mode(), 0);
    EXPECT_FLOAT_EQ(loaded.KeyScrollFactor(), camera.KeyScrollFactor());
    EXPECT_EQ(loaded.ClampToBounds({5000, 0, 0}).x, camera.ClampToBounds({5000, 0, 0}).x);
    platform::objects::MemoryStream again;
    loaded.Save(again);
    ASSERT_EQ(again.Length(), saved.Length());
    // Comparing a second save byte by byte also covers saved values that have no getter, such as
    // the event points.
    EXPECT_EQ(std::memcmp(again.Data(), saved.Data(), saved.Length()), 0);
}

TEST_F(GameCameraTest, ALoadKeepsEightEventPointsAndRefusesAShortBlock) {
    platform::objects::MemoryStream saved;
    camera.Save(saved);
    std::vector<std::uint8_t> bytes(saved.Data(), saved.Data() + saved.Length());
    // The count follows zoom, word, mode, the unit's handle and offset, the rotation, the idle
    // timer's record and the two ring words.
    platform::objects::MemoryStream timer;
    // An empty timer is saved just to measure its record, so the offset below does not depend on a
    // fixed timer size.
    TimerMember().Save(timer);
    // Three words (12), handle (8), offset (12), rotation (36), the timer and the two ring words
    // (8): 76 bytes plus the timer's length. The check for 8 on the next line fails if the layout
    // moves.
    const std::size_t countAt = 4 * 3 + 8 + 12 + 36 + timer.Length() + 8;
    ASSERT_EQ(bytes[countAt], 8u);
    bytes[countAt] = 20;
    // The count now says 20, so twelve more points of 12 bytes go in behind the count's 4 bytes
    // and the eight stored points. Load has to read past the extra ones to stay in step, and
    // saving again gives the old length.
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(countAt + 4 + 8 * 12), 12 * 12, 0);
    GameCamera loaded;
    platform::objects::MemoryStream reader(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    ASSERT_TRUE(loaded.Load(reader));
    platform::objects::MemoryStream again;
    loaded.Save(again);
    EXPECT_EQ(again.Length(), saved.Length());

    // Empty, cut after the first two words, cut half way, and one byte short. The zoom is the
    // first word, so it has been read in the later cases; level 2 surviving shows that a failed
    // load changes nothing there.
    for (const std::uint32_t cut : {0u, 8u, saved.Length() / 2, saved.Length() - 1}) {
        GameCamera target;
        target.SetZoomLevel(2);
        platform::objects::MemoryStream shortReader(saved.Data(), cut);
        EXPECT_FALSE(target.Load(shortReader)) << cut;
        EXPECT_EQ(target.ZoomLevel(), 2) << cut;
    }
}

}  // namespace
}  // namespace tessera
