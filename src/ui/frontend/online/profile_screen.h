#pragma once
// One user's profile on the online service: the name, the user's own text (which only its owner
// edits here, sent when the owner goes back) and the user's ladder record: wins, losses and
// points. The user is the profile name of the online state.

#include <cstdint>
#include <string>

#include "ui/frontend/online/online_screen_frame.h"

namespace tessera {

class ControlFrame;
class EditBoxFrame;
class TextFrame;

namespace protocol {
struct ProfileReply;
}

namespace online_profile_names {
inline constexpr const char* kDefinition = "ProfileScreen";
inline constexpr const char* kNameText = "ProfileNameText";
inline constexpr const char* kDescriptionBox = "ProfileDescriptionBox";
inline constexpr const char* kWinsText = "ProfileWinsText";
inline constexpr const char* kLossesText = "ProfileLossesText";
inline constexpr const char* kPointsText = "ProfilePointsText";
inline constexpr const char* kBackButton = "ProfileBackButton";
inline constexpr const char* kNoSuchUserString = "ProfileNoSuchUser";
inline constexpr const char* kFailedString = "ProfileFailed";
inline constexpr const char* kNotConnectedString = "ChatNotConnected";
}  // namespace online_profile_names

// The message a refused profile request shows, by the service's status.
const char* ProfileRefusalString(std::uint32_t status);

class ProfileScreen final : public OnlineScreenFrame {
  public:
    enum Handler : std::int32_t {
        kBack = kFirstScreenHandler + 0,
        kProfileArrived = kFirstScreenHandler + 4,
    };

    explicit ProfileScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void Activate() override;
    void Deactivate() override;
    void OnKeyDown(FrameKeyEvent& event) override;

    bool ownProfile() const { return own_; }
    bool shown() const { return shown_; }
    EditBoxFrame* descriptionBox() const { return description_; }
    TextFrame* winsText() const { return wins_; }
    TextFrame* lossesText() const { return losses_; }
    TextFrame* pointsText() const { return points_; }

  protected:
    ~ProfileScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void ShowReply(const protocol::ProfileReply& reply);
    void Back();

    TextFrame* name_ = nullptr;
    EditBoxFrame* description_ = nullptr;
    TextFrame* wins_ = nullptr;
    TextFrame* losses_ = nullptr;
    TextFrame* points_ = nullptr;
    ControlFrame* back_ = nullptr;
    std::uint32_t request_ = 0;
    bool own_ = false;
    bool shown_ = false;
    // The owner's text as it came, so that only a changed text is sent.
    std::string received_;
};

}  // namespace tessera
