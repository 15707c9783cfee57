#pragma once
// The profile texts of an object type in the game text: the section named by the type's four
// characters, read by key and list index. A missing key reads as nothing (0, an empty text).

#include <cstddef>
#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera::profile_text {

bool HasKey(TypeCode code, const char* key);
int CountValues(TypeCode code, const char* key);
// Non-zero when the key exists; the buffer always receives a terminated text.
int GetText(TypeCode code, const char* key, char* buffer, std::size_t size, int index = 0);
std::int32_t GetInt(TypeCode code, const char* key, int index = 0);
float GetFloat(TypeCode code, const char* key, int index = 0);
Real GetReal(TypeCode code, const char* key, int index = 0);

}  // namespace tessera::profile_text
