/*
 * Reads an ability's effect art and sound from its interface record and turns a missing record, a
 * null string and an empty string into null, so that callers have one case to test. The looping
 * helpers rest on this: a null name ends the call before any sound is touched.
 */
#include "sim/abilities/classes/areas/area_presentation.h"

#include <cstdint>

#include "objectdata/type_ui_records.h"
#include "sound/agent_sounds.h"

namespace tessera {

namespace {

// The looping sound of an area is kept with a saved game.
constexpr std::uint32_t kLoopSoundFlags = 0x800;

}  // namespace

const char* AreaEffectArt(const TypeCode abilityCode) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(abilityCode);
    // The list is tested for entries before its first one is read. A blank first entry gives null,
    // and later entries are not tried.
    if (record == nullptr || record->textLists[0].empty()) return nullptr;
    const char* const art = record->textLists[0][0];
    return art != nullptr && art[0] != '\0' ? art : nullptr;
}

const char* AreaEffectSound(const TypeCode abilityCode) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(abilityCode);
    if (record == nullptr || record->soundName == nullptr || record->soundName[0] == '\0') return nullptr;
    return record->soundName;
}

void LoopAreaSound(const TypeCode abilityCode, const Real x, const Real y, const bool on) {
    LoopNamedSound(AreaEffectSound(abilityCode), x, y, on);
}

void LoopNamedSound(const char* const name, const Real x, const Real y, const bool on) {
    if (name == nullptr) return;
    if (on) {
        AddNamedAgentSound(name, nullptr, kLoopSoundFlags, 0, x, y, 0, 0);
        return;
    }
    // The loop is removed by name and point, so a caller must pass the same ones it started with.
    RemoveNamedAgentSound(name, nullptr, x, y, 0, 0);
    PlaySoundOnAgent(name, nullptr, x, y, 0, 0);
}

}  // namespace tessera
