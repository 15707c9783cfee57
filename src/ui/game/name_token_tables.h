#pragma once
// The word tables that give each word of a model's sequence names a number: the interface's
// animation words (the screens and panels ask for sequences by these numbers), an empty table, a
// four-word table and the minimap icons' words. Each is made on its first request and can be
// released; the next request makes it again.

#include "base/string_int_table.h"

namespace tessera {

// Numbers of the animation words that the front end's backdrop and the screens play.
enum AnimToken : std::uint32_t {
    kTokenBirth = 0,
    kTokenDeath = 1,
    kTokenStand = 2,
    kTokenMorph = 3,
    kTokenAlternate = 4,
    kTokenMainMenu = 5,
    kTokenSinglePlayer = 6,
    kTokenAttack = 7,
    kTokenOptions = 22,
    kTokenPanel = 23,
    kTokenProfile = 24,
};
inline constexpr int kAnimTokenCount = 25;

StringIntTable* GetAnimTokenTable();
StringIntTable* GetEmptyTokenTable();
StringIntTable* GetFourWordTokenTable();
StringIntTable* GetMinimapTokenTable();
// The interface's shut-down lets the last three go; the animation words go with ReleaseAll.
void ReleaseInterfaceTokenTables();
void ReleaseAllTokenTables();

// The table a model-setting caller passes, or the animation words when it passes none or an
// empty one.
const StringIntTable* TokenTableOrDefault(const StringIntTable* table);

}  // namespace tessera
