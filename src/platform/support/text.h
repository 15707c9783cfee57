#pragma once
// Bounded texts. Sizes count the whole destination buffer including the terminator; every
// operation that writes terminates its output and never writes past the size. Null inputs read as
// empty texts. Letter case rules are ASCII only, whatever the locale.

#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace tessera::platform::support {

// Size value meaning "no bound".
inline constexpr std::size_t kStrUnbounded = 0x7fffffff;

// Copies src into dest (size includes the terminator); returns the characters copied. Size 0
// writes nothing.
std::size_t StrCopy(char* dest, const char* src, std::size_t destSize);
// Appends src to the text in dest (size is the whole buffer); returns the characters appended.
// A dest with no terminator within size is cut to size - 1 and nothing is appended.
std::size_t StrAppend(char* dest, const char* src, std::size_t destSize);
std::size_t StrLength(const char* text);
// A copy in a block of MemAlloc (tag, line), freed with MemFree. Null when out of memory.
char* StrDup(const char* text, const char* tag, int line);
// First occurrence of c, or null. Searching for '\0' finds the terminator.
const char* StrFindChar(const char* text, char c);
char* StrFindChar(char* text, char c);
// printf-style; returns the characters written (without the terminator), cut to size - 1.
// Returns 0 and writes nothing for size 0 or a null buffer.
std::size_t StrPrintF(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
std::size_t StrPrintFV(char* buffer, std::size_t size, const char* format, std::va_list args)
    __attribute__((format(printf, 3, 0)));

// Compare at most maxLength characters; 0 when equal, otherwise <0 or >0 by the first differing
// (unsigned) character. StrCompareNoCase folds ASCII letters.
int StrCompare(const char* a, const char* b, std::size_t maxLength = kStrUnbounded);
int StrCompareNoCase(const char* a, const char* b, std::size_t maxLength = kStrUnbounded);

// Skips separator characters at *cursor, copies the next token (cut to bufferSize - 1) into
// buffer and advances *cursor to just past the whole token (the separator after it, or the end).
// Returns the length copied; the buffer holds "" when no token is left. flags is reserved (0).
std::size_t StrTokenize(const char** cursor, char* buffer, std::size_t bufferSize, const char* separators,
                        std::uint32_t flags = 0);

// Decimal conversions in the manner of atoi/atof: leading white space, an optional sign, then as
// many digits as match; no digits gives 0. Integers saturate at their type's range. Independent of
// the locale.
std::int32_t TextToInt(const char* text);
std::int64_t TextToInt64(const char* text);
float TextToFloat(const char* text);

}  // namespace tessera::platform::support
