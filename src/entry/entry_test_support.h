#pragma once
// A small world for life-cycle tests: a data folder with the base archive, the start-up messages
// and one game-constant file that names the font, private settings, state and runtime folders, message
// boxes answered and recorded, and every singleton the life cycle touches reset.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "base/error_reporter.h"
#include "base/fixed_names.h"
#include "base/option_store.h"
#include "base/step_trace.h"
#include "entry/data_archives.h"
#include "entry/device_choice.h"
#include "entry/game_main.h"
#include "gfx/text/default_fonts.h"
#include "gfx/device_facade.h"
#include "gfx/movie/movie_playback.h"
#include "gfx/null_render_device.h"
#include "gfx/screen_layers.h"
#include "platform/app/application.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/host_args.h"
#include "platform/app/message_box.h"
#include "platform/app/single_instance.h"
#include "platform/objects/event_dispatch.h"
#include "platform/support/errors.h"
#include "platform/support/registry.h"
#include "platform/support/test_temp_dir.h"
#include "sound/sound_manager.h"
#include "ui/frames/frame_tree.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"

namespace tessera::testing {

// The plain interface root, made current again over the front end's first screen, for tests
// that draw their own frames on it.
inline LayoutFrame* ActivateInterfaceRoot() {
    RootFrame* const root = GetInterfaceRoot();
    if (root == nullptr) return nullptr;
    if (ScreenManager* const screens = FindScreenManager()) screens->ReleaseScreens(false);
    root->Activate();
    root->SetAsRoot(true);
    return root;
}

inline constexpr const char* kFixtureMessages = "first line: already running\nsecond line: no device\n";
inline constexpr const char* kFixtureFontConstants = "[Font]\nDefaultFont=DejaVuSans.ttf\n";

struct ShownMessage {
    std::string text;
    std::string caption;
};

class LifeCycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SaveEnv("XDG_CONFIG_HOME", config_.path());
        SaveEnv("XDG_STATE_HOME", state_.path());
        SaveEnv("XDG_DATA_HOME", userData_.path());
        SaveEnv("XDG_RUNTIME_DIR", runtime_.path());
        ResetAll();
        platform::support::ResetRegistry(config_.path().c_str());
        platform::app::SetMessageBoxResponder(RecordMessage, this);
        data_.Write(fixed_names::kMessageTextFile, kFixtureMessages);
        WriteBaseArchive(kFixtureFontConstants);
    }

    void TearDown() override {
        ResetAll();
        platform::support::ResetRegistry();
        for (const auto& [name, value] : savedEnv_) {
            if (value.second) {
                setenv(name.c_str(), value.first.c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    // The base archive with the given first game-constant file (empty: none).
    void WriteBaseArchive(const std::string& constants) {
        data_.Write("base/settings/library.txt", "[Library]\nDataLoadMode=0\n");
        if (!constants.empty()) data_.Write("base/constants/misc.txt", constants);
    }

    // Runs GameMain with the fixture's data folder and the extra options.
    int RunGameMain(std::vector<std::string> options) {
        options.insert(options.begin(), {"tessera", "-datadir", data_.path()});
        std::vector<char*> argv;
        for (std::string& option : options) argv.push_back(option.data());
        platform::app::HostArgs args{static_cast<int>(argv.size()), argv.data()};
        return CallGameMain(&args);
    }

    // Parses a command line into the framework (registration included), as GameMain would.
    void RegisterWith(std::vector<std::string> options) {
        options.insert(options.begin(), {"tessera", "-datadir", data_.path()});
        std::vector<char*> argv;
        for (std::string& option : options) argv.push_back(option.data());
        platform::app::HostArgs args{static_cast<int>(argv.size()), argv.data()};
        platform::app::RegisterApplication(fixed_names::kApplicationTag, &args);
        platform::support::SetBasePath(data_.path().c_str());
    }

    static int CallGameMain(void* hostValue) { return GameMain(hostValue); }

    static int RecordMessage(void* context, int /*style*/, const char* text, const char* caption) {
        static_cast<LifeCycleTest*>(context)->messages_.push_back({text, caption});
        return 0;
    }

    static void ResetAll() {
        platform::app::ResetApplicationFramework();
        platform::app::ReleaseAllSingleInstances();
        platform::app::SetMessageBoxResponder(nullptr, nullptr);
        CloseDataArchives();
        platform::support::ResetSupportLibrary();
        platform::objects::ResetLibraryEventTable();
        DestroyOptionStore();
        DestroyMainDevice();
        ClearDisplayModeChoices();
        ResetDeviceFacade();
        ResetNullDevice();
        ResetMoviePlayback();
        ReleaseDefaultFonts();
        // No display and no OpenGL: the game gets the null device.
        platform::app::SetWindowSystem(std::make_unique<platform::app::HeadlessWindowSystem>());
        ResetErrorReporter();
        ResetDisplayState();
        ResetSoundManager();
        ResetFrontEndStartValues();
        ClearStepTrace();
    }

    void SaveEnv(const char* name, const std::string& value) {
        const char* const old = std::getenv(name);
        savedEnv_.push_back({name, {old != nullptr ? old : "", old != nullptr}});
        setenv(name, value.c_str(), 1);
    }

    platform::support::TestTempDir data_;
    platform::support::TestTempDir config_;
    platform::support::TestTempDir state_;
    // The user's data folder: the last replay and screenshots go to its tessera folder.
    platform::support::TestTempDir userData_;
    platform::support::TestTempDir runtime_;
    std::vector<ShownMessage> messages_;
    std::vector<std::pair<std::string, std::pair<std::string, bool>>> savedEnv_;
};

}  // namespace tessera::testing
