// The program starts into the main menu; its single-player button opens the single-player menu,
// where a profile is made, and from there the local game setup hosts the demo map (or the
// campaign screen a mission) on the loopback; the session's chain of events launches the game
// and hands over to the game's interface, whose steps run; leaving the game shows the score
// screen, whose Continue brings back the screen the game was started from. A map named on the
// command line starts from the menu's first showing, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "host_process.h"

#include "ai/ai_player.h"
#include "ai/ai_thread.h"
#include "base/game_constants.h"
#include "base/key_value_file.h"
#include "entry/entry_test_support.h"
#include "game/game.h"
#include "game/player.h"
#include "gfx/movie/movie_playback.h"
#include "model/anim_queue.h"
#include "model/scene_camera_elements.h"
#include "model/scene_model_instance.h"
#include "net/net_provider.h"
#include "net/net_session.h"
#include "net/net_test_support.h"
#include "net/session_message.h"
#include "object/type_registry.h"
#include "platform/app/application.h"
#include "platform/support/test_temp_dir.h"
#include "sim/units/core/unit.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/model_frame.h"
#include "ui/frames/popup_menu_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/campaign/campaign_names.h"
#include "ui/frontend/campaign/campaign_progress_store.h"
#include "ui/frontend/campaign/campaign_screen.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/frontend_audio.h"
#include "ui/frontend/loading/loading_names.h"
#include "ui/frontend/loading/loading_screen_frame.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/menus/main_menu_names.h"
#include "ui/frontend/menus/main_menu_screen.h"
#include "ui/frontend/menus/single_player_menu.h"
#include "ui/frontend/menus/single_player_names.h"
#include "ui/frontend/replays/replay_save_dialog.h"
#include "ui/frontend/score/score_names.h"
#include "ui/frontend/score/score_screen.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_names.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/setup/game_settings_names.h"
#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/setup/local_game_setup_screen.h"
#include "ui/frontend/setup/local_setup_names.h"
#include "ui/frontend/setup/setup_slot_names.h"
#include "ui/game/command/game_flag_commands.h"
#include "ui/game/dialogs/end_game_dialog_mode.h"
#include "ui/game/game_ui.h"
#include "ui/game/name_token_tables.h"
#include "world/map/map_caches.h"

