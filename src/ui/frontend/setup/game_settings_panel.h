#pragma once
// The game settings: a panel of five check boxes and two choice menus that edits a game's
// settings word, and its read-only counterpart, the summary, that shows how a game's settings
// differ from the standard ones (hidden for the standard word).

#include <array>
#include <cstdint>

#include "ui/frames/layout_frame.h"

namespace tessera {

class CheckBoxFrame;
class ControlFrame;
class PopupMenuFrame;
class TextFrame;

class GameSettingsPanel final : public LayoutFrame {
  public:
    static constexpr int kSettings = 7;
    explicit GameSettingsPanel(Frame* parent);
    // Fails when one of its fourteen frames is missing; the controls then show the default word.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    std::uint32_t GetFlags() const;
    void SetFlags(std::uint32_t flags);
    // Setting n (0..6): its label and its control together.
    void EnableSetting(int n, bool on);
    bool IsSettingEnabled(int n) const;

  protected:
    ~GameSettingsPanel() override = default;

  private:
    std::array<LayoutFrame*, kSettings> labels_{};
    std::array<CheckBoxFrame*, 5> boxes_{};
    std::array<PopupMenuFrame*, 2> menus_{};
    ControlFrame* Control(int n) const;
};

class GameSettingsSummary final : public LayoutFrame {
  public:
    explicit GameSettingsSummary(Frame* parent);
    // Fails when one of its seven text frames is missing; hidden afterwards.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    using LayoutFrame::Show;
    void Show(std::uint32_t flags);
    TextFrame* line(int index) const { return lines_[static_cast<std::size_t>(index)]; }

  protected:
    ~GameSettingsSummary() override = default;

  private:
    std::array<TextFrame*, 7> lines_{};
};

}  // namespace tessera
