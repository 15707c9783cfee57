/*
 * Lets the player name a game, pick its map, speed, settings and kind, and create it on the online
 * service. Loading finds or builds the controls and ties each to a handler number, and
 * OnScreenEvent turns those numbers into the screen's actions. Create reads the controls afresh,
 * builds a request and then a game description from it, and hands that to the base's
 * StartCreation; the outcome comes back later as kCreated. While a creation runs or the service is
 * being left, neither a second Create nor the way back to the chat does anything.
 */
#include "ui/frontend/online/online_create_game_screen.h"

#include "base/step_trace.h"
#include "net/net_session.h"
#include "net/online_connection.h"
#include "net/session_message.h"
#include "sound/sound_plays.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/lan/lan_create_game_screen.h"
#include "ui/frontend/lan/lan_names.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/online/online_game_names.h"
#include "ui/frontend/online/online_service_screen.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/setup/game_settings_panel.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = online_game_names;
using platform::objects::Event;

constexpr int kChatSubScreen = 0;
// An ordinary online game, and one of the kind the second box marks.
constexpr std::uint32_t kOnlineGameFlags = 0x1;
// Keeps the ordinary game's bit 0x1 and adds 0x800 to it, so a marked game still has the ordinary
// flag set.
constexpr std::uint32_t kMarkedOnlineGameFlags = 0x801;
// Used twice: as the edit box's typing limit and as the cut in Create.
constexpr std::size_t kMaxGameName = frontend::kGameNameBytes - 1;

}  // namespace

OnlineCreateGameScreen::OnlineCreateGameScreen(Frame* const parent)
    : OnlineCreationScreen(parent, {kMessageClosed, kCreated},
                           {"OnlineCreateGameScreen::Creating", "OnlineCreateGameScreen::Created"}) {}

// Activate puts this screen in the registry, so it must come out here too in case it is destroyed
// while still shown.
OnlineCreateGameScreen::~OnlineCreateGameScreen() {
    FrameRegistry::Unregister(this);
}