namespace tessera {
namespace {

namespace objects = platform::objects;
namespace fs = std::filesystem;

constexpr int kFrameLimit = 3000;
constexpr std::uint32_t kLeaveByChoice = 11;
constexpr std::uint32_t kGameCreated = 0x40090073;
constexpr std::uint32_t kRoad[] = {kGameCreated, 0x4009008c, 0x4009007d,
                                   0x4009007e,   0x4009007f, session_event::kRecordsIdle};
constexpr std::size_t kStepsToPlay = 10;
// Frames the menu stays shown after the return before it is left, to see that nothing starts.
constexpr int kFramesBackInMenu = 30;

// Whether the game's map was open when the session launched it: it opens while the loading
// screen shows, after the launch.
class LaunchSnapshot final : public objects::EventListener {
  public:
    int OnEvent(std::int32_t, objects::Event*) override {
        heard = true;
        gameOpen = GetGame() != nullptr;
        return 1;
    }
    bool heard = false;
    bool gameOpen = true;
};

// What the loading screen shows when the session launches the game (before it gives way to the
// game's interface).
class LoadingScreenSnapshot final : public objects::EventListener {
  public:
    int OnEvent(std::int32_t, objects::Event*) override {
        const LoadingScreenFrame* const screen = GetCurrentLoadingScreen();
        const ScreenManager* const manager = FindScreenManager();
        shown = screen != nullptr && manager != nullptr && manager->currentScreen() == screen &&
                manager->currentRow() == kGameLaunchRow;
        if (screen == nullptr) return 1;
        descriptionMode = screen->descriptionMode();
        rows = screen->playerRowCount();
        // Rows are named in the context of their player's number from 1.
        rowTexts.clear();
        rowColours.clear();
        rowNumbers.clear();
        for (int p = 0; p < 12; ++p) {
            auto* const name = dynamic_cast<TextFrame*>(GetFrameByName("LoadingPlayerName", p + 1));
            auto* const race = dynamic_cast<TextFrame*>(GetFrameByName("LoadingPlayerRace", p + 1));
            if (name == nullptr || race == nullptr) continue;
            rowTexts.push_back(name->GetText(false) + "/" + race->GetText(false));
            rowColours.push_back(name->GetColor());
            auto* const number = dynamic_cast<TextFrame*>(GetFrameByName("LoadingPlayerNumber", p + 1));
            rowNumbers.push_back(number != nullptr && number->IsVisible() ? number->GetText(false) : "");
        }
        finished = screen->finished();
        // The world loader's steps raised the bar before loading finished filled it.
        barFilledBySteps = screen->progress().Shown() > 0.0f;
        if (auto* const name = dynamic_cast<TextFrame*>(GetFrameByName("LoadingMapName", 0)))
            mapName = name->GetText(false);
        if (auto* const preview = dynamic_cast<ModelFrame*>(GetFrameByName("LoadingMapPreview", 0)))
            preview_ = preview->GetModelFrameInstance() != nullptr;
        if (auto* const panelName = dynamic_cast<TextFrame*>(GetFrameByName("MapInfoName", 0)))
            panelMapName = panelName->GetText(false);
        if (auto* const seats = dynamic_cast<TextFrame*>(GetFrameByName("MapInfoPlayerCount", 0)))
            panelSeats = seats->GetText(false);
        return 1;
    }
    bool shown = false;
    bool finished = false;
    // Each row's number ("" when it shows none).
    std::vector<std::string> rowNumbers;
    // Each row's "name/race" and its name's colour.
    std::vector<std::string> rowTexts;
    std::vector<std::uint32_t> rowColours;
    bool barFilledBySteps = false;
    bool descriptionMode = true;
    std::size_t rows = 0;
    std::string mapName;
    bool preview_ = false;
    std::string panelMapName;
    std::string panelSeats;
};

// The front end's sound as the sound service would give it, but busy for as many questions as
// the test says.
class BusyAudio final : public FrontEndAudio {
  public:
    void PlayMusicList(const char*) override {}
    void StopMusic(bool) override {}
    bool CreateAmbience(const char*) override { return ambience = true; }
    bool HasAmbience() const override { return ambience; }
    void StartAmbience() override {}
    void ReleaseAmbience(bool) override { ambience = false; }
    bool IsSoundBusy() override {
        ++asked;
        if (busyLeft == 0) return false;
        --busyLeft;
        return true;
    }
    bool ambience = false;
    int busyLeft = 0;
    int asked = 0;
};

enum class Phase {
    kWaitForMenu,
    kWaitForSinglePlayer,
    kWaitForProfileMenu,
    kWaitForStartScreen,
    kWaitForGame,
    kPlaying,
    kWaitForResult,
    kWaitForScore,
    kWaitForMenuAgain,
    kBackInMenu,
    kDone
};
// Where the game is started from: the command line, the local game setup or the campaign screen.
enum class Start { kCommandLine, kLocalGame, kCampaign };

struct Road {
    Phase phase = Phase::kWaitForMenu;
    Start start = Start::kLocalGame;
    // The single-player menu: shown without a profile, with only Back and the editor.
    bool menuHiddenWithoutProfile = false;
    bool localGameOffWithoutProfile = false;
    bool profileMade = false;
    // While the menu panel comes in, its buttons are disabled; they are enabled once it is in.
    bool busyWhileMenuComesIn = false;
    bool localGameOnWithProfile = false;
    // The start screen: the computer slot the local setup shows, the campaign's settings word.
    bool computerSlotShown = false;
    std::uint32_t campaignSettings = 0;
    // Per chosen campaign: its backdrop shows (a model and a fog of its own) over the hidden menus'
    // scene, with its ambience.
    struct CampaignBackdrop {
        int campaign = -1;
        bool shown = false;
        bool model = false;
        float fogEnd = 0.0f;
        bool menusSceneHidden = false;
        std::string ambience;
    };
    std::vector<CampaignBackdrop> campaignBackdrops;
    // Per choice on the campaign screen, as a user makes them once the screen is idle: whether the
    // controls and keys were held at once, and whether the crest played its Birth (the campaign
    // changed) rather than only the panels swapping.
    struct CampaignChoice {
        bool held = false;
        bool crestBirth = false;
        bool freedAfter = false;
    };
    std::vector<CampaignChoice> campaignChoices;
    bool heldWhileMissionStarts = false;
    // The sound is busy for a while after the mission is chosen: how many of its answers were left
    // when the mission started, and how often it was asked.
    BusyAudio* audio = nullptr;
    int busyLeftAtStart = -1;
    int soundQuestions = 0;
    // The start screen's entry, seen on its first frame: the side pillars' playing request and the
    // one queued behind it (their first animation words), and whether the screen showed yet; and
    // whether it showed once it could be used.
    bool entrySeen = false;
    std::int32_t entryPlaying = -1;
    std::int32_t entryQueued = -1;
    bool entryQueuedFound = false;
    bool shownAtEntry = true;
    bool shownWhenUsed = false;
    // The local setup's page change: asked once, the controls held meanwhile, then the settings
    // page alone shows.
    bool pageAsked = false;
    bool heldWhilePageChanges = false;
    bool settingsPageAlone = false;
    // After the game: per idle moment of the campaign screen, whether its missions showed; the
    // row Back from its list led to.
    std::vector<bool> missionsAfterGame;
    int rowAfterCampaignBack = -1;
    // After a won mission: the next one is listed on the campaign screen and kept in the saved
    // profiles.
    bool nextMissionListed = false;
    bool nextMissionSaved = false;
    // Back on the campaign screen, the prologue's movie button is clicked once.
    bool playPrologue = false;
    bool prologueAsked = false;
    int campaignShownAfterGame = -1;
    int rowAfterGame = -1;
    // The menu is asked for a map that is not there, then left.
    bool missingMap = false;
    bool missingStarted = true;
    bool popupShown = false;
    bool busyAfterMissing = true;
    int frames = 0;
    int backFrames = 0;
    bool gameUiWasRoot = false;
    bool listening = false;
    int returnRowAtBack = -1;
    // The computer's units are all blown up once the game has played a little: the local player
    // wins, and the end-of-game dialog says so.
    bool defeatComputer = false;
    bool computerIsEnemy = false;
    // The computer seat's player: made at the start, its script running, its units its own.
    bool computerPlayerMade = false;
    bool computerScriptRuns = false;
    int computerUnits = 0;
    int computerUnitsAdopted = 0;
    int exploded = 0;
    int resultFrames = 0;
    bool resultDialogShown = false;
    std::string resultText;
    std::vector<GameOutcome> results;
    // What the score screen showed of the game.
    bool scoreShown = false;
    std::vector<bool> scoreWon;
    std::string scoreBanner;
    std::size_t scorePlayers = 0;
    std::vector<std::string> scoreNames;
    std::string scoreName;
    bool scoreRowPlaced = false;
    int scoreFrames = 0;
    std::string scoreTime;
    // The replay dialog of the score screen.
    bool saveOffered = false;
    bool badNameRefused = false;
    std::string savedPath;
    // The game time, state digest and desyncs of the game's last state.
    std::string gameEnd;
    // Where the saved replay is copied before the test writes over it (empty: not copied).
    std::string savedCopy;
    bool savedExists = false;
    bool savedLabelShown = false;
    bool saveOfferedAfter = true;
    bool existingFound = false;
    bool overwriteAsked = false;
    std::string afterEscape;
    std::vector<std::string> missingNames;
    testing::EventCounter road;
    testing::EventCounter steps;
    LoadingScreenSnapshot loading;
    LaunchSnapshot launch;
};
Road* gRoad = nullptr;

// Every name the main menu binds is in the demo data.
void CheckBoundNames(Road& run) {
    namespace names = main_menu_names;
    char text[260];
    const auto need = [&](const char* const name) {
        if (GetDefinitionString(name, text, sizeof text) == 0) run.missingNames.push_back(name);
    };
    namespace single = single_player_names;
    for (const char* const name : {single::kProfileTooltip, single::kEmptyNameString, single::kBadNameString,
                                   single::kDeleteQuestionString})
        need(name);
    namespace slots = setup_slot_names;
    for (const char* const name : slots::kKindStrings) need(name);
    for (const char* const name : slots::kRaceStrings) need(name);
    for (const char* const name : loading_names::kRaceStrings) need(name);
    need(loading_names::kObserverHeadingString);
    need(loading_names::kObserverRaceString);
    for (const char* const name :
         {slots::kPersonString, slots::kObserversString, slots::kStatusWaitingString,
          slots::kStatusFailedString, slots::kTeamLabelString, slots::kHeaderFormatString})
        need(name);
    for (int colour = 0; colour < 12; ++colour)
        need((std::string(slots::kColourNamePrefix) + std::to_string(colour)).c_str());
    namespace settings = game_settings_names;
    for (const char* const name : settings::kVisibilityStrings) need(name);
    for (const char* const name : settings::kRevealStrings) need(name);
    need(settings::kYesString);
    need(settings::kNoString);
    namespace local = local_setup_names;
    for (const char* const name :
         {local::kGameNameString, local::kNoMapString, local::kMapMissingString, local::kConnectFailedString,
          local::kCreateFailedString, local::kDefaultHostString})
        need(name);
    namespace campaign = campaign_names;
    for (const char* const name : campaign::kDifficultyStrings) need(name);
    for (const char* const name :
         {campaign::kConfirmString, campaign::kGameNameString, campaign::kHostNameString})
        need(name);
    // The crest the campaign screen's changes wait for, and the wait past its Birth.
    const auto crest = ModelFromIniKey(campaign::kModelKey, screen_names::kIniSection, GetAnimTokenTable());
    if (crest.Get() == nullptr || crest->GetModel() == nullptr)
        run.missingNames.push_back(campaign::kModelKey);
    if (GetGameConstFloat(screen_names::kConstSection, campaign::kAnimationMarginKey) <= 0.0f)
        run.missingNames.push_back(campaign::kAnimationMarginKey);
    // The campaign file: a section of each campaign with its name, and a map for each mission.
    const auto file = CreateKeyValueStore();
    if (!file->Load(frontend::campaign_keys::kFileName))
        run.missingNames.push_back(frontend::campaign_keys::kFileName);
    for (const char* const section : frontend::campaign_keys::kSections) {
        std::int32_t missions = 0;
        if (!file->GetText(section, frontend::campaign_keys::kNameKey, text, sizeof text) ||
            !file->GetInt(section, frontend::campaign_keys::kMissionCountKey, missions))
            run.missingNames.push_back(section);
        for (int j = 0; j < missions; ++j) {
            const std::string key = "Mission" + std::to_string(j) + "Map";
            if (!file->GetText(section, key.c_str(), text, sizeof text) ||
                GetCachedMapInfo(("campaign\\" + std::string(text)).c_str(), nullptr, nullptr, nullptr,
                                 nullptr) == 0)
                run.missingNames.push_back(key);
        }
    }
    for (const char* const name :
         {names::kSinglePlayerTooltip, names::kQuitTooltip, names::kMapMissingString,
          names::kConnectFailedString, names::kGameCreateFailedString, names::kLocalPlayerNameString})
        if (GetDefinitionString(name, text, sizeof text) == 0) run.missingNames.push_back(name);
    namespace score = score_names;
    for (const char* const name :
         {score::kTimeFormatString, score::kTwoNumberFormatString, score::kColourTextureString,
          score::kPlayerNumberString, score::kVictoryString, score::kDefeatString, score::kWonString,
          score::kLostString})
        if (GetDefinitionString(name, text, sizeof text) == 0) run.missingNames.push_back(name);
    for (int p = 0; p < frontend::kScorePages; ++p) {
        const char* const page = score::kPageNames[p];
        if (GetDefinitionString(page, text, sizeof text) == 0) run.missingNames.push_back(page);
        for (int column = 0; column < frontend::ScorePageColumns(p); ++column) {
            const std::string key = std::string(page) + "Column" + std::to_string(column);
            if (GetDefinitionString(key.c_str(), text, sizeof text) == 0) run.missingNames.push_back(key);
        }
    }
}

MainMenuScreen* IdleMenu() {
    ScreenManager* const manager = FindScreenManager();
    if (manager == nullptr || manager->currentRow() != kFirstScreenRow) return nullptr;
    auto* const menu = dynamic_cast<MainMenuScreen*>(manager->currentScreen());
    if (menu == nullptr || menu->busy() || menu->leaving() || (GetInputEnable() & kInputKeys) == 0)
        return nullptr;
    return menu;
}

// The single-player menu once no transition of it runs.
SinglePlayerMenu* IdleSinglePlayerMenu() {
    ScreenManager* const manager = FindScreenManager();
    auto* const menu =
        manager != nullptr ? dynamic_cast<SinglePlayerMenu*>(manager->currentScreen()) : nullptr;
    if (menu == nullptr || menu->busy() || menu->leaving() || (GetInputEnable() & kInputKeys) == 0)
        return nullptr;
    return menu;
}

void Listen(Road& run) {
    if (run.listening) return;
    run.listening = true;
    for (const std::uint32_t code : kRoad) NetRegisterHandler(code, 0, &run.road, kGameRecord);
    NetRegisterHandler(session_event::kSimulationStep, 0, &run.steps, kGameRecord);
    NetRegisterHandler(0x4009007f, 0, &run.loading, kGameRecord);
    NetRegisterHandler(0x4009007e, 0, &run.launch, kGameRecord);
}

void Click(const char* const name) {
    if (auto* const button = dynamic_cast<ControlFrame*>(GetFrameByName(name, 0))) button->FireClick(1);
}

// Escape as the keyboard gives it.
void PressEscape() {
    FrameKeyEvent key(kKeyDownEvent, kKeyEscape);
    DispatchFrameEvent(key);
}

// Clicks the mission button of the campaign screen's slot.
void Click(const int missionSlot) {
    if (auto* const button =
            dynamic_cast<ControlFrame*>(GetFrameByName(campaign_names::kMissionButton, missionSlot)))
        button->FireClick(1);
}

bool Shown(const char* const name) {
    const auto* const frame = dynamic_cast<LayoutFrame*>(GetFrameByName(name, 0));
    return frame != nullptr && frame->IsVisible();
}

// Saves the game's replay from the score screen, then asks to save over it and answers Escape.
void SaveReplayFromScore(Road& run, ScoreScreen& score) {
    run.saveOffered = Shown("ScoreSaveReplayButton");
    score.OnEvent(ScoreScreen::kSaveReplayHandler, nullptr);
    ReplaySaveDialog* const dialog = score.replayDialog();
    if (dialog == nullptr || !dialog->IsVisible()) return;
    dialog->nameBox()->SetText("../outside", true);
    run.badNameRefused = !dialog->saveButton()->IsEnabled();
    dialog->nameBox()->SetText("first game", true);
    dialog->OnEvent(ReplaySaveDialog::kSaveHandler, nullptr);
    run.savedPath = dialog->path();
    run.savedExists = fs::is_regular_file(run.savedPath);
    run.savedLabelShown = Shown("ScoreReplaySaved");
    run.saveOfferedAfter = Shown("ScoreSaveReplayButton");
    if (!run.savedExists) return;
    if (!run.savedCopy.empty())
        fs::copy_file(run.savedPath, run.savedCopy, fs::copy_options::overwrite_existing);
    std::ofstream(run.savedPath, std::ios::binary | std::ios::trunc) << "kept";
    dialog->SetVisible(true);
    dialog->nameBox()->SetText("first game", true);
    run.existingFound = dialog->deleteButton()->IsEnabled();
    dialog->OnEvent(ReplaySaveDialog::kSaveHandler, nullptr);
    const MessagePopupFrame* const popup = GetMessagePopup();
    run.overwriteAsked = popup != nullptr && popup->IsVisible();
    CloseMessagePopup(popup != nullptr ? popup->escapeResult() : 0, true);
    std::ifstream kept(run.savedPath, std::ios::binary);
    std::getline(kept, run.afterEscape);
    dialog->SetVisible(false);
}

// The campaign screen's backdrop as it shows now.
void NoteCampaignBackdrop(Road& run, CampaignScreen& screen, ScreenManager& manager) {
    Road::CampaignBackdrop seen;
    seen.campaign = screen.backdropCampaign();
    ModelFrame* const backdrop = screen.backdrop();
    seen.shown = backdrop->IsVisible();
    const auto* const instance = dynamic_cast<SceneModelInstance*>(backdrop->GetModelFrameInstance());
    seen.model = instance != nullptr && instance->GetModel() != nullptr;
    SceneElement* fog = nullptr;
    if (backdrop->FindSceneObject(fog, kBackdropFogSlot) && fog != nullptr)
        seen.fogEnd = fog->GetFloatProperty(kFogEnd);
    seen.menusSceneHidden = !manager.GetBackgroundFrame(0)->IsVisible();
    seen.ambience = GetScreenAmbienceName();
    run.campaignBackdrops.push_back(seen);
}

// The game's time, state digest and desyncs as the game's end reports them.
std::vector<const Unit*> AllUnits() {
    std::vector<const Unit*> units;
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* user) {
            static_cast<std::vector<const Unit*>*>(user)->push_back(static_cast<const Unit*>(agent));
            return 1;
        },
        &units, true);
    return units;
}

