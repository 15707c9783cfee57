/*
 * Lets the player choose a map, a speed and settings, and hosts a network game from them over TCP.
 * Loading ties the controls and the map list to event numbers that OnScreenEvent sorts out. Create
 * builds the request, locks the screen and starts hosting; the session's answer comes back later
 * as an event and leads to the lobby or, through Fail, to an unlocked screen with a message. While
 * the screen is busy or leaving, clicks and Escape are ignored, so one request runs at a time.
 */
#include "ui/frontend/lan/lan_create_game_screen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "net/net_names.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "platform/app/application.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/lan/lan_game_list_screen.h"
#include "ui/frontend/lan/lan_names.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/setup/game_settings_panel.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = lan_names;
using platform::objects::Event;

}  // namespace

std::uint8_t SpeedIndexOfSlider(const float value) {
    // Written as a negated test so that NaN gives 0 too. The cap below comes before the cast,
    // because converting a float outside the target's range is undefined; 2.9 becomes 2.
    if (!(value > 0.0f)) return 0;
    return static_cast<std::uint8_t>(
        std::min(std::trunc(value), static_cast<float>(frontend::kMaxSpeedIndex)));
}

// False, with the output untouched, when the map offers no open seat.
bool MakeLanGameRequest(const char* const mapPath, const char* const playerName, const std::uint8_t speed,
                        const std::uint32_t settings, frontend::HostedGameRequest& out) {
    // The game has the places its setup will list: the map's seats, with observer places when
    // the settings ask for them.
    std::array<std::uint32_t, frontend::kMaxSetupSlots> seats;
    std::uint32_t count = 0;
    std::uint32_t places = 0;
    frontend::GetOpenPlayerSlots(frontend::ReadMapPlayers(mapPath),
                                 (settings & frontend::kSettingObservers) != 0, seats, count, places);
    if (count == 0) return false;
    std::string name = ScreenText(names::kGameNameFormatString);
    const std::size_t at = name.find("%s");
    // Only the first "%s" is replaced, and a text without one is used as it stands: "%s's game"
    // and "Ann" give "Ann's game".
    if (at != std::string::npos) name.replace(at, 2, playerName);
    out = frontend::HostedGameRequest{};
    // Cut after the player's name went in, so a long name costs the end of the text. The host name
    // further down is cut on its own, to 15 bytes.
    out.name = name.substr(0, frontend::kGameNameBytes - 1);
    out.mapPath = mapPath;
    out.playerCount = places;
    out.gameFlags = 1;
    out.speed = std::min<std::uint8_t>(speed, frontend::kMaxSpeedIndex);
    out.settings = settings;
    out.hostName = std::string(playerName).substr(0, 15);
    out.discoveryPort = LanDiscoveryPort();
    return true;
}

LanCreateGameScreen::LanCreateGameScreen(Frame* const parent) : FrontEndScreen(parent, kTokenMainMenu) {}

LanCreateGameScreen::~LanCreateGameScreen() {
    // Both steps may have run already when the screen was left; here they cover a screen destroyed
    // without leaving, whose pointer would otherwise stay registered.
    watch_.Stop();
    FrameRegistry::Unregister(this);
}

bool LanCreateGameScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    mapList_ = CreateUnderArea<frontend::FileListFrame>(names::kFileListDefinition, names::kCreateMapListArea,
                                                        context, listFrame_);
    mapInfo_ = CreateUnderArea<MapInfoPanelFrame>(names::kMapInfoDefinition, names::kCreateMapInfoArea,
                                                  context, mapFrame_);
    settingsPanel_ = CreateUnderArea<GameSettingsPanel>(names::kSettingsDefinition,
                                                        names::kCreateSettingsArea, context, settingsFrame_);
    speed_ = FindNamedFrame<SliderFrame>(names::kCreateSpeedSlider, context);
    speedText_ = FindNamedFrame<TextFrame>(names::kCreateSpeedText, context);
    create_ = FindNamedFrame<ControlFrame>(names::kCreateButton, context);
    back_ = FindNamedFrame<ControlFrame>(names::kCreateBackButton, context);
    // One missing frame fails the load before a handler or key is registered, and the other
    // methods rely on all seven being there.
    if (mapList_ == nullptr || mapInfo_ == nullptr || settingsPanel_ == nullptr || speed_ == nullptr ||
        speedText_ == nullptr || create_ == nullptr || back_ == nullptr)
        return false;
    create_->SetHandler(kControlClickEvent, this, kCreate, true);
    back_->SetHandler(kControlClickEvent, this, kBack, true);
    create_->SetEnabled(true);
    back_->SetEnabled(true);
    speed_->SetHandler(kSliderValueChangedEvent, this, kSpeedChanged, true);
    // No change event has come yet, so the text is matched to the slider's first value by hand.
    ShowSpeed();
    FrameRegistry::Register(this, kKeyEscape);
    Enter();
    // Comes last because the selection handler uses the map panel. The list is given the create
    // event as well, so it can start a game by the same path as the button.
    frontend::StartFileList(*mapList_, 0, *this, kMapSelected, kCreate);
    return true;
}

