#pragma once
// The dialog a team's leader sees first: it asks the service for the player's contacts, lists them
// with a tick each (three at most) and hands the ticked names to the team screen when accepted.
// Refresh asks again, but only some seconds after a list has come.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "protocol/online_messages.h"
#include "ui/frames/dialog_frame.h"

namespace tessera {

class ControlFrame;
class NameCheckList;

namespace team_invite_names {
inline constexpr const char* kDefinition = "TeamInvitationDialog";
inline constexpr const char* kRefreshButton = "TeamInviteRefreshButton";
inline constexpr const char* kAcceptButton = "TeamInviteAcceptButton";
inline constexpr const char* kCancelButton = "TeamInviteCancelButton";
inline constexpr const char* kListArea = "TeamInviteListArea";
inline constexpr const char* kRefreshTip = "TeamInviteRefreshTip";
inline constexpr const char* kNotConnectedString = "ChatNotConnected";
inline constexpr const char* kListFailedString = "TeamInviteListFailed";
}  // namespace team_invite_names

class TeamInviteDialog final : public DialogFrame {
  public:
    static constexpr std::uint32_t kMostInvited = 3;
    static constexpr float kCoolDownSeconds = 5.0f;

    explicit TeamInviteDialog(Frame* parent) : DialogFrame(parent, 0, 0), relay_(*this) {}

    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void Detach() override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    std::vector<std::string> CollectTicked() const;
    // Asks the service for the contacts again; false (a popup says why) when it cannot.
    bool RequestList();
    // The list was asked for under the request's number: the dialog empties and waits for it.
    void AwaitList(std::uint32_t request);
    // The contacts the service sent; only the answer to the last request is taken.
    void ListArrived(const protocol::ContactList& list);
    // The cool-down's time going by.
    void Advance(float seconds);
    NameCheckList* list() const { return list_; }
    ControlFrame* refreshButton() const { return refresh_; }
    ControlFrame* acceptControl() const { return accept_; }
    bool waiting() const { return waiting_; }

  protected:
    ~TeamInviteDialog() override = default;

  private:
    class Relay final : public platform::objects::EventListener {
      public:
        explicit Relay(TeamInviteDialog& dialog) : dialog_(dialog) {}
        int OnEvent(std::int32_t value, platform::objects::Event* event) override;

      private:
        TeamInviteDialog& dialog_;
    };
    static constexpr std::int32_t kListEvent = 0;
    static constexpr std::int32_t kRefresh = 1;
    void StopListening();

    Relay relay_;
    ControlFrame* refresh_ = nullptr;
    ControlFrame* accept_ = nullptr;
    ControlFrame* cancel_ = nullptr;
    NameCheckList* list_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> listHolder_;
    std::uint32_t request_ = 0;
    bool waiting_ = false;
    bool listening_ = false;
    // Seconds until Refresh may ask again; below 0 once it may.
    float coolDown_ = -1.0f;
};

}  // namespace tessera
