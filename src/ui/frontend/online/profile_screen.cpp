/*
 * Shows a user's online profile and lets the owner change two of its texts. Activate sends three
 * separate requests, for texts, standing and ladders, and keeps the number of each. Every answer
 * comes back through OnScreenEvent, which compares that number, drops the handler and passes the
 * reply to ShowTexts, ShowReply or ShowLadders. LoadFromDefinition must have succeeded first,
 * since these methods use its frames without testing them. Leaving goes through Back, which stops
 * listening, sends the edited texts and returns to the chat.
 */
#include "ui/frontend/online/profile_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/game_constants.h"
#include "base/step_trace.h"
#include "net/net_session.h"
#include "net/online_connection.h"
#include "platform/support/debug_log.h"
#include "platform/support/utf8.h"
#include "protocol/online_status.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/model_frame.h"
#include "ui/frames/portrait_light.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/online/online_service_screen.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/online/profile_bar_frame.h"
#include "ui/frontend/online/profile_portrait.h"
#include "ui/frontend/online/profile_portrait_frame.h"
#include "ui/frontend/online/tooltip_text_frame.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = online_profile_names;
using platform::objects::Event;
using protocol::OnlineStatus;
using protocol::StatusCode;

constexpr int kChatSubScreen = 0;
// Also bounds the work in ShowTeams, which creates one row per record handed to it.
constexpr std::size_t kShownTeams = 6;
constexpr FramePoint kTopLeftPoint = 0;
constexpr FramePoint kBottomLeftPoint = 6;
// The first row hangs this far below the anchor text; the following rows use the larger gap below
// the row above them.
constexpr float kFirstTeamRowOffset = -0.008f;
constexpr float kTeamRowOffset = -0.016f;
// The order is that of the panels: ShowLadders uses 0 for the solo ladder and 1 for the team
// ladder. The words also form the frame names, such as "ProfileSoloBar".
constexpr const char* kPanelKinds[2] = {"Solo", "Team"};
// The progress's 255 steps over the bar.
constexpr float kBarFactor = 1.0f / 254.0f;
// The team rows' tooltip frames, at the rows' left over their bars.
constexpr FramePoint kLeftMiddlePoint = 3;
constexpr float kTeamTipOffset = -0.00375f;
constexpr float kTeamTipWidth = 0.0975f;
constexpr float kTeamTipHeight = 0.025f;

// The data's format with its "%u" replaced by the number (a format of the data is never handed
// to a formatting function).
std::string WithNumber(const std::string& format, const std::uint32_t number) {
    // "Level %u" with 12 becomes "Level 12". A format without the mark gets the number appended
    // after a space, so the figure is not lost. Only the first mark is replaced.
    const std::size_t at = format.find("%u");
    if (at == std::string::npos) return format + " " + std::to_string(number);
    return format.substr(0, at) + std::to_string(number) + format.substr(at + 2);
}

// The team row's tooltip: the data's format with its "%u" the experience and its "%s" the rank.
std::string TeamTooltipText(const std::string& format, const std::uint32_t experience,
                            const std::string& rank) {
    // The number goes in first. It is digits only, so it cannot bring in a false "%s", and the
    // rank is not searched again. "%u XP, rank %s" with 500 and "3" gives "500 XP, rank 3".
    std::string text = WithNumber(format, experience);
    const std::size_t at = text.find("%s");
    return at == std::string::npos ? text : text.substr(0, at) + rank + text.substr(at + 2);
}

void SetNumber(TextFrame* const text, const std::uint32_t number) {
    text->SetText(std::to_string(number).c_str());
}

void Refuse(const std::uint32_t status) {
    ShowMessagePopup(kPopupLayoutOk, ScreenText(ProfileRefusalString(status)).c_str(), 0, nullptr, 0, 4,
                     true);
}

}  // namespace

// Maps -127..127 to 0..scale: -127 gives 0, 0 gives half the scale (127 / 254), and 127 gives all
// of it. The clamp matters for -128, which a signed byte can hold and which would otherwise fall
// below 0.
float ProfileBarValue(const std::int32_t progress, const float scale) {
    return static_cast<float>(std::clamp(progress, -127, 127) + 127) * kBarFactor * scale;
}

