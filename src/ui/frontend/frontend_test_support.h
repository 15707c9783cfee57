#pragma once
// Test support for the front end: a definition registry loaded from text, the screen manager
// made on demand and shut down after each test, a recording stand-in for the sound service, the
// console lines of the message log, and backdrop models whose sequences the test names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/message_log.h"
#include "model/model_cache.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"
#include "model/scene_model_instance.h"
#include "model/sequence_table.h"
#include "ui/frames/definitions/definition_test_support.h"
#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_update.h"
#include "ui/frames/pending_layouts.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/frontend_audio.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/game/name_token_tables.h"

namespace tessera::testing {

// The flag here replaces the base class's private pointer, so creating, asking and releasing are
// overridden together; with one of them left out, the base would answer from a sound that was
// never made.
class RecordingAudio final : public FrontEndAudio {
  public:
    void PlayMusicList(const char* key) override { calls.push_back(std::string("music ") + key); }
    void StopMusic(bool fade) override { calls.push_back(fade ? "stop music fading" : "stop music"); }
    // Succeeds for any name and records even a repeated creation, so a test can tell whether the
    // code asked HasAmbience first.
    bool CreateAmbience(const char* name) override {
        calls.push_back(std::string("create ") + name);
        ambience = true;
        return true;
    }
    bool HasAmbience() const override { return ambience; }
    void StartAmbience() override { calls.push_back("start ambience"); }
    // Releasing without an ambience leaves no record, so a release entry in the calls proves that
    // a sound was held at that moment.
    void ReleaseAmbience(bool fade) override {
        if (!ambience) return;
        ambience = false;
        calls.push_back(fade ? "release ambience fading" : "release ambience");
    }
    // Never busy, so code that waits for fades to end goes on at once.
    bool IsSoundBusy() override { return false; }
    std::vector<std::string> calls;
    bool ambience = false;
};

// What a list told its listener: the handler number and the item of each event.
class ListEventRecorder final : public platform::objects::EventListener {
  public:
    int OnEvent(std::int32_t value, platform::objects::Event* event) override {
        const auto* const list = dynamic_cast<const frontend::ListEvent*>(event);
        // An event of another type, or none, is still recorded with its handler number; -2 takes
        // the place of the item.
        heard.push_back({value, list != nullptr ? list->index : -2});
        return 1;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> heard;
};

// Keeps the text alone and ignores clearing, so a test also sees lines that were shown and then
// wiped.
class ConsoleLines final : public ConsoleFrameSink {
  public:
    void AddLine(const char* text, float, std::uint32_t) override { lines.emplace_back(text); }
    void ClearLines() override {}
    std::vector<std::string> lines;
};

// The message popup's definition with the children it needs.
inline constexpr const char* kMessagePopupFrames = R"(
Define "Frame" "MessagePopup" {
    Width 0.4, Height 0.16,
    Define "Frame" "PopupBackdrop" { }
    Define "TextFrame" "PopupText" { Width 0.3, Height 0.05, }
    Define "Frame" "PopupGroupOne" { Define "Button" "PopupButtonOne" { Width 0.1, Height 0.03, } }
    Define "Frame" "PopupGroupTwo" { Define "Button" "PopupButtonTwo" { Width 0.1, Height 0.03, } }
    Define "Frame" "PopupGroupThree" { Define "Button" "PopupButtonThree" { Width 0.1, Height 0.03, } }
}
)";

// Each backdrop model of a test has these sequences, each `length` ms long.
struct BackdropSequence {
    // Only the pointer is kept, so the text must live until the model is read; a string literal
    // does.
    const char* name;
    std::int32_t length;
    bool once;
};

// The text of one of the demo data's frame definition files.
inline std::string DemoFrames(const char* const file) {
    // Without the variable the path is taken from the current directory. A file that cannot be
    // opened gives an empty text here and no error.
    const char* const root = std::getenv("TESSERA_SOURCE_DIR");
    std::ifstream in(std::string(root != nullptr ? root : ".") + "/data/base/ui/frames/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The installed model reader captures nothing and finds the sequences here, so a test fills the
// list before the model is loaded.
inline std::vector<BackdropSequence>& BackdropSequences() {
    static std::vector<BackdropSequence> sequences;
    return sequences;
}

class FrontEndFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearDefinitionRegistry();
        ClearModelCache();
        ClearSequenceTables();
        InstallModelFileFunction([](const char* name, ModelLoader& loader, ModelLoadLog&) {
            loader = QuadLoader(name);
            // The quad's own sequences go, leaving exactly those the test named.
            loader.sequences.clear();
            std::int32_t start = 0;
            for (const BackdropSequence& s : BackdropSequences()) {
                loader.sequences.push_back({s.name, start, start + s.length, 0, s.once ? 1 : 0, 0, {0, 0, 0},
                                            {1, 1, 0}, 1});
                // Sequences lie on one time line with a gap of 1 ms, so no two share a time:
                // lengths 1000 and 500 give 0 to 1000 and 1001 to 1501.
                start += s.length + 1;
            }
            return true;
        });
        FrontEndAudioPort::Install(audio);
        ResetMessageLog();
        ConsoleFramePort::Install(console);
    }
    void TearDown() override {
        // Goes first, while the ports are still installed, so sound and console calls made during
        // the shutdown reach the recorders and not the real services.
        ShutdownScreenManager();
        SetReturnScreenRow(kNoScreenRow);
        ConsoleFramePort::TakeBack();
        FrontEndAudioPort::TakeBack();
        ClearCurrentRootFrame();
        ClearPendingLayouts();
        CloseAllFrames();
        ClearFocusScopes();
        ResetFrameInput();
        ResetFrameUpdate();
        ClearNamedFrames();
        ClearDefinitionRegistry();
        ClearMessageLog();
        ModelFileReaderPort::TakeBack();
        ClearModelCache();
        ClearSequenceTables();
        // The list is static and outlives the fixture; left filled, it would give the next test's
        // models these sequences.
        BackdropSequences().clear();
    }
    // Text that parses but leaves a report fails as well. A failed assertion returns from this
    // method only, so the calling test runs on unless it checks for the failure itself.
    void Load(const char* text) {
        ASSERT_TRUE(LoadDefinitionText(text, "test.frames", &RegistryStrings(), &RegistryDefinitions(), &sink))
            << sink.All();
        ASSERT_TRUE(sink.reports.empty()) << sink.All();
    }
    // A backdrop frame's instance replaced by one of the test's model.
    SceneModelInstance* GiveBackdropModel(ScreenManager& manager, const int index) {
        // The local handle ends with this method, so the returned pointer is good only while the
        // background frame holds the model. The index must name an existing background frame.
        const auto instance = SceneModelInstance::Create(true);
        instance->SetModel("backdrop.model", GetAnimTokenTable(), nullptr, nullptr, 0);
        manager.GetBackgroundFrame(index)->SetModel(instance.Get(), -1);
        return instance.Get();
    }

    definition_test::RecordingSink sink;
    RecordingAudio audio;
    ConsoleLines console;
};

}  // namespace tessera::testing
