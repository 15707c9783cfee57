#pragma once
// The invitation into a team shown inside the chat: the inviting player in the title, the team's
// members with the player's own name after them, a countdown in whole seconds and Accept and
// Decline. At zero the panel declines by itself. It only tells its listener the answer (event 3
// accepted, 4 declined); the chat answers the service.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/layout_frame.h"
#include "ui/frontend/menus/screen_timer.h"

namespace tessera {

class ControlFrame;
class TextFrame;

namespace invitation_names {
inline constexpr const char* kDefinition = "InvitationPanel";
inline constexpr const char* kTitle = "InvitationTitle";
inline constexpr const char* kSlots[4] = {"InvitationMember0", "InvitationMember1", "InvitationMember2",
                                          "InvitationMember3"};
inline constexpr const char* kCountdown = "InvitationCountdown";
inline constexpr const char* kAccept = "InvitationAcceptButton";
inline constexpr const char* kDecline = "InvitationDeclineButton";
inline constexpr const char* kTitleFormat = "InvitationTitleFormat";
}  // namespace invitation_names

namespace frontend {

inline constexpr std::size_t kInvitationSlots = 4;

// The names of the four slots: the first three members, then the player's own name; the count
// of slots shown.
struct InvitationSlots {
    std::array<std::string, kInvitationSlots> names;
    std::size_t shown = 0;
};
InvitationSlots MakeInvitationSlots(const std::vector<std::string>& members, const std::string& ownName);

// The countdown: a Show with 0 seconds leaves the running one as it is.
class InvitationCountdown {
  public:
    void Show(std::int32_t seconds);
    // One second passed: true when the time ran out (the invitation is declined).
    bool Tick();
    void Stop() { running_ = false; }
    bool running() const { return running_; }
    std::int32_t remaining() const { return remaining_; }

  private:
    std::int32_t remaining_ = 0;
    bool running_ = false;
};

}  // namespace frontend

class InvitationPanel final : public LayoutFrame, public platform::objects::EventListener {
  public:
    static constexpr std::uint32_t kAcceptedEvent = 3;
    static constexpr std::uint32_t kDeclinedEvent = 4;

    explicit InvitationPanel(Frame* parent) : LayoutFrame(parent, 0, 0) {}
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

    void ShowInvitation(const std::string& inviter, const std::vector<std::string>& members,
                        const std::string& ownName, std::int32_t seconds);
    // The listener of the answer events, with its handler number; a null listener removes it.
    void SetAnswerHandler(std::int32_t handler, platform::objects::EventListener* listener);
    void Answer(bool accept);
    // Stops the countdown (the panel's hiding).
    void Stop();

    const frontend::InvitationCountdown& countdown() const { return countdown_; }
    const std::string& title() const { return titleText_; }

  protected:
    ~InvitationPanel() override = default;

  private:
    static constexpr std::int32_t kTick = 0;
    static constexpr std::int32_t kAcceptClicked = 1;
    static constexpr std::int32_t kDeclineClicked = 2;
    void ShowCountdown();

    TextFrame* title_ = nullptr;
    std::array<TextFrame*, frontend::kInvitationSlots> slots_{};
    TextFrame* countdownText_ = nullptr;
    ControlFrame* accept_ = nullptr;
    ControlFrame* decline_ = nullptr;
    frontend::InvitationCountdown countdown_;
    ScreenTimer timer_;
    std::string titleText_;
    platform::objects::EventListener* listener_ = nullptr;
    std::int32_t handler_ = 0;
};

}  // namespace tessera
