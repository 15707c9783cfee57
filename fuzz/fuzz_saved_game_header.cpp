// The saved-game header and the framing of the parts after it: arbitrary bytes read as a saved
// game's file. A header that reads must write again, with the bytes after it, to bytes that
// read to the same header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ui/frontend/saves/saved_game_file.h"
#include "ui/game/menu/saved_game_body.h"

namespace fuzz_saved_game_header {

using namespace tessera::frontend;

SavedGameHeader HeaderOf(const SavedGameFile& file) {
    SavedGameHeader header;
    header.mapPath = file.mapPath();
    header.setupRecord = file.setupRecord();
    header.slotBytes.assign(file.slotBytes().begin(), file.slotBytes().end());
    header.gameTime = file.gameTime();
    header.mapCheckValue = file.mapCheckValue();
    header.networkStartValue = file.networkStartValue();
    header.unusedValue = file.unusedValue();
    header.description = file.description();
    return header;
}

// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes the seed corpus of the current format and exits.
void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    GameDescription setup;
    SetDescriptionText(setup.name, "Seed");
    SetDescriptionText(setup.mapPath, "maps\\demo.tmap");
    SetDescriptionText(setup.hostName, "Host");
    SavedGameHeader header;
    header.mapPath = "maps\\demo.tmap";
    WriteGameDescription(header.setupRecord, setup);
    SetupSlotList slots;
    slots.records.push_back({1, 100, kSlotOccupied, kControllerHuman, 0, 0, 1});
    slots.mapPlayerCount = 1;
    header.slotBytes = WriteSetupSlotList(slots);
    header.mapCheckValue = 0x1234;
    header.description = "seed";
    // The second body: four empty parts and a short camera part after them.
    const std::vector<std::uint8_t> bodies[] = {
        {1, 0, 0, 0, 7},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x43, 0x41, 0x52, 0x4D, 3, 0, 0, 0, 1, 2, 3},
    };
    for (int i = 0; i < 2; ++i) {
        const std::vector<std::uint8_t> bytes = WriteSavedGameBytes(header, bodies[i], 4482);
        std::ofstream file(std::string(folder) + "/header_" + std::to_string(i) + ".bin",
                           std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::exit(0);
}

}  // namespace fuzz_saved_game_header

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_saved_game_header::WriteSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_saved_game_header;
    SavedGameFile file;
    if (file.ReadHeader(std::span(data, size)) == 0) {
        if (file.valid() || !file.Body().empty()) std::abort();
        return 0;
    }
    // The parts' framing is read whole or refused, never past the bytes.
    tessera::IsWholeSavedGameBody(file.Body());
    const std::vector<std::uint8_t> again = WriteSavedGameBytes(HeaderOf(file), file.Body(), file.build());
    SavedGameFile copy;
    if (copy.ReadHeader(again) != 1 || copy.mapPath() != file.mapPath() ||
        copy.description() != file.description() || copy.setupRecord() != file.setupRecord() ||
        copy.mapCheckValue() != file.mapCheckValue() || copy.Body().size() != file.Body().size())
        std::abort();
    return 0;
}