void NoteComputerPlayer(Road& run) {
    const Game* const game = GetGame();
    for (int p = 0; p < kPlayingSlotCount && game != nullptr; ++p) {
        if (game->GetPlayer(p)->GetController() != Controller::kComputer) continue;
        const AIPlayer* const ai = ComputerPlayerOf(p);
        run.computerPlayerMade = ai != nullptr;
        const AIThread* const main = ai != nullptr ? ai->ThreadInSlot(0) : nullptr;
        run.computerScriptRuns = main != nullptr && !main->HasEnded();
        for (const Unit* const unit : AllUnits()) {
            if (unit->OwnerPlayerIndex() != p || unit->IsDead()) continue;
            ++run.computerUnits;
            if ((unit->unitFlags & Unit::kFlagComputerControlled) != 0) ++run.computerUnitsAdopted;
        }
    }
}

void NoteGameState(Road& run) {
    NoteComputerPlayer(run);
    char end[96];
    std::snprintf(end, sizeof end, "%u ms, state digest %08x, %u desyncs", NetGetGameTime(),
                  NetComputeStateDigest(), NetGetDesyncCount());
    run.gameEnd = end;
}

// The computer of the demo map's skirmish is an opponent from the start (each player is a force of
// its own): every living unit of its seat explodes, through the game's own commands.
void ExplodeComputersUnits(Road& run) {
    const Game* const game = GetGame();
    int computer = -1;
    for (int p = 0; p < kPlayingSlotCount && game != nullptr; ++p) {
        if (game->GetPlayer(p)->IsPlaying() && game->GetPlayer(p)->GetController() == Controller::kComputer)
            computer = p;
    }
    if (game == nullptr || computer < 0) return;
    const Player& local = *game->GetPlayer(game->LocalPlayerIndex());
    const Player& opponent = *game->GetPlayer(computer);
    run.computerIsEnemy = local.Team() != opponent.Team() && !local.Grants(Alliance::kFriendly, computer) &&
                          !opponent.Grants(Alliance::kFriendly, game->LocalPlayerIndex());
    for (const Unit* const unit : AllUnits()) {
        if (computer >= 0 && unit->OwnerPlayerIndex() == computer && !unit->IsDead() &&
            SendExplodeUnitCommand(unit))
            ++run.exploded;
    }
}

