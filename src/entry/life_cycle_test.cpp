/*
 * Runs the life cycle on the fixture's data directory and a null device, and checks it mostly
 * through the step trace, a list of step names that grows as the code under test runs. Some tests
 * call RunGameMain for a whole run with its exit status. Others call RegisterWith, GameInit,
 * StartSubsystems, StopSubsystems and GameShutdown themselves, in that order, to look at the state
 * between the steps. The trace and the saved settings outlive a run, so a test with two runs
 * clears the trace between them.
 */
#include "entry/life_cycle.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "base/game_context.h"
#include "base/ini_registry.h"
#include "entry/entry_test_support.h"
#include "gfx/device_facade.h"
#include "net/net_session.h"

namespace tessera {
namespace {

using testing::LifeCycleTest;

// Counts exact matches only, so a step traced with its value needs the full string, such as
// "EnableWaitPanels(0)". A result of 0 is how the tests show that a step was not reached.
long CountStep(const std::vector<std::string>& trace, const std::string& step) {
    return std::count(trace.begin(), trace.end(), step);
}

// The whole life cycle of one run: entry, start-up, start callback, stop callback, shut-down.
const std::vector<std::string> kFullRun = {
    // Entry
    "SetFrameClock",
    "RegisterApplication",
    "SetBasePath",
    // Start-up before the loop
    "IsOtherInstanceRunning",
    "ClaimSingleInstance",
    "InitSupportLibrary",
    "FrameworkInitSteps",
    "ApplyCommandLineValues",
    "LoadOptions",
    "OpenDataArchives",
    "FrameworkArchiveModeStep",
    "OpenBaseArchive",
    "OpenSecondArchive",
    "FindThirdArchiveMarker",
    "SelectDataArchiveSet",
    "CreateMainDevice",
    "FrameworkDeviceStep",
    "CapabilityProbe",
    "CreateRenderDevice",
    "SetPresentFinishFlag",
    "SetLightAttenuation",
    "FrameworkPostDeviceStep",
    "GameStateInitStep",
    "FrameworkPostDeviceValueStep",
    "AddLibraryFileName",
    "FrameworkPostDevicePairStep",
    "RegisterStartStopCallbacks",
    "SetQuitRequestHandler",
    "StartObjectSystem",
    "SignalStartEvent",
    "PlayIntroOnFirstRun",
    "PlayMovie",
    "RunApplicationLoop",
    // Start callback
    "PrepareWorldFacade",
    "EnableWaitPanels(0)",
    "FrameworkStartStep",
    "CreateGameContext",
    "LoadGameConstants",
    "ApplyLibrarySettings",
    "SetFog",
    "OpenDefinitionErrorLog",
    "LoadFrameDefinitionFiles",
    "GameStateStartStep",
    "CreateTypeRegistry",
    "RegisterAgentClasses",
    "StartModelResources",
    "LoadIniRegistry",
    "SoundStartup",
    "StartDisplayHooks",
    "RegisterDisplayHandlers",
    "CreateDefaultFonts",
    "SetDefaultFonts",
    "CreateDefaultFont",
    "CreateDefaultFont",
    "GetDefinitionString",
    "NetSessionCreate",
    "StartFrameLayer",
    "InstallInGameFrameCreation",
    "ResetMessageLog",
    "SetMessageLogFilter",
    "SetMessageLogEnabled(0)",
    "StartGameText",
    "ApplyStartupOptions",
    "ScreenManager::SwitchTo",
    "GameStateFinishStartStep",
    "StartGameData",
    "GameModulesInit",
    "DamageRulesStart",
    "GetAbilityDataRef",
    "GetUpgradeDataTable",
    "DestructableTypeTableStart",
    "WidgetSearchStart",
    "UnitSearchStart",
    "ShowQueuedMessages",
    "SetMainThreadIdentity",
    "CloseDefinitionErrorLog",
    // The frame limit asks to quit
    "HandleQuitRequestInGame",
    // Stop callback
    "ClearMainThreadIdentity",
    "GameStateStopStepA",
    "GameStateStopStepB",
    "GameStateStopGameStep",
    "EndLaunchedGameInterface",
    "GameModulesRelease",
    "WidgetSearchRelease",
    "UnitSearchRelease",
    "DestructableModuleRelease",
    "WidgetSearchFinalRelease",
    "ReleaseNameTables",
    "DestroyMapObjectData",
    "GameDataCachesRelease",
    "DestructableRecordCacheRelease",
    "ReleaseUnitDataFieldIndex",
    "ReleaseItemDataIndex",
    "DestroyTypeUIRecords",
    "ReleaseUpgradeDataTable",
    "ReleaseAbilityData",
    "DamageRulesStop",
    "ReleaseGameData",
    "ReleaseFrontEndScreens",
    "SoundShutdown",
    "StopFrameLayer",
    "StopFrontEnd",
    "NetSessionDestroy",
    "ReleaseWorldFacade",
    "StopGameText",
    "IniRegistry::RemoveAll",
    "FlushMessageLogQueue",
    "StopModelResources",
    "StopDisplayHooks",
    "UnregisterDisplayHandlers",
    "ReleaseDefaultFonts",
    "DestroyTypeRegistry",
    "GameStateFinalStopStep",
    "ReleaseUIDefinitions",
    "ReleaseGameConstants",
    "DestroyGameContext",
    "FrameworkStopStep",
    "ClearNamedFrames",
    "SaveOptions",
    "DestroyOptionStore",
    // Shut-down after the loop
    "GameShutdown",
    "DestroyOptionStore",
    "SupportShutdownStep",
    "StopObjectSystem",
    "FrameworkShutdownSteps",
    "CloseDataArchives",
    "ClearDisplayModeChoices",
    "DestroyRenderDevice",
    "FrameworkPostDeviceReleaseStep",
    "RemoveErrorCallback",
    "UnregisterApplication",
};

TEST_F(LifeCycleTest, AFullRunFollowsTheStartAndStopOrders) {
    // The frame limit ends the loop by a quit request, which is why HandleQuitRequestInGame stands
    // between the start and stop callbacks in the expected list.
    EXPECT_EQ(RunGameMain({"-frames", "3"}), 0);
    // Compares names, order and repeats, so a traced step added, moved or dropped anywhere in the
    // run needs the same change in kFullRun. DestroyOptionStore is listed twice because both the
    // stop callback and GameShutdown run it.
    EXPECT_EQ(GetStepTrace(), kFullRun);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(GetRenderedFrameCount(), 3u);
}

TEST_F(LifeCycleTest, TheRunLeavesNothingBehind) {
    ASSERT_EQ(RunGameMain({"-frames", "2"}), 0);
    EXPECT_EQ(GetGameContext(), nullptr);
    EXPECT_EQ(GetMainDevice(), nullptr);
    EXPECT_TRUE(GetDisplayModeChoices().empty());
    EXPECT_EQ(GetRenderDevice(), nullptr);
    EXPECT_EQ(GetMainThreadIdentity(), 0u);
    EXPECT_FALSE(platform::app::IsApplicationRegistered());
    // The frames went through the display handlers while they were registered.
    EXPECT_EQ(GetRenderedFrameCount(), 2u);
    EXPECT_FALSE(
        platform::objects::HasLibraryEventHandler(platform::objects::kLibraryEventDrawFrame, RenderFrame));
}

TEST_F(LifeCycleTest, TheFirstRunPlaysTheIntroOnceAndRemembersIt) {
    ASSERT_EQ(RunGameMain({"-frames", "1"}), 0);
    EXPECT_EQ(CountStep(GetStepTrace(), "PlayMovie"), 1);
    // The movie is found in the base directory.
    EXPECT_EQ(GetLastMovieRequest(), data_.path() + "/" + fixed_names::kIntroMovieFile);
    // The flag reached the settings with the final save, though no options screen was opened.
    ASSERT_NE(GetOptionStore()->ReadRegistryValue(44), 0);
    // The check above used a new store, made after the run had destroyed its own. It is dropped so
    // that the second run takes the flag from the saved settings and not from this store.
    DestroyOptionStore();

    // Uncleared, the trace would still hold the first run's PlayMovie, and the count of 0 below
    // would fail.
    ClearStepTrace();
    ASSERT_EQ(RunGameMain({"-frames", "1"}), 0);
    EXPECT_EQ(CountStep(GetStepTrace(), "PlayMovie"), 0);
    DestroyOptionStore();
}

TEST_F(LifeCycleTest, TheDefaultFontComesFromTheGameConstants) {
    RegisterWith({});
    ASSERT_EQ(GameInit(), 1);
    ASSERT_EQ(StartSubsystems(), 1);
    EXPECT_NE(GetDefaultFontPath(0).find("DejaVuSans.ttf"), std::string::npos) << GetDefaultFontPath(0);
    EXPECT_EQ(GetDefaultFontPath(0), GetDefaultFontPath(1));
    // The fixture's data has no screen definitions: the front end exists and shows none.
    ASSERT_NE(FindScreenManager(), nullptr);
    EXPECT_EQ(FindScreenManager()->currentRow(), kNoScreenRow);
    EXPECT_NE(GetMainThreadIdentity(), 0u);
    EXPECT_NE(GetContextEntry(kContextNetSession), nullptr);
    // A fatal code reported through the support library reaches the session once.
    const std::uint32_t writes = GetNetSessionStateFileWrites();
    // Two fatal codes are reported in a row, yet the count rises by one: from 5 writes, say, to 6
    // and not to 7.
    platform::support::ReportLibraryError(kFatalErrorCodeB, 1, 2, 3, 4);
    platform::support::ReportLibraryError(kFatalErrorCodeA, 1, 2, 3, 4);
    EXPECT_EQ(GetNetSessionStateFileWrites(), writes + 1);
    EXPECT_EQ(StopSubsystems(), 1);
    EXPECT_EQ(GetContextEntry(kContextNetSession), nullptr);
    GameShutdown();
}

TEST_F(LifeCycleTest, TheIniRegistryIsFilledAtTheStartAndEmptiedAtTheStop) {
    data_.Write("base/settings/interface.ini", "[Index]\nSections=Panel\n[Panel]\nWidth=3\n[Default]\nX=1\n");
    RegisterWith({});
    ASSERT_EQ(GameInit(), 1);
    ASSERT_EQ(StartSubsystems(), 1);
    // Lookup takes the key first and the section second, and gives the value as text.
    EXPECT_STREQ(GetIniRegistry().Lookup("Width", "Panel"), "3");
    EXPECT_EQ(StopSubsystems(), 1);
    EXPECT_EQ(GetIniRegistry().SectionCount(), 0u);
    GameShutdown();
}

TEST_F(LifeCycleTest, AMissingFontConstantFailsTheStartWithInvalidParameter) {
    // With misc.txt removed and a Font section that holds only OtherKey, the start finds no font
    // constant.
    std::filesystem::remove(data_ / "base/constants/misc.txt");
    WriteBaseArchive("[Font]\nOtherKey=1\n");
    RegisterWith({});
    // GameInit still succeeds, because the constants are loaded only in the start callback.
    ASSERT_EQ(GameInit(), 1);
    // Cleared so that the code checked below can only come from StartSubsystems.
    platform::support::SetLastErrorCode(0);
    EXPECT_EQ(StartSubsystems(), 0);
    EXPECT_EQ(platform::support::GetLastErrorCode(), platform::support::kErrorInvalidParameter);
    // Copied before StopSubsystems, which adds its own steps and would change the last entry.
    const std::vector<std::string> trace = GetStepTrace();
    EXPECT_EQ(trace.back(), "SetDefaultFonts");
    EXPECT_EQ(CountStep(trace, "NetSessionCreate"), 0);
    // The stop order still tears down what the start order built.
    EXPECT_EQ(StopSubsystems(), 1);
    GameShutdown();
    EXPECT_EQ(GetGameContext(), nullptr);
}

TEST_F(LifeCycleTest, AFailedStartStepEndsNonZeroAndTheIntroStillCountsAsUnseen) {
    WriteBaseArchive("[Font]\nOtherKey=1\n");
    // GameInit succeeds and the intro plays; the failure comes later, from the start callback, and
    // so has an exit status of its own.
    EXPECT_EQ(RunGameMain({"-frames", "1"}), platform::app::kExitStartFailed);
    const std::vector<std::string> trace = GetStepTrace();
    EXPECT_EQ(CountStep(trace, "PlayMovie"), 1);
    EXPECT_EQ(CountStep(trace, "SaveOptions"), 1) << "the stop order still saves the settings";
    std::int32_t shown = -1;
    ASSERT_TRUE(platform::support::RegistryGetNumber("Tessera\\Misc", "IntroShown", &shown));
    EXPECT_EQ(shown, 0);

    // With the font constants restored the next start succeeds, and its one PlayMovie shows that
    // the failed run's intro was not counted.
    WriteBaseArchive(testing::kFixtureFontConstants);
    ClearStepTrace();
    ASSERT_EQ(RunGameMain({"-frames", "1"}), platform::app::kExitNormal);
    EXPECT_EQ(CountStep(GetStepTrace(), "PlayMovie"), 1);
}

TEST_F(LifeCycleTest, AMissingBaseArchiveShutsDownOnceAndNeverLoops) {
    std::filesystem::remove_all(data_ / "base");
    EXPECT_EQ(RunGameMain({"-frames", "1"}), platform::app::kExitNoGameData);
    const std::vector<std::string> trace = GetStepTrace();
    // OpenDataAndDevice runs the shut-down itself, so the failure path after it must not run it
    // again.
    EXPECT_EQ(CountStep(trace, "GameShutdown"), 1);
    EXPECT_EQ(CountStep(trace, "RunApplicationLoop"), 0);
    EXPECT_EQ(CountStep(trace, "CreateMainDevice"), 0);
    EXPECT_EQ(CountStep(trace, "UnregisterApplication"), 0);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, fixed_names::kArchiveFailureText);
}

TEST_F(LifeCycleTest, AFailedDeviceShowsTheSecondMessageLineAndShutsDownOnce) {
    // The archives open as usual and only the device creation fails, so this takes the second
    // failure path of OpenDataAndDevice.
    SetNullDeviceCreateFails(true);
    EXPECT_EQ(RunGameMain({"-frames", "1"}), platform::app::kExitNoDisplay);
    const std::vector<std::string> trace = GetStepTrace();
    EXPECT_EQ(CountStep(trace, "GameShutdown"), 1);
    EXPECT_EQ(CountStep(trace, "RunApplicationLoop"), 0);
    EXPECT_EQ(CountStep(trace, "RegisterStartStopCallbacks"), 0);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "second line: no device");
    EXPECT_EQ(messages_[0].caption, fixed_names::kProductCaption);
}