// Unpacks three 32-bit words. With a = 0x0003000A there are 10 wins and 3 losses. With b =
// 0x01F4F605 the level is 5, the progress byte 0xF6 is -10 and the experience is 0x01F4, so 500.
LadderFigures LadderFiguresOf(const protocol::LadderCodeRecord& record) {
    LadderFigures figures;
    figures.wins = record.a & 0xffffu;
    figures.losses = record.a >> 16;
    figures.level = record.b & 0xffu;
    // The byte is cut out unsigned and then read as signed; taken straight, 0xF6 would be 246 and
    // not -10.
    figures.progress = static_cast<std::int8_t>(static_cast<std::uint8_t>(record.b >> 8));
    figures.experience = record.b >> 16;
    figures.rank = record.c;
    return figures;
}

std::string WinShareText(const std::uint32_t wins, const std::uint32_t losses) {
    // Both counts are converted before the addition, so large ones cannot wrap round.
    const double games = static_cast<double>(wins) + static_cast<double>(losses);
    char text[9];
    // Rounds to whole percent: 2 wins and 1 loss give "67%". Without games the share is "0%" and
    // nothing is divided by zero.
    std::snprintf(text, sizeof text, "%.0f%%", games > 0 ? 100.0 * wins / games : 0.0);
    return text;
}

// Takes the first six records as they came and only then sorts them, highest order first. A
// seventh record is dropped even if its order is higher. Records of equal order keep their
// sequence from the reply.
std::vector<protocol::TeamRecord> ShownTeamRecords(const std::vector<protocol::TeamRecord>& teams) {
    std::vector<protocol::TeamRecord> shown(
        teams.begin(), teams.begin() + static_cast<std::ptrdiff_t>(std::min(teams.size(), kShownTeams)));
    std::stable_sort(
        shown.begin(), shown.end(),
        [](const protocol::TeamRecord& a, const protocol::TeamRecord& b) { return a.order > b.order; });
    return shown;
}

// Only two statuses have a text of their own; every other one gets the general failure text.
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

// Removes the handlers again even where an answer or Back already did, because the screen can also
// go while a request is open and the session must not keep its address.
ProfileScreen::~ProfileScreen() {
    NetUnregisterHandler(online_event::kAnswer, this, 0);
    NetUnregisterHandler(online_event::kProfileTexts, this, 0);
    NetUnregisterHandler(online_event::kLadderRecord, this, 0);
    FrameRegistry::Unregister(this);
}