int StepFrames(std::int32_t, objects::Event*) {
    Road& run = *gRoad;
    if (++run.frames == 1) CheckBoundNames(run);
    switch (run.phase) {
        case Phase::kWaitForMenu:
            if (IdleMenu() == nullptr) return 1;
            Listen(run);
            if (run.missingMap) {
                MainMenuScreen* const menu = IdleMenu();
                run.missingStarted = menu->StartSinglePlayer("maps\\missing.tmap", 1, 0);
                const MessagePopupFrame* const popup = GetMessagePopup();
                run.popupShown = popup != nullptr && popup->IsVisible();
                run.busyAfterMissing = menu->busy();
                CloseMessagePopup(0, false);
                Click(MainMenuScreen::kQuitButtonName);
                run.phase = Phase::kDone;
                return 1;
            }
            Click(MainMenuScreen::kSinglePlayerButtonName);
            run.phase = Phase::kWaitForSinglePlayer;
            return 1;
        case Phase::kWaitForSinglePlayer: {
            // As a user waits: the panels have come in and the buttons are enabled.
            SinglePlayerMenu* const menu = IdleSinglePlayerMenu();
            if (menu == nullptr) return 1;
            run.menuHiddenWithoutProfile = !menu->menuShown() && menu->editorOpen() &&
                                           Shown("SinglePlayerBackPanel") && !Shown("SinglePlayerMenuPanel");
            auto* const local = dynamic_cast<ControlFrame*>(GetFrameByName("SinglePlayerLocalGameButton", 0));
            run.localGameOffWithoutProfile = local != nullptr && !local->IsEnabled();
            menu->nameBox()->SetText("Tester", true);
            run.profileMade =
                menu->CreateProfile() && frontend::GetCampaignProgressStore().Current() != nullptr;
            run.busyWhileMenuComesIn = menu->busy() && local != nullptr && !local->IsEnabled();
            run.phase = Phase::kWaitForProfileMenu;
            return 1;
        }
        case Phase::kWaitForProfileMenu: {
            if (IdleSinglePlayerMenu() == nullptr) return 1;
            auto* const local = dynamic_cast<ControlFrame*>(GetFrameByName("SinglePlayerLocalGameButton", 0));
            run.localGameOnWithProfile =
                local != nullptr && local->IsEnabled() && Shown("SinglePlayerMenuPanel");
            Click(run.start == Start::kCampaign ? "SinglePlayerCampaignButton"
                                                : "SinglePlayerLocalGameButton");
            run.phase = Phase::kWaitForStartScreen;
            return 1;
        }
        case Phase::kWaitForStartScreen: {
            ScreenManager* const manager = FindScreenManager();
            if (manager != nullptr && !run.entrySeen &&
                (dynamic_cast<CampaignScreen*>(manager->currentScreen()) != nullptr ||
                 dynamic_cast<LocalGameSetupScreen*>(manager->currentScreen()) != nullptr)) {
                run.entrySeen = true;
                run.shownAtEntry = manager->currentScreen()->IsVisible();
                auto* const pillar = dynamic_cast<SceneModelInstance*>(
                    manager->GetBackgroundFrame(1)->GetModelFrameInstance());
                const AnimQueue* const queue = pillar != nullptr ? &pillar->GetQueue() : nullptr;
                if (queue != nullptr && queue->count >= 2) {
                    run.entryPlaying = queue->ring[queue->head].firstToken;
                    run.entryQueued = queue->ring[queue->tail].firstToken;
                    run.entryQueuedFound = !queue->ring[queue->tail].candidates.empty();
                }
            }
            if (manager == nullptr || (GetInputEnable() & kInputKeys) == 0) return 1;
            run.shownWhenUsed = manager->currentScreen() != nullptr && manager->currentScreen()->IsVisible();
            if (run.start == Start::kCampaign) {
                auto* const screen = dynamic_cast<CampaignScreen*>(manager->currentScreen());
                // As a user waits: the screen's transition has ended.
                if (screen == nullptr || screen->busy()) return 1;
                auto* const back = dynamic_cast<ControlFrame*>(GetFrameByName("CampaignBackButton", 0));
                const std::size_t step = run.campaignChoices.size();
                if (step > 0) run.campaignChoices.back().freedAfter = back->IsEnabled();
                // After the first two choices: the chosen campaign's scene.
                if (step == 1 || step == 2) NoteCampaignBackdrop(run, *screen, *manager);
                // Another campaign's list, the first campaign's missions (both change the scene),
                // Back to the list and the same missions again (both only swap the panels).
                if (step < 4) {
                    if (step == 2) {
                        Click("CampaignBackButton");
                    } else {
                        screen->Choose(step == 0 ? 1 : 0, step == 0 ? kCampaignListShown : 0);
                    }
                    // The crest's newest request: its sequence is picked when it is next drawn.
                    const auto* const crest = dynamic_cast<SceneModelInstance*>(
                        dynamic_cast<ModelFrame*>(GetFrameByName(campaign_names::kModelFrame, 0))
                            ->GetModelFrameInstance());
                    const AnimQueue* const queue = crest != nullptr ? &crest->GetQueue() : nullptr;
                    run.campaignChoices.push_back(
                        {screen->busy() && !back->IsEnabled() && (GetInputEnable() & kInputKeys) == 0,
                         queue != nullptr && !queue->Empty() &&
                             queue->ring[queue->tail].firstToken ==
                                 static_cast<std::int32_t>(tessera::kTokenBirth),
                         false});
                    return 1;
                }
                // A mission whose map is missing says so and leaves the screen usable.
                run.missingStarted = screen->StartMission("missing.tmap", 1);
                const MessagePopupFrame* const popup = GetMessagePopup();
                run.popupShown = popup != nullptr && popup->IsVisible();
                CloseMessagePopup(0, false);
                run.busyAfterMissing = !Shown("CampaignBackButton") || !back->IsEnabled();
                // The popup's second item is the hard difficulty, 2.
                screen->difficultyPopup()->SelectItem(1, false);
                if (!screen->missionsShown()) return 1;
                if (run.audio != nullptr) {
                    run.audio->busyLeft = 5;
                    run.audio->asked = 0;
                }
                Click(screen->missions().firstSlot + 3);
                run.heldWhileMissionStarts = screen->busy() && !back->IsEnabled();
                run.phase = Phase::kWaitForGame;
                return 1;
            }
            auto* const setup = dynamic_cast<LocalGameSetupScreen*>(manager->currentScreen());
            if (setup == nullptr || !setup->mapList()->IsFileSelected()) return 1;
            if (!run.pageAsked) {
                run.pageAsked = true;
                setup->ShowPage(1);
                run.heldWhilePageChanges = setup->busy() && (GetInputEnable() & kInputKeys) == 0;
                return 1;
            }
            if (setup->busy()) return 1;
            if (setup->page() == 1 && !run.settingsPageAlone)
                run.settingsPageAlone =
                    Shown(local_setup_names::kSettingsPage) && !Shown(local_setup_names::kMapPage);
            // Create builds the preview at once when the selection has not rested yet.
            if (!setup->Create()) return 1;
            // The local player's session entry holds a number, as the player values of a network
            // game give one.
            SessionMessage values(session_id::kPlayerValues);
            values.values = {PlayerValueEntry{kHostSlot, 3, {7, 0, 0}}};
            NetDeliverSessionMessage(values, kHostSlot);
            const frontend::GameSetupModel* const preview = setup->previewModel();
            run.computerSlotShown = preview != nullptr && preview->SlotCount() == 2 &&
                                    preview->List().records[1].controller == frontend::kControllerComputer;
            run.phase = Phase::kWaitForGame;
            return 1;
        }
        case Phase::kWaitForGame: {
            Listen(run);
            // The campaign's mission starts once the crest's Birth has played.
            if (const ScreenManager* const manager = FindScreenManager())
                if (const auto* const screen = dynamic_cast<CampaignScreen*>(manager->currentScreen())) {
                    run.campaignSettings = screen->lastSettings();
                    if (run.campaignSettings != 0 && run.audio != nullptr && run.busyLeftAtStart < 0) {
                        run.busyLeftAtStart = run.audio->busyLeft;
                        run.soundQuestions = run.audio->asked;
                    }
                }
            GameUI* const ui = GetGameUI();
            if (ui == nullptr || GetRootFrame() != ui) return 1;
            run.gameUiWasRoot = true;
            run.steps.codes.clear();
            run.phase = Phase::kPlaying;
            return 1;
        }
        case Phase::kPlaying: {
            if (run.steps.codes.size() < kStepsToPlay) return 1;
            if (run.defeatComputer) {
                ExplodeComputersUnits(run);
                run.phase = Phase::kWaitForResult;
                return 1;
            }
            NoteGameState(run);
            NetLeaveGame(kLeaveByChoice, 0, kGameRecord);
            run.phase = Phase::kWaitForScore;
            return 1;
        }
        case Phase::kWaitForResult: {
            GameUI* const ui = GetGameUI();
            EndGameDialogMode* const mode = ui != nullptr ? ui->dialogs().commandDialogMode() : nullptr;
            EndGameDialog* const dialog = mode != nullptr ? mode->dialog() : nullptr;
            if (dialog == nullptr || !dialog->IsVisible()) {
                ++run.resultFrames;
                if (run.resultFrames > kFrameLimit / 2) run.phase = Phase::kDone;
                return 1;
            }
            run.resultDialogShown = true;
            run.resultText = dialog->messageText()->GetText(false);
            NoteGameState(run);
            for (int p = 0; p < 2; ++p) run.results.push_back(GetGame()->GetPlayer(p)->Result());
            dialog->endButton()->FireClick(1);
            run.phase = Phase::kWaitForScore;
            return 1;
        }
        case Phase::kWaitForScore: {
            // The turn under way when the game was left still runs.
            if (GetGame() != nullptr) NoteGameState(run);
            const ScreenManager* const manager = FindScreenManager();
            auto* const score =
                manager != nullptr ? dynamic_cast<ScoreScreen*>(manager->currentScreen()) : nullptr;
            if (score == nullptr) return 1;
            // The rows' cells are laid out against their own row (their anchors name it): wait a
            // few frames for the layout before looking.
            UIRect cellRect;
            const TextFrame* const cell = score->Cell(0, 0);
            run.scoreRowPlaced = cell != nullptr && cell->GetRect(cellRect) && cellRect.Width() > 0.0f;
            if (!run.scoreRowPlaced && ++run.scoreFrames < 30) return 1;
            run.scoreShown = manager->currentRow() == kPostGameRow;
            run.scorePlayers = score->players().size();
            if (!score->players().empty()) run.scoreName = score->players().front().name;
            for (const auto& player : score->players()) {
                run.scoreNames.push_back(player.name);
                run.scoreWon.push_back(player.won);
            }
            if (auto* const banner = dynamic_cast<TextFrame*>(GetFrameByName("ScoreBanner", 0)))
                run.scoreBanner = banner->GetText(false);
            if (auto* const time = dynamic_cast<TextFrame*>(GetFrameByName("ScoreGameTime", 0)))
                run.scoreTime = time->GetText(false);
            SaveReplayFromScore(run, *score);
            Click("ScoreContinueButton");
            run.phase = Phase::kWaitForMenuAgain;
            return 1;
        }
        case Phase::kWaitForMenuAgain: {
            if (run.start != Start::kCommandLine) {
                const ScreenManager* const manager = FindScreenManager();
                if (manager == nullptr || manager->currentRow() == kPostGameRow ||
                    manager->currentRow() == kNoScreenRow || (GetInputEnable() & kInputKeys) == 0)
                    return 1;
                if (run.rowAfterGame < 0) {
                    run.rowAfterGame = manager->currentRow();
                    run.returnRowAtBack = GetReturnScreenRow();
                }
                // Back on the campaign screen: once it is idle, Back twice (the missions go to
                // the list, the list leaves) as a user would, waiting in between.
                if (auto* const screen = dynamic_cast<CampaignScreen*>(manager->currentScreen())) {
                    if (screen->busy() || screen->leaving()) return 1;
                    if (run.missionsAfterGame.empty()) {
                        run.campaignShownAfterGame = GetCampaignShown();
                        for (const frontend::MissionEntry& entry : screen->missions().slots)
                            run.nextMissionListed |=
                                entry.kind == frontend::MissionKind::kMap && entry.mission == 1;
                        frontend::CampaignProgressStore saved(frontend::GetCampaignProgressStore().path());
                        const frontend::CampaignProgress* const profile =
                            saved.Load() ? saved.Current() : nullptr;
                        run.nextMissionSaved = profile != nullptr && profile->IsMissionEnabled(0, 1);
                    }
                    if (run.playPrologue && !run.prologueAsked) {
                        run.prologueAsked = true;
                        if (auto* const movie = dynamic_cast<ControlFrame*>(
                                GetFrameByName(campaign_names::kMovieButton, screen->missions().firstSlot)))
                            movie->FireClick(1);
                        return 1;
                    }
                    run.missionsAfterGame.push_back(screen->missionsShown());
                    PressEscape();
                    return 1;
                }
                run.rowAfterCampaignBack = manager->currentRow();
                platform::app::RequestApplicationQuit();
                run.phase = Phase::kDone;
                return 1;
            }
            if (IdleMenu() == nullptr) return 1;
            run.returnRowAtBack = GetReturnScreenRow();
            run.phase = Phase::kBackInMenu;
            return 1;
        }
        case Phase::kBackInMenu:
            if (++run.backFrames < kFramesBackInMenu) return 1;
            Click(MainMenuScreen::kQuitButtonName);
            run.phase = Phase::kDone;
            return 1;
        case Phase::kDone:
            return 1;
    }
    return 1;
}

