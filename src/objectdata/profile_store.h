#pragma once
// The presentation data of object types lives in profile files: key/value text files whose
// sections are named by the types' codes. The game loads the 40 of them into one object profile
// store and reads it through the readers below; every read asks the loaded map's changes first
// (MapObjectData) and reads a custom object's section from its base type's section.
//
// A key at a level above 0 is the key name followed by the level number; level 0 is the key
// itself. A value is a comma list; text readers clamp the entry index to the last entry, the
// others give their default for a missing entry.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class KeyValueStore;

// A key/value store read with the map's changes first.
class KeyValueFile {
  public:
    KeyValueFile();
    ~KeyValueFile();
    KeyValueFile(const KeyValueFile&) = delete;
    KeyValueFile& operator=(const KeyValueFile&) = delete;

    // Adds a profile file's sections and keys to the store; false when it cannot be read.
    bool Load(const char* fileName);
    KeyValueStore* GetStore() const { return store_.Get(); }

    int CountValues(const char* section, const char* key, int level) const;
    std::int32_t GetInt(const char* section, const char* key, int level, int index) const;
    std::int64_t GetInt64(const char* section, const char* key, int level, int index) const;
    float GetFloat(const char* section, const char* key, int level, int index) const;
    Real GetReal(const char* section, const char* key, int level, int index) const;
    // Null when missing; the index is clamped to the last entry.
    const char* GetString(const char* section, const char* key, int level, int index) const;
    // The entry as a number when all its characters are decimal digits, else its first
    // character's code; 0 when missing.
    std::int32_t GetIntOrChar(const char* section, const char* key, int index) const;

  private:
    platform::objects::RefPtr<KeyValueStore> store_;
};

// The object profile store, made and loaded on first use.
KeyValueFile* GetObjectProfileStore();
void DestroyObjectProfileStore();

// Readers of the object profile store (section: the code's four characters).
int GetProfileValueCount(const char* section, const char* key, int level = 0);
const char* GetProfileString(const char* section, const char* key, int index = 0, int level = 0);
std::int32_t GetProfileInt(const char* section, const char* key, int index = 0, int level = 0);
std::int64_t GetProfileInt64(const char* section, const char* key, int index = 0, int level = 0);
float GetProfileFloat(const char* section, const char* key, int index = 0, int level = 0);
void GetProfileReal(Real& out, const char* section, const char* key, int index = 0, int level = 0);
// The code of the entry's first four characters; 0 when missing.
TypeCode GetProfileCode(const char* section, const char* key, int index = 0, int level = 0);
// The first entry at the level, or the empty text.
const char* GetTypeProfileString(const char* section, const char* key, int level = 0);
// All digits: the number; else the first character's code (so "-5" gives '-'); 0 when missing.
std::int32_t GetTypeProfileInt(const char* section, const char* key, int index = 0);
// Entries 2n and 2n + 1 as GetProfileInt reads them.
void GetTypeProfileIntPair(const char* section, const char* key, int n, std::int32_t& first,
                           std::int32_t& second);

// Every entry of a key, in order.
void GetProfileTextList(const char* section, const char* key, std::vector<const char*>& list, int level = 0);
void GetProfileCodeList(const char* section, const char* key, std::vector<TypeCode>& list, int level = 0);
void GetProfileIntList(const char* section, const char* key, std::vector<std::int32_t>& list, int level = 0);
void GetProfileFloatList(const char* section, const char* key, std::vector<float>& list, int level = 0);
void GetProfileRealList(const char* section, const char* key, std::vector<Real>& list, int level = 0);
// Every entry as an owned copy with its placeholders expanded.
void GetExpandedTextList(const char* section, const char* key, std::vector<std::string>& list);

// Tool tip placeholders: <type code,field name> becomes the field's number (GetObjectTypeFloat),
// <type code,field name,%> that number times the percent factor, each truncated toward zero. A
// placeholder without its closing '>' writes nothing. The output is never longer than the source.
void ExpandPlaceholders(const char* source, char* out, std::size_t size);

// The entry looked up as a key of the interface settings; their value, or the default path.
void GetProfileFilePath(const char* section, const char* key, char* out, std::size_t size);
void GetTypeIconPath(const char* section, char* out, std::size_t size);
void GetTypeIconPathAlt(const char* section, char* out, std::size_t size);
// An entry of a key of the fixed text section, or its default.
const char* GetFixedSectionText(const char* key, int index);
// The text of the first flag whose mask shares a bit with flags and that has a text; else "".
const char* GetFlagText(std::uint32_t flags);
// Below 100: the tens text and the units text; from 100 on, the number.
void GetLevelNumberText(int n, char* out, std::size_t size);
// The requirement lines of an ability's tool tip at a level (empty without requirements).
void BuildRequirementsText(char* out, std::size_t size, TypeCode code, int level);
// Registers the ability's message text with the game's text registry when it has one.
void RegisterAbilityText(TypeCode code);

}  // namespace tessera
