/*
 * Turns a type code into its four characters and passes each read on to StringTable with those
 * characters as the section name; nothing is stored or checked here, so the results for missing
 * keys are StringTable's own.
 */
#include "objectdata/profile_text.h"

#include "base/game_text.h"
#include "objectdata/object_data_table.h"

namespace tessera::profile_text {

bool HasKey(const TypeCode code, const char* key) {
    // The section text is made for this one expression, so its pointer must not be kept after the
    // call.
    return StringTable::HasKey(CodeChars(code).c_str(), key);
}
int CountValues(const TypeCode code, const char* key) {
    return StringTable::CountValues(CodeChars(code).c_str(), key);
}
int GetText(const TypeCode code, const char* key, char* buffer, const std::size_t size, const int index) {
    return StringTable::GetText(CodeChars(code).c_str(), key, buffer, size, index);
}
std::int32_t GetInt(const TypeCode code, const char* key, const int index) {
    return StringTable::GetInt(CodeChars(code).c_str(), key, index);
}
float GetFloat(const TypeCode code, const char* key, const int index) {
    return StringTable::GetFloat(CodeChars(code).c_str(), key, index);
}
Real GetReal(const TypeCode code, const char* key, const int index) {
    return StringTable::GetReal(CodeChars(code).c_str(), key, index);
}

}  // namespace tessera::profile_text