class MainMenuRoadTest : public testing::LifeCycleTest {
  protected:
    void SetUp() override {
        LifeCycleTest::SetUp();
        const char* const source = std::getenv("TESSERA_SOURCE_DIR");
        const fs::path demo = fs::path(source != nullptr ? source : ".") / "data";
        for (const char* part : {"base", "fonts", "maps", "campaign", "movies"})
            fs::copy(demo / part, fs::path(data_.path()) / part,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        frontend::ResetCampaignProgressStore();
        SetCampaignShown(kCampaignScreenLeft);
        gRoad = &run_;
        objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, StepFrames);
    }
    void TearDown() override {
        objects::UnregisterLibraryEventHandler(objects::kLibraryEventElapsedTime, StepFrames);
        frontend::ResetCampaignProgressStore();
        gRoad = nullptr;
        LifeCycleTest::TearDown();
    }

    // A local game on the demo map plays its second seat by a computer slot.
    void ExpectTheWholeRoad(const std::size_t players = 1) {
        const std::vector<std::uint32_t> chain(std::begin(kRoad), std::end(kRoad));
        for (const std::string& name : run_.missingNames) ADD_FAILURE() << "missing " << name;
        EXPECT_EQ(run_.road.codes, chain) << "created, map ready, request ended, launch, launched, left";
        EXPECT_TRUE(run_.gameUiWasRoot);
        // The demo map has no loading screen of its own: its preview, name and facts, and its
        // players.
        EXPECT_TRUE(run_.launch.heard);
        EXPECT_FALSE(run_.launch.gameOpen) << "the map opens while the loading screen shows";
        EXPECT_TRUE(run_.loading.shown);
        EXPECT_TRUE(run_.loading.finished) << "the game runs once the loading screen says it loaded";
        EXPECT_TRUE(run_.loading.barFilledBySteps);
        EXPECT_FALSE(run_.loading.descriptionMode);
        EXPECT_EQ(run_.loading.rows, players);
        EXPECT_FALSE(run_.loading.mapName.empty());
        EXPECT_EQ(run_.loading.panelMapName, run_.loading.mapName);
        EXPECT_FALSE(run_.loading.panelSeats.empty());
        EXPECT_TRUE(run_.loading.preview_);
        // The game's end shows its players on the score screen before the menu comes back.
        EXPECT_TRUE(run_.scoreShown);
        EXPECT_EQ(run_.scorePlayers, players);
        EXPECT_FALSE(run_.scoreName.empty());
        EXPECT_TRUE(run_.scoreRowPlaced) << "the first player's row is laid out where it shows";
        EXPECT_EQ(run_.scoreTime.rfind("Game time 0:00:", 0), 0u) << run_.scoreTime;
        // Its replay is saved under the typed name in the replay folder, and only once; a name
        // that reaches out of the folder is refused, and Escape on the question to save over the
        // file keeps it.
        EXPECT_TRUE(run_.saveOffered);
        EXPECT_TRUE(run_.badNameRefused);
        EXPECT_EQ(fs::path(run_.savedPath).filename(), "first game.trpl");
        EXPECT_EQ(fs::path(run_.savedPath).parent_path().filename(), "replays");
        EXPECT_TRUE(run_.savedExists);
        EXPECT_TRUE(run_.savedLabelShown);
        EXPECT_FALSE(run_.saveOfferedAfter);
        EXPECT_TRUE(run_.existingFound);
        EXPECT_TRUE(run_.overwriteAsked);
        EXPECT_EQ(run_.afterEscape, "kept");
        EXPECT_EQ(run_.phase, Phase::kDone);
        EXPECT_EQ(run_.returnRowAtBack, kNoScreenRow) << "the return row is spent by the return";
        if (run_.start == Start::kCommandLine) return;
        EXPECT_TRUE(run_.menuHiddenWithoutProfile) << "no profile: only Back and the editor";
        EXPECT_TRUE(run_.localGameOffWithoutProfile);
        EXPECT_TRUE(run_.profileMade);
        EXPECT_TRUE(run_.busyWhileMenuComesIn);
        EXPECT_TRUE(run_.localGameOnWithProfile);
        EXPECT_LT(run_.frames, kFrameLimit) << "the menu's quit ended the program";
    }