TEST_F(LifeCycleTest, ASecondInstanceShowsTheFirstMessageLineAndStartsNothing) {
    // Another process holds the instance name until the pipe closes.
    int ready[2];
    // The pipes are two one-way signals: ready carries the child's claim result to the parent, and
    // release keeps the child alive until the parent closes it.
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // The child inherits this write end as well. Left open, it would keep the child's read
        // below waiting for ever, since end of file comes only when every copy is closed.
        close(release[1]);
        // The result is sent as a letter, because a failed test assertion in the child would not
        // reach the parent's results.
        const char claimed = platform::app::ClaimSingleInstance(fixed_names::kInstanceName) != 0 ? 'y' : 'n';
        (void)!write(ready[1], &claimed, 1);
        char byte;
        (void)!read(release[0], &byte, 1);
        // Ends the child at once, without running the exit handlers or flushing the output buffers
        // it copied from the parent.
        _exit(0);
    }
    // With the parent's own copy closed, its read returns 0 if the child dies before writing, and
    // the test fails instead of hanging.
    close(ready[1]);
    close(release[0]);
    char claimed = 0;
    ASSERT_EQ(read(ready[0], &claimed, 1), 1);
    ASSERT_EQ(claimed, 'y');

    const int result = RunGameMain({"-frames", "1"});
    // Closing the write end gives the child end of file, so it exits and the instance name becomes
    // free.
    close(release[1]);
    close(ready[0]);
    int status = 0;
    waitpid(child, &status, 0);

    EXPECT_EQ(result, 0);
    const std::vector<std::string> trace = GetStepTrace();
    // ClaimSingleInstance is absent because the test before it already found the other copy, and
    // GameShutdown is absent because nothing had been built.
    EXPECT_EQ(trace, (std::vector<std::string>{"SetFrameClock", "RegisterApplication", "SetBasePath",
                                               "IsOtherInstanceRunning", "SignalStartEvent"}));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "first line: already running");
}

