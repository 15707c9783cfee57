#pragma once
// The dialog of the players the game waits for: one row per player slot of the game, the shown
// rows packed at the top, a countdown and the button that drops the players. A row shows its
// player's colour (a fixed texture for an observer) and name.

#include <array>
#include <cstdint>
#include <string>

#include "ui/frames/dialog_frame.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class BackdropFrame;
class ControlFrame;
class TextFrame;

namespace waiting_dialog_names {
inline constexpr const char* kDefinition = "WaitingPlayersDialog";
inline constexpr const char* kRowDefinition = "WaitingPlayerRow";
inline constexpr const char* kTitleText = "WaitingPlayersTitle";
inline constexpr const char* kCountdownText = "WaitingPlayersCountdown";
inline constexpr const char* kDropButton = "WaitingPlayersDropButton";
inline constexpr const char* kRowSwatch = "WaitingPlayerSwatch";
inline constexpr const char* kRowName = "WaitingPlayerName";
// The name of a player without one; "%d" stands for the player's number.
inline constexpr const char* kDefaultNameFormat = "WaitingDefaultName";
// The game constants of the rows' layout: the spacing between rows and the margin above them.
inline constexpr const char* kSection = "Interface";
inline constexpr const char* kRowSpacingKey = "WaitingRowSpacing";
inline constexpr const char* kRowTopMarginKey = "WaitingRowTopMargin";
inline constexpr const char* kObserverTexture = "textures\\players\\Color04Tint.tga";
}  // namespace waiting_dialog_names

inline constexpr int kWaitingRows = 12;
inline constexpr int kNoWaitingPlayer = 16;

class WaitingPlayerRow final : public LayoutFrame {
  public:
    explicit WaitingPlayerRow(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void SetPlayer(int player);
    int player() const { return player_; }
    // A row is free while it is hidden itself, whatever its dialog is.
    bool IsFree() const { return (flags() & kFrameHidden) != 0; }
    TextFrame* nameText() const { return nameText_; }

  protected:
    ~WaitingPlayerRow() override = default;

  private:
    BackdropFrame* swatch_ = nullptr;
    TextFrame* nameText_ = nullptr;
    int player_ = kNoWaitingPlayer;
};

class WaitingPlayersDialog final : public DialogFrame {
  public:
    explicit WaitingPlayersDialog(Frame* parent);
    // Makes one hidden row per player slot (at most 12) and binds the texts and the button.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    void SetTitle(const char* text);
    void SetSeconds(std::uint32_t seconds);
    void EnableDropButton(bool enable);
    // The first free row takes the player; with every row shown nothing changes.
    void AddPlayer(int player);
    // The later shown rows move up one, so that the shown rows stay packed at the top.
    void RemovePlayer(int player);
    void HideAllRows();

    WaitingPlayerRow* row(int index) const;
    TextFrame* countdownText() const { return countdownText_; }
    ControlFrame* dropButton() const { return dropButton_; }

  protected:
    ~WaitingPlayersDialog() override;

  private:
    std::array<platform::objects::RefPtr<WaitingPlayerRow>, kWaitingRows> rows_{};
    TextFrame* titleText_ = nullptr;
    TextFrame* countdownText_ = nullptr;
    ControlFrame* dropButton_ = nullptr;
};

}  // namespace tessera