    Road run_;
};

TEST_F(MainMenuRoadTest, TheLocalGameSetupPlaysTheDemoMapWithAComputerSlotAndTheGameComesBackToIt) {
    ASSERT_EQ(RunGameMain({"-frames", std::to_string(kFrameLimit)}), 0);
    ExpectTheWholeRoad(2);
    EXPECT_TRUE(run_.computerSlotShown);
    EXPECT_TRUE(run_.computerPlayerMade);
    EXPECT_TRUE(run_.computerScriptRuns);
    EXPECT_GT(run_.computerUnits, 0);
    EXPECT_EQ(run_.computerUnitsAdopted, run_.computerUnits);
    EXPECT_TRUE(run_.heldWhilePageChanges);
    EXPECT_TRUE(run_.settingsPageAlone);
    // The setup shows once the pillars have risen with its own word.
    ASSERT_TRUE(run_.entrySeen);
    EXPECT_FALSE(run_.shownAtEntry);
    EXPECT_TRUE(run_.shownWhenUsed);
    EXPECT_EQ(run_.entryPlaying, static_cast<std::int32_t>(kTokenAttack));
    EXPECT_EQ(run_.entryQueued, static_cast<std::int32_t>(kTokenAttack));
    EXPECT_TRUE(run_.entryQueuedFound);
    // The loading screen names each player, with its race, in its own colour.
    ASSERT_EQ(run_.loading.rowTexts.size(), 2u);
    EXPECT_EQ(std::count(run_.loading.rowTexts.begin(), run_.loading.rowTexts.end(), "Computer/Random"), 1)
        << run_.loading.rowTexts[0] << ", " << run_.loading.rowTexts[1];
    EXPECT_NE(run_.loading.rowColours[0], run_.loading.rowColours[1]);
    // The human's row shows the number of its session entry; the computer has none.
    EXPECT_EQ(std::count(run_.loading.rowNumbers.begin(), run_.loading.rowNumbers.end(), "7"), 1);
    EXPECT_EQ(std::count(run_.loading.rowNumbers.begin(), run_.loading.rowNumbers.end(), ""), 1);
    EXPECT_EQ(std::count(run_.scoreNames.begin(), run_.scoreNames.end(), "Computer"), 1)
        << "the computer seat is named as the definition strings say";
    EXPECT_EQ(run_.rowAfterGame, 5);
}

