/*
 * Turns ability ids into abilities on a unit. An id selects a data row, the row names an
 * implementation code, and only codes in the fixed catalogue are made into objects. A new ability
 * first takes its data from the row and is then added to the unit, both for a single id and for a
 * list in text form. A compile-time check ties the catalogue to the list of ability classes, so a
 * code without a class stops the build.
 */
#include "sim/abilities/base/ability_catalogue.h"

#include <cstddef>
#include <iterator>

#include "base/message_log.h"
#include "object/classes/ability_class_list.h"
#include "object/type_registry.h"
#include "objectdata/ability_data_row.h"
#include "platform/support/text.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// Each entry is four letters and a terminator, hence the 5. The order does not matter to the
// lookup, but adding or removing a code also means changing the total checked in
// CatalogueClassesCanBeMade.
constexpr const char kCatalogue[][5] = {
    "ACad", "ACdv", "ACrn", "ACtb", "ACtc", "AEah", "AEar", "AEer", "AEev", "AEfn", "AEim", "AEmb", "AEme",
    "AEsf", "AEst", "AEtq", "AHab", "AHad", "AHav", "AHbh", "AHbz", "AHca", "AHds", "AHfa", "AHhb", "AHmt",
    "AHre", "AHtb", "AHtc", "AHwe", "AIaa", "AIab", "AIam", "AIan", "AIas", "AIat", "AIcf", "AIco", "AIda",
    "AIde", "AIdi", "AIdm", "AIem", "AIfb", "AIfd", "AIfe", "AIff", "AIfg", "AIfh", "AIfl", "AIfm", "AIfn",
    "AIfo", "AIfr", "AIfs", "AIfu", "AIha", "AIhe", "AIil", "AIim", "AIlb", "AIlm", "AIlp", "AIma", "AImi",
    "AIml", "AImm", "AImn", "AImr", "AIms", "AIob", "AIpi", "AIpm", "AIra", "AIrc", "AIre", "AIrm", "AIrs",
    "AIrt", "AIsi", "AIsm", "AIso", "AIsp", "AIta", "AIte", "AItp", "AIva", "AIvi", "AIvu", "AIxm", "AIzb",
    "ANdc", "ANdp", "ANfb", "ANfd", "ANgl", "ANin", "ANpi", "ANrc", "ANre", "ANrf", "ANsl", "ANsp", "AOac",
    "AOae", "AOcl", "AOcr", "AOeq", "AOfs", "AOmi", "AOre", "AOsf", "AOsh", "AOwk", "AOws", "AOww", "AUan",
    "AUau", "AUav", "AUcs", "AUdc", "AUdd", "AUdp", "AUdr", "AUds", "AUfa", "AUfn", "AUin", "AUsl", "Aadm",
    "Aaha", "Aakb", "Aami", "Aams", "Aapl", "Aarm", "Abar", "Abgm", "Abli", "Ablo", "Abou", "Abrf", "Absk",
    "Abtl", "Abun", "Acan", "Acar", "Acha", "Achd", "Achl", "Acoa", "Acoh", "Acor", "Acri", "Acrs", "Acyc",
    "Adda", "Adef", "Adet", "Adev", "Adis", "Adri", "Adro", "Adta", "Adtn", "Adts", "Advc", "Aeat", "Aegm",
    "Aenc", "Aens", "Aent", "Aesn", "Aeye", "Afae", "Afla", "Afrb", "Afrz", "Agho", "Agld", "Agyb", "Agyd",
    "Agyv", "Ahar", "Ahea", "Ahrl", "Ahwd", "Aimp", "Ainf", "Aivs", "Alam", "Alit", "Aloa", "Alsh", "Ambt",
    "Amed", "Amel", "Amgl", "Amic", "Amil", "Amim", "Amin", "Amtc", "Andt", "Aneu", "Anhe", "Anit", "Aoar",
    "Apiv", "Aply", "Apoi", "Apos", "Aprg", "Apts", "Arai", "Arav", "Arej", "Arel", "Arem", "Aren", "Arep",
    "Arev", "Arng", "Aroa", "Aroo", "Arst", "Artn", "Asac", "Asal", "Asds", "Ashm", "Asla", "Aslo", "Asod",
    "Aspa", "Aspd", "Aspi", "Aspo", "Assp", "Asta", "Astd", "Asth", "Astn", "Atdp", "Atlp", "Atol", "Atpi",
    "Atru", "Attu", "Auhf", "Ault", "Auns", "Aven", "Avul", "Awan", "Awar", "Aweb", "Awha", "Awrp", "AEpa",
    "AIDB", "AIDE",
};

// The effect holders that attach their effects as they are made.
constexpr const char kHoldersWithEffects[][5] = {"Apiv", "Agho", "AIpi", "Atol"};

