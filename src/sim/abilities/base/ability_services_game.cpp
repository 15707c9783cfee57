/*
 * Answers ability services from the game's data: a row's values, and the art, tags, sound and text
 * of an ability's interface record. The effect operations look the record up by the ability's code
 * and do nothing without one. They then create effects on the unit and either schedule their end
 * or hand them to the ability that keeps them. The second effect set also plays the ability's
 * sound.
 */
#include "sim/abilities/base/ability_services_game.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "objectdata/ability_data_row.h"
#include "objectdata/object_data_names.h"
#include "objectdata/type_ui_records.h"
#include "platform/support/archives.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/base/effect_life.h"
#include "sim/units/core/unit.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/widgets/widget_effects.h"
#include "sound/sound_plays.h"

namespace tessera {

namespace {

// The interface record's lists of art and the tag sets that name their attachment points.
constexpr int kEffectArtList = 0;
constexpr int kCasterArtList = 1;
constexpr int kCasterTagSet = 0;
constexpr int kEffectTagSet = 2;

// Whether the art names a model of the game's data. Asked again once the mounted data changes.
bool ModelIsInData(const char* const art) {
    // Keyed by the art as the record spells it, so the archives are asked once for each name until
    // the generation changes.
    static std::map<std::string, bool> known;
    static std::uint32_t knownGeneration = 0;
    if (const std::uint32_t generation = platform::support::GetArchiveGeneration();
        generation != knownGeneration) {
        known.clear();
        knownGeneration = generation;
    }
    // A name already known keeps its answer; a new one starts as false and is looked up just
    // below.
    const auto [entry, added] = known.try_emplace(art, false);
    if (added) {
        std::string file = art;
        // The search for a dot starts after the last separator, so one in a folder name does not
        // count: "a.b/glow" gets the extension, "a/glow.x" stays as it is. Without a separator,
        // npos + 1 wraps to 0 and the whole name is searched.
        if (file.find('.', file.find_last_of("\\/") + 1) == std::string::npos)
            file += object_data_names::kModelExtension;
        entry->second = platform::support::ArchiveFileExists(file.c_str());
    }
    return entry->second;
}

}  // namespace

Real GameAbilityServices::GetRowReal(const AbilityDataRow* row, const char* column) {
    return row != nullptr ? row->GetReal(column) : kRealZero;
}

void GameAbilityServices::AttachSecondEffectToUnit(Ability& ability, Unit& unit) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(ability.code);
    if (record == nullptr) return;
    // The tags of level 0 serve every art in the list, whatever the ability's level.
    const std::vector<TypeCode>& tags = AbilityUI::LevelList(record->levelTags[kCasterTagSet], 0);
    for (const char* const art : record->textLists[kCasterArtList]) {
        if (art == nullptr || art[0] == '\0') continue;
        const platform::objects::RefPtr<EffectObject> effect =
            CreateWidgetEffectRef(unit, art, tags.data(), static_cast<std::int32_t>(tags.size()), 0);
        // A one-shot: it plays its birth and ends on the simulation's timers.
        if (effect) EffectScheduleEnd(*effect, false);
    }
    // Outside the loop, so it is heard once however many arts there are, even with none.
    PlayAbilityEffectSound(ability, unit);
}

void GameAbilityServices::AttachAbilityEffectToUnit(Ability& ability, Unit& unit) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(ability.code);
    if (record == nullptr) return;
    // Unlike the second set, this shows one art, chosen by the ability's level, with null as the
    // fallback.
    const char* const art =
        AbilityUI::Entry<const char*>(record->textLists[kEffectArtList], ability.level, nullptr);
    if (art == nullptr || art[0] == '\0' || !ModelIsInData(art)) return;
    const std::vector<TypeCode>& tags = AbilityUI::LevelList(record->levelTags[kEffectTagSet], ability.level);
    const platform::objects::RefPtr<EffectObject> effect =
        CreateWidgetEffectRef(unit, art, tags.data(), static_cast<std::int32_t>(tags.size()), 0);
    if (!effect) return;
    // An ability of this class keeps the effect in its own list, and the return leaves its end
    // unscheduled. For the others the effect is a one-shot.
    if (auto* const holder = dynamic_cast<AbilityABon*>(&ability)) {
        TypedRef<EffectObject::kTypeCode> held;
        held.FromPointer(effect.Get());
        holder->effects.Append(std::move(held));
        return;
    }
    EffectScheduleEnd(*effect, false);
}

void GameAbilityServices::PlayAbilityEffectSound(Ability& ability, Unit& unit) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(ability.code);
    if (record == nullptr || record->soundName == nullptr || record->soundName[0] == '\0') return;
    // The place is read once, so the sound starts where the unit stands at this moment.
    const Vector3 at = unit.position.GetPosition();
    const float point[3] = {at.x, at.y, at.z};
    PlaySoundAtPoint(record->soundName, point);
}

const char* GameAbilityServices::GetAbilityUIString(Ability& ability) {
    // The qualifier is needed: inside the class the plain name finds this one-argument member,
    // which hides the free function.
    const char* const text = tessera::GetAbilityUIString(ability.code, ability.level);
    return text != nullptr ? text : "";
}

GameAbilityServices& GetGameAbilityServices() {
    // Built at the first call; later calls return the same object.
    static GameAbilityServices services;
    return services;
}

}  // namespace tessera
