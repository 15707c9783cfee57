// A datagram of the local network's game announcements, as any machine on the network may send
// it: what reads encodes again to the same size, the browser keeps it within its bounds, and the
// game list's row never counts more taken places than the game has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "net/lan_discovery.h"
#include "ui/frontend/lan/lan_game_rows.h"

namespace {

class Rows final : public tessera::LanGameBrowser::Listener {
  public:
    void OnGameAnnounced(const tessera::LanListedGame& game) override { rows.Add(game); }
    void OnGameChanged(const tessera::LanListedGame& game) override { rows.Change(game); }
    void OnGameGone(const tessera::LanListedGame& game) override { rows.Remove(game.advert.gameId); }
    tessera::frontend::LanGameRows rows;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    tessera::LanGameAdvert advert;
    if (tessera::DecodeLanGameAdvert(bytes, advert) &&
        tessera::EncodeLanGameAdvert(advert).size() != tessera::kLanAdvertBytes)
        std::abort();
    Rows rows;
    tessera::LanGameBrowser browser(rows);
    browser.Receive(bytes, "192.0.2.1", 1);
    browser.Receive(bytes, "192.0.2.2", 2);
    if (browser.games().size() > tessera::LanGameBrowser::kMaxGames) std::abort();
    for (const tessera::frontend::LanGameRow& row : rows.rows.rows()) {
        if (row.taken > row.total) std::abort();
        (void)tessera::frontend::LanGameRowText(row);
    }
    return 0;
}
