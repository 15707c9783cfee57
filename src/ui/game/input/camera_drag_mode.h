#pragma once
// Dragging the camera with the middle button: the standard mode enters this mode when the
// middle button grabs the ground, and the release ends it. A left or right press or click during
// the drag ends the drag and still belongs to the mode below (a selection box, an order).

#include "ui/game/input_mode.h"

namespace tessera {

class GameUI;

class CameraDragMode final : public InputMode {
  public:
    explicit CameraDragMode(GameUI& ui) : ui_(ui) {}
    int HandleEvent(platform::objects::Event& event) override;
    bool Enter() override;
    void Leave() override;

  protected:
    ~CameraDragMode() override = default;

  private:
    // Ends the drag and hands the event to the mode below, then leaves; 0 (not handled here).
    int PassDown(platform::objects::Event& event);

    GameUI& ui_;
};

}  // namespace tessera
