#pragma once
// The numbered game messages with which game code and the input modes say why an order or
// ability was refused: which of them exist, their text keys, their sounds and whether text and
// sound come in a variant per race. The texts and sound names are data (order_errors.cpp names
// the sections).

#include <cstddef>
#include <cstdint>

namespace tessera {

struct OrderErrorEntry {
    std::int32_t number = 0;
    // The sound's key; null for the default error sound.
    const char* sound = nullptr;
    bool raceText = false;
    bool raceSound = false;
};

inline constexpr std::int32_t kFirstOrderError = 3;
inline constexpr std::int32_t kLastOrderError = 168;
// The two messages shown outside the refusal table.
inline constexpr std::int32_t kSpecialMessageA = 171;
inline constexpr std::int32_t kSpecialMessageB = 172;

// Null for numbers without an entry.
const OrderErrorEntry* FindOrderError(std::int32_t number);
// The text key of a number ("ORDER_ERROR_<n>"); false when it does not fit.
bool OrderErrorKey(std::int32_t number, char* out, std::size_t size);
// The text variant of a race: race - 1 for races 2 to 5, else 0.
int RaceVariant(std::int32_t race);

// What a refusal shows and plays, resolved from the data; empty texts for nothing.
struct OrderErrorMessage {
    char text[260] = {};
    char sound[64] = {};
};
// False (nothing to show) for numbers without an entry or with an empty text. A race outside
// 1 to 6 of an entry with race variants takes the local race.
bool ResolveOrderError(std::int32_t number, std::int32_t value, std::int32_t race, std::int32_t localRace,
                       OrderErrorMessage& out);
// The text (variant of the race) and sound of 171 or 172; false for other numbers.
bool ResolveSpecialMessage(std::int32_t number, std::int32_t race, OrderErrorMessage& out);

}  // namespace tessera
