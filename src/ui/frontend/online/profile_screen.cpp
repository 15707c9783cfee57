#include "ui/frontend/online/profile_screen.h"

#include <string>

#include "base/step_trace.h"
#include "net/net_session.h"
#include "net/online_connection.h"
#include "platform/support/debug_log.h"
#include "protocol/online_status.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/online/online_service_screen.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = online_profile_names;
using platform::objects::Event;
using protocol::OnlineStatus;
using protocol::StatusCode;

constexpr int kChatSubScreen = 0;

void Refuse(const std::uint32_t status) {
    ShowMessagePopup(kPopupLayoutOk, ScreenText(ProfileRefusalString(status)).c_str(), 0, nullptr, 0, 4,
                     true);
}

}  // namespace

const char* ProfileRefusalString(const std::uint32_t status) {
    switch (static_cast<OnlineStatus>(status)) {
        case OnlineStatus::kNotConnected:
            return names::kNotConnectedString;
        case OnlineStatus::kNoSuchAccount:
            return names::kNoSuchUserString;
        default:
            return names::kFailedString;
    }
}

ProfileScreen::ProfileScreen(Frame* const parent) : OnlineScreenFrame(parent, kTokenMainMenu) {}

ProfileScreen::~ProfileScreen() {
    NetUnregisterHandler(online_event::kAnswer, this, 0);
    FrameRegistry::Unregister(this);
}

bool ProfileScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    name_ = FindNamedFrame<TextFrame>(names::kNameText, context);
    description_ = FindNamedFrame<EditBoxFrame>(names::kDescriptionBox, context);
    wins_ = FindNamedFrame<TextFrame>(names::kWinsText, context);
    losses_ = FindNamedFrame<TextFrame>(names::kLossesText, context);
    points_ = FindNamedFrame<TextFrame>(names::kPointsText, context);
    back_ = FindNamedFrame<ControlFrame>(names::kBackButton, context);
    if (name_ == nullptr || description_ == nullptr || wins_ == nullptr || losses_ == nullptr ||
        points_ == nullptr || back_ == nullptr)
        return false;
    back_->SetHandler(kControlClickEvent, this, kBack, true);
    back_->SetEnabled(true);
    description_->SetMaxLength(static_cast<std::int32_t>(protocol::kMaxChatBytes));
    description_->SetHandler(kEditEscapeEvent, this, kBack, true);
    const frontend::OnlineState& state = frontend::GetOnlineState();
    own_ = !state.profileName.empty() && state.profileName == state.AccountName();
    // Only its owner edits the text, and only once it has come.
    description_->SetEnabled(false);
    name_->SetText(state.profileName.c_str());
    Enter();
    return true;
}

void ProfileScreen::Activate() {
    FrameRegistry::Register(this, kKeyEscape);
    const std::string& name = frontend::GetOnlineState().profileName;
    if (name.empty() || request_ != 0) return;
    NetOnlineConnection* const online = NetGetOnlineConnection();
    request_ = online != nullptr ? online->OnlineGetProfile(name) : 0;
    if (request_ == 0) {
        Refuse(StatusCode(OnlineStatus::kNotConnected));
        return;
    }
    NetRegisterHandler(online_event::kAnswer, kProfileArrived, this, 0);
}

void ProfileScreen::Deactivate() {
    FrameRegistry::Unregister(this);
}

void ProfileScreen::ShowReply(const protocol::ProfileReply& reply) {
    if (reply.status != StatusCode(OnlineStatus::kOk)) {
        Refuse(reply.status);
        return;
    }
    received_ = reply.description;
    description_->SetText(reply.description.c_str(), false);
    description_->SetEnabled(own_);
    wins_->SetText(std::to_string(reply.wins).c_str());
    losses_->SetText(std::to_string(reply.losses).c_str());
    points_->SetText(std::to_string(reply.points).c_str());
    shown_ = true;
    // The ladder record in the log too, where a road through the program reads it.
    platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                "profile: %s has %u wins, %u losses, %d points", reply.name.c_str(),
                                reply.wins, reply.losses, reply.points);
    TraceStep("ProfileScreen::Shown");
}

void ProfileScreen::Back() {
    if (leavingService()) return;
    NetUnregisterHandler(online_event::kAnswer, this, 0);
    const std::string text(description_->GetText().data(), description_->GetText().size());
    // The service answers the change; the screen does not wait for it.
    if (own_ && shown_ && text != received_)
        if (NetOnlineConnection* const online = NetGetOnlineConnection()) online->OnlineSetProfile(text);
    FrameRegistry::Unregister(this);
    if (serviceFrame() != nullptr) serviceFrame()->ShowSubScreen(kChatSubScreen);
}

void ProfileScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape) return;
    PlayInterfaceSoundA();
    Back();
}

int ProfileScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    switch (value) {
        case kBack:
            Back();
            return 1;
        case kProfileArrived: {
            const OnlineEvent* const online = OnlineEventOf(event);
            if (online == nullptr || request_ == 0 || online->requestNumber != request_) return 0;
            NetUnregisterHandler(online_event::kAnswer, this, 0);
            const auto* const reply =
                online->message ? std::get_if<protocol::ProfileReply>(&*online->message) : nullptr;
            if (reply != nullptr) {
                ShowReply(*reply);
            } else {
                Refuse(online->status);
            }
            return 1;
        }
        default:
            return 1;
    }
}

}  // namespace tessera