// Looks up the frames by name within the context and gives up at the first group with one missing.
// Once all are found it sets up the handlers, decides whether the texts can be edited and enters
// the screen.
bool ProfileScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    name_ = FindNamedFrame<TextFrame>(names::kNameText, context);
    description_ = FindNamedFrame<EditBoxFrame>(names::kDescriptionBox, context);
    location_ = FindNamedFrame<EditBoxFrame>(names::kLocationBox, context);
    titleLabel_ = FindNamedFrame<TextFrame>(names::kAccountTitleLabel, context);
    titleText_ = FindNamedFrame<TextFrame>(names::kAccountTitleText, context);
    wins_ = FindNamedFrame<TextFrame>(names::kWinsText, context);
    losses_ = FindNamedFrame<TextFrame>(names::kLossesText, context);
    points_ = FindNamedFrame<TextFrame>(names::kPointsText, context);
    back_ = FindNamedFrame<ControlFrame>(names::kBackButton, context);
    if (name_ == nullptr || description_ == nullptr || location_ == nullptr || titleLabel_ == nullptr ||
        titleText_ == nullptr || wins_ == nullptr || losses_ == nullptr || points_ == nullptr ||
        back_ == nullptr)
        return false;
    const auto text = [context](const std::string& name) { return FindNamedFrame<TextFrame>(name, context); };
    for (std::size_t k = 0; k < panels_.size(); ++k) {
        const std::string kind = std::string("Profile") + kPanelKinds[k];
        LadderPanel& panel = panels_[k];
        // The tooltip stays null here because it hangs on the bar, which must be found first; it
        // is filled in below.
        panel = {FindNamedFrame<ProfileBarFrame>(kind + "Bar", context),
                 nullptr,
                 text(kind + "LevelText"),
                 text(kind + "WinsText"),
                 text(kind + "LossesText"),
                 text(kind + "RankText"),
                 {text(kind + "LevelPrev"), text(kind + "LevelNow"), text(kind + "LevelNext")}};
        if (panel.bar == nullptr || panel.level == nullptr || panel.wins == nullptr ||
            panel.losses == nullptr || panel.rank == nullptr ||
            std::find(panel.levels.begin(), panel.levels.end(), nullptr) != panel.levels.end())
            return false;
        // The list holds the reference that keeps the tooltip alive, and the panel only a plain
        // pointer to it.
        panelTips_.push_back(AddBarTooltip(*panel.bar));
        panel.tip = panelTips_.back().Get();
        // Hidden until ShowLadders has a record for this ladder. If none comes, the bar stays
        // hidden.
        panel.bar->Hide();
    }
    const auto row = [&text](const std::string& name) {
        return RecordRow{text(name + "Wins"), text(name + "Losses"), text(name + "Percent")};
    };
    for (std::size_t column = 0; column < races_.size(); ++column)
        races_[column] = row("ProfileRace" + std::to_string(column));
    totals_ = row("ProfileTotal");
    // Walks the race rows and then, in the one extra round, the totals row, so that all get the
    // same test.
    for (const RecordRow* r = races_.data(); r != races_.data() + races_.size() + 1; ++r) {
        const RecordRow& checked = r == races_.data() + races_.size() ? totals_ : *r;
        if (checked.wins == nullptr || checked.losses == nullptr || checked.share == nullptr) return false;
    }
    teamAnchor_ = FindNamedFrame<TextFrame>(names::kTeamAnchor, context);
    portrait_ = FindNamedFrame<ProfilePortraitFrame>(names::kPortrait, context);
    if (teamAnchor_ == nullptr || portrait_ == nullptr) return false;
    LightPortrait(*portrait_);
    // Stays hidden until ShowTeams has rows to hang below it.
    teamAnchor_->Hide();
    back_->SetHandler(kControlClickEvent, this, kBack, true);
    back_->SetEnabled(true);
    const frontend::OnlineState& state = frontend::GetOnlineState();
    // The empty test keeps a missing profile name from matching an account name that is empty too.
    own_ = !state.profileName.empty() && state.profileName == state.AccountName();
    // Only their owner edits the texts.
    for (EditBoxFrame* const box : {description_, location_}) {
        // This limit counts characters, so a text within it can still have too many bytes;
        // SendChangedTexts cuts it again.
        box->SetMaxLength(static_cast<std::int32_t>(protocol::kMaxProfileTextBytes));
        box->SetHandler(kEditEscapeEvent, this, kBack, true);
        box->SetEnabled(own_);
        if (own_) box->SetHandler(kEditTextChangedEvent, this, kTextChanged, true);
    }
    name_->SetText(state.profileName.c_str());
    Enter();
    return true;
}

// The tooltip covers the whole bar. The returned reference has to be kept by the caller.
platform::objects::RefPtr<TooltipTextFrame> ProfileScreen::AddBarTooltip(ProfileBarFrame& bar) {
    auto tip = platform::objects::RefPtr<TooltipTextFrame>(new TooltipTextFrame(&bar));
    SetFrameAllPoints(*tip, bar, true);
    return tip;
}

// The scale comes from the game constants, so the value follows the length the data gives the bar.
// Showing the bar belongs here because LoadFromDefinition hid it.
void ProfileScreen::ShowBar(ProfileBarFrame& bar, const std::int32_t progress) {
    bar.SetValue(ProfileBarValue(progress, GetGameConstFloat(names::kBarScaleSection, names::kBarScaleKey)));
    bar.Show();
}

void ProfileScreen::Activate() {
    FrameRegistry::Register(this, kKeyEscape);
    const std::string& name = frontend::GetOnlineState().profileName;
    // The request numbers are kept after their answers, so coming back to the screen does not ask
    // twice. If both requests failed, the next activation tries again. Escape is registered before
    // this test and so works without a name too.
    if (name.empty() || request_ != 0 || textsRequest_ != 0) return;
    // Goes first because it alone reports a missing connection; the other two requests leave a 0
    // without a word, and the player gets one message instead of three.
    RequestTexts(name);
    NetOnlineConnection* const online = NetGetOnlineConnection();
    // The standing (wins, losses and points), answered before the ladders.
    request_ = online != nullptr ? online->OnlineGetProfile(name) : 0;
    // Registered only with a number in hand, since OnScreenEvent needs it to tell its own answer
    // from others.
    if (request_ != 0) NetRegisterHandler(online_event::kAnswer, kStandingArrived, this, 0);
    RequestLadders(name);
}

