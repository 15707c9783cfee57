#pragma once
// Placing a map signal: the signal button or key enters the mode, the next click ends it. A left
// click on the world or the minimap signals its point to the local player and the allies (a ping
// on their minimaps with its sound); any other click only ends the mode, and so does the cancel
// key.

#include "ui/game/input_mode.h"

namespace tessera {

class GameUI;

// The signal of the local player at the world point: a ping in the player's colour with sound.
// While a signal sent from the minimap is recent, another minimap signal is not sent.
void SendMapSignal(GameUI& ui, float x, float y);

class SignalMode final : public InputMode {
  public:
    // The cursor state shown while a signal is being placed.
    static constexpr int kSignalCursorState = 8;

    explicit SignalMode(GameUI& ui) : ui_(ui) {}
    int HandleEvent(platform::objects::Event& event) override;
    bool Enter() override;
    void Leave() override;

  protected:
    ~SignalMode() override = default;

  private:
    GameUI& ui_;
};

}  // namespace tessera
