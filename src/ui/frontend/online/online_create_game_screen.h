#pragma once
// Hosting a new game through the online service: a name, a map from the map list, the game's
// speed and settings. The service is asked to create the game; once it has, and the session has
// made it on this machine, the lobby shows, and after the game the player comes back here.

#include <cstdint>

#include "platform/objects/ref_object.h"
#include "ui/frontend/online/online_creation_screen.h"

namespace tessera {

class CheckBoxFrame;
class ControlFrame;
class EditBoxFrame;
class GameSettingsPanel;
class MapInfoPanelFrame;
class SliderFrame;
class TextFrame;

namespace frontend {
class FileListFrame;
}

class OnlineCreateGameScreen final : public OnlineCreationScreen {
  public:
    enum Handler : std::int32_t {
        kMapSelected = kFirstScreenHandler + 0,
        kSpeedChanged = kFirstScreenHandler + 1,
        kShowMapPanel = kFirstScreenHandler + 2,
        kShowSettingsPanel = kFirstScreenHandler + 3,
        kCreate = kFirstScreenHandler + 4,
        kBack = kFirstScreenHandler + 5,
        kCancelKey = kFirstScreenHandler + 6,
        kMessageClosed = kFirstScreenHandler + 7,
        kKindChecked = kFirstScreenHandler + 8,
        kCreated = kFirstScreenHandler + 9,
    };
    // What the panel below the two panel buttons shows.
    enum class Panel : std::uint8_t { kMap, kSettings };

    explicit OnlineCreateGameScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void Activate() override;
    void Deactivate() override;
    void OnKeyDown(FrameKeyEvent& event) override;

    // Asks the service for the game; false (a popup says why) without a name or a map that
    // opens, or when the request cannot be sent.
    bool Create();
    frontend::FileListFrame* mapList() const { return list_; }
    Panel shownPanel() const { return panel_; }
    // The game kind's flags: the second box of the pair marks the game.
    std::uint32_t GameKindFlags() const;

  protected:
    ~OnlineCreateGameScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void ShowSpeed();
    void BackToChat();
    void ShowPanel(Panel panel);
    // The pair is exclusive: the box clicked is ticked and the other is not.
    void KindChecked(const CheckBoxFrame* clicked);

    MapInfoPanelFrame* mapInfo_ = nullptr;
    GameSettingsPanel* settingsPanel_ = nullptr;
    SliderFrame* speed_ = nullptr;
    TextFrame* speedText_ = nullptr;
    CheckBoxFrame* standardBox_ = nullptr;
    CheckBoxFrame* customBox_ = nullptr;
    LayoutFrame* mapArea_ = nullptr;
    LayoutFrame* settingsArea_ = nullptr;
    Panel panel_ = Panel::kMap;
    platform::objects::RefPtr<LayoutFrame> listFrame_;
    platform::objects::RefPtr<LayoutFrame> mapFrame_;
    platform::objects::RefPtr<LayoutFrame> settingsFrame_;
};

}  // namespace tessera
