/*
 * Turns table rows into environment presets and effect sets, and copies a definition's effect set
 * into the parameters of one play. Both readers fill ids 0 to 13 through MakeParam, which keeps a
 * cell as a float and as an integer. ApplySoundEffectSet changes the play parameters in place:
 * level, amounts and the integer are announced by flags, while the numbered parameters are
 * appended. An amount by distance needs the position and its flag set before the call.
 */
#include "sound/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sound/sound_definition.h"
#include "sound/sound_names.h"
#include "sound/sound_table_cells.h"

namespace tessera {
namespace {

// Columns of the 14 preset parameters (ids 0..13 in order).
constexpr int kPresetColumns[kEffectParamCount] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// (column, id) of the 14 effect set parameters; columns 2, 7, 9, 15 and 20 hold the set's own
// values.
constexpr int kEffectSetColumns[kEffectParamCount][2] = {{3, 0},  {4, 1},  {5, 2},  {6, 3},  {8, 4},
                                                          {10, 5}, {11, 6}, {12, 7}, {13, 8}, {14, 9},
                                                          {16, 10}, {17, 11}, {18, 12}, {19, 13}};

EffectParam MakeParam(const int id, const float value) {
    // Truncation toward zero, saturating, so a huge cell gives no undefined conversion.
    const float clamped = std::clamp(value, -2147483520.0f, 2147483520.0f);
    // std::clamp passes a NaN through unchanged, and converting NaN to an integer is undefined, so
    // the check must stay in front of the cast. The float value keeps the unclamped cell.
    return {id, value, std::isnan(value) ? 0 : static_cast<std::int32_t>(clamped)};
}

}  // namespace

int EnvironmentIndexByName(const char* name) {
    if (name == nullptr) return -1;
    for (int i = 0; i < 26; ++i) {
        if (std::strcmp(sound_names::kEnvironmentNames[i], name) == 0) return i;
    }
    return -1;
}

EnvironmentPreset ReadEnvironmentPresetRow(const DataTableFile& table, const int row) {
    EnvironmentPreset preset;
    preset.params.reserve(kEffectParamCount);
    for (int i = 0; i < kEffectParamCount; ++i) {
        preset.params.push_back(MakeParam(i, SoundCellFloat(table, row, kPresetColumns[i])));
    }
    preset.environmentIndex = EnvironmentIndexByName(SoundCellText(table, row, 1));
    return preset;
}

SoundEffectSet ReadSoundEffectSetRow(const DataTableFile& table, const int row) {
    SoundEffectSet set;
    set.params.reserve(kEffectParamCount);
    // The pairs run in id order, so params[i] has id i here just as in a preset, although the
    // columns skip the set's own values.
    for (const auto& [column, id] : kEffectSetColumns) {
        set.params.push_back(MakeParam(id, SoundCellFloat(table, row, column)));
    }
    set.level = SoundCellFloat(table, row, 2);
    set.secondValue = SoundCellFloat(table, row, 7);
    set.fixedEffectAmount = SoundCellFloat(table, row, 9);
    set.integerValue = SoundCellInt(table, row, 15);
    // An empty cell keeps the amount of a fresh set.
    if (table.GetCell(20, row) && table.GetCell(20, row)->type != 'B') set.distanceAmount = SoundCellFloat(table, row, 20);
    return set;
}

void ApplySoundEffectSet(SoundPlayParams& params, const NamedSoundEntry& definition, const bool distanceEffectAllowed,
                         const float listener[3]) {
    const SoundEffectSet* const set = definition.effectSet;
    if (set == nullptr) return;
    params.flags |= SoundPlayParams::kLevel;
    params.level = set->level;
    if (set->secondValue != 0.0f) {
        params.flags |= SoundPlayParams::kSecondValue;
        params.secondValue = set->secondValue;
    }
    // A definition marked for distance never falls back to the fixed amount: without an allowing
    // provider or a position, no effect amount is flagged at all.
    if ((definition.flags & kSoundEffectByDistance) != 0) {
        if (distanceEffectAllowed && (params.flags & SoundPlayParams::kPosition) != 0) {
            const float dx = params.position[0] - listener[0];
            const float dy = params.position[1] - listener[1];
            const float dz = params.position[2] - listener[2];
            const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
            const float m = definition.minDistance;
            float amount = 0.0f;
            // Within the minimum distance, or with a minimum of 0, the amount stays 0 but is still
            // flagged. The test also keeps the divisions below away from 0.
            if (m != 0.0f && distance > m) {
                const float x = distance - m;
                if (x <= m) {
                    // Linear up to twice the minimum distance: with m 10, distance 15 and
                    // distanceAmount 0.6, x is 5 and the amount 0.3.
                    amount = x / m * set->distanceAmount;
                } else {
                    // The clamp keeps the base of the power from going negative, which would give
                    // NaN for a fractional exponent. With m 10, distance 30 and amount 0.6, x / m
                    // is 2 and the result 1 - 0.4 * 0.4 = 0.84. At x = m both branches give 0.6,
                    // so there is no jump.
                    const float g = std::clamp(set->distanceAmount, 0.0f, 1.0f);
                    amount = 1.0f - std::pow(1.0f - g, x / m);
                }
            }
            params.flags |= SoundPlayParams::kEffectAmount;
            params.effectAmount = amount;
        }
    } else if (set->fixedEffectAmount != 0.0f) {
        params.flags |= SoundPlayParams::kEffectAmount;
        params.effectAmount = set->fixedEffectAmount;
    }
    params.flags |= SoundPlayParams::kIntegerValue;
    params.integerValue = set->integerValue;
    // Appended, not replaced: applying a set twice to the same parameters would send its 14
    // entries twice.
    params.effectParams.insert(params.effectParams.end(), set->params.begin(), set->params.end());
}

}  // namespace tessera
