#pragma once
// The search for an arranged game: the player picks an entry of the service's map pool, ticks the
// map files that may be played and a race, and asks the service to find an opponent. A found game
// is joined (or hosted, when the service makes this machine the host) and the lobby shows.

#include <cstdint>
#include <string>
#include <vector>

#include "net/online_connection.h"
#include "platform/objects/ref_object.h"
#include "protocol/online_messages.h"
#include "ui/frontend/control_lock.h"
#include "ui/frontend/online/online_screen_frame.h"
#include "ui/frontend/online/online_service_state.h"

namespace tessera {

class ControlFrame;
class MapCheckList;
class MapInfoPanelFrame;
class InfoPopup;
class PopupMenuFrame;
class TextFrame;

// The race bits a race menu choice stands for: random, then the four races.
std::uint32_t RaceBitsOfChoice(std::int32_t choice);
// The message of a search that ended, or whose request was refused, with the status; null for
// none (the player cancelled).
const char* SearchEndString(std::uint32_t status);
// The wall clock in milliseconds, as a search request tells the service when it started.
std::uint32_t SearchStartTimeMs();
// The search request for the pool entry: the pool's version, the kind of the game type, the
// entry's id, the ticked map files, the time it starts and the race.
protocol::SearchGame MakeSearchRequest(std::uint32_t poolVersion, std::uint8_t kind,
                                       const frontend::MapPoolMap& entry, std::uint32_t mapChoice,
                                       std::uint32_t timeMs, std::uint32_t raceBits);

// What this machine hosts when a search makes it the host: a game for each map file of the pool
// entry, by file index. False when a file's map does not read.
bool OfferedArrangedMaps(const frontend::MapPoolMap& entry, const std::string& account,
                         std::vector<ArrangedMap>& out);

// After a search found a game the session starts it as the host's or as a member's; the lobby
// follows once it has: the host's game made, or the host took this machine in. The two handlers
// hear the join's and the game's events on records 0 and 1.
enum class FoundGameStep : std::uint8_t { kWait, kLobby, kFail };
void WatchFoundGame(bool host, platform::objects::EventListener* listener, std::int32_t joinedHandler,
                    std::int32_t madeHandler);
void UnwatchFoundGame(platform::objects::EventListener* listener);
// The step an event of either handler leads to.
FoundGameStep NextFoundGameStep(const platform::objects::Event* event);

class ArrangedSearchScreen final : public OnlineScreenFrame {
  public:
    enum Handler : std::int32_t {
        kSearch = kFirstScreenHandler + 0,
        kBack = kFirstScreenHandler + 1,
        kEntryChosen = kFirstScreenHandler + 2,
        kMapSelected = kFirstScreenHandler + 3,
        kPoolRetry = kFirstScreenHandler + 5,
        kCancel = kFirstScreenHandler + 6,
        kSearchStarted = kFirstScreenHandler + 7,
        kSearchEnded = kFirstScreenHandler + 8,
        kJoined = kFirstScreenHandler + 9,
        kGameReady = kFirstScreenHandler + 10,
        kPoolArrived = kFirstScreenHandler + 12,
    };

    explicit ArrangedSearchScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void Activate() override;
    void Deactivate() override;
    void OnKeyDown(FrameKeyEvent& event) override;

    void RequestPool();
    // Asks the service for a game on the shown entry; false (a popup says why) when it cannot.
    bool Search();
    void Cancel();
    bool searching() const { return searching_; }
    bool found() const { return found_; }
    std::int32_t shownEntry() const { return shownEntry_; }
    MapCheckList* mapList() const { return mapList_; }
    PopupMenuFrame* entryMenu() const { return entryMenu_; }
    PopupMenuFrame* raceMenu() const { return raceMenu_; }
    ControlFrame* searchButton() const { return search_; }
    ControlFrame* backButton() const { return back_; }
    TextFrame* popupText() const;
    bool popupShown() const;

  protected:
    ~ArrangedSearchScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    std::uint32_t GameTypePosition() const;
    void PoolArrived(const OnlineEvent& event);
    void ShowEntry(std::int32_t entry);
    void StoreChoices();
    void SearchStarted(std::uint32_t status);
    void SearchEnded(const OnlineEvent& event);
    void Joined(std::uint32_t status);
    void GameReady();
    void ShowPopup(const char* stringName, bool cancelEnabled);
    void ClosePopup();
    void SetBusy(bool on);
    void Fail(const char* stringName, std::int32_t answer = 0);
    void Unwatch();
    void Back();

    PopupMenuFrame* entryMenu_ = nullptr;
    PopupMenuFrame* raceMenu_ = nullptr;
    MapCheckList* mapList_ = nullptr;
    MapInfoPanelFrame* mapInfo_ = nullptr;
    TextFrame* statusText_ = nullptr;
    ControlFrame* search_ = nullptr;
    ControlFrame* back_ = nullptr;
    InfoPopup* popup_ = nullptr;
    ControlLock lock_;
    std::uint32_t poolRequest_ = 0;
    bool poolPending_ = false;
    bool searching_ = false;
    bool found_ = false;
    bool gameStartExpected_ = false;
    std::int32_t shownEntry_ = -1;
    platform::objects::RefPtr<LayoutFrame> listFrame_;
    platform::objects::RefPtr<LayoutFrame> mapFrame_;
};

}  // namespace tessera