// The mission's opponent is the map's computer player.
TEST_F(MainMenuRoadTest, ACampaignMissionPlaysAtItsDifficultyAndTheGameComesBackToTheCampaignScreen) {
    run_.start = Start::kCampaign;
    BusyAudio audio;
    run_.audio = &audio;
    FrontEndAudioPort::Install(audio);
    const int result = RunGameMain({"-frames", std::to_string(kFrameLimit)});
    FrontEndAudioPort::TakeBack();
    ASSERT_EQ(result, 0);
    ExpectTheWholeRoad(2);
    // Entering the first campaign the first time played its opening movie, and the front end
    // came back to the campaign's missions.
    EXPECT_TRUE(GetLastMovieRequest().ends_with("movies/AshValeOpening.movie")) << GetLastMovieRequest();
    ASSERT_NE(frontend::GetCampaignProgressStore().Current(), nullptr);
    EXPECT_TRUE(frontend::GetCampaignProgressStore().Current()->IsOpeningSeen(0));
    // The mission waited for the sound to settle.
    EXPECT_EQ(run_.busyLeftAtStart, 0);
    EXPECT_GE(run_.soundQuestions, 6);
    // The pillars sink on the entry and stay out of sight behind the campaigns' own scenes.
    ASSERT_TRUE(run_.entrySeen);
    EXPECT_EQ(run_.entryPlaying, static_cast<std::int32_t>(kTokenDeath));
    EXPECT_EQ(run_.entryQueued, static_cast<std::int32_t>(kTokenStand));
    EXPECT_TRUE(run_.entryQueuedFound) << "the pillars have a sequence that keeps them away";
    // Left undecided, the mission counts as lost: it opens nothing.
    EXPECT_FALSE(run_.nextMissionListed);
    EXPECT_FALSE(run_.nextMissionSaved);
    EXPECT_EQ(run_.campaignSettings, 0x4008000u) << "difficulty 2";
    EXPECT_FALSE(run_.missingStarted);
    EXPECT_TRUE(run_.popupShown);
    EXPECT_FALSE(run_.busyAfterMissing);
    EXPECT_EQ(run_.rowAfterGame, 6);
    EXPECT_EQ(run_.campaignShownAfterGame, 0) << "the campaign's missions show again";
    EXPECT_EQ(GetCampaignShown(), kCampaignScreenLeft);
    EXPECT_TRUE(run_.heldWhileMissionStarts);
    // Escape on the missions shows the list; on the list it leaves to the single-player menu.
    EXPECT_EQ(run_.missionsAfterGame, (std::vector<bool>{true, false}));
    EXPECT_EQ(run_.rowAfterCampaignBack, kSinglePlayerRow);
    // Each choice holds the controls and keys until its panel is in; only a change of campaign
    // plays the crest's Birth.
    ASSERT_EQ(run_.campaignChoices.size(), 4u);
    for (std::size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(run_.campaignChoices[n].held);
        EXPECT_TRUE(run_.campaignChoices[n].freedAfter);
        EXPECT_EQ(run_.campaignChoices[n].crestBirth, n < 2);
    }
    // The second campaign's backdrop, then the first's: each with its own fog end and ambience.
    ASSERT_EQ(run_.campaignBackdrops.size(), 2u);
    for (const auto& [seen, campaign, fogEnd, ambience] :
         {std::tuple{run_.campaignBackdrops[0], 1, 4500.0f, "RainLoop"},
          std::tuple{run_.campaignBackdrops[1], 0, 6000.0f, "WindLoop"}}) {
        SCOPED_TRACE(campaign);
        EXPECT_EQ(seen.campaign, campaign);
        EXPECT_TRUE(seen.shown);
        EXPECT_TRUE(seen.model);
        EXPECT_FLOAT_EQ(seen.fogEnd, fogEnd);
        EXPECT_TRUE(seen.menusSceneHidden);
        EXPECT_EQ(seen.ambience, ambience);
    }
}

