#pragma once
// Two to four friends search an arranged game as a team. The player who opens the screen without
// a team leads: he invites friends from his contacts, and the service forms the team once each has
// accepted; the invited players arrive here from the chat when it has. The leader picks the map
// pool entry of the team's size and ticks its map files; every player picks his own race. The
// leader's search tells the others, whose screens then send their own parts; a found game leads
// to the lobby as an arranged search does.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/online_connection.h"
#include "platform/objects/ref_object.h"
#include "ui/frontend/online/online_screen_frame.h"

namespace tessera {

class ControlFrame;
class MapCheckList;
class MapInfoPanelFrame;
class PopupMenuFrame;
class TeamInviteDialog;
class TextFrame;

// The kind slot of a team of the size (2 to 4); kKindSlotCount for any other size.
std::uint32_t KindSlotOfTeamSize(std::size_t size);
// The message that ends a team whose forming or search failed, naming the player it failed on.
std::string TeamEndMessage(std::uint8_t problemKind, const std::string& problemName);

class TeamSearchScreen final : public OnlineScreenFrame {
  public:
    enum class State : std::uint8_t {
        kIdle,
        kInviting,
        kForming,
        kReady,
        kSearching,
        kFound,
        kJoined,
    };
    enum Handler : std::int32_t {
        kSearch = kFirstScreenHandler + 0,
        kBack = kFirstScreenHandler + 1,
        kEntryChosen = kFirstScreenHandler + 3,
        kMapSelected = kFirstScreenHandler + 4,
        kInviteAccepted = kFirstScreenHandler + 5,
        kInviteCancelled = kFirstScreenHandler + 6,
        kEndAnswered = kFirstScreenHandler + 11,
        kSearchStarted = kFirstScreenHandler + 17,
        kSearchEnded = kFirstScreenHandler + 18,
        kJoined = kFirstScreenHandler + 19,
        kGameMade = kFirstScreenHandler + 20,
        kPoolArrived = kFirstScreenHandler + 21,
        kGroupAnswered = kFirstScreenHandler + 25,
        kGroupFormed = kFirstScreenHandler + 26,
        kTeamSearchAsked = kFirstScreenHandler + 27,
        kDisconnected = kFirstScreenHandler + 29,
    };
    static constexpr std::size_t kMostPlayers = 4;

    explicit TeamSearchScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void Activate() override;
    void Deactivate() override;
    void OnKeyDown(FrameKeyEvent& event) override;

    // The leader's search; false (a popup says why) when it cannot start.
    bool Search();
    void Back();
    State state() const { return state_; }
    bool leader() const { return leader_; }
    TeamInviteDialog* inviteDialog() const { return dialog_; }
    MapCheckList* mapList() const { return mapList_; }
    PopupMenuFrame* entryMenu() const { return entryMenu_; }
    PopupMenuFrame* raceMenu() const { return raceMenu_; }
    ControlFrame* searchButton() const { return search_; }
    TextFrame* statusText() const { return statusText_; }
    std::string MemberShown(std::size_t row) const;

  protected:
    ~TeamSearchScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void RequestPool();
    void PoolArrived(const OnlineEvent& event);
    void OpenInvitations();
    void CloseInvitations();
    void FormTeam();
    void GroupAnswered(const OnlineEvent& event);
    void GroupFormed(const OnlineEvent& event);
    void TeamReady();
    void FillEntries();
    // False when the entry is not shown or one of its map files does not read (a message says so).
    bool ShowEntry(std::int32_t entry);
    void ShowMembers();
    // Sends this player's part of the team's search on the pool entry.
    bool SendPart(std::uint8_t entryId, std::uint32_t mapChoice);
    void SearchStarted(std::uint32_t status);
    void SearchEnded(const OnlineEvent& event);
    void GameReady();
    void SetStatus(const char* stringName);
    void Message(const std::string& text, std::int32_t answer);
    void EndTeam(const std::string& text);
    void Unwatch();
    void CloseToChat();
    std::uint32_t GameTypePosition() const;

    State state_ = State::kIdle;
    bool leader_ = true;
    bool ending_ = false;
    PopupMenuFrame* entryMenu_ = nullptr;
    PopupMenuFrame* raceMenu_ = nullptr;
    MapCheckList* mapList_ = nullptr;
    MapInfoPanelFrame* mapInfo_ = nullptr;
    TextFrame* statusText_ = nullptr;
    TextFrame* hintText_ = nullptr;
    std::array<TextFrame*, kMostPlayers> memberTexts_{};
    ControlFrame* search_ = nullptr;
    ControlFrame* back_ = nullptr;
    Frame* shade_ = nullptr;
    TeamInviteDialog* dialog_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> dialogHolder_;
    platform::objects::RefPtr<LayoutFrame> listFrame_;
    platform::objects::RefPtr<LayoutFrame> mapFrame_;
    std::uint32_t poolRequest_ = 0;
    bool poolPending_ = false;
    std::uint32_t groupRequest_ = 0;
    bool gameStartExpected_ = false;
    std::int32_t shownEntry_ = -1;
};

}  // namespace tessera
