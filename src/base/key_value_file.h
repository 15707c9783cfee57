#pragma once
// Sectioned key/value text files held in memory: sections by name, keys by name within a
// section, and for each key an ordered list of text values. Game constants, the game text and
// the INI registry are read through this one parser.
//
// File format (what Parse reads):
//   - an optional UTF-8 byte-order mark at the very start;
//   - lines end at CR or LF (any run of them is a run of empty lines); nothing is trimmed;
//   - "[name]" in the first column opens (or reopens) a section; text after ']' is ignored and a
//     header without ']' is dropped, leaving the previous section current;
//   - a line starting with kKeyValueCommentMarker is a comment;
//   - any other line is key=value: the key is everything before the first '=', the value the rest
//     of the line; lines without '=' and entries before the first section are ignored;
//   - the value is a comma list: a,b gives two values, a,,b three, a, one; an item that starts
//     with a double quote runs to the next double quote (so "x,y" is one value); an empty value
//     adds nothing.
//
// Names and keys compare without regard to letter case; sections and keys iterate in the order
// they were first created. Texts returned by reads stay valid while the store lives and the
// value is not replaced.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/objects/ref_object.h"

namespace tessera {

inline constexpr const char kKeyValueCommentMarker[] = "//";
// What AddBool / SetBool write and GetBool accepts (letter case ignored).
inline constexpr const char kKeyValueTrueText[] = "true";
inline constexpr const char kKeyValueFalseText[] = "false";

class KeyValueStore final : public platform::objects::RefObject {
  public:
    using SectionCallback = void (*)(const char* section, void* user);
    using KeyCallback = void (*)(const char* key, const char* firstValue, void* user);

    KeyValueStore();
    ~KeyValueStore() override;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Loads the whole file and parses it into the store (adding to what it holds). The name is
    // used up to 259 characters with trailing white space stripped. useBaseLoader picks the base
    // support loader options (1, 1) instead of the plain data-file load. False when the file
    // cannot be read; the store is then unchanged.
    bool Load(const char* fileName, bool useBaseLoader = false);
    // Parses text already in memory (need not be terminated; may hold zero bytes). Always true.
    bool Parse(const char* text, std::size_t length);

    // The index-th value (0 = first) or null.
    const char* FindValue(const char* section, const char* key, int index = 0) const;

    // Typed reads: out is set to its default first; true when the value exists.
    // GetInt: 'ABCD (an apostrophe and up to four characters) is a four-character code, first
    // character highest; anything else is a signed integer whose base follows its prefix (0x hex,
    // 0 octal, else decimal), saturating at the 32-bit range.
    bool GetInt(const char* section, const char* key, std::int32_t& out, int index = 0) const;
    bool GetInt64(const char* section, const char* key, std::int64_t& out, int index = 0) const;
    bool GetFloat(const char* section, const char* key, float& out, int index = 0) const;
    // Real is the system's 32-bit float number type.
    bool GetReal(const char* section, const char* key, float& out, int index = 0) const;
    bool GetBool(const char* section, const char* key, bool& out, int index = 0) const;
    // The buffer is emptied first, then receives the value cut to fit size.
    bool GetText(const char* section, const char* key, char* buffer, std::size_t size, int index = 0) const;

    // Number of values of the key; 0 when missing.
    int GetValueCount(const char* section, const char* key) const;
    int CountValues(const char* section, const char* key) const { return GetValueCount(section, key); }
    // Index of the first value equal to text (letter case ignored); -1 when none.
    int FindValueIndex(const char* section, const char* key, const char* text) const;
    bool HasSection(const char* name) const;

    // Sections in creation order; keys of a section in creation order with their first value.
    void ForEachSection(SectionCallback callback, void* user) const;
    void ForEachKey(const char* section, KeyCallback callback, void* user) const;

    // Additions append one value to the key, creating section and key when needed. Always true.
    bool AddText(const char* section, const char* key, const char* value);
    bool AddInt(const char* section, const char* key, std::int32_t value);
    bool AddInt64(const char* section, const char* key, std::int64_t value);
    bool AddFloat(const char* section, const char* key, float value);
    bool AddReal(const char* section, const char* key, float value);
    bool AddBool(const char* section, const char* key, bool value);
    // Replacements: every value of the key is removed first, so it ends with exactly this one.
    bool SetText(const char* section, const char* key, const char* value);
    bool SetInt(const char* section, const char* key, std::int32_t value);
    bool SetInt64(const char* section, const char* key, std::int64_t value);
    bool SetFloat(const char* section, const char* key, float value);
    bool SetReal(const char* section, const char* key, float value);
    bool SetBool(const char* section, const char* key, bool value);

    // Writes the store as a file of the format above (temporary file, then rename). Every piece is
    // written whole. False when the file cannot be written, or when a name, key or value could not
    // be read back as it stands (a line end in any of them, ']' in a section name, '=' in a key or
    // a key that would read as a header or comment); the old file is then left as it was.
    // Values are not escaped: one that begins with a double quote, or holds both a double quote and
    // a comma, is written as it stands and reads back otherwise.
    // An empty last value is followed by one more comma: the reader drops one empty item at the
    // end of a line, so without it the value would not read back (a mend of the file form).
    bool Save(const char* fileName) const;
    // The text Save writes, with the same refusals (false, and `text` then holds no usable file).
    bool SaveText(std::string& text) const;

    // For tests: bytes held by the text pool's blocks.
    std::size_t PoolCapacity() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A new, empty store with one reference for the caller.
platform::objects::RefPtr<KeyValueStore> CreateKeyValueStore();

}  // namespace tessera
