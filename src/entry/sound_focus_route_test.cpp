/*
 * Sends window focus messages through the window layer and checks what reaches the sound output,
 * with a recording library standing in for a sound device. The fixture installs the library and
 * the focus route before it starts the sound manager, and takes both back after the manager is
 * reset. The tests read the outcome from the recorded master volume calls and from the
 * application's active flag.
 */
#include "entry/sound_focus_route.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/input_events.h"
#include "platform/app/window_messages.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/system_services.h"
#include "platform/sound/recording_sound_library.h"
#include "sound/sound_manager.h"

namespace tessera {
namespace {

using platform::sound::RecordingSoundLibrary;

class SoundFocusRouteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        libraries_ = SoundLibraryMadeBy([] { return std::make_unique<RecordingSoundLibrary>(); });
        SoundLibraryPort::Install(libraries_);
        SoundFocusRoutingPort::Install(WindowAndDeviceFocusRoute());
        // A failed start leaves SetUp here and googletest skips the test body, but TearDown still
        // runs.
        ASSERT_EQ(SoundStartup(5000, kSoundStartKeepTables, 0), 1);
        SetMasterVolume(0.5f);
    }
    void TearDown() override {
        ResetSoundManager();
        SoundFocusRoutingPort::TakeBack();
        SoundLibraryPort::TakeBack();
        platform::objects::ResetLibraryEventTable();
        platform::objects::ResetSystemServices();
    }
    static std::string LastMasterVolume() {
        const auto& calls = static_cast<RecordingSoundLibrary*>(GetSoundLibrary())->calls;
        // Walked from the newest call back, so the 0.5 of SetUp does not hide a later 0.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->rfind("master volume", 0) == 0) return *it;
        }
        return "";
    }
    SoundLibraryMadeBy libraries_;
};

// The window layer turns the window's focus messages into its activation event; the sound goes
// quiet while the user is away and comes back at the chosen volume.
TEST_F(SoundFocusRouteTest, LosingTheWindowsFocusSilencesTheOutputUntilItComesBack) {
    const std::string chosen = LastMasterVolume();
    platform::app::PostInputOfMessage(platform::app::kWindowKillFocus, 0, 0);
    EXPECT_EQ(platform::objects::IsApplicationActive(), 0);
    EXPECT_EQ(LastMasterVolume(), "master volume 0");
    // A volume chosen meanwhile is kept for the return, not played.
    SetMasterVolume(0.8f);
    EXPECT_EQ(LastMasterVolume(), "master volume 0");
    platform::app::PostInputOfMessage(platform::app::kWindowSetFocus, 0, 0);
    EXPECT_EQ(platform::objects::IsApplicationActive(), 1);
    // The same 0.5 as in SetUp, so that the recorded text can be compared with the one read at the
    // start.
    SetMasterVolume(0.5f);
    EXPECT_EQ(LastMasterVolume(), chosen);
    EXPECT_NE(chosen, "master volume 0");
}

TEST_F(SoundFocusRouteTest, AfterTheShutDownFocusChangesTurnNothing) {
    SoundShutdown(0);
    // In the test above this same message turns the active flag to 0; here it stays 1, as the
    // shut-down came first.
    platform::app::PostInputOfMessage(platform::app::kWindowKillFocus, 0, 0);
    EXPECT_EQ(platform::objects::IsApplicationActive(), 1);
}

}  // namespace
}  // namespace tessera
