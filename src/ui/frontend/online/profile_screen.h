#pragma once
// One user's profile on the online service: the name, the user's two own texts (which only their
// owner edits here, the changed ones sent when the owner goes back) and the title the service
// gave the account (shown only when there is one), the user's ladder standing (wins, losses and
// points), the 'SOLO' and 'TEAM' ladders (level, wins, losses, rank), the wins and losses with
// each race and the teams the user played in. The user is the profile name of the online state.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/online_messages.h"
#include "ui/frames/frame_from_definition.h"

#include "ui/frontend/online/online_screen_frame.h"
#include "ui/frontend/online/tooltip_text_frame.h"

namespace tessera {

class ControlFrame;
class EditBoxFrame;
class ProfilePortraitFrame;
class TextFrame;
class TooltipTextFrame;
class ProfileBarFrame;

namespace online_profile_names {
inline constexpr const char* kDefinition = "ProfileScreen";
inline constexpr const char* kNameText = "ProfileNameText";
// The owner's two texts (keys 0 and 1 of protocol::kProfileTextKeys) and the account's title
// (key 2) with its caption.
inline constexpr const char* kDescriptionBox = "ProfileDescriptionBox";
inline constexpr const char* kLocationBox = "ProfileLocationBox";
inline constexpr const char* kAccountTitleLabel = "ProfileAccountTitleLabel";
inline constexpr const char* kAccountTitleText = "ProfileAccountTitleText";
inline constexpr const char* kWinsText = "ProfileWinsText";
inline constexpr const char* kLossesText = "ProfileLossesText";
inline constexpr const char* kPointsText = "ProfilePointsText";
inline constexpr const char* kBackButton = "ProfileBackButton";
inline constexpr const char* kNoSuchUserString = "ProfileNoSuchUser";
inline constexpr const char* kFailedString = "ProfileFailed";
inline constexpr const char* kNotConnectedString = "ChatNotConnected";
inline constexpr const char* kLevelFormatString = "ProfileLevelFormat";
inline constexpr const char* kUnrankedString = "ProfileUnranked";
inline constexpr const char* kTeamLevelString = "ProfileTeamLevel";
inline constexpr const char* kTeamJoiningString = "ProfileTeamJoining";
inline constexpr const char* kTeamAnchor = "ProfileTeamAnchor";
inline constexpr const char* kTeamRowDefinition = "ProfileTeamRow";
// The portrait frame (made as a ProfilePortraitFrame).
inline constexpr const char* kPortrait = "ProfilePortrait";
// The bars (made as ProfileBarFrames): the two ladders' and a team row's.
inline constexpr const char* kSoloBar = "ProfileSoloBar";
inline constexpr const char* kTeamBar = "ProfileTeamBar";
inline constexpr const char* kTeamRowBar = "ProfileTeamRowBar";
inline constexpr const char* kExperienceFormatString = "ProfileExperienceFormat";
inline constexpr const char* kTeamTooltipFormatString = "ProfileTeamTooltipFormat";
// The Real game constant the bars' values are scaled by.
inline constexpr const char* kBarScaleSection = "FrontEnd";
inline constexpr const char* kBarScaleKey = "ProfileBarScale";
}  // namespace online_profile_names

// What one ladder says, unpacked from its words.
struct LadderFigures {
    std::uint32_t wins = 0, losses = 0, level = 0, experience = 0, rank = 0;
    std::int32_t progress = 0;
};
LadderFigures LadderFiguresOf(const protocol::LadderCodeRecord& record);
// What a ladder's bar shows of the progress (-127..127) to the next level: 0 to the scale.
float ProfileBarValue(std::int32_t progress, float scale);
// The share of games won in percent, as the race rows show it ("0%" without games).
std::string WinShareText(std::uint32_t wins, std::uint32_t losses);
// The team records the screen shows: the first six, those that played last first (equal order
// values keep their order).
std::vector<protocol::TeamRecord> ShownTeamRecords(const std::vector<protocol::TeamRecord>& teams);

// The message a refused profile request shows, by the service's status.
const char* ProfileRefusalString(std::uint32_t status);

class ProfileScreen final : public OnlineScreenFrame {
  public:
    enum Handler : std::int32_t {
        kBack = kFirstScreenHandler + 0,
        kStandingArrived = kFirstScreenHandler + 1,
        kTextChanged = kFirstScreenHandler + 2,
        kLadderArrived = kFirstScreenHandler + 3,
        kProfileArrived = kFirstScreenHandler + 4,
    };
    struct LadderPanel {
        ProfileBarFrame* bar = nullptr;
        TooltipTextFrame* tip = nullptr;
        TextFrame* level = nullptr;
        TextFrame* wins = nullptr;
        TextFrame* losses = nullptr;
        TextFrame* rank = nullptr;
        std::array<TextFrame*, 3> levels{};
    };
    struct RecordRow {
        TextFrame* wins = nullptr;
        TextFrame* losses = nullptr;
        TextFrame* share = nullptr;
    };
    static constexpr std::size_t kRaceRows = protocol::kMaxRaceRecords;

