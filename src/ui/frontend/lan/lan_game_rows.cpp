/*
 * Keeps the game rows and the selected index in step as announcements come, change and go, and
 * makes each row's text. The selection is an index into the rows, so whatever removes rows must
 * also correct it.
 */
#include "ui/frontend/lan/lan_game_rows.h"

#include <algorithm>
#include <cstdio>

#include "ui/frontend/controls/text_fitting.h"

namespace tessera::frontend {

// A host that reports 9 taken of 4 gives 4, so the row counts as full and never shows more players
// than places.
std::uint32_t ClampedTaken(const LanGameAdvert& advert) {
    return std::min(advert.taken, advert.total);
}

namespace {

LanGameRow RowOf(const LanListedGame& game) {
    LanGameRow row;
    row.gameId = game.advert.gameId;
    row.address = game.address;
    row.port = game.advert.port;
    row.entry = game.advert.entry;
    row.total = game.advert.total;
    row.taken = ClampedTaken(game.advert);
    return row;
}

}  // namespace

void LanGameRows::Add(const LanListedGame& game) {
    rows_.push_back(RowOf(game));
}

bool LanGameRows::Change(const LanListedGame& game) {
    bool any = false;
    for (std::size_t i = rows_.size(); i-- > 0;) {
        LanGameRow& row = rows_[i];
        // No break after a match, as several rows may share the id. Address and port stay as first
        // announced.
        if (row.gameId != game.advert.gameId) continue;
        row.entry = game.advert.entry;
        row.total = game.advert.total;
        row.taken = ClampedTaken(game.advert);
        any = true;
    }
    return any;
}

bool LanGameRows::Remove(const std::uint32_t gameId) {
    bool selectedGone = false;
    // Walking backwards keeps the unvisited indexes valid after an erase. With ids 5, 7, 5 and row
    // 1 selected, removing 5 erases row 2, then row 0, and the selection drops to 0, still on 7.
    for (std::size_t i = rows_.size(); i-- > 0;) {
        if (rows_[i].gameId != gameId) continue;
        if (selected_ && *selected_ == i) {
            selected_.reset();
            selectedGone = true;
        } else if (selected_ && *selected_ > i) {
            --*selected_;
        }
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return selectedGone;
}

void LanGameRows::Clear() {
    rows_.clear();
    selected_.reset();
}

void LanGameRows::Select(const std::optional<std::size_t> row) {
    // An index past the end becomes no selection, so Selected can index without a check.
    selected_ = row && *row < rows_.size() ? row : std::nullopt;
}

// The pointer is good only until the rows next change.
const LanGameRow* LanGameRows::Selected() const {
    return selected_ ? &rows_[*selected_] : nullptr;
}

std::string LanGameRowText(const LanGameRow& row) {
    GameDescription description;
    std::string name;
    if (ReadGameEntry(row.entry, description)) {
        char plain[kGameNameBytes + 1] = {};
        StripTextMarkup(description.name.data(), kGameNameBytes, plain, sizeof plain);
        name = plain;
    }
    char count[64];
    // Gives "Name (2/4)"; two ten-digit counts still fit the buffer.
    std::snprintf(count, sizeof count, " (%u/%u)", unsigned{row.taken}, unsigned{row.total});
    return name + count;
}

}  // namespace tessera::frontend
