// The game camera in a saved game: a game saved through the menus' services and loaded through
// them has the saved camera's zoom and event points, although the camera changed after the save
// (the block keeps no target: a loaded game starts over the start location, as a new one); a saved
// game without the camera's part still loads.

#include <gtest/gtest.h>

#include "saved_game_fixture.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mapscript/map_script_names.h"
#include "platform/objects/memory_stream.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/dialogs/transmission_saved_part.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/menu/save_name.h"
#include "ui/game/menu/saved_game_body.h"
#include "ui/game/world/camera_saved_part.h"
#include "ui/game/world/game_camera.h"

namespace tessera {
namespace {

class SavedGameCameraCrossTest : public testing::SavedGameTest {
  protected:
    void TearDown() override {
        ForgetSavedCamera();
        SavedGameTest::TearDown();
    }

    GameCamera& Camera() { return GetGameUI()->view().camera(); }
};

TEST_F(SavedGameCameraCrossTest, ALoadedGameHasTheSavedCamerasZoomAndEventPoints) {
    const float x = box_.minX + 0.25f * (box_.maxX - box_.minX);
    const float y = box_.minY + 0.75f * (box_.maxY - box_.minY);
    Camera().JumpTo(x, y);
    Camera().SetZoomLevel(2);
    Camera().AddEventPoint(x + 100.0f, y - 100.0f);
    HostFrames(2);
    const std::string path = SavedGamePathOf("Camera");
    ASSERT_TRUE(GetGameMenuServices().SaveGame(path.c_str(), "Camera"));

    Camera().SetZoomLevel(0);
    for (int i = 0; i < 8; ++i) Camera().AddEventPoint(centre_.x, centre_.y);
    HostFrames(2);

    LoadThroughMenus(path);
    EXPECT_EQ(Camera().ZoomLevel(), 2);
    EXPECT_EQ(Camera().Mode(), 0);
    Camera().JumpToEventPoint();
    EXPECT_FLOAT_EQ(Camera().TargetPoint().x, x + 100.0f) << "the event points came with it";
}

TEST_F(SavedGameCameraCrossTest, TheBodyTakesTheCameraPartAfterItsFourPartsOrGoesWithoutIt) {
    const std::vector<std::uint8_t> body = WriteRunningGameBody();
    ASSERT_FALSE(body.empty());
    EXPECT_TRUE(IsWholeSavedGameBody(body));

    // The running game's four parts alone: what a save without the root's camera holds.
    platform::objects::MemoryStream in(body.data(), static_cast<std::uint32_t>(body.size()));
    for (int part = 0; part < 4; ++part) in.ReadBytes(nullptr, in.ReadUInt32());
    const std::uint32_t fourParts = in.Position();
    ASSERT_LT(fourParts, body.size()) << "the camera's part follows the four";
    EXPECT_FALSE(NextCameraPart(in).empty());
    EXPECT_FALSE(NextTransmissionPart(in).empty()) << "the transmission's part follows the camera's";
    in.ReadBytes(nullptr, in.ReadUInt32());  // then the sounds' part
    EXPECT_FALSE(NextTaggedSavedGamePart(in, kKeptSoundsPartTag).empty()) << "and the held sounds' part";
    EXPECT_FALSE(NextTaggedSavedGamePart(in, map_script_names::kSavedPartTag).empty())
        << "and the demo map's script's part";
    EXPECT_FALSE(NextTaggedSavedGamePart(in, kTurnCreditPartTag).empty())
        << "and the rest of the turn's part";
    const std::uint32_t beforeWarps = in.Position();
    EXPECT_FALSE(NextTaggedSavedGamePart(in, kWarpRegionsPartTag).empty()) << "and the warp regions' part";
    EXPECT_TRUE(IsWholeSavedGameBody({body.data(), beforeWarps})) << "a body written before the warp regions";
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(IsWholeSavedGameBody({body.data(), fourParts}));

    // A camera part cut short, or anything else after the parts, is not a whole body.
    EXPECT_FALSE(IsWholeSavedGameBody({body.data(), body.size() - 1}));
    std::vector<std::uint8_t> longer = body;
    longer.push_back(0);
    EXPECT_FALSE(IsWholeSavedGameBody(longer));
}

}  // namespace
}  // namespace tessera
