#pragma once
// Hosting a new game on the local network: a map from the map list, the game's speed and
// settings, and the player name of the game list. Create hosts the game on the TCP provider, which
// announces it to the local network's lists; once the session has created it the lobby shows,
// and after the game the front end returns to the game list.

#include <cstdint>

#include "platform/objects/ref_object.h"
#include "ui/frontend/control_lock.h"
#include "ui/frontend/front_end_screen.h"
#include "ui/frontend/lan/game_created_watch.h"

namespace tessera {

class ControlFrame;
class GameSettingsPanel;
class MapInfoPanelFrame;
class SliderFrame;
class TextFrame;

namespace frontend {
class FileListFrame;
struct HostedGameRequest;
}  // namespace frontend

// The speed index a slider's value gives: toward zero, within 0..2.
std::uint8_t SpeedIndexOfSlider(float value);
// A hosted network game of the map for the player: as many places as its setup lists (the map's
// seats, and its observer places when the settings ask for them), the game name made from the
// definition's pattern and the player name. False for a map without a seat.
bool MakeLanGameRequest(const char* mapPath, const char* playerName, std::uint8_t speed,
                        std::uint32_t settings, frontend::HostedGameRequest& out);

class LanCreateGameScreen final : public FrontEndScreen {
  public:
    enum Handler : std::int32_t {
        kCreate = kFirstScreenHandler,
        kBack,
        kSpeedChanged,
        kMapSelected,
        kGameCreated,
    };

    explicit LanCreateGameScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;

    // Hosts the selected map; false (a popup says why) without a map that opens, or when the
    // provider refuses.
    bool Create();
    bool busy() const { return lock_.locked(); }
    frontend::FileListFrame* mapList() const { return mapList_; }

  protected:
    ~LanCreateGameScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void ShowSpeed();
    void SetBusy(bool on);
    void Fail(const char* stringName);

    frontend::FileListFrame* mapList_ = nullptr;
    MapInfoPanelFrame* mapInfo_ = nullptr;
    GameSettingsPanel* settingsPanel_ = nullptr;
    SliderFrame* speed_ = nullptr;
    TextFrame* speedText_ = nullptr;
    ControlFrame* create_ = nullptr;
    ControlFrame* back_ = nullptr;
    ControlLock lock_;
    frontend::GameCreatedWatch watch_;
    platform::objects::RefPtr<LayoutFrame> listFrame_;
    platform::objects::RefPtr<LayoutFrame> mapFrame_;
    platform::objects::RefPtr<LayoutFrame> settingsFrame_;
};

}  // namespace tessera