// Compares codes rather than text, going through the list from the front; the array's length is
// deduced, so the same search serves both lists.
template <std::size_t N>
constexpr bool Holds(const char (&list)[N][5], const TypeCode code) {
    for (const char* entry : list) {
        if (CodeFromString(entry) == code) return true;
    }
    return false;
}

// Looks up every catalogue code in kAbilityClasses. The check goes one way only: a class missing
// from the catalogue passes, and CreateCatalogueAbility then refuses its code.
consteval bool CatalogueClassesCanBeMade() {
    for (const char* entry : kCatalogue) {
        bool listed = false;
        for (const AbilityClassEntry& made : kAbilityClasses)
            listed = listed || made.code == CodeFromString(entry);
        if (!listed) return false;
    }
    return std::size(kCatalogue) == 262;
}
static_assert(CatalogueClassesCanBeMade(), "every catalogue code is an ability class the game makes");

}  // namespace

bool IsCatalogueCode(const TypeCode implementationCode) {
    // Zero is turned away before the search and so is never a catalogue code.
    return implementationCode != 0 && Holds(kCatalogue, implementationCode);
}

TypeCode ReadImplementationCode(const AbilityDataRow& row) {
    return CodeFromString(row.GetString(ability_columns::kImplementation));
}

Ability* CreateCatalogueAbility(const TypeCode implementationCode) {
    // The catalogue is asked before anything is made, so an unknown code creates no object.
    if (!IsCatalogueCode(implementationCode)) return nullptr;
    Agent* const agent = CreateAbilityOfClass(implementationCode);
    // The agent's own type must be the requested code or derive from it; otherwise the caller gets
    // null, as it does for an agent that is not an ability.
    if (agent == nullptr || !IsA(agent->GetTypeCode(), implementationCode)) return nullptr;
    return dynamic_cast<Ability*>(agent);
}

void SetUpCatalogueAbility(Ability& ability, const TypeCode implementationCode, Unit& unit,
                           const AbilityDataRow& row) {
    // Holders from the short list take the row through AbonAttachWithData and return, so
    // AbilityLoadData is not called here as well. Everything else, including a listed code whose
    // object is not an AbilityABon, loads its data in the common way.
    if (Holds(kHoldersWithEffects, implementationCode)) {
        if (auto* const holder = dynamic_cast<AbilityABon*>(&ability)) {
            holder->AbonAttachWithData(unit, row, true);
            return;
        }
    }
    ability.AbilityLoadData(unit, row);
}

void CreateAbilityById(Unit& unit, const TypeCode abilityId) {
    const AbilityDataRow row(abilityId);
    const TypeCode implementation = ReadImplementationCode(row);
    Ability* const ability = CreateCatalogueAbility(implementation);
    // An id whose implementation cannot be made leaves the unit unchanged and logs nothing, unlike
    // the list version below.
    if (ability == nullptr) return;
    SetUpCatalogueAbility(*ability, implementation, unit, row);
    AddAbility(unit, *ability);
}

std::int32_t CreateAbilitiesFromList(Unit& carrier, const char* list, const TypeCode ownerCode,
                                     const std::int32_t limit, Ability** made) {
    if (list == nullptr) return 0;
    constexpr const char* kSeparators = ", ";
    char token[256];
    const char* cursor = list;
    std::int32_t count = 0;
    // The limit counts abilities made, not tokens read, and is tested before the next token is
    // taken. With a limit of 2, a failed first token still leaves room for two more.
    while (count < limit && platform::support::StrTokenize(&cursor, token, sizeof token, kSeparators) > 0) {
        const TypeCode id = CodeFromString(token);
        const AbilityDataRow row(id);
        const char* const text = row.GetString(ability_columns::kImplementation);
        // A row with no implementation, or with one that starts with '-' or '_', is passed over
        // silently; the message below is for codes that were given but could not be made.
        if (text == nullptr || text[0] == '\0' || text[0] == '-' || text[0] == '_') continue;
        const TypeCode implementation = CodeFromString(text);
        Ability* const ability = CreateCatalogueAbility(implementation);
        if (ability == nullptr) {
            char ownerText[kTypeCodeTextSize];
            CodeToString(ownerCode, ownerText);
            LogMessageF(4, "%s: ability %s cannot be made", ownerText, token);
            continue;
        }
        SetUpCatalogueAbility(*ability, implementation, carrier, row);
        AddAbility(carrier, *ability);
        // Results are packed without gaps: if the second of three tokens fails, made[0] and
        // made[1] hold the first and third and the function returns 2. A caller that passes an
        // array therefore needs room for up to limit entries.
        if (made != nullptr) made[count] = ability;
        ++count;
    }
    return count;
}

}  // namespace tessera
