#pragma once
// What the online service's screens share: they are sub-screens of the service frame, which makes
// them from their definitions, owns them, activates the one it shows and deactivates it before
// it hides it, and leaves the service for another row when a sub-screen leaves.

#include <cstdint>

#include "ui/frontend/front_end_screen.h"

namespace tessera {

class OnlineServiceScreen;

class OnlineScreenFrame : public FrontEndScreen {
  public:
    OnlineScreenFrame(Frame* parent, std::uint32_t backdropWord) : FrontEndScreen(parent, backdropWord) {}

    // After the frame made this the shown sub-screen, and before it hides it.
    virtual void Activate() {}
    virtual void Deactivate() {}
    // The service frame's message popups about the service (its connection lost) were answered.
    virtual void OnServiceNoticeAnswered() {}

    void SetServiceFrame(OnlineServiceScreen* frame) { serviceFrame_ = frame; }
    OnlineServiceScreen* serviceFrame() const { return serviceFrame_; }

    // Leaves the service for the row: the service frame fades out with this sub-screen in it
    // (without one, the sub-screen leaves as a screen of its own).
    void LeaveServiceTo(int row);
    bool leavingService() const;

  protected:
    ~OnlineScreenFrame() override = default;

  private:
    OnlineServiceScreen* serviceFrame_ = nullptr;
};

}  // namespace tessera
