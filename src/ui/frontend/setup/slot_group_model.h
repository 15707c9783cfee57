#pragma once
// The shared state of a slot group formed before a game: member entries {network slot, state,
// race} and group settings A to G whose meaning belongs to the group screens. The host adds and
// removes members and publishes the whole model as the record's game data; the others copy it.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "ui/frontend/setup/setup_session.h"

namespace tessera::frontend {

struct SlotGroupEntry {
    std::uint8_t slot = 0;
    std::uint8_t state = 0;  // 0 free, 2 taken
    std::uint8_t race = 32;
    friend bool operator==(const SlotGroupEntry&, const SlotGroupEntry&) = default;
};

inline constexpr std::uint8_t kEntryFree = 0;
inline constexpr std::uint8_t kEntryTaken = 2;

struct SlotGroupSettings {
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::int32_t c = -1;
    std::array<std::uint32_t, 8> d{};
    std::uint32_t e = 0;
    std::uint32_t f = 0;
    std::int32_t g = -1;
    friend bool operator==(const SlotGroupSettings&, const SlotGroupSettings&) = default;
};

struct SlotGroupList {
    std::vector<SlotGroupEntry> entries;
    SlotGroupSettings settings;
    friend bool operator==(const SlotGroupList&, const SlotGroupList&) = default;
};

// The list form: count byte, the entries, A, B, C, D, E, F, G. The reader refuses a count of 0 or
// above 12, an entry with a state other than 0 and 2 or a race other than 1, 2, 4, 8, 32, two
// taken entries with the same slot, a short list and trailing bytes.
std::vector<std::uint8_t> WriteSlotGroupList(const SlotGroupList& list);
bool ReadSlotGroupList(std::span<const std::uint8_t> bytes, SlotGroupList& out);

struct SlotGroupChange {
    enum Kind : std::uint32_t { kReplaced = 0, kAdded = 1, kRemoved = 2, kRaceChanged = 3 };
    Kind kind;
    std::uint32_t entry = 0;
    std::uint32_t race = 0;
};

class SlotGroupModel {
  public:
    SlotGroupModel(SetupSession& session, int record);
    ~SlotGroupModel();
    SlotGroupModel(const SlotGroupModel&) = delete;
    SlotGroupModel& operator=(const SlotGroupModel&) = delete;

    // Record data changes, joins and leaves (handlers 0 to 2) and race message 19 (3); once, and
    // again only after Unregister.
    void Register();
    void Unregister();
    int HandleEvent(std::int32_t handler, const platform::objects::Event* event);

    const SlotGroupList& List() const { return list_; }
    std::uint32_t EntryCount() const { return static_cast<std::uint32_t>(list_.entries.size()); }
    int Record() const { return record_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    void SetListener(std::function<void(const SlotGroupChange&)> listener) { listener_ = std::move(listener); }

    // The changing operations answer false when this client may not edit the record, and true
    // without a change while the model is disabled. Reset sizes the entries on every client and
    // seats the local player only where it may edit (the others take the host's lists).
    bool Reset(std::uint32_t entryCount);
    bool AddMember(std::uint8_t slot);
    bool RemoveMember(std::uint8_t slot);
    bool SetMemberRace(std::uint32_t entry, std::uint8_t race);
    bool SetSettingsAB(std::uint8_t a, std::uint8_t b);
    bool SetSettingsD(const std::array<std::uint32_t, 8>& d);
    bool SetSettingsEFG(std::uint32_t e, std::uint32_t f, std::int32_t g);
    bool SetSettingA(std::uint8_t a);
    // A member's race choice, sent to the host.
    void SendRace(std::uint8_t race);

    // Entry index, or the entry count when none.
    std::uint32_t FirstFreeEntry() const;
    std::uint32_t FindMember(std::uint8_t slot) const;

    // Session handlers.
    void OnDataChanged(std::span<const std::uint8_t> bytes);
    void OnPlayerJoined(std::uint8_t slot);
    void OnPlayerLeft(std::uint8_t slot);
    void OnRaceMessage(std::uint8_t senderSlot, std::uint8_t race);

  private:
    // 0 refused, 1 disabled (no change), 2 go ahead.
    int MayChange();
    void Publish();
    void Notify(SlotGroupChange change);

    SetupSession& session_;
    int record_;
    bool enabled_ = true;
    bool registered_ = false;
    ModelSessionListener<SlotGroupModel> sessionListener_{*this};
    SlotGroupList list_;
    std::function<void(const SlotGroupChange&)> listener_;
};

}  // namespace tessera::frontend
