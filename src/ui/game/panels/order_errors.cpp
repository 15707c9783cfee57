/*
 * Turns a refusal number into a text and a sound name from the string tables. ResolveOrderError
 * finds the entry, settles the race, builds the key and then looks up text and sound; a missing
 * sound does not make it fail. ResolveSpecialMessage ends with the same lookups for two numbers
 * that lie beyond the range and have no entry.
 */
#include "ui/game/panels/order_errors.h"

#include <array>
#include <cstdio>

#include "base/game_text.h"

namespace tessera {
namespace {

constexpr const char* kTextSection = "Strings";
constexpr const char* kSoundSection = "OrderErrorSounds";
// Shown for an entry whose key has no text.
constexpr const char* kFallbackKey = "ORDER_ERROR_FALLBACK";
constexpr const char* kDefaultSound = "Default";

// The numbers of the refusal range that have no entry.
constexpr std::array<std::int32_t, 18> kWithout = {19, 29, 62, 77, 78, 91, 92, 93, 94, 96, 101, 112, 132, 133,
                                                   134, 163, 164, 165};

// Each row holds number, sound key, race text and race sound. Entry 82 has a text per race but a
// null key, so it plays the default sound.
constexpr std::array<OrderErrorEntry, 10> kSpecial = {{
    {3, "Resources", true, true},
    {8, "Gold", false, true},
    {9, "Lumber", false, true},
    {16, "Food", false, true},
    {61, "Placement", false, true},
    {64, "Placement", false, true},
    {167, "Upkeep", false, true},
    {60, "Blocked", false, false},
    {70, "Blocked", false, false},
    {82, nullptr, true, false},
}};

bool Listed(const std::int32_t number) {
    for (const std::int32_t n : kWithout) {
        if (n == number) return false;
    }
    return number >= kFirstOrderError && number <= kLastOrderError;
}

// The sound of the key in the race's variant, else the default sound.
void ResolveSound(const char* const key, const bool byRace, const std::int32_t race, char* const out,
                  const std::size_t size) {
    const int variant = byRace ? RaceVariant(race) : 0;
    // An empty name counts as missing, and a null key goes straight to the default.
    if (key != nullptr && StringTable::GetText(kSoundSection, key, out, size, variant) != 0 && out[0] != '\0') return;
    StringTable::GetText(kSoundSection, kDefaultSound, out, size, 0);
}

// The fallback text is read in variant 0, whatever variant was asked for. The result is false only
// when that leaves the text empty too.
bool ResolveText(const char* const key, const int variant, char* const out, const std::size_t size) {
    if (StringTable::GetText(kTextSection, key, out, size, variant) == 0 || out[0] == '\0') {
        StringTable::GetText(kTextSection, kFallbackKey, out, size, 0);
    }
    return out[0] != '\0';
}

}  // namespace

const OrderErrorEntry* FindOrderError(const std::int32_t number) {
    if (!Listed(number)) return nullptr;
    for (const OrderErrorEntry& entry : kSpecial) {
        if (entry.number == number) return &entry;
    }
    // The plain entries: a text and the default sound.
    static std::array<OrderErrorEntry, kLastOrderError + 1> plain{};
    // Each number has its own static slot, so a returned pointer stays valid and is not
    // overwritten by a lookup of another number. Listed has already kept the index within 3 to
    // 168.
    OrderErrorEntry& entry = plain[static_cast<std::size_t>(number)];
    entry.number = number;
    return &entry;
}

bool OrderErrorKey(const std::int32_t number, char* const out, const std::size_t size) {
    const int written = std::snprintf(out, size, "ORDER_ERROR_%d", number);
    // snprintf returns the length the whole key needs, so a result equal to size means it was cut.
    // "ORDER_ERROR_168" has 15 characters and needs 16 bytes.
    return written > 0 && static_cast<std::size_t>(written) < size;
}

int RaceVariant(const std::int32_t race) {
    // Races 1 and 6 get variant 0, as does a number that is no race.
    return race >= 2 && race <= 5 ? race - 1 : 0;
}

bool ResolveOrderError(const std::int32_t number, const std::int32_t value, std::int32_t race,
                       const std::int32_t localRace, OrderErrorMessage& out) {
    // Cleared first, so that an early return leaves no text or sound of a previous message.
    out = {};
    const OrderErrorEntry* const entry = FindOrderError(number);
    if (entry == nullptr) return false;
    // Only the first entry is given its race; the others take it from the value.
    if (number != kFirstOrderError) race = value;
    // This check must follow the replacement above. For number 8 with value 0 and local race 3,
    // race becomes 0, then 3, and the "Gold" sound is read in variant 2, while the text stays in
    // variant 0.
    if ((entry->raceText || entry->raceSound) && (race < 1 || race > 6)) race = localRace;
    char key[32];
    if (!OrderErrorKey(number, key, sizeof key)) return false;
    if (!ResolveText(key, entry->raceText ? RaceVariant(race) : 0, out.text, sizeof out.text)) return false;
    ResolveSound(entry->sound, entry->raceSound, race, out.sound, sizeof out.sound);
    return true;
}

bool ResolveSpecialMessage(const std::int32_t number, const std::int32_t race, OrderErrorMessage& out) {
    out = {};
    if (number != kSpecialMessageA && number != kSpecialMessageB) return false;
    char key[32];
    if (!OrderErrorKey(number, key, sizeof key)) return false;
    if (!ResolveText(key, RaceVariant(race), out.text, sizeof out.text)) return false;
    ResolveSound(number == kSpecialMessageA ? "SpecialA" : "SpecialB", true, race, out.sound, sizeof out.sound);
    return true;
}

}  // namespace tessera