void ProfileScreen::RequestTexts(const std::string& name) {
    NetOnlineConnection* const online = NetGetOnlineConnection();
    const std::vector<std::string> keys(protocol::kProfileTextKeys.begin(), protocol::kProfileTextKeys.end());
    textsRequest_ = online != nullptr ? online->OnlineRequestProfile(name, keys) : 0;
    // Stands both for no connection and for a request the connection did not take.
    if (textsRequest_ == 0) {
        Refuse(StatusCode(OnlineStatus::kNotConnected));
        return;
    }
    NetRegisterHandler(online_event::kProfileTexts, kProfileArrived, this, 0);
}

void ProfileScreen::RequestLadders(const std::string& name) {
    NetOnlineConnection* const online = NetGetOnlineConnection();
    // The service's own users: the product of this program.
    ladderRequest_ = online != nullptr ? online->OnlineRequestLadderRecord(name, 0) : 0;
    // Without a request there is no handler, and the bars and rows stay as they were loaded.
    if (ladderRequest_ == 0) return;
    NetRegisterHandler(online_event::kLadderRecord, kLadderArrived, this, 0);
}

void ProfileScreen::Deactivate() {
    // Gives up only the key. The answer handlers stay, so a reply that comes while the screen is
    // inactive still fills it.
    FrameRegistry::Unregister(this);
}

