/*
 * Registers the weather columns and reads them by type code and slot. The phase readers share
 * PhaseBase, which turns a phase into its first slot or a negative mark, and each adds its own
 * offset to that. The kind comes from the code alone and needs no row in the table.
 */
#include "objectdata/weather_data_table.h"

#include "base/game_text.h"
#include "objectdata/object_data_names.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = object_data_names;

WeatherDataTable::WeatherDataTable() : ObjectDataTable(names::kWeatherFile, names::kWeatherKeyColumn) {
    // The order of kWeatherColumns fixes the slot numbers used by the enum and by the numbered
    // getters.
    for (const char* const column : names::kWeatherColumns) AddField(column, 0);
}

// The result is the letter's place in kWeatherKindLetters, so reordering the letters renumbers the
// kinds. Case counts: "Rlgt" gives 0, "rlgt" gives -1.
int WeatherDataTable::GetKind(const TypeCode code) {
    const char first = CodeFirstChar(code);
    for (int kind = 0; kind < 3; ++kind) {
        if (names::kWeatherKindLetters[kind] == first) return kind;
    }
    return -1;
}

bool WeatherDataTable::GetName(const TypeCode code, char* buffer, const std::size_t size) const {
    return ReadTypeText(code, kNameSlot, buffer, size);
}

void WeatherDataTable::GetTexturePath(const TypeCode code, char* buffer, const std::size_t size) const {
    char dir[kGameTextSize];
    char file[kGameTextSize];
    GetStringField(code, kTextureDirSlot, dir, sizeof dir);
    GetStringField(code, kTextureFileSlot, file, sizeof file);
    platform::support::StrPrintF(buffer, size, names::kFolderFileFormat, dir, file);
}

// Phase 1 starts at 20 + 7 = 27. Phase 2 fills 34 to 40, ending just before the sound slot 41, so
// a fourth phase would not fit.
int WeatherDataTable::PhaseBase(const int phase) {
    return phase >= 0 && phase < kPhaseCount ? kFirstPhaseSlot + kPhaseSlotCount * phase : -1;
}

std::uint32_t WeatherDataTable::GetPhaseColor(const TypeCode code, const int phase) const {
    const int b = PhaseBase(phase);
    // Alpha is the last of the four slots here, unlike in the water table, where it leads.
    return b < 0 ? 0u : GetColorFields(code, b, b + 1, b + 2, b + 3);
}

float WeatherDataTable::GetPhaseFloat(const TypeCode code, const int phase) const {
    const int b = PhaseBase(phase);
    return b < 0 ? names::kFloatDefault : GetFloatField(code, b + 4);
}

std::int32_t WeatherDataTable::GetPhaseInt1(const TypeCode code, const int phase) const {
    const int b = PhaseBase(phase);
    return b < 0 ? 0 : GetIntField(code, b + 5);
}

std::int32_t WeatherDataTable::GetPhaseInt2(const TypeCode code, const int phase) const {
    const int b = PhaseBase(phase);
    return b < 0 ? 0 : GetIntField(code, b + 6);
}

}  // namespace tessera