bool OnlineCreateGameScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    nameBox_ = FindNamedFrame<EditBoxFrame>(names::kCreateNameBox, context);
    list_ =
        CreateUnderArea<frontend::FileListFrame>("FileList", names::kCreateMapListArea, context, listFrame_);
    mapInfo_ = CreateUnderArea<MapInfoPanelFrame>("MapInformationPanel", names::kCreateMapInfoArea, context,
                                                  mapFrame_);
    settingsPanel_ = CreateUnderArea<GameSettingsPanel>("GameSettingsPanel", names::kCreateSettingsArea,
                                                        context, settingsFrame_);
    speed_ = FindNamedFrame<SliderFrame>(names::kCreateSpeedSlider, context);
    speedText_ = FindNamedFrame<TextFrame>(names::kCreateSpeedText, context);
    create_ = FindNamedFrame<ControlFrame>(names::kCreateButton, context);
    back_ = FindNamedFrame<ControlFrame>(names::kCreateBackButton, context);
    standardBox_ = FindNamedFrame<CheckBoxFrame>(names::kCreateStandardBox, context);
    customBox_ = FindNamedFrame<CheckBoxFrame>(names::kCreateCustomBox, context);
    auto* const mapButton = FindNamedFrame<ControlFrame>(names::kCreateMapPanelButton, context);
    auto* const settingsButton = FindNamedFrame<ControlFrame>(names::kCreateSettingsPanelButton, context);
    mapArea_ = FindNamedFrame<LayoutFrame>(names::kCreateMapInfoArea, context);
    settingsArea_ = FindNamedFrame<LayoutFrame>(names::kCreateSettingsArea, context);
    // Everything is checked before the first handler is set, so a definition that lacks one
    // control fails the load and the methods below can use these pointers without testing them.
    if (nameBox_ == nullptr || list_ == nullptr || mapInfo_ == nullptr || settingsPanel_ == nullptr ||
        speed_ == nullptr || speedText_ == nullptr || create_ == nullptr || back_ == nullptr ||
        standardBox_ == nullptr || customBox_ == nullptr || mapButton == nullptr ||
        settingsButton == nullptr || mapArea_ == nullptr || settingsArea_ == nullptr)
        return false;
    mapButton->SetHandler(kControlClickEvent, this, kShowMapPanel, true);
    settingsButton->SetHandler(kControlClickEvent, this, kShowSettingsPanel, true);
    mapButton->SetEnabled(true);
    settingsButton->SetEnabled(true);
    // Both boxes send the same number; KindChecked tells them apart by the control in the event.
    for (CheckBoxFrame* const box : {standardBox_, customBox_}) {
        box->SetCheckHandler(this, kKindChecked, true);
        box->SetEnabled(true);
    }
    // A new game is a standard one until the player ticks the other kind.
    standardBox_->SetStateBits(kControlChecked);
    customBox_->ClearStateBits(kControlChecked);
    // The map's preview shows first; the settings take its place on their button.
    SetFrameShown(settingsArea_, false);
    create_->SetHandler(kControlClickEvent, this, kCreate, true);
    back_->SetHandler(kControlClickEvent, this, kBack, true);
    create_->SetEnabled(true);
    back_->SetEnabled(true);
    speed_->SetHandler(kSliderValueChangedEvent, this, kSpeedChanged, true);
    nameBox_->SetMaxLength(static_cast<std::int32_t>(kMaxGameName));
    // Enter in the name box takes the same path as the Create button, with the same checks.
    nameBox_->SetHandler(kEditEnterEvent, this, kCreate, true);
    nameBox_->SetHandler(kEditEscapeEvent, this, kCancelKey, true);
    // Fills the speed text from the slider's starting value, before any change event has come.
    ShowSpeed();
    Enter();
    // Comes after the map panel is made, because a kMapSelected event writes to it. The list is
    // also given kCreate, so it can start a creation just as the button does.
    frontend::StartFileList(*list_, 0, *this, kMapSelected, kCreate);
    return true;
}

void OnlineCreateGameScreen::Activate() {
    TraceStep("OnlineCreateGameScreen::Shown");
    FrameRegistry::Register(this, kKeyEscape);
    list_->SelectFirstFile();
    SetFocus(nameBox_, true, 0, nullptr);
}

void OnlineCreateGameScreen::Deactivate() {
    FrameRegistry::Unregister(this);
}

// The early return relies on panel_ naming the panel on display. Loading hides the settings area
// directly, without coming through here, so panel_ has to start as kMap or the first click on the
// settings button would change nothing.
void OnlineCreateGameScreen::ShowPanel(const Panel panel) {
    if (panel == panel_) return;
    panel_ = panel;
    SetFrameShown(mapArea_, panel == Panel::kMap);
    SetFrameShown(settingsArea_, panel == Panel::kSettings);
}

// Makes the two boxes exclusive. The clicked one is set even if the click had just cleared it, so
// one of them stays ticked. A null or foreign control changes nothing.
void OnlineCreateGameScreen::KindChecked(const CheckBoxFrame* const clicked) {
    if (clicked != standardBox_ && clicked != customBox_) return;
    for (CheckBoxFrame* const box : {standardBox_, customBox_}) {
        if (box == clicked) {
            box->SetStateBits(kControlChecked);
        } else {
            box->ClearStateBits(kControlChecked);
        }
    }
}

// Reading one box is enough because KindChecked keeps the two opposite: 0x801 with the custom box
// ticked, 0x1 otherwise.
std::uint32_t OnlineCreateGameScreen::GameKindFlags() const {
    return customBox_->IsChecked() ? kMarkedOnlineGameFlags : kOnlineGameFlags;
}