void LanCreateGameScreen::ShowSpeed() {
    const std::uint8_t index = SpeedIndexOfSlider(speed_->value());
    speedText_->SetText(ScreenText(names::kSpeedStrings[index]).c_str());
}

void LanCreateGameScreen::SetBusy(const bool on) {
    // Keeps locking and unlocking paired: a repeated call with the same state changes nothing.
    if (on == lock_.locked()) return;
    if (on) {
        lock_.Lock({create_, back_, mapList_});
    } else {
        lock_.Unlock();
    }
    SetScreenKeyInput(!on);
}

void LanCreateGameScreen::Fail(const char* const stringName) {
    // The wait ends before the provider is reset, so no event from the reset reaches the handler
    // as a second result. After a refused host no wait was started, and this does nothing.
    watch_.Stop();
    NetResetProvider();
    SetBusy(false);
    ShowMessagePopup(kPopupLayoutOk, ScreenText(stringName).c_str(), 0, nullptr, 0, 4, true);
}

// True means that hosting has begun, not that the game exists; that is known when the creation
// event arrives.
bool LanCreateGameScreen::Create() {
    if (busy() || leaving()) return false;
    if (!mapList_->IsFileSelected()) {
        ShowMessagePopup(kPopupLayoutOk, ScreenText(names::kNoMapString).c_str(), 0, nullptr, 0, 4, true);
        return false;
    }
    const std::string path = mapList_->GetSelectedPath();
    frontend::HostedGameRequest request;
    // The file is tried before the request reads its players. A map that does not open and one
    // without open seats give the same message.
    if (!MapFileOpens(path) ||
        !MakeLanGameRequest(path.c_str(), LanPlayerName().c_str(), SpeedIndexOfSlider(speed_->value()),
                            settingsPanel_->GetFlags(), request)) {
        ShowMessagePopup(kPopupLayoutOk, ScreenText(names::kMapMissingString).c_str(), 0, nullptr, 0, 4,
                         true);
        return false;
    }
    // Locked before hosting starts; on a refusal Fail unlocks again.
    SetBusy(true);
    if (!frontend::HostGame(net_names::kProviderTcp, request)) {
        // No result follows a refused host: the error path runs at once.
        Fail(names::kCreateFailedString);
        return false;
    }
    watch_.Start(this, kGameCreated);
    return true;
}

void LanCreateGameScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape || busy() || leaving()) return;
    PlayInterfaceSoundA();
    // Ends key input for this screen, so a second Escape cannot arrive while it is leaving.
    FrameRegistry::Unregister(this);
    LeaveToRow(kLanListRow);
}

int LanCreateGameScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    switch (value) {
        case kCreate:
            Create();
            return 1;
        case kBack:
            if (busy() || leaving()) return 1;
            FrameRegistry::Unregister(this);
            LeaveToRow(kLanListRow);
            return 1;
        case kSpeedChanged:
            ShowSpeed();
            return 1;
        case kMapSelected:
            // Cleared first, so a selection that is not a file, or none at all, leaves the panel
            // empty.
            mapInfo_->Clear();
            if (mapList_->IsFileSelected()) mapInfo_->SetMapPath(mapList_->GetSelectedPath().c_str());
            return 1;
        case kGameCreated: {
            // The wait covers two records, and the first result settles it; stopping here keeps a
            // second one from moving the screen on twice.
            watch_.Stop();
            if (!frontend::GameCreatedWatch::Created(event)) {
                Fail(names::kCreateFailedString);
                return 1;
            }
            // Set before leaving, so the return row names the game list and not this screen.
            SetReturnScreenRow(kLanListRow);
            FrameRegistry::Unregister(this);
            LeaveToRow(kLobbyRow);
            return 1;
        }
        default:
            return 1;
    }
}

}  // namespace tessera
