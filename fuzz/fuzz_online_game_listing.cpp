// The online service's game listings as the game list takes them: the bytes are frames of the
// service; every listing's games go into the list's rows, each read frame ends a listing round.
// A row's text stays within the game name's field, the selection names a listed game or none,
// and every listed entry either reads as a game description or is refused.
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes the seeds and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <span>
#include <string>

#include "protocol/online_frame.h"
#include "ui/frontend/online/online_game_rows.h"
#include "ui/frontend/setup/game_description.h"

namespace {

using namespace tessera::protocol;

void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    tessera::frontend::GameDescription description;
    tessera::frontend::SetDescriptionText(description.name, "|cffff0000red|r duel");
    tessera::frontend::SetDescriptionText(description.mapPath, "maps\\twin.tmap");
    tessera::frontend::SetDescriptionText(description.hostName, "alice");
    description.playerCount = 2;
    description.gameFlags = 1;
    tessera::GameDescription entry;
    tessera::frontend::WriteGameEntry(description, entry);
    GameEntryBytes full{};
    full.fill('a');
    const GameListing seeds[] = {
        GameListing{42, {{1, entry.bytes, 1, 2, 1}, {2, full, 0, 12, 12}}},
        GameListing{1, {{1, entry.bytes, 2, 2, 0}, {0, entry.bytes, 1, 2, 1}, {3, entry.bytes, 1, 2, 13}}},
    };
    int index = 0;
    for (const GameListing& listing : seeds) {
        const auto bytes = EncodeFrame(listing, 0, SessionToken{});
        std::ofstream file(std::string(folder) + "/listing_" + std::to_string(++index) + ".bin",
                           std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::exit(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool seeded = (WriteSeedsIfAsked(), true);
    (void)seeded;
    using namespace tessera::frontend;
    FrameSplitter splitter;
    splitter.Append(std::span<const std::uint8_t>(data, size));
    OnlineGameRows rows;
    while (auto frame = splitter.Next()) {
        const DecodedFrame decoded = DecodeFrame(*frame);
        if (decoded.error != FrameError::kNone) continue;
        const auto* listing = std::get_if<GameListing>(&*decoded.message);
        if (listing == nullptr) continue;
        for (const ListedGame& game : listing->games) rows.Listed(game);
        rows.EndRound();
        rows.Select(rows.rows().empty() ? std::nullopt : std::optional<std::size_t>(rows.rows().size() - 1));
        for (const OnlineGameRow& row : rows.rows()) {
            const std::string text = OnlineGameRowText(row);
            if (row.gameId == 0 || text.empty() || text.size() >= kGameNameBytes ||
                row.openPlaces > tessera::frontend::kMaxListingValue)
                std::abort();
            tessera::GameDescription entry;
            std::memcpy(entry.bytes.data(), row.entry.data(), row.entry.size());
            GameDescription read;
            ParseGameDescription(read, entry);
        }
        const OnlineGameRow* selected = rows.Selected();
        if ((selected == nullptr) != rows.rows().empty()) std::abort();
    }
    return 0;
}