// Uses the same slider conversion as Create, so the text shown matches the speed sent.
void OnlineCreateGameScreen::ShowSpeed() {
    const std::uint8_t index = SpeedIndexOfSlider(speed_->value());
    speedText_->SetText(ScreenText(lan_names::kSpeedStrings[index]).c_str());
}

// Returns false without a message while busy, and with one when the input is refused. True or
// false from StartCreation is passed on; it is not yet the service's answer.
bool OnlineCreateGameScreen::Create() {
    if (creating() || lock_.locked() || leavingService()) return false;
    std::string name(nameBox_->GetText().data(), nameBox_->GetText().size());
    // Catches an empty name and one of spaces only: for three spaces the search finds nothing, so
    // the box is emptied and the name refused. Spaces around other characters are kept.
    if (name.find_first_not_of(' ') == std::string::npos) {
        nameBox_->SetText("", false);
        Refuse(names::kNameMissingString);
        return false;
    }
    if (!list_->IsFileSelected()) {
        Refuse(names::kNoMapString);
        return false;
    }
    const std::string path = list_->GetSelectedPath();
    const std::string& account = frontend::GetOnlineState().AccountName();
    frontend::HostedGameRequest request;
    GameDescription entry;
    // The file is tried first, so no request is made from a map that has gone since it was listed.
    if (!MapFileOpens(path) ||
        !MakeLanGameRequest(path.c_str(), account.c_str(), SpeedIndexOfSlider(speed_->value()),
                            settingsPanel_->GetFlags(), request)) {
        Refuse(names::kMapMissingString);
        return false;
    }
    // These fields are set after MakeLanGameRequest has filled the request, so the online values
    // win, and before the description is built from it.
    request.name = name.substr(0, kMaxGameName);
    request.discoveryPort = 0;
    request.gameFlags = GameKindFlags();
    if (!frontend::BuildHostedGameDescription(request, entry)) {
        Refuse(names::kMapMissingString);
        return false;
    }
    return StartCreation(entry, static_cast<std::uint8_t>(request.playerCount), path);
}

void OnlineCreateGameScreen::BackToChat() {
    if (leavingService() || creating()) return;
    // Stops Escape from reaching this screen before the chat takes its place.
    FrameRegistry::Unregister(this);
    if (serviceFrame() != nullptr) serviceFrame()->ShowSubScreen(kChatSubScreen);
}

void OnlineCreateGameScreen::OnKeyDown(FrameKeyEvent& event) {
    // Checks the lock before the sound, so a locked screen stays silent; kCancelKey, from the name
    // box, does the same.
    if (event.key != kKeyEscape || lock_.locked()) return;
    PlayInterfaceSoundA();
    BackToChat();
}

int OnlineCreateGameScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    switch (value) {
        case kMapSelected:
            // Cleared first, so the previous map's details do not linger when the selection is no
            // file.
            mapInfo_->Clear();
            if (list_->IsFileSelected()) mapInfo_->SetMapPath(list_->GetSelectedPath().c_str());
            return 1;
        case kSpeedChanged:
            ShowSpeed();
            return 1;
        case kShowMapPanel:
        case kShowSettingsPanel:
            if (!lock_.locked()) ShowPanel(value == kShowMapPanel ? Panel::kMap : Panel::kSettings);
            return 1;
        case kKindChecked: {
            const auto* const checked = dynamic_cast<const ControlEvent*>(event);
            KindChecked(checked != nullptr ? dynamic_cast<const CheckBoxFrame*>(checked->control) : nullptr);
            return 1;
        }
        case kCreate:
            Create();
            return 1;
        case kBack:
            BackToChat();
            return 1;
        case kCancelKey:
            if (lock_.locked()) return 1;
            PlayInterfaceSoundA();
            BackToChat();
            return 1;
        case kMessageClosed:
            // Returns the keyboard to the name box once a message is closed, so the player can
            // correct the name at once.
            SetFocus(nameBox_, true, 0, nullptr);
            return 1;
        case kCreated:
            Answered(creation_.Answer(event));
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