TEST_F(LifeCycleTest, StartUpMessagesFallBackToFixedTexts) {
    std::filesystem::remove(data_ / fixed_names::kMessageTextFile);
    SetNullDeviceCreateFails(true);
    RunGameMain({});
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, fixed_names::kDeviceFailureFallbackText);
}

TEST_F(LifeCycleTest, TheLaunchValuesReachTheFrontEnd) {
    struct Case {
        std::vector<std::string> options;
        bool set;
        const char* text;
        int number;
    };
    // The third row shows both values arriving; the last shows that a number without a text sets
    // nothing.
    const Case cases[] = {
        {{}, false, "", 1},
        {{"-launch-text", "lobby"}, true, "lobby", 1},
        {{"-launch-text", "lobby", "-launch-number", "7"}, true, "lobby", 7},
        {{"-launch-number", "7"}, false, "", 1},
    };
    for (const Case& c : cases) {
        // The values outlive a case; without the reset the last row would still find the third
        // row's lobby set.
        ResetFrontEndStartValues();
        platform::app::ResetApplicationFramework();
        RegisterWith(c.options);
        ApplyCommandLineValues();
        const FrontEndStartValues values = GetFrontEndStartValues();
        EXPECT_EQ(values.set, c.set) << c.text;
        if (!c.set) continue;
        EXPECT_EQ(values.text, c.text);
        EXPECT_EQ(values.number, c.number);
        EXPECT_EQ(values.flags, 0x8000);
    }
}

