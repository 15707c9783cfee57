#pragma once
// The servers of the online service that the main menu offers: a versioned list of {time-zone
// offset, server address, display name}, read from a key/value file of the data, replaced by a
// newer downloaded list, and kept in the user's settings so that a downloaded list survives.
//
// The stored form: zero-terminated texts, the version and the selected index in decimal, then
// per entry its address, its offset in decimal and its name, and one zero byte after the last
// entry; the blob is exactly that long. The settings keep it as hexadecimal text.
//
// The key/value form: kGatewayVersionKey in kGatewaySection; kGatewayListSection holds the
// addresses under the keys 1, 2, 3, ...; each address has a section of its own with the offset
// (kGatewayZoneKey, hours) and the display name (kGatewayNameKey).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/frontend/frontend_names.h"

namespace tessera {
class KeyValueStore;
}

namespace tessera::frontend {

// A list is valid only above this version.
inline constexpr std::uint32_t kMinGatewayVersion = 1000;

struct GatewayEntry {
    std::int32_t timeZoneHours = 0;
    std::string address;  // at most 255 characters
    std::string name;     // at most 255 characters
    friend bool operator==(const GatewayEntry&, const GatewayEntry&) = default;
};

class GatewayList {
  public:
    bool IsValid() const { return version_ > kMinGatewayVersion; }
    std::uint32_t Version() const { return version_; }
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(entries_.size()); }
    // Null out of range.
    const GatewayEntry* GetEntry(std::int32_t index) const;
    // -1: none (the closest to the time zone is taken).
    std::int32_t GetSelected() const { return selected_; }
    void SetSelected(std::int32_t index);
    // False (the selection unchanged) when no entry has the name.
    bool SelectByName(const std::string& name);
    // The entry whose offset is nearest the local offset (minutes); the earliest on a tie; -1
    // for an empty list.
    std::int32_t ClosestToTimeZone(std::int32_t localOffsetMinutes) const;

    // The stored form; false (nothing changed) unless the blob reads whole, is valid and holds an
    // entry. The selected index is clamped to the last entry.
    bool ReadStoredForm(std::span<const std::uint8_t> blob);
    std::vector<std::uint8_t> WriteStoredForm() const;
    bool LoadFromSettings(const char* section, const char* valueName);
    // Only a valid list is written.
    bool SaveToSettings(const char* section, const char* valueName) const;

    // A list from a key/value store is taken only when it is newer and whole: every entry with an
    // address, an offset and a name, at least one entry. The selection follows its display name.
    bool LoadFromStore(const KeyValueStore& store);
    bool LoadFromFile(const char* fileName);
    bool LoadFromMemory(const char* data, std::size_t length);

  private:
    std::uint32_t version_ = 0;
    std::int32_t selected_ = -1;
    std::vector<GatewayEntry> entries_;
};

// The local time zone's offset from universal time in minutes (east positive, as the lists'
// offsets are).
std::int32_t LocalTimeZoneMinutes();

}  // namespace tessera::frontend
