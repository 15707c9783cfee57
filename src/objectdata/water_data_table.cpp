/*
 * Registers the water columns with the base table at construction, then answers reads by type code
 * and slot number. The frame rate and the repeat pass a check on the way out, and a value that
 * fails it is replaced by a default and reported. Shore paths combine several cells of one row and
 * may draw from the casual generator, the one state a read here can advance.
 */
#include "objectdata/water_data_table.h"

#include <cmath>

#include "base/c_random.h"
#include "base/game_text.h"
#include "objectdata/object_data_names.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = object_data_names;
namespace support = platform::support;

namespace {

// A slot without a column name prints as an empty string, since a null argument for a text
// conversion is undefined behaviour.
void WarnUnusable(const ObjectDataTable& table, const TypeCode code, const int slot) {
    const char* const column = table.GetSlotColumnName(slot);
    char line[kGameTextSize];
    support::StrPrintF(line, sizeof line, names::kWaterValueWarningFormat, CodeChars(code).c_str(),
                       column != nullptr ? column : "");
    WarnOnce(line, 1);
}

}  // namespace

WaterDataTable::WaterDataTable() : ObjectDataTable(names::kWaterFile, names::kWaterKeyColumn) {
    // Slots are numbered in the order the fields are added, so kWaterColumns has to run in the
    // order of the Slot enum.
    for (const char* const column : names::kWaterColumns) AddField(column, 0);
}

// NaN and infinity both give the default: infinity would pass the comparison with 0, so isfinite
// has to turn it away.
float WaterDataTable::GetFrameRate(const TypeCode code) const {
    const float rate = GetFloatField(code, kFrameRateSlot);
    // The frame period divides by the rate and the frame number by the period.
    if (std::isfinite(rate) && rate > 0.0f) return rate;
    WarnUnusable(*this, code, kFrameRateSlot);
    return names::kDefaultWaterFrameRate;
}

std::int32_t WaterDataTable::GetRepeat(const TypeCode code) const {
    const std::int32_t repeat = GetIntField(code, kRepeatSlot);
    // Texture coordinates and scroll speeds divide by the repeat.
    if (repeat >= 1) return repeat;
    WarnUnusable(*this, code, kRepeatSlot);
    return names::kDefaultWaterRepeat;
}

void WaterDataTable::ReadTriple(const TypeCode code, const int firstSlot, float out[3]) const {
    for (int i = 0; i < 3; ++i) out[i] = GetFloatField(code, firstSlot + i);
}

std::uint32_t WaterDataTable::ReadColor(const TypeCode code, const int alphaSlot) const {
    // Alpha comes first in the table but last in the call: for colour 1 the slots passed are 27,
    // 28, 29, then 26.
    return GetColorFields(code, alphaSlot + 1, alphaSlot + 2, alphaSlot + 3, alphaSlot);
}

std::int32_t WaterDataTable::GetShoreModelCount(const TypeCode code, const int kind) const {
    // Without this guard kind 3 would read slot 20 + 6 + 1 = 27, the red of colour 1, as a count.
    if (kind < 0 || kind >= kShoreKindCount) return 0;
    return GetIntField(code, kFirstShoreSlot + 2 * kind + 1);
}

int WaterDataTable::GetShoreModelPath(const TypeCode code, const int kind, char* buffer,
                                      const std::size_t size, int variation) const {
    const std::int32_t count = GetShoreModelCount(code, kind);
    // Leaves before the draw and before any write, so the buffer keeps its old text.
    if (count == 0) return 0;
    if (variation == -1) variation = CRandomIntInRange(0, count);
    char dir[kGameTextSize];
    char file[kGameTextSize];
    GetStringField(code, kShoreDirSlot, dir, sizeof dir);
    GetStringField(code, kFirstShoreSlot + 2 * kind, file, sizeof file);
    // The file name serves twice, as folder and as the stem before the number: "wave" with
    // variation 2 ends in wave\wave2.model.
    support::StrPrintF(buffer, size, names::kShoreModelPathFormat, dir, file, file, variation,
                       names::kModelExtension);
    return 1;
}

}  // namespace tessera
