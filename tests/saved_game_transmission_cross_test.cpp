// A transmission in a saved game: a game saved while a unit spoke is loaded with the transmission
// running on for the time it had left, under the same speaker; a game saved without one loads with
// none, and a body without the transmission's part still loads.

#include <gtest/gtest.h>

#include "saved_game_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/memory_stream.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/dialogs/transmission_frame.h"
#include "ui/game/dialogs/transmission_saved_part.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/menu/save_name.h"
#include "ui/game/menu/saved_game_body.h"
#include "ui/game/world/camera_saved_part.h"

namespace tessera {
namespace {

// Takes a transmission through a save and a load by the menu services, and cuts the body's bytes
// by hand to check how its transmission part is read. The round-trip tests share SaveAndLoad,
// which leaves the loaded game running with its frame in place.
class SavedGameTransmissionCrossTest : public testing::SavedGameTest {
  protected:
    void TearDown() override {
        // The kept transmission and camera live outside the fixture, so both are emptied here, or
        // one test's record could reach the next.
        KeepSavedTransmission({});
        ForgetSavedCamera();
        SavedGameTest::TearDown();
    }
    // Asked for anew at each call, since a pointer taken before a load may not outlive it. The
    // game's UI must exist.
    static TransmissionFrame* Transmission() { return GetGameUI()->transmission(); }
    void SaveAndLoad(const char* name) {
        const std::string path = SavedGamePathOf(name);
        ASSERT_TRUE(GetGameMenuServices().SaveGame(path.c_str(), name));
        ASSERT_EQ(GetGameMenuServices().LoadSavedGame(path.c_str()), SavedGameLoad::kStarted);
        // The load has only reported its start; one host frame passes before the running game and
        // its UI are checked.
        HostFrames(1);
        ASSERT_TRUE(frontend::IsProviderGameRunning());
        ASSERT_NE(GetGameUI(), nullptr);
        ASSERT_NE(Transmission(), nullptr);
    }
};

TEST_F(SavedGameTransmissionCrossTest, ARunningTransmissionRunsOnAfterTheLoadForTheTimeItHadLeft) {
    ASSERT_NE(Transmission(), nullptr);
    Transmission()->Show(CodeFromString("kfot"), 1, "Scout", "Riders from the east!", 30.0f, 2.0f, 0.0f);
    ASSERT_TRUE(Transmission()->active());
    // 5 of the 30 seconds pass, so about 25 are left to save. A load that began the transmission
    // afresh would show 30 and fail.
    Transmission()->Advance(5.0f);
    const float left = Transmission()->timeLeft();
    ASSERT_NEAR(left, 25.0f, 0.1f);

    SaveAndLoad("Transmission");
    TransmissionFrame* const loaded = Transmission();
    EXPECT_TRUE(loaded->active());
    EXPECT_EQ(loaded->name(), "Scout");
    EXPECT_EQ(loaded->unitType(), CodeFromString("kfot"));
    EXPECT_NEAR(loaded->timeLeft(), left, 0.1f);
}

TEST_F(SavedGameTransmissionCrossTest, AGameSavedWithoutATransmissionLoadsWithNone) {
    SaveAndLoad("Quiet");
    EXPECT_FALSE(Transmission()->active());
}

TEST_F(SavedGameTransmissionCrossTest, TheBodyGoesWithoutTheTransmissionsPartAndRefusesOneCutShort) {
    const std::vector<std::uint8_t> body = WriteRunningGameBody();
    ASSERT_FALSE(body.empty());
    platform::objects::MemoryStream in(body.data(), static_cast<std::uint32_t>(body.size()));
    // Each of the four leading parts is a count and that many bytes; reading into null only moves
    // the stream past them.
    for (int part = 0; part < 4; ++part) in.ReadBytes(nullptr, in.ReadUInt32());
    ASSERT_FALSE(NextCameraPart(in).empty());
    // The stream's positions on both sides mark the whole part, with what precedes the record,
    // which the returned span alone would not give.
    const std::uint32_t start = in.Position();
    const std::span<const std::uint8_t> part = NextTransmissionPart(in);
    ASSERT_EQ(part.size(), 4u) << "an idle frame's record is a single 0";
    const std::uint32_t end = in.Position();

    std::vector<std::uint8_t> without(body.begin(), body.begin() + start);
    without.insert(without.end(), body.begin() + end, body.end());
    EXPECT_TRUE(IsWholeSavedGameBody(without));

    // The part's count says more than the body holds.
    std::vector<std::uint8_t> cut(body.begin(), body.begin() + end - 1);
    // One byte short of the part's end, 3 of the record's 4 bytes remain.
    EXPECT_FALSE(IsWholeSavedGameBody(cut));
}

}  // namespace
}  // namespace tessera
