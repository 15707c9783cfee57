#pragma once
// Hosting a game continued from a saved game through the online service: a name and a saved game
// from the list, whose map is previewed. The saved game must read and its map be there and the
// one it was played on; the service is then asked to host it with the saved setup's places,
// speed and settings, and once the game is made on this machine the lobby shows.

#include <cstdint>

#include "platform/objects/ref_object.h"
#include "ui/frontend/online/online_creation_screen.h"

namespace tessera {

class ControlFrame;
class EditBoxFrame;
class MapInfoPanelFrame;

namespace frontend {
class FileListFrame;
}

namespace online_saved_game_names {
inline constexpr const char* kDefinition = "OnlineCreateSavedGame";
inline constexpr const char* kNameBox = "CreateSavedNameBox";
inline constexpr const char* kListArea = "CreateSavedListArea";
inline constexpr const char* kMapInfoArea = "CreateSavedMapInfoArea";
inline constexpr const char* kCreateButton = "CreateSavedButton";
inline constexpr const char* kBackButton = "CreateSavedBackButton";
inline constexpr const char* kNoFileString = "CreateSavedNoFile";
inline constexpr const char* kMapChangedString = "CreateSavedMapChanged";
}  // namespace online_saved_game_names

class OnlineCreateSavedGameScreen final : public OnlineCreationScreen {
  public:
    enum Handler : std::int32_t {
        kCreate = kFirstScreenHandler + 0,
        kBack = kFirstScreenHandler + 1,
        kFileSelected = kFirstScreenHandler + 2,
        kCancelKey = kFirstScreenHandler + 3,
        kMessageClosed = kFirstScreenHandler + 4,
        kCreated = kFirstScreenHandler + 5,
    };

    explicit OnlineCreateSavedGameScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void Activate() override;
    void Deactivate() override;
    void OnKeyDown(FrameKeyEvent& event) override;

    // Asks the service for the game; false (a popup says why) without a saved game or a name,
    // when the saved game no longer reads (the list is read again), when its map is missing or
    // changed, or when the request cannot be sent.
    bool Create();
    frontend::FileListFrame* savedList() const { return list_; }
    MapInfoPanelFrame* mapInfo() const { return mapInfo_; }

  protected:
    ~OnlineCreateSavedGameScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void ShowSelection();
    void BackToList();
    void OnCreationRefused() override;

    MapInfoPanelFrame* mapInfo_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> listFrame_;
    platform::objects::RefPtr<LayoutFrame> mapFrame_;
};

}  // namespace tessera
