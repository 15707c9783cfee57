/*
 * Collects the listed games in round_ while a round runs and swaps them into rows_ when it ends,
 * so readers never see half a round. The selection is kept as a game id and turned into an index
 * on demand, which lets it survive a new order of the rows.
 */
#include "ui/frontend/online/online_game_rows.h"

#include <algorithm>

#include "ui/frontend/controls/text_fitting.h"
#include "ui/frontend/setup/game_description.h"

namespace tessera::frontend {

std::string OnlineGameRowText(const OnlineGameRow& row) {
    // The entry's first text is the game's name; it need not end inside its field.
    char name[kGameNameBytes + 1] = {};
    const auto end = std::find(row.entry.begin(), row.entry.begin() + kGameNameBytes, std::uint8_t{0});
    const std::string raw(row.entry.begin(), end);
    // The limit is one less than the field: the test expects 31 letters from an entry filled with
    // them.
    StripTextMarkup(raw.c_str(), kGameNameBytes - 1, name, sizeof name);
    return name;
}

void OnlineGameRows::Listed(const protocol::ListedGame& game) {
    OnlineGameRow row{game.gameId, game.entry, game.players, game.places, game.listingValue};
    // Dropping id 0 here frees that value to mean "nothing selected" in selectedId_.
    if (row.gameId == 0 || row.openPlaces > kMaxListingValue || OnlineGameRowText(row).empty()) return;
    const auto same = std::find_if(round_.begin(), round_.end(),
                                   [&](const OnlineGameRow& r) { return r.gameId == row.gameId; });
    if (same != round_.end()) {
        *same = row;
        return;
    }
    round_.push_back(row);
}

bool OnlineGameRows::EndRound() {
    rows_ = std::move(round_);
    // A moved-from vector has no promised content, so it is emptied before the next round.
    round_.clear();
    // Selected() already searches the new rows here.
    if (selectedId_ == 0 || Selected() != nullptr) return false;
    selectedId_ = 0;
    return true;
}

void OnlineGameRows::Clear() {
    rows_.clear();
    round_.clear();
    selectedId_ = 0;
}

void OnlineGameRows::Select(const std::optional<std::size_t> index) {
    selectedId_ = index && *index < rows_.size() ? rows_[*index].gameId : 0;
}

std::optional<std::size_t> OnlineGameRows::selection() const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (selectedId_ != 0 && rows_[i].gameId == selectedId_) return i;
    return std::nullopt;
}

const OnlineGameRow* OnlineGameRows::Selected() const {
    const std::optional<std::size_t> index = selection();
    return index ? &rows_[*index] : nullptr;
}

}  // namespace tessera::frontend