void ProfileScreen::ShowReply(const protocol::ProfileReply& reply) {
    // A refusal is told once, by the texts' answer.
    if (reply.status != StatusCode(OnlineStatus::kOk)) return;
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

// Checks the whole reply before it touches a frame, so the screen shows either all the texts or
// none of them.
void ProfileScreen::ShowTexts(const protocol::ProfileTexts& texts) {
    if (texts.status != StatusCode(OnlineStatus::kOk)) {
        Refuse(texts.status);
        return;
    }
    // Exactly the three asked for, in their order; anything else changes nothing.
    if (texts.texts.size() != protocol::kProfileTextKeys.size()) return;
    for (std::size_t k = 0; k < texts.texts.size(); ++k)
        if (texts.texts[k].key != protocol::kProfileTextKeys[k]) return;
    // The fixed positions 0, 1 and 2 are valid only because the loop above has compared the keys
    // and their order.
    description_->SetText(texts.texts[0].value.c_str(), false);
    location_->SetText(texts.texts[1].value.c_str(), false);
    const std::string& title = texts.texts[2].value;
    // Without a title its label would stand alone, so both are hidden.
    if (!title.empty()) {
        titleText_->SetText(title.c_str());
    } else {
        titleLabel_->Hide();
        titleText_->Hide();
    }
    textsShown_ = true;
    // The texts in the log too, where a road through the program reads them.
    platform::support::DebugLog(platform::support::LogLevel::kInfo, "profile texts: %s: %s | %s | %s",
                                texts.name.c_str(), texts.texts[0].value.c_str(),
                                texts.texts[1].value.c_str(), title.c_str());
    TraceStep("ProfileScreen::TextsShown");
}

// Fills the ladder panels, the race rows with their totals, the team rows and the portrait from
// one reply. The portrait comes after the races because they settle the best race and its wins.
void ProfileScreen::ShowLadders(const protocol::LadderRecordReply& reply) {
    const std::string levelFormat = ScreenText(names::kLevelFormatString, 512);
    const std::string unranked = ScreenText(names::kUnrankedString, 512);
    const std::string experienceFormat = ScreenText(names::kExperienceFormatString, 512);
    for (const protocol::LadderCodeRecord& record : reply.ladders) {
        // Codes other than the solo and team ladders get -1 and are skipped, so the index below
        // stays within the two panels.
        const int kind = record.code == protocol::kSoloLadderCode   ? 0
                         : record.code == protocol::kTeamLadderCode ? 1
                                                                    : -1;
        if (kind < 0) continue;
        const LadderFigures figures = LadderFiguresOf(record);
        const LadderPanel& panel = panels_[static_cast<std::size_t>(kind)];
        panel.level->SetText(WithNumber(levelFormat, figures.level).c_str());
        SetNumber(panel.wins, figures.wins);
        SetNumber(panel.losses, figures.losses);
        // Rank 0 means that the user has no rank, and the text for that is shown instead of the
        // number.
        panel.rank->SetText(figures.rank != 0 ? std::to_string(figures.rank).c_str() : unranked.c_str());
        ShowBar(*panel.bar, figures.progress);
        panel.tip->SetText(WithNumber(experienceFormat, figures.experience).c_str());
        // The level below is left as it is at the first level.
        if (figures.level > 1) SetNumber(panel.levels[0], figures.level - 1);
        // The three numbers surround the bar's progress: at level 5 they read 4, 5 and 6.
        SetNumber(panel.levels[1], figures.level);
        SetNumber(panel.levels[2], figures.level + 1);
    }
    // An empty list leaves the rows as they are, and the portrait then uses the best race held
    // before.
    if (!reply.races.empty()) {
        std::uint32_t allWins = 0, allLosses = 0;
        // Takes the smaller of both sizes, so columns beyond the rows are neither shown nor added
        // to the totals.
        for (std::size_t column = 0; column < std::min(reply.races.size(), races_.size()); ++column) {
            const protocol::RaceRecord& race = reply.races[column];
            // Strictly greater, so of two races with equal wins the earlier column stays the best.
            // Without a single win the starting race is kept.
            if (race.wins > bestWins_) {
                bestRace_ = static_cast<std::uint32_t>(column);
                bestWins_ = race.wins;
            }
            SetNumber(races_[column].wins, race.wins);
            SetNumber(races_[column].losses, race.losses);
            races_[column].share->SetText(WinShareText(race.wins, race.losses).c_str());
            allWins += race.wins;
            allLosses += race.losses;
        }
        SetNumber(totals_.wins, allWins);
        SetNumber(totals_.losses, allLosses);
        totals_.share->SetText(WinShareText(allWins, allLosses).c_str());
    }
    ShowTeams(ShownTeamRecords(reply.teams));
    // None for a user of another product.
    portraitModel_ =
        frontend::GetProfileModel(frontend::GetOnlineState().profileProduct, bestRace_, bestWins_);
    portrait_->ShowModel(portraitModel_);
    // The ladders in the log too, where a road through the program reads them.
    for (const protocol::LadderCodeRecord& record : reply.ladders) {
        if (record.code != protocol::kSoloLadderCode && record.code != protocol::kTeamLadderCode) continue;
        const LadderFigures f = LadderFiguresOf(record);
        platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                    "profile ladder: %s %s level %u, %u-%u, rank %u", reply.name.c_str(),
                                    record.code == protocol::kSoloLadderCode ? "SOLO" : "TEAM", f.level,
                                    f.wins, f.losses, f.rank);
    }
    laddersShown_ = true;
    TraceStep("ProfileScreen::LaddersShown");
}

