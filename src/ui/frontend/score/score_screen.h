#pragma once
// The screen after a game: one row per player who took part with its name, colour, team and
// result, and the game's statistics on four pages picked by tabs. A column header orders the
// rows by that column (largest first), the team box by team; each column's largest value is
// highlighted. Continue, Escape or Enter return to the front end's return row.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/layout_frame.h"
#include "ui/frontend/score/score_table.h"

namespace tessera {

class ControlFrame;
class CheckBoxFrame;
class TextFrame;
class ReplaySaveDialog;

class ScoreScreen final : public LayoutFrame, public platform::objects::EventListener {
  public:
    // Handler numbers: tabs 0..3, column headers 5..9, the team box 10, Save replay 11, Continue 13.
    static constexpr std::int32_t kFirstTabHandler = 0;
    static constexpr std::int32_t kFirstHeaderHandler = 5;
    static constexpr std::int32_t kTeamOrderHandler = 10;
    static constexpr std::int32_t kSaveReplayHandler = 11;
    static constexpr std::int32_t kContinueHandler = 13;

    explicit ScoreScreen(Frame* parent);

    // Takes the players from the screen manager's transfer block (none without one); fails when
    // a named child of the screen or of a player row is missing.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    void OnKeyDown(FrameKeyEvent& event) override;

    void SelectPage(int page);
    void OrderByColumn(int column);
    void OrderByTeam();
    void Leave();

    // What the replay dialog asks of its owner: Escape and Enter back, the screen's buttons
    // enabled or not while it is open, and the word that the replay is saved (no second offer).
    void BindKeys();
    void EnableOwnFrames(bool enabled);
    void ReplaySaved();
    ReplaySaveDialog* replayDialog() const;

    int page() const { return page_; }
    // Display position of each listed player.
    const std::vector<int>& positions() const { return positions_; }
    const std::vector<frontend::ScorePlayer>& players() const { return players_; }
    // The cell of a listed player's row (0..4); null outside them.
    TextFrame* Cell(int player, int column) const;
    TextFrame* TeamText(int player) const;
    TextFrame* ResultText(int player) const;
    LayoutFrame* Row(int player) const;

  protected:
    ~ScoreScreen() override;

  private:
    enum Child : std::size_t {
        kGameTime,
        kBanner,
        kPageTitle,
        kRowArea,
        kTeamOrder,
        kContinue,
        kSaveReplay,
        kReplaySaved,
        kFirstTab,
        kFirstHeader = kFirstTab + 4,
        kFirstColumnTitle = kFirstHeader + 5,
        kChildCount = kFirstColumnTitle + 5,
    };
    struct PlayerRow {
        LayoutFramePtr frame;
        std::array<LayoutFrame*, 9> children{};
    };

    bool BuildRows(std::int32_t context);
    void FillRow(std::size_t player);
    void PlaceRows();
    void FillPage();
    void CheckHeaders(int column, bool team);
    ControlFrame* Control(std::size_t child) const;
    TextFrame* RowText(int player, std::size_t child) const;

    std::array<LayoutFrame*, kChildCount> children_{};
    std::vector<frontend::ScorePlayer> players_;
    std::vector<PlayerRow> rows_;
    std::vector<int> positions_;
    std::array<int, frontend::kScorePages> sortColumns_ = {3, 4, 0, 0};
    int page_ = 0;
    bool sorted_ = true;
    int localPlayer_ = -1;
    bool leaving_ = false;
    LayoutFramePtr replayDialog_;
};

}  // namespace tessera