    explicit ProfileScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void Activate() override;
    void Deactivate() override;
    void OnKeyDown(FrameKeyEvent& event) override;

    bool ownProfile() const { return own_; }
    bool shown() const { return shown_; }
    bool laddersShown() const { return laddersShown_; }
    // The texts have come (and the standing, shown()).
    bool textsShown() const { return textsShown_; }
    EditBoxFrame* descriptionBox() const { return description_; }
    EditBoxFrame* locationBox() const { return location_; }
    TextFrame* accountTitleLabel() const { return titleLabel_; }
    TextFrame* accountTitleText() const { return titleText_; }
    TextFrame* winsText() const { return wins_; }
    TextFrame* lossesText() const { return losses_; }
    TextFrame* pointsText() const { return points_; }
    const LadderPanel& soloPanel() const { return panels_[0]; }
    const LadderPanel& teamPanel() const { return panels_[1]; }
    const RecordRow& raceRow(std::size_t column) const { return races_.at(column); }
    const RecordRow& totalsRow() const { return totals_; }
    TextFrame* teamAnchor() const { return teamAnchor_; }
    const std::vector<LayoutFramePtr>& teamRows() const { return teamRows_; }
    // The race column with the most wins (the first of equals; 2 before any win).
    std::uint32_t bestRace() const { return bestRace_; }
    ProfilePortraitFrame* portrait() const { return portrait_; }
    // The portrait model shown (empty: none).
    const std::string& portraitModel() const { return portraitModel_; }

  protected:
    ~ProfileScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void ShowReply(const protocol::ProfileReply& reply);
    void ShowTexts(const protocol::ProfileTexts& texts);
    void RequestTexts(const std::string& name);
    // The owner's changed texts, the first before the second.
    void SendChangedTexts();
    void ShowLadders(const protocol::LadderRecordReply& reply);
    void ShowTeams(const std::vector<protocol::TeamRecord>& teams);
    // The progress bar under which an invisible frame tells its tooltip text.
    static platform::objects::RefPtr<TooltipTextFrame> AddBarTooltip(ProfileBarFrame& bar);
    static void ShowBar(ProfileBarFrame& bar, std::int32_t progress);
    void RequestLadders(const std::string& name);
    void Back();

    TextFrame* name_ = nullptr;
    EditBoxFrame* description_ = nullptr;
    EditBoxFrame* location_ = nullptr;
    TextFrame* titleLabel_ = nullptr;
    TextFrame* titleText_ = nullptr;
    TextFrame* wins_ = nullptr;
    TextFrame* losses_ = nullptr;
    TextFrame* points_ = nullptr;
    ControlFrame* back_ = nullptr;
    std::array<LadderPanel, 2> panels_{};
    std::array<RecordRow, kRaceRows> races_{};
    RecordRow totals_{};
    TextFrame* teamAnchor_ = nullptr;
    std::vector<LayoutFramePtr> teamRows_;
    ProfilePortraitFrame* portrait_ = nullptr;
    std::string portraitModel_;
    // The panels' bar tooltips, and the team rows' (made again with the rows).
    std::vector<platform::objects::RefPtr<TooltipTextFrame>> panelTips_;
    std::vector<platform::objects::RefPtr<TooltipTextFrame>> teamTips_;
    std::uint32_t bestRace_ = 2;
    std::uint32_t bestWins_ = 0;
    std::uint32_t request_ = 0;
    std::uint32_t textsRequest_ = 0;
    std::uint32_t ladderRequest_ = 0;
    bool own_ = false;
    bool shown_ = false;
    bool laddersShown_ = false;
    bool textsShown_ = false;
    // Set by the boxes' change events (own profile only): only a changed text is sent.
    bool descriptionChanged_ = false;
    bool locationChanged_ = false;
};

}  // namespace tessera
