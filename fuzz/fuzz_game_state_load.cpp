// The game state's saved form: arbitrary bytes loaded into a game. A load that succeeds must save
// again and load to the same bytes; a load that fails must leave the game as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "game/game.h"
#include "game/game_fixture.h"
#include "platform/objects/memory_stream.h"

namespace fuzz_game_state_load {

using namespace tessera;
namespace po = platform::objects;

bool SameBytes(const po::MemoryStream& a, const po::MemoryStream& b) {
    return a.Length() == b.Length() && std::memcmp(a.Data(), b.Data(), a.Length()) == 0;
}

// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes the seed corpus of the current format and exits, so
// the seeds follow the saved form when it grows.
void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    for (int variant = 0; variant < 2; ++variant) {
        Game game;
        if (variant != 0) testing::FillEveryField(game);
        po::MemoryStream out;
        game.Save(out);
        std::ofstream file(std::string(folder) + "/game_" + std::to_string(variant) + ".bin",
                           std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.Data()), out.Length());
    }
    std::exit(0);
}

}  // namespace fuzz_game_state_load

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_game_state_load::WriteSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_game_state_load;
    Game game;
    game.GetPlayer(3)->AddResource(kStatGold, 7);
    po::MemoryStream before;
    game.Save(before);

    po::MemoryStream in(data, static_cast<std::uint32_t>(size));
    if (!game.Load(in)) {
        po::MemoryStream after;
        game.Save(after);
        if (!SameBytes(before, after)) std::abort();
        return 0;
    }
    po::MemoryStream first;
    game.Save(first);
    Game copy;
    po::MemoryStream again(first.Data(), first.Length());
    if (!copy.Load(again)) std::abort();
    po::MemoryStream second;
    copy.Save(second);
    if (!SameBytes(first, second)) std::abort();
    return 0;
}