// Builds the rows anew from the records in the order given and chains each below the one before. A
// row that cannot be made ends the list, and the rows before it remain.
void ProfileScreen::ShowTeams(const std::vector<protocol::TeamRecord>& teams) {
    // The tooltips hang on bars inside the rows, so they are let go before the rows are closed.
    teamTips_.clear();
    for (const LayoutFramePtr& row : teamRows_) row->Close(true);
    teamRows_.clear();
    if (teams.empty()) {
        teamAnchor_->Hide();
        return;
    }
    const std::string levelLabel = ScreenText(names::kTeamLevelString, 32);
    const std::string unranked = ScreenText(names::kUnrankedString, 64);
    const std::string joining = ScreenText(names::kTeamJoiningString, 64);
    const std::string tipFormat = ScreenText(names::kTeamTooltipFormatString, 256);
    for (const protocol::TeamRecord& team : teams) {
        // The row's number is also the context its frames are created under. All rows use the same
        // names, and only this number lets the lookups below find the frames of this row.
        const auto index = static_cast<std::int32_t>(teamRows_.size());
        LayoutFramePtr row = CreateFrameFromDefinition(names::kTeamRowDefinition, this, 0, index);
        if (row == nullptr) break;
        const auto text = [index](const char* name) { return FindNamedFrame<TextFrame>(name, index); };
        TextFrame* const level = text("ProfileTeamRowLevel");
        TextFrame* const wins = text("ProfileTeamRowWins");
        TextFrame* const losses = text("ProfileTeamRowLosses");
        TextFrame* const first = text("ProfileTeamRowName1");
        TextFrame* const join = text("ProfileTeamRowJoining");
        TextFrame* const second = text("ProfileTeamRowName2");
        auto* const bar = FindNamedFrame<ProfileBarFrame>(names::kTeamRowBar, index);
        if (bar == nullptr || level == nullptr || wins == nullptr || losses == nullptr || first == nullptr ||
            join == nullptr || second == nullptr) {
            // The row is not in the list yet, so nothing else would close it.
            row->Close(true);
            break;
        }
        level->SetText((levelLabel + " " + std::to_string(team.level)).c_str());
        SetNumber(wins, team.wins);
        SetNumber(losses, team.losses);
        // The record holds the progress as a raw byte, so 246 has to be read as -10 before it is
        // scaled.
        ShowBar(*bar, static_cast<std::int8_t>(team.progress));
        auto tip = platform::objects::RefPtr<TooltipTextFrame>(new TooltipTextFrame(bar));
        SetFramePoint(*tip, kLeftMiddlePoint, *row, kLeftMiddlePoint, kTeamTipOffset, 0.0f, false);
        SetFrameWidth(*tip, kTeamTipWidth);
        SetFrameHeight(*tip, kTeamTipHeight);
        // The tooltip is the only place where a team's rank appears; the row itself has no text
        // for it.
        const std::string rankText = team.rank != 0 ? std::to_string(team.rank) : unranked;
        tip->SetText(TeamTooltipText(tipFormat, team.experience, rankText).c_str());
        teamTips_.push_back(std::move(tip));
        // Three cases: no members hide both names, one member shows the first name only, and two
        // or more show the first two names with the joining text between them.
        if (team.members.empty()) {
            first->Hide();
            second->Hide();
        } else {
            first->SetText(team.members[0].name.c_str());
        }
        if (team.members.size() >= 2) {
            second->SetText(team.members[1].name.c_str());
            join->SetText(joining.c_str());
        } else {
            // The joining text stays as the definition made it.
            second->Hide();
        }
        // The first row hangs on the anchor text, a later one on the last row made, which is why
        // the new row is not in the list yet.
        LayoutFrame& above = teamRows_.empty() ? static_cast<LayoutFrame&>(*teamAnchor_) : *teamRows_.back();
        // Drops the points the definition gave the row, so that they do not hold it against the
        // new one.
        ClearFramePoints(*row, false);
        SetFramePoint(*row, kTopLeftPoint, above, kBottomLeftPoint, 0.0f,
                      teamRows_.empty() ? kFirstTeamRowOffset : kTeamRowOffset, false);
        // Done last: the anchor and the gap above depend on the list as it was, and an earlier
        // push would hang the row on itself.
        teamRows_.push_back(std::move(row));
    }
    teamAnchor_->Show();
}

// The handlers go first, so that no late answer reaches a screen being left. The texts are sent
// before the chat is shown, while the boxes and their change marks are still at hand.
void ProfileScreen::Back() {
    // While the service itself is being left, this does nothing: no texts are sent and no
    // sub-screen is shown.
    if (leavingService()) return;
    NetUnregisterHandler(online_event::kAnswer, this, 0);
    NetUnregisterHandler(online_event::kLadderRecord, this, 0);
    NetUnregisterHandler(online_event::kProfileTexts, this, 0);
    if (own_ && !frontend::GetOnlineState().profileName.empty()) SendChangedTexts();
    FrameRegistry::Unregister(this);
    if (serviceFrame() != nullptr) serviceFrame()->ShowSubScreen(kChatSubScreen);
}