TEST_F(LifeCycleTest, QuittingIsAllowedWithoutAGame) {
    EXPECT_EQ(OnQuitRequest(nullptr), 1);
}

// The options applied at start-up, in their fixed order, as their effects arrive.
std::vector<std::string>& Effects() {
    // Kept outside the recorder, whose hooks are const and so could not change an ordinary member
    // list.
    static std::vector<std::string> effects;
    return effects;
}

TEST_F(LifeCycleTest, StartupOptionsApplyInTheirFixedOrder) {
    ASSERT_NE(GetOptionStore(), nullptr);
    struct EffectRecorder final : OptionApplyHooks {
        void SetSoundFeature(const std::uint32_t feature, int, int) const override {
            // Only the feature number is recorded, so the test checks which calls come in which
            // order and not their values.
            Effects().push_back("feature " + std::to_string(feature));
        }
        void SetFirstSoundVolume(float) const override { Effects().push_back("volume 1"); }
        void SetSecondSoundVolume(float) const override { Effects().push_back("volume 2"); }
        void SetGamma(float) const override { Effects().push_back("gamma"); }
        void SetLightCount(int) const override { Effects().push_back("lights"); }
        void SetTextureQuality(int) const override { Effects().push_back("texture quality"); }
        void SetTextureDepthOption(int) const override { Effects().push_back("texture depth"); }
        void SetTerrainDetailFactor(float) const override { Effects().push_back("terrain"); }
    } hooks;
    OptionApplyPort::Install(hooks);
    Effects().clear();
    GetOptionStore()->SetNumber(10, 32);

    // Fifteen options are applied but fourteen effects are expected, so one option leaves no entry
    // in the list.
    ApplyStartupOptions();

    // Options 19, 20, 21, 22, 23, 24, 25, 17, 18, 5, 12, 9, 10, 11, 38.
    EXPECT_EQ(Effects(),
              (std::vector<std::string>{"feature 512", "volume 1", "feature 8", "volume 2", "feature 1024",
                                        "feature 16", "feature 32", "feature 1", "feature 2", "gamma",
                                        "lights", "texture quality", "texture depth", "terrain"}));
    // Taken back while the recorder still exists, as it is a local of this test.
    OptionApplyPort::TakeBack();
}

}  // namespace
}  // namespace tessera
