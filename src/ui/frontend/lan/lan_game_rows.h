#pragma once
// The rows of the local network's game list, as the browser's news changes them: one row per
// announcement, so two hosts that chose one game id make two rows, and news of that id changes
// (or removes) every row that carries it. A row's taken count is what the host says, kept within
// 0 and the game's places whatever it says.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/lan_discovery.h"
#include "ui/frontend/setup/game_description.h"

namespace tessera::frontend {

struct LanGameRow {
    std::uint32_t gameId = 0;
    std::string address;
    std::uint16_t port = 0;
    GameEntry entry;
    std::uint32_t taken = 0;
    std::uint32_t total = 0;

    bool Full() const { return taken >= total; }
};

// The taken count of an announcement, within 0..total.
std::uint32_t ClampedTaken(const LanGameAdvert& advert);

class LanGameRows {
  public:
    void Add(const LanListedGame& game);
    // Every row of the game's id takes its counts and entry; false when none has the id.
    bool Change(const LanListedGame& game);
    // Removes every row of the id, last first; true when the selected row was among them (the
    // selection is then cleared).
    bool Remove(std::uint32_t gameId);
    void Clear();

    void Select(std::optional<std::size_t> row);
    const LanGameRow* Selected() const;
    std::optional<std::size_t> selection() const { return selected_; }
    const std::vector<LanGameRow>& rows() const { return rows_; }

  private:
    std::vector<LanGameRow> rows_;
    std::optional<std::size_t> selected_;
};

// The row's shown text: the game's name (the entry's first text) with the count in brackets.
// A game whose entry does not read shows an empty name.
std::string LanGameRowText(const LanGameRow& row);

}  // namespace tessera::frontend