// Collects keys and values in two lists that run in step, so entry n of one belongs to entry n of
// the other. A box the owner did not change is left out, and its text at the service stays
// untouched.
void ProfileScreen::SendChangedTexts() {
    std::vector<std::string> keys, values;
    const auto add = [&keys, &values](const bool changed, const char* const key, const EditBoxFrame& box) {
        if (!changed) return;
        keys.emplace_back(key);
        // The box counts characters, the service bytes: a longer text is cut between characters.
        const std::string& text = box.GetText();
        // If a two-byte letter begins on the last byte allowed, the cut falls before it, and half
        // a letter is not sent.
        values.push_back(
            text.substr(0, platform::support::Utf8BoundaryAtOrBefore(text, protocol::kMaxProfileTextBytes)));
    };
    add(descriptionChanged_, protocol::kProfileTextKeys[0], *description_);
    add(locationChanged_, protocol::kProfileTextKeys[1], *location_);
    // Without changes there is no request, and so no message about a missing connection either.
    if (keys.empty()) return;
    NetOnlineConnection* const online = NetGetOnlineConnection();
    // The service answers the change; the screen does not wait for it.
    const std::uint32_t sent = online != nullptr ? online->OnlineSetProfileFields(
                                                       frontend::GetOnlineState().profileName, keys, values)
                                                 : 0;
    if (sent == 0) Refuse(StatusCode(OnlineStatus::kNotConnected));
}

// Takes only Escape. An Escape typed in one of the edit boxes arrives as kBack in OnScreenEvent
// instead and does not pass through here.
void ProfileScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape) return;
    PlayInterfaceSoundA();
    Back();
}

// The three answer cases return 0 for an event that is not theirs and keep their handler, so the
// right answer can still arrive. Everything else returns 1.
int ProfileScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    switch (value) {
        case kBack:
            Back();
            return 1;
        case kTextChanged: {
            const auto* const changed = dynamic_cast<const FrameEvent*>(event);
            // The marks are per box and are not taken back if the old text is typed again;
            // SendChangedTexts then sends it all the same.
            if (changed != nullptr && changed->frame == description_) descriptionChanged_ = true;
            if (changed != nullptr && changed->frame == location_) locationChanged_ = true;
            return 1;
        }
        case kProfileArrived: {
            const OnlineEvent* const online = OnlineEventOf(event);
            // A request number of 0 means nothing was asked, so an event that also carries 0 must
            // not count as an answer.
            if (online == nullptr || textsRequest_ == 0 || online->requestNumber != textsRequest_) return 0;
            // One answer is expected per request, so the handler goes before the reply is shown.
            NetUnregisterHandler(online_event::kProfileTexts, this, 0);
            const auto* const texts =
                online->message ? std::get_if<protocol::ProfileTexts>(&*online->message) : nullptr;
            if (texts != nullptr) {
                ShowTexts(*texts);
            } else {
                // An answer without the texts has only the event's own status to explain it.
                Refuse(online->status);
            }
            return 1;
        }
        case kStandingArrived: {
            const OnlineEvent* const online = OnlineEventOf(event);
            if (online == nullptr || request_ == 0 || online->requestNumber != request_) return 0;
            NetUnregisterHandler(online_event::kAnswer, this, 0);
            const auto* const reply =
                online->message ? std::get_if<protocol::ProfileReply>(&*online->message) : nullptr;
            // An answer without a standing is passed over in silence, because the texts' answer
            // already tells of a refusal.
            if (reply != nullptr) ShowReply(*reply);
            return 1;
        }
        case kLadderArrived: {
            const OnlineEvent* const online = OnlineEventOf(event);
            if (online == nullptr || ladderRequest_ == 0 || online->requestNumber != ladderRequest_) return 0;
            NetUnregisterHandler(online_event::kLadderRecord, this, 0);
            const auto* const reply =
                online->message ? std::get_if<protocol::LadderRecordReply>(&*online->message) : nullptr;
            if (reply != nullptr && reply->status == StatusCode(OnlineStatus::kOk)) {
                ShowLadders(*reply);
            } else {
                // Prefers the status inside the reply and falls back to the event's when the reply
                // is missing or of another type. This message comes on top of one the texts may
                // have raised.
                Refuse(reply != nullptr ? reply->status : online->status);
            }
            return 1;
        }
        default:
            return 1;
    }
}

}  // namespace tessera
