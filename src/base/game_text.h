#pragma once

#include <cstddef>
#include <cstdint>

#include "base/game_constants.h"
#include "base/type_code.h"

namespace tessera {

class KeyValueStore;

// All user-visible text comes from one store of game text. A value that begins with the
// 9-character reference prefix is the key of a text in the strings section. A text that is
// asked for and missing gives its key and one logged warning.

inline constexpr std::size_t kReferencePrefixLength = 9;
// Texts shown for a key, a name or a path are bounded by this (including the terminator).
inline constexpr std::size_t kGameTextSize = 260;

// Before start-up: load every file of the load list (and give numbered records short names).
void SetLoadAllStringFiles(int value);
int GetLoadAllStringFiles();

// Creates the store and loads the files of the load list in order; a file that fails is
// skipped. Returns the number of files loaded.
int LoadStringTable();
// Creates an empty store, loading no file: for a caller that fills it itself.
void CreateEmptyStringTable();
// Releases the store; safe when none exists.
void ReleaseStringTable();

// The game-text store. Every read works (with zero values) while no store is loaded.
class StringTable {
  public:
    static std::int32_t GetInt(const char* section, const char* key, int index = 0);
    static float GetFloat(const char* section, const char* key, int index = 0);
    static float GetReal(const char* section, const char* key, int index = 0);
    // The ints at index..index + 3, the first in the top byte.
    static std::uint32_t GetColor(const char* section, const char* key, int index = 0);
    // The floats at value indices index, index + 1 and index + 2.
    static ConstVector GetVector3(const char* section, const char* key, int index = 0);
    // Non-zero when the key exists; a string reference is resolved (and stays non-zero when the
    // referenced text is missing). The buffer always receives a terminated text.
    static int GetText(const char* section, const char* key, char* buffer, std::size_t size, int index = 0);
    // Non-zero when the strings section has the key; on a miss the buffer gets the key and a
    // warning is logged once.
    static int GetString(const char* key, char* buffer, std::size_t size);
    using KeyCallback = void (*)(const char* key, const char* firstValue, void* user);
    static void ForEachKey(const char* section, KeyCallback callback, void* user);
    static int CountValues(const char* section, const char* key);
    static bool HasKey(const char* section, const char* key);
    // The store itself, or null outside start-up and shut-down.
    static KeyValueStore* Get();
};

// Replaces a string reference by its text (following chains of references); any other text is
// copied as it is. A missing reference warns once and gives the reference key itself.
void ResolveStringReference(const char* text, char* buffer, std::size_t size);

// Derived texts.
void GetCodeText(char character, char* buffer, std::size_t size);
void GetLetterText(char character, int flag, char* buffer, std::size_t size);
void GetLetterTextOrEmpty(char character, int flag, char* buffer, std::size_t size);
void GetThresholdText(std::int32_t a, std::int32_t b, char* buffer, std::size_t size);
struct TextRange {
    float low = 0.0f;
    float high = 0.0f;
};
void GetRangeText(const TextRange& range, char* buffer, std::size_t size, int flag);
int GetRecordCount(int flag);
struct NumberedRecord {
    std::int32_t value = 0;
    char text[260] = {};
    char shortName[50] = {};
};
void GetNumberedRecord(int n, int flag, NumberedRecord& record);
// Players 0..11; any other player gets the empty text.
void GetPlayerColorName(int player, char* buffer, std::size_t size);
// 1 when a name was given; 0 (buffer untouched) for a code nothing names.
int CodeToDisplayName(TypeCode code, char* buffer, std::size_t size);
// Resolves both texts and formats them with `format` (two %s) into the buffer.
void FormatResolvedText(const char* format, const char* text1, const char* text2, char* buffer,
                        std::size_t size);
// Tooltip markup: |c plus 8 characters (a colour) dropped, |n a line feed, | plus any other
// character dropped, <Code,Field> or <Code,Field,%> the object's field value in decimal.
void ExpandTextMarkup(const char* text, char* buffer, std::size_t size);
// The field of the object code (exactly 4 characters) in the unit, item, upgrade and ability
// tables, in that order; 0 when no table has it.
float GetObjectFieldValue(const char* codeText, const char* fieldName);

// Warnings at message-log level 4. With `once`, a text already warned about is not logged again.
void WarnOnce(const char* text, int once);
void WarnFormatted(const char* format, const char* text1, const char* text2, int once);
// The strings-section text of formatKey is the format; its first %s receives the text of
// argumentKey, the second `text`. The format comes from data: only %s and %% are filled in, any
// other directive is copied as it stands.
void FormatAndWarnOnce(const char* formatKey, const char* argumentKey, const char* text, int once);
void ReplayWarnings();
void ClearWarnOnceSet();

}  // namespace tessera
