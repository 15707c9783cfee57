// A sound table file of arbitrary bytes: every row read as a definition, an environment preset,
// an effect set and a streamed sound, as the sound data loader reads its twelve files.
#include <cstddef>
#include <cstdint>

#include "base/table_file.h"
#include "sound/sound_definition.h"
#include "sound/sound_effects.h"
#include "sound/sound_name_blocks.h"
#include "sound/stream_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    auto table = ParseDataTable(reinterpret_cast<const char*>(data), size, false);
    if (!table) return 0;
    SoundNameBlocks names;
    for (int row = 1; row < table->GetRowCount() && row < 4096; ++row) {
        NamedSoundEntry entry;
        ReadSoundDefinitionRow(*table, row, entry, names, nullptr);
        ReadEnvironmentPresetRow(*table, row);
        ReadSoundEffectSetRow(*table, row);
        StreamDefinition stream;
        ReadStreamDefinitionRow(*table, row, stream);
    }
    DataTableFile::Release(std::move(table));
    return 0;
}
