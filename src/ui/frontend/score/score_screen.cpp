/*
 * Shows the result of a finished game as a table with a row for each player and tabs for its
 * pages. Loading copies the score snapshot out of the screen manager, builds the rows and selects
 * page 0. After that, clicks on a tab, a column header or the team order all end in SelectPage,
 * which sets the titles, ranks the players and refills the cells. Rows stay stored in player
 * order, and positions_ says at which place each one is drawn. The Continue button and the keys
 * both go through Leave, which acts only once.
 */
#include "ui/frontend/score/score_screen.h"

#include <string>

#include "base/ini_registry.h"
#include "net/net_session.h"
#include "platform/support/debug_log.h"
#include "sound/sound_plays.h"
#include "ui/frames/backdrop_frame.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/replays/replay_save_dialog.h"
#include "ui/frontend/score/score_names.h"
#include "ui/frontend/score/score_snapshot.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_names.h"

namespace tessera {
namespace {

namespace names = score_names;
using platform::objects::Event;

constexpr std::size_t kTextSize = 260;
constexpr FramePoint kPointTopLeft = 0;
constexpr std::uint32_t kWinnerColour = 0xFFEECC48;
constexpr std::uint32_t kPlainColour = 0xFFFFFFFF;
constexpr std::uint32_t kHighlightColour = 0xFFFFDB47;
// The highlighted cells stand a little larger than the others.
constexpr float kHighlightGrowth = 1.25f;
// These are indices into names::kRowChildren and must keep its order. The cells follow one another
// from kFirstCell, so column 2 is child 4 + 2 = 6, "ScoreRowCell2".
enum RowChild : std::size_t { kName, kTeam, kResult, kColour, kFirstCell };

std::string DefinitionText(const char* const name) {
    char text[kTextSize];
    // The buffer is read only when the lookup succeeded; a name without a string gives an empty
    // text.
    return GetDefinitionString(name, text, sizeof text) != 0 ? text : "";
}

void ShowFrame(LayoutFrame* const frame, const bool shown) {
    // Null is accepted because SelectPage passes the result of a cast that can fail.
    if (frame == nullptr) return;
    frame->ShowOrHide(shown);
}

void SetChecked(ControlFrame* const box, const bool checked) {
    if (box == nullptr) return;
    if (checked) {
        box->SetStateBits(kControlChecked);
    } else {
        box->ClearStateBits(kControlChecked);
    }
}

}  // namespace

ScoreScreen::ScoreScreen(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

ScoreScreen::~ScoreScreen() {
    // Covers a screen destroyed without going through Leave, so that the registry keeps no key
    // bound to a dead frame.
    FrameRegistry::Unregister(this);
}

ControlFrame* ScoreScreen::Control(const std::size_t child) const {
    // Null when the child is another kind of frame. Loading checks the tabs, headers, team order,
    // Continue and Save Replay once, and later code relies on that and uses them without a test.
    return dynamic_cast<ControlFrame*>(children_[child]);
}

bool ScoreScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    for (std::size_t n = 0; n < kChildCount; ++n) {
        children_[n] = dynamic_cast<LayoutFrame*>(GetFrameByName(names::kScreenChildren[n], context));
        if (children_[n] == nullptr) {
            platform::support::DebugLog(platform::support::LogLevel::kWarning, "%s lacks its child %s",
                                        names::kScreenDefinition, names::kScreenChildren[n]);
            return false;
        }
    }
    // Tabs and headers are neighbours in the name list (8 to 11 and 12 to 16), so a single range
    // checks both groups.
    for (std::size_t n = kFirstTab; n < kFirstColumnTitle; ++n) {
        if (Control(n) == nullptr) return false;
    }
    if (Control(kTeamOrder) == nullptr || Control(kContinue) == nullptr || Control(kSaveReplay) == nullptr)
        return false;
    // Bound only after the controls have been checked, since a key press leads to Leave, which
    // uses the Continue button.
    BindKeys();
    for (int tab = 0; tab < frontend::kScorePages; ++tab) {
        ControlFrame* const button = Control(kFirstTab + static_cast<std::size_t>(tab));
        button->SetBehaviourBits(kControlNeverFocus);
        // The handler value carries the index: a click on tab 2 arrives in OnEvent as
        // kFirstTabHandler + 2, and the subtraction there gives page 2 again. The headers work in
        // the same way.
        button->SetHandler(kControlClickEvent, this, kFirstTabHandler + tab, true);
    }
    for (int column = 0; column < frontend::kScoreColumns; ++column) {
        ControlFrame* const header = Control(kFirstHeader + static_cast<std::size_t>(column));
        header->SetBehaviourBits(kControlNeverFocus);
        header->SetHandler(kCheckChangedEvent, this, kFirstHeaderHandler + column, true);
    }
    Control(kTeamOrder)->SetBehaviourBits(kControlNeverFocus);
    Control(kTeamOrder)->SetHandler(kCheckChangedEvent, this, kTeamOrderHandler, true);
    Control(kSaveReplay)->SetHandler(kControlClickEvent, this, kSaveReplayHandler, true);
    Control(kContinue)->SetHandler(kControlClickEvent, this, kContinueHandler, true);
    children_[kReplaySaved]->Hide();

    std::uint32_t gameTimeMs = 0;
    if (ScreenManager* const screens = FindScreenManager()) {
        // The values are copied before ClearTransfer runs, so nothing here points into the block
        // afterwards. Without a score snapshot the screen still loads, with a game time of 0.
        if (auto* const score = dynamic_cast<frontend::ScoreSnapshot*>(screens->transferBlock())) {
            players_ = score->players;
            localPlayer_ = score->localPlayer;
            gameTimeMs = score->gameTimeMs;
        }
        screens->ClearTransfer();
    }
    if (players_.size() > static_cast<std::size_t>(frontend::kMaxScorePlayers))
        players_.resize(static_cast<std::size_t>(frontend::kMaxScorePlayers));
    if (auto* const time = dynamic_cast<TextFrame*>(children_[kGameTime]))
        time->SetText(frontend::FormatScoreTime(DefinitionText(names::kTimeFormatString), gameTimeMs).c_str());
    if (!BuildRows(context)) return false;
    if (auto* const banner = dynamic_cast<TextFrame*>(children_[kBanner])) {
        // A negative index, or one cut off by the trim of the player list above, counts as unknown
        // and gives an empty banner.
        const bool known = localPlayer_ >= 0 && static_cast<std::size_t>(localPlayer_) < players_.size();
        const frontend::ScorePlayer* const local =
            known ? &players_[static_cast<std::size_t>(localPlayer_)] : nullptr;
        // Neither a victory nor a defeat for a local player whose game has no result.
        const char* const text = local == nullptr || local->undecided ? ""
                                 : local->won                         ? names::kVictoryString
                                                                      : names::kDefeatString;
        banner->SetText(text[0] != '\0' ? DefinitionText(text).c_str() : "");
    }
    replayDialog_ = CreateFrameFromDefinition(names::kReplayDialogDefinition, this, 0, context);
    // The dialog is optional. If it was not created or has another type, the screen still loads,
    // and the Save Replay button is hidden and disabled below.
    if (auto* const dialog = dynamic_cast<ReplaySaveDialog*>(replayDialog_.Get())) {
        dialog->Hide();
        dialog->SetOwner(this);
    }
    // Only the replay of a finished game is offered.
    if (replayDialog() == nullptr || !NetHasSavedReplay()) {
        children_[kSaveReplay]->Hide();
        Control(kSaveReplay)->SetEnabled(false);
    }
    OrderByColumn(sortColumns_[0]);
    // Selecting a page also ranks the rows and fills the cells, so no further call is needed to
    // show the first values.
    SelectPage(0);
    Control(kContinue)->SetEnabled(true);
    // The cursor of the front end, read again as the manager does when it changes rows.
    if (ScreenManager* const screens = FindScreenManager()) {
        GetIniRegistry().SetCurrentSection(screen_names::kIniSection);
        screens->LoadCursorModel();
    }
    return true;
}

bool ScoreScreen::BuildRows(const std::int32_t context) {
    rows_.clear();
    for (std::size_t p = 0; p < players_.size(); ++p) {
        PlayerRow row;
        // The rows share their child names, so each needs a context of its own for the lookup by
        // name. For context 3, player 0 gets 49 and player 2 gets 51; sixteen players fit before
        // the range of context 4 begins at 65.
        const auto rowContext = static_cast<std::int32_t>(context * 16 + static_cast<std::int32_t>(p) + 1);
        row.frame = CreateFrameFromDefinition(names::kRowDefinition, children_[kRowArea], 0, rowContext);
        if (row.frame == nullptr) return false;
        for (std::size_t n = 0; n < row.children.size(); ++n) {
            row.children[n] = dynamic_cast<LayoutFrame*>(GetFrameByName(names::kRowChildren[n], rowContext));
            // Every child except the colour must be a text frame, because the code that fills and
            // returns them casts without a check.
            const bool text = n != kColour;
            if (row.children[n] == nullptr || (text && dynamic_cast<TextFrame*>(row.children[n]) == nullptr)) {
                platform::support::DebugLog(platform::support::LogLevel::kWarning, "%s lacks its child %s",
                                            names::kRowDefinition, names::kRowChildren[n]);
                return false;
            }
        }
        // Stored before it is filled, as FillRow reads the row back from rows_.
        rows_.push_back(std::move(row));
        FillRow(p);
    }
    positions_.assign(players_.size(), 0);
    // Player order is only a start, so that PlaceRows has a position for each row; the ranking
    // replaces it when a page is selected.
    for (std::size_t p = 0; p < positions_.size(); ++p) positions_[p] = static_cast<int>(p);
    PlaceRows();
    return true;
}

void ScoreScreen::FillRow(const std::size_t player) {
    const frontend::ScorePlayer& record = players_[player];
    const PlayerRow& row = rows_[player];
    auto* const name = static_cast<TextFrame*>(row.children[kName]);
    name->SetText(record.name.c_str());
    name->SetColor(record.won ? kWinnerColour : kPlainColour);
    auto* const team = static_cast<TextFrame*>(row.children[kTeam]);
    if (record.team == frontend::kScoreNoTeam) {
        team->Hide();
    } else {
        // Teams count from 0 in the record and from 1 on the screen, so team 0 is shown as 1.
        team->SetTextFromInt(record.team + 1);
        team->Show();
    }
    // A player who neither won nor lost gets no result word.
    auto* const result = static_cast<TextFrame*>(row.children[kResult]);
    result->SetText(
        record.undecided ? "" : DefinitionText(record.won ? names::kWonString : names::kLostString).c_str());
    result->ShowOrHide(!record.undecided);
    // A colour child that is not a backdrop is accepted and simply gets no texture.
    if (auto* const swatch = dynamic_cast<BackdropFrame*>(row.children[kColour])) {
        const std::uint32_t colour = static_cast<std::uint32_t>(record.colour);
        const std::string texture =
            frontend::FillNumberPattern(DefinitionText(names::kColourTextureString), {&colour, 1}, kTextSize);
        swatch->SetTextures(texture.c_str(), 0, false, nullptr, true);
    }
}

void ScoreScreen::PlaceRows() {
    for (std::size_t p = 0; p < rows_.size(); ++p) {
        LayoutFrame& frame = *rows_[p].frame;
        // The old anchor points go first; otherwise a moved row would still be tied to its
        // previous place.
        ClearFramePoints(frame, true);
        // positions_[p] is the place of player p, not the player at place p. Places count
        // downwards from the top: a row height of 0.02 and place 3 give an offset of -0.06.
        const float offset = -frame.GetHeight() * static_cast<float>(positions_[p]);
        SetFramePoint(frame, kPointTopLeft, *children_[kRowArea], kPointTopLeft, 0.0f, offset, true);
    }
}

// The headers and the team order behave as one group. When team is true the column is ignored,
// which is why OrderByTeam can pass -1.
void ScoreScreen::CheckHeaders(const int column, const bool team) {
    for (int c = 0; c < frontend::kScoreColumns; ++c)
        SetChecked(Control(kFirstHeader + static_cast<std::size_t>(c)), !team && c == column);
    SetChecked(Control(kTeamOrder), team);
}

void ScoreScreen::OrderByColumn(const int column) {
    CheckHeaders(column, false);
    // Remembered for the current page alone, so page_ must already name the page whose columns are
    // being sorted.
    sortColumns_[static_cast<std::size_t>(page_)] = column;
    positions_ = frontend::RankByColumn(players_, page_, column);
    PlaceRows();
}

void ScoreScreen::OrderByTeam() {
    CheckHeaders(-1, true);
    positions_ = frontend::RankByTeam(players_);
    PlaceRows();
}

void ScoreScreen::SelectPage(const int page) {
    if (page < 0 || page >= frontend::kScorePages) return;
    // The tab of the shown page is disabled and all others are enabled, so the disabled one marks
    // the current page.
    for (int tab = 0; tab < frontend::kScorePages; ++tab)
        Control(kFirstTab + static_cast<std::size_t>(tab))->SetEnabled(tab != page);
    const int columns = frontend::ScorePageColumns(page);
    // A page may use fewer columns than the table has. The spare headers and titles are hidden,
    // and they are shown again when a page that needs them is selected.
    for (int c = 0; c < frontend::kScoreColumns; ++c) {
        const bool used = c < columns;
        ShowFrame(children_[kFirstHeader + static_cast<std::size_t>(c)], used);
        auto* const title = dynamic_cast<TextFrame*>(children_[kFirstColumnTitle + static_cast<std::size_t>(c)]);
        ShowFrame(title, used);
        if (title != nullptr && used) {
            const std::string key = std::string(names::kPageNames[page]) + "Column" + std::to_string(c);
            title->SetText(DefinitionText(key.c_str()).substr(0, 63).c_str());
        }
    }
    if (auto* const heading = dynamic_cast<TextFrame*>(children_[kPageTitle]))
        heading->SetText(DefinitionText(names::kPageNames[page]).c_str());
    // Set before the ordering and FillPage, which both read page_.
    page_ = page;
    // The choice between column and team order holds for all pages, while the column itself is
    // kept per page.
    if (sorted_) {
        OrderByColumn(sortColumns_[static_cast<std::size_t>(page)]);
    } else {
        OrderByTeam();
    }
    FillPage();
}

void ScoreScreen::FillPage() {
    // Indexed by column first and then by player, the other way round from rows_.
    const std::vector<std::vector<bool>> lit = frontend::ScoreHighlights(players_, page_);
    const std::string twoNumbers = DefinitionText(names::kTwoNumberFormatString);
    for (std::size_t p = 0; p < rows_.size(); ++p) {
        for (int c = 0; c < frontend::kScoreColumns; ++c) {
            auto* const cell = static_cast<TextFrame*>(rows_[p].children[kFirstCell + static_cast<std::size_t>(c)]);
            const frontend::ScoreCell value = frontend::ScorePageCell(players_[p], page_, c);
            if (!value.shown) {
                // A cell without a value keeps its old text but is hidden; the Show at the end of
                // the loop brings it back on a page that uses it.
                cell->Hide();
                continue;
            }
            if (value.twoNumbers) {
                const std::uint32_t both[2] = {value.value, value.second};
                cell->SetText(frontend::FillNumberPattern(twoNumbers, both, 1024).c_str());
            } else {
                cell->SetTextFromInt(static_cast<std::int32_t>(value.value));
            }
            const bool highlighted = lit[static_cast<std::size_t>(c)][p];
            cell->SetColor(highlighted ? kHighlightColour : kPlainColour);
            // Taken from the name and not from the cell, whose height may already be enlarged.
            // Growing the cell's own height would add up with each refill: 0.01, 0.0125, 0.015625.
            const float height = static_cast<TextFrame*>(rows_[p].children[kName])->GetFontHeight();
            cell->SetFontHeight(highlighted ? height * kHighlightGrowth : height);
            cell->Show();
        }
    }
}

TextFrame* ScoreScreen::Cell(const int player, const int column) const {
    if (player < 0 || static_cast<std::size_t>(player) >= rows_.size() || column < 0 ||
        column >= frontend::kScoreColumns)
        return nullptr;
    return static_cast<TextFrame*>(rows_[static_cast<std::size_t>(player)].children[kFirstCell + static_cast<std::size_t>(column)]);
}

TextFrame* ScoreScreen::RowText(const int player, const std::size_t child) const {
    if (player < 0 || static_cast<std::size_t>(player) >= rows_.size()) return nullptr;
    // The child index is not checked, and kColour must not be passed, because that frame need not
    // be a text frame.
    return static_cast<TextFrame*>(rows_[static_cast<std::size_t>(player)].children[child]);
}

TextFrame* ScoreScreen::TeamText(const int player) const {
    return RowText(player, kTeam);
}

TextFrame* ScoreScreen::ResultText(const int player) const {
    return RowText(player, kResult);
}

LayoutFrame* ScoreScreen::Row(const int player) const {
    if (player < 0 || static_cast<std::size_t>(player) >= rows_.size()) return nullptr;
    return rows_[static_cast<std::size_t>(player)].frame.Get();
}

void ScoreScreen::Leave() {
    // A key press and a click on Continue can both arrive before the screen is gone; the flag
    // makes sure that the front end is restored once.
    if (leaving_) return;
    leaving_ = true;
    Control(kContinue)->SetEnabled(false);
    FrameRegistry::Unregister(this);
    if (ScreenManager* const screens = FindScreenManager()) screens->RestoreFrontEnd();
}

void ScoreScreen::BindKeys() {
    FrameRegistry::Register(this, kKeyEscape);
    FrameRegistry::Register(this, kKeyEnter);
}

void ScoreScreen::EnableOwnFrames(const bool enabled) {
    // The Save Replay button is enabled only while it is visible. Once it has been hidden, because
    // there is no replay or one was just saved, enabling the frames again does not revive it.
    for (const std::size_t child : {static_cast<std::size_t>(kContinue), static_cast<std::size_t>(kSaveReplay)})
        Control(child)->SetEnabled(enabled && (child != kSaveReplay || children_[kSaveReplay]->IsVisible()));
}

void ScoreScreen::ReplaySaved() {
    Control(kSaveReplay)->SetEnabled(false);
    children_[kSaveReplay]->Hide();
    children_[kReplaySaved]->Show();
}

ReplaySaveDialog* ScoreScreen::replayDialog() const {
    // Null both when no frame was created and when it has another type, so callers test the result
    // before using it.
    return dynamic_cast<ReplaySaveDialog*>(replayDialog_.Get());
}

void ScoreScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape && event.key != kKeyEnter) return;
    // While the dialog is open these keys do nothing here; otherwise closing or confirming it by
    // key could leave the score screen as well.
    if (replayDialog() != nullptr && replayDialog()->IsVisible()) return;
    PlayInterfaceSoundA();
    Leave();
}

int ScoreScreen::OnEvent(const std::int32_t value, Event* /*event*/) {
    if (value >= kFirstTabHandler && value < kFirstTabHandler + frontend::kScorePages) {
        PlayInterfaceSoundA();
        SelectPage(value - kFirstTabHandler);
        return 1;
    }
    if (value >= kFirstHeaderHandler && value < kFirstHeaderHandler + frontend::kScoreColumns) {
        PlayInterfaceSoundB();
        sorted_ = true;
        // Stored before SelectPage, which reads it back to rank the rows. Selecting the same page
        // again also sets all the check marks, so a header that the click unticked is ticked
        // again.
        sortColumns_[static_cast<std::size_t>(page_)] = value - kFirstHeaderHandler;
        SelectPage(page_);
        return 1;
    }
    switch (value) {
        case kTeamOrderHandler:
            PlayInterfaceSoundB();
            // The columns remembered for the pages are kept, so after a later header click the
            // other pages sort by their own columns again.
            sorted_ = false;
            SelectPage(page_);
            return 1;
        case kContinueHandler:
            Leave();
            return 1;
        case kSaveReplayHandler:
            if (replayDialog() != nullptr && Control(kSaveReplay)->IsEnabled()) replayDialog()->SetVisible(true);
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
