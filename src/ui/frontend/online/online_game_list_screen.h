#pragma once
// The online service's open games: while it is shown the service lists them every few seconds;
// the selected game's host, speed, map and settings are shown, and Join takes the player into the
// selected game (or, when the name box holds another name, into the game of that name). Once the
// service and the game's host have both taken the player the lobby shows; after the game the
// player comes back to the service.

#include <cstdint>
#include <string>

#include "platform/objects/ref_object.h"
#include "ui/frontend/control_lock.h"
#include "ui/frontend/online/online_game_rows.h"
#include "ui/frontend/online/online_screen_frame.h"

namespace tessera {

class ControlFrame;
class EditBoxFrame;
class GameSettingsSummary;
class MapInfoPanelFrame;
class TextFrame;

namespace frontend {
class ListBoxFrame;
}

// The message a refused join shows, by the service's status.
const char* GameJoinRefusalString(std::uint32_t status);

class OnlineGameListScreen final : public OnlineScreenFrame {
  public:
    enum Handler : std::int32_t {
        kSelectionChanged = kFirstScreenHandler + 0,
        kBack = kFirstScreenHandler + 2,
        kCreate = kFirstScreenHandler + 3,
        kCreateSaved = kFirstScreenHandler + 5,
        kJoin = kFirstScreenHandler + 4,
        kCancelKey = kFirstScreenHandler + 7,
        kMessageClosed = kFirstScreenHandler + 8,
        kJoinAnswered = kFirstScreenHandler + 9,
        kGameListed = kFirstScreenHandler + 11,
        kListingEnded = kFirstScreenHandler + 13,
        kFoundByName = kFirstScreenHandler + 14,
    };

    explicit OnlineGameListScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void Activate() override;
    void Deactivate() override;
    void OnKeyDown(FrameKeyEvent& event) override;

    // Joins the selected or the named game; false (a popup says why) when the name box is empty,
    // the selected game's entry does not read or the request cannot be sent.
    bool Join();
    const frontend::OnlineGameRows& rows() const { return rows_; }
    frontend::ListBoxFrame* list() const { return list_; }
    EditBoxFrame* nameBox() const { return nameBox_; }
    TextFrame* hostText() const { return hostText_; }
    TextFrame* openText() const { return openText_; }
    bool listing() const { return listing_; }
    bool joining() const { return joining_; }

  protected:
    ~OnlineGameListScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void SetListing(bool on);
    void RebuildList();
    void ShowDetails();
    void ClearDetails();
    void Refuse(const char* stringName);
    void SetBusy(bool on);
    // A saved game's join value names the seat this player takes again (0 for other games).
    bool JoinById(std::uint32_t gameId, std::uint32_t joinValue);
    // The service named the game of the typed name (or none): its map is checked, then it is joined.
    void FoundByName(platform::objects::Event* event);
    void ClearChoice();
    void JoinEnded(const char* failure);
    void JoinAnswered(platform::objects::Event* event);
    void CloseTo(int subScreen);

    frontend::OnlineGameRows rows_;
    EditBoxFrame* nameBox_ = nullptr;
    frontend::ListBoxFrame* list_ = nullptr;
    TextFrame* hostLabel_ = nullptr;
    TextFrame* hostText_ = nullptr;
    TextFrame* speedText_ = nullptr;
    TextFrame* openText_ = nullptr;
    MapInfoPanelFrame* mapInfo_ = nullptr;
    GameSettingsSummary* settings_ = nullptr;
    ControlFrame* join_ = nullptr;
    ControlFrame* back_ = nullptr;
    ControlFrame* create_ = nullptr;
    ControlFrame* createSaved_ = nullptr;
    ControlLock lock_;
    bool listing_ = false;
    bool joining_ = false;
    bool rebuilding_ = false;
    // The join waits for the service's answer and for the session's word that the host took it.
    bool serviceTook_ = false;
    bool hostTook_ = false;
    platform::objects::RefPtr<LayoutFrame> listFrame_;
    platform::objects::RefPtr<LayoutFrame> mapFrame_;
    platform::objects::RefPtr<LayoutFrame> settingsFrame_;
};

}  // namespace tessera
