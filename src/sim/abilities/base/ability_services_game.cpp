#include "sim/abilities/base/ability_services_game.h"

#include <cstdint>
#include <vector>

#include "objectdata/ability_data_row.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/effect_life.h"
#include "sim/units/core/unit.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/widgets/widget_effects.h"
#include "sound/sound_plays.h"

namespace tessera {

namespace {

// The interface record's list of caster art and the tag set that names its attachment point.
constexpr int kCasterArtList = 1;
constexpr int kCasterTagSet = 0;

}  // namespace

Real GameAbilityServices::GetRowReal(const AbilityDataRow* row, const char* column) {
    return row != nullptr ? row->GetReal(column) : kRealZero;
}

void GameAbilityServices::AttachSecondEffectToUnit(Ability& ability, Unit& unit) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(ability.code);
    if (record == nullptr) return;
    const std::vector<TypeCode>& tags = AbilityUI::LevelList(record->levelTags[kCasterTagSet], 0);
    for (const char* const art : record->textLists[kCasterArtList]) {
        if (art == nullptr || art[0] == '\0') continue;
        const platform::objects::RefPtr<EffectObject> effect =
            CreateWidgetEffectRef(unit, art, tags.data(), static_cast<std::int32_t>(tags.size()), 0);
        // A one-shot: it plays its birth and ends on the simulation's timers.
        if (effect) EffectScheduleEnd(*effect, false);
    }
    PlayAbilityEffectSound(ability, unit);
}

void GameAbilityServices::PlayAbilityEffectSound(Ability& ability, Unit& unit) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(ability.code);
    if (record == nullptr || record->soundName == nullptr || record->soundName[0] == '\0') return;
    const Vector3 at = unit.position.GetPosition();
    const float point[3] = {at.x, at.y, at.z};
    PlaySoundAtPoint(record->soundName, point);
}

GameAbilityServices& GetGameAbilityServices() {
    static GameAbilityServices services;
    return services;
}

}  // namespace tessera
