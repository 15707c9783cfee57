// A game entry as a peer sends it (184 bytes; shorter inputs are zero-filled, longer ones cut):
// the codec and the validity rules must never read past a field, and whatever they accept
// writes back into the same entry.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ui/frontend/setup/game_description.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera::frontend;
    GameEntry entry;
    std::memcpy(entry.bytes.data(), data, std::min(size, entry.bytes.size()));
    GameDescription description;
    const int valid = ParseGameDescription(description, entry);
    if (!ReadGameEntry(entry, description)) return 0;
    if (valid != 0 && !IsAcceptedRemotePath(description.mapPath.data())) std::abort();
    GameEntry written;
    WriteGameEntry(description, written);
    GameDescription again;
    if (!ReadGameEntry(written, again) || !(again == description)) std::abort();
    return 0;
}