TEST_F(MainMenuRoadTest, TheCommandLineMapStartsFromTheMenuOnceAndNotOnTheReturn) {
    run_.start = Start::kCommandLine;
    run_.phase = Phase::kWaitForGame;
    ASSERT_EQ(RunGameMain({"-launch-text", "maps\\demo.tmap", "-frames", std::to_string(kFrameLimit)}), 0);
    // One creation only: the menu shown again after the game does not start the map again.
    ExpectTheWholeRoad();
}

// The game's end line of a run: its game time, state digest and desyncs (empty when no game ended).
std::string GameEnd(const std::string& log) {
    const std::string mark = "game end: game time ";
    const std::size_t at = log.find(mark);
    if (at == std::string::npos) return "";
    const std::size_t end = log.find('\n', at);
    return log.substr(at + mark.size(),
                      end == std::string::npos ? std::string::npos : end - at - mark.size());
}

TEST_F(MainMenuRoadTest, TheReplaySavedFromTheScoreScreenPlaysBackToTheGamesEndState) {
    run_.start = Start::kCommandLine;
    run_.phase = Phase::kWaitForGame;
    const platform::support::TestTempDir folder;
    run_.savedCopy = folder / "saved.trpl";
    ASSERT_EQ(RunGameMain({"-launch-text", "maps\\demo.tmap", "-frames", std::to_string(kFrameLimit)}), 0);
    ASSERT_FALSE(run_.gameEnd.empty());
    ASSERT_TRUE(fs::is_regular_file(run_.savedCopy));

    testing::HostProcess viewer;
    viewer.SetEnv("XDG_DATA_HOME", folder.path());
    // A whole game played again: a loaded machine can take longer than a minute over it.
    ASSERT_EQ(viewer.Run(TESSERA_HOST_PATH,
                         {"-datadir", data_.path(), "-launch-text", run_.savedCopy, "-frames", "600",
                          "-loglevel", "info"},
                         std::chrono::seconds(180)),
              platform::app::kExitNormal)
        << viewer.Stderr();
    EXPECT_EQ(GameEnd(viewer.Stderr()), run_.gameEnd) << viewer.Stderr();
}

// Every unit of the computer dies: the local player has won, the end-of-game dialog says so, and
// its button leaves to the score screen, which shows the user won and the computer lost.
TEST_F(MainMenuRoadTest, ALocalGameWonByDestroyingTheComputerEndsWithItsResultOnTheScoreScreen) {
    run_.defeatComputer = true;
    ASSERT_EQ(RunGameMain({"-frames", std::to_string(kFrameLimit)}), 0);
    EXPECT_TRUE(run_.computerIsEnemy);
    EXPECT_GT(run_.exploded, 0);
    ASSERT_TRUE(run_.resultDialogShown);
    EXPECT_EQ(run_.resultText, "You are victorious!");
    EXPECT_EQ(std::count(run_.results.begin(), run_.results.end(), GameOutcome::kWon), 1);
    EXPECT_EQ(std::count(run_.results.begin(), run_.results.end(), GameOutcome::kLost), 1);
    ExpectTheWholeRoad(2);
    ASSERT_EQ(run_.scoreNames.size(), 2u);
    for (std::size_t i = 0; i < run_.scoreNames.size(); ++i)
        EXPECT_EQ(run_.scoreWon[i], run_.scoreNames[i] != "Computer") << run_.scoreNames[i];
    EXPECT_EQ(run_.scoreBanner, "Victory!");
}

TEST_F(MainMenuRoadTest, WinningTheFirstCampaignMissionOpensTheSecondAndTheProfileKeepsIt) {
    run_.start = Start::kCampaign;
    run_.defeatComputer = true;
    run_.playPrologue = true;
    ASSERT_EQ(RunGameMain({"-frames", std::to_string(kFrameLimit)}), 0);
    EXPECT_TRUE(run_.computerIsEnemy);
    ASSERT_TRUE(run_.resultDialogShown);
    EXPECT_EQ(run_.resultText, "You are victorious!");
    ExpectTheWholeRoad(2);
    EXPECT_EQ(run_.rowAfterGame, 6);
    EXPECT_TRUE(run_.nextMissionListed);
    EXPECT_TRUE(run_.nextMissionSaved);
    // The prologue's entry played its movie, and the campaign's missions came back after it.
    EXPECT_TRUE(GetLastMovieRequest().ends_with("movies/AshValePrologue.movie")) << GetLastMovieRequest();
    EXPECT_EQ(run_.missionsAfterGame, (std::vector<bool>{true, false}));
}

TEST_F(MainMenuRoadTest, AMapThatCannotBeOpenedShowsTheMessageAndLeavesTheButtonsUsable) {
    run_.missingMap = true;
    ASSERT_EQ(RunGameMain({"-frames", std::to_string(kFrameLimit)}), 0);
    EXPECT_FALSE(run_.missingStarted);
    EXPECT_TRUE(run_.popupShown);
    EXPECT_FALSE(run_.busyAfterMissing);
    EXPECT_TRUE(run_.road.codes.empty()) << "nothing was hosted";
    EXPECT_LT(run_.frames, kFrameLimit) << "the quit button still worked";
}

}  // namespace
}  // namespace tessera
