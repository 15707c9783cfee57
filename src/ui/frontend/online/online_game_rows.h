#pragma once
// The games of the online service's listing, as the game list shows them: the service answers
// every round of the listing with the open games, one by one, and then the round's end; a game
// that a finished round no longer holds has gone. The selection follows its game by id.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/online_messages.h"

namespace tessera::frontend {

struct OnlineGameRow {
    std::uint32_t gameId = 0;
    protocol::GameEntryBytes entry{};
    std::uint8_t players = 0;
    std::uint8_t places = 0;
    std::uint32_t openPlaces = 0;  // the listing value
};

// The greatest listing value of a game this client lists.
inline constexpr std::uint32_t kMaxListingValue = 12;

// The row's text: the game's name without its markup; empty when the entry holds no name.
std::string OnlineGameRowText(const OnlineGameRow& row);

class OnlineGameRows {
  public:
    // A game of the round under way; a game without an id or a name, or with a listing value
    // above kMaxListingValue, is not listed.
    void Listed(const protocol::ListedGame& game);
    // The round's games become the rows (in the order they came). True when the selected game
    // was among those that went, which clears the selection.
    bool EndRound();
    void Clear();

    const std::vector<OnlineGameRow>& rows() const { return rows_; }
    void Select(std::optional<std::size_t> index);
    std::optional<std::size_t> selection() const;
    const OnlineGameRow* Selected() const;

  private:
    std::vector<OnlineGameRow> rows_;
    std::vector<OnlineGameRow> round_;
    std::uint32_t selectedId_ = 0;
};

}  // namespace tessera::frontend
