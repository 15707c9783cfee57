/*
 * Keeps a list of group entries, each free or taken by a player's slot with a race, together with
 * a block of settings, and shares it through the session's game data. A client that may edit the
 * record changes its list and stores the whole of it again; the others replace theirs when the
 * data change reaches them. Session events arrive in HandleEvent by handler number, and a race
 * choice travels to the host as a message before it comes back in the list. Reset has to size the
 * entries first, because a received list of another size is ignored.
 */
#include "ui/frontend/setup/slot_group_model.h"

#include "net/session_message.h"
#include "platform/objects/memory_stream.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/setup/setup_session.h"

namespace tessera::frontend {

namespace {

using platform::objects::MemoryStream;

// FindMember tests the state as well as the slot, so the 0 here is not mistaken for a member in
// slot 0.
constexpr SlotGroupEntry kFreeEntry{0, kEntryFree, kRandomRace};

}  // namespace

// ReadSlotGroupList must read the same fields in the same order. The count takes 1 byte, each
// entry 3 and the settings 50, so a list of four entries has 1 + 12 + 50 = 63 bytes.
std::vector<std::uint8_t> WriteSlotGroupList(const SlotGroupList& list) {
    MemoryStream out;
    out.WriteUInt8(static_cast<std::uint8_t>(list.entries.size()));
    for (const SlotGroupEntry& entry : list.entries) {
        out.WriteUInt8(entry.slot);
        out.WriteUInt8(entry.state);
        out.WriteUInt8(entry.race);
    }
    const SlotGroupSettings& s = list.settings;
    out.WriteUInt8(s.a);
    out.WriteUInt8(s.b);
    out.WriteInt32(s.c);
    for (const std::uint32_t word : s.d) out.WriteUInt32(word);
    out.WriteUInt32(s.e);
    out.WriteUInt32(s.f);
    out.WriteInt32(s.g);
    return {out.Data(), out.Data() + out.Length()};
}

// Fills a local list and moves it to out only at the end, so a refused input leaves out as it was.
bool ReadSlotGroupList(std::span<const std::uint8_t> bytes, SlotGroupList& out) {
    MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    const std::uint8_t count = in.ReadUInt8();
    // The count is checked before it sizes the list; an empty list is refused too.
    if (in.Failed() || count == 0 || count > kMaxSetupSlots) return false;
    SlotGroupList list;
    list.entries.resize(count);
    for (SlotGroupEntry& entry : list.entries) {
        entry.slot = in.ReadUInt8();
        entry.state = in.ReadUInt8();
        entry.race = in.ReadUInt8();
        if ((entry.state != kEntryFree && entry.state != kEntryTaken) || !IsRaceBits(entry.race)) return false;
    }
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            // Two taken entries may not name the same slot, since FindMember would find just the
            // first. Free entries are left out, as they share slot 0.
            if (list.entries[i].state == kEntryTaken && list.entries[j].state == kEntryTaken &&
                list.entries[i].slot == list.entries[j].slot)
                return false;
        }
    }
    SlotGroupSettings& s = list.settings;
    s.a = in.ReadUInt8();
    s.b = in.ReadUInt8();
    s.c = in.ReadInt32();
    for (std::uint32_t& word : s.d) word = in.ReadUInt32();
    s.e = in.ReadUInt32();
    s.f = in.ReadUInt32();
    s.g = in.ReadInt32();
    // Short input is caught here for the settings, and bytes left over after them are refused as
    // well.
    if (in.Failed() || !in.AtEnd()) return false;
    out = std::move(list);
    return true;
}

SlotGroupModel::SlotGroupModel(SetupSession& session, int record) : session_(session), record_(record) {}

namespace {

// The order matters: HandleEvent takes 0, 1 and 2 for these events in turn and 3 for the race
// message.
constexpr std::uint32_t kGroupEvents[] = {kEventRecordDataChanged, kEventPlayerJoined, kEventPlayerLeft};
constexpr std::uint8_t kGroupMessages[] = {kMessageRace};
constexpr SessionSubscription kGroupSubscription{kGroupEvents, kGroupMessages};

}  // namespace

SlotGroupModel::~SlotGroupModel() {
    Unregister();
}

// The flag makes a second call do nothing, so one Unregister is enough to undo it.
void SlotGroupModel::Register() {
    if (registered_) return;
    registered_ = true;
    session_.Subscribe(sessionListener_, kGroupSubscription, record_);
}

void SlotGroupModel::Unregister() {
    if (!registered_) return;
    registered_ = false;
    session_.Unsubscribe(sessionListener_, kGroupSubscription, record_);
}

// Returns 1 for an event it has dealt with and 0 for one it could not read.
int SlotGroupModel::HandleEvent(const std::int32_t handler, const platform::objects::Event* const event) {
    if (handler == 3) {
        std::uint8_t player = 0;
        std::uint8_t race = 0;
        if (!ReadSetupMessageByte(event, player, race)) return 0;
        // Members are known by their slots in the live record.
        OnRaceMessage(session_.SlotOfPlayer(player, 0), race);
        return 1;
    }
    const auto* const message = dynamic_cast<const SessionMessage*>(event);
    if (message == nullptr) return 0;
    if (handler == 0) OnDataChanged(message->bytes);
    if (handler == 1) OnPlayerJoined(message->slot);
    if (handler == 2) OnPlayerLeft(message->slot);
    return handler <= 2 ? 1 : 0;
}

// 0 means no right to edit, 1 the right but a disabled model, 2 go ahead. The changing methods
// turn 0 into false and 1 into true without touching the list.
int SlotGroupModel::MayChange() {
    if (!session_.MayEdit(record_)) return 0;
    return enabled_ ? 2 : 1;
}

// The group size counts free entries too, so it is the capacity and not the number of members.
void SlotGroupModel::Publish() {
    session_.StoreGameData(WriteSlotGroupList(list_), record_);
    session_.SetGroupSize(EntryCount());
}

void SlotGroupModel::Notify(SlotGroupChange change) {
    if (listener_) listener_(change);
}

// Drops the former members; d, e and f of the settings keep their values. With an entry count of
// 0, a client that may edit gets false, as there is no entry to sit in.
bool SlotGroupModel::Reset(std::uint32_t entryCount) {
    if (!enabled_) return true;
    // Every client sizes its entries, since a host's list is taken only at the model's own size;
    // only a client that may edit the record sits down itself.
    list_.entries.assign(std::min<std::uint32_t>(entryCount, kMaxSetupSlots), kFreeEntry);
    list_.settings.a = 0;
    list_.settings.b = 0;
    list_.settings.c = -1;
    list_.settings.g = -1;
    if (!session_.MayEdit(record_)) return true;
    return AddMember(session_.LocalSlot(record_));
}

bool SlotGroupModel::AddMember(std::uint8_t slot) {
    const int may = MayChange();
    if (may != 2) return may != 0;
    const std::uint32_t entry = FirstFreeEntry();
    if (entry == EntryCount()) return false;
    list_.entries[entry] = {slot, kEntryTaken, kRandomRace};
    // The listener runs before the list is stored, so it sees the new entry here while the session
    // still has the old data.
    Notify({SlotGroupChange::kAdded, entry, 0});
    Publish();
    return true;
}

bool SlotGroupModel::RemoveMember(std::uint8_t slot) {
    const int may = MayChange();
    if (may != 2) return may != 0;
    const std::uint32_t entry = FindMember(slot);
    if (entry == EntryCount()) return false;
    // The entry is freed in place and the others keep their indexes.
    list_.entries[entry] = kFreeEntry;
    Notify({SlotGroupChange::kRemoved, entry, 0});
    Publish();
    return true;
}

bool SlotGroupModel::SetMemberRace(std::uint32_t entry, std::uint8_t race) {
    const int may = MayChange();
    if (may != 2) return may != 0;
    // A bad entry or race is ignored with true, like an unchanged race, so true does not prove a
    // change.
    if (entry >= EntryCount() || !IsRaceBits(race) || list_.entries[entry].race == race) return true;
    list_.entries[entry].race = race;
    Notify({SlotGroupChange::kRaceChanged, entry, race});
    Publish();
    return true;
}

bool SlotGroupModel::SetSettingsAB(std::uint8_t a, std::uint8_t b) {
    const int may = MayChange();
    if (may != 2) return may != 0;
    if (list_.settings.a == a && list_.settings.b == b) return true;
    list_.settings.a = a;
    list_.settings.b = b;
    Publish();
    return true;
}

bool SlotGroupModel::SetSettingsD(const std::array<std::uint32_t, 8>& d) {
    const int may = MayChange();
    if (may != 2) return may != 0;
    list_.settings.d = d;
    Publish();
    return true;
}

bool SlotGroupModel::SetSettingsEFG(std::uint32_t e, std::uint32_t f, std::int32_t g) {
    const int may = MayChange();
    if (may != 2) return may != 0;
    list_.settings.e = e;
    list_.settings.f = f;
    list_.settings.g = g;
    Publish();
    return true;
}

bool SlotGroupModel::SetSettingA(std::uint8_t a) {
    const int may = MayChange();
    if (may != 2) return may != 0;
    list_.settings.a = a;
    Publish();
    return true;
}

// The local list stays as it is; the choice shows once the host has stored it and the data comes
// back.
void SlotGroupModel::SendRace(std::uint8_t race) {
    session_.SendToHost(kMessageRace, race, record_);
}

// The entry count as result means that none is free; FindMember reports a missing member the same
// way.
std::uint32_t SlotGroupModel::FirstFreeEntry() const {
    for (std::uint32_t i = 0; i < EntryCount(); ++i) {
        if (list_.entries[i].state == kEntryFree) return i;
    }
    return EntryCount();
}

std::uint32_t SlotGroupModel::FindMember(std::uint8_t slot) const {
    for (std::uint32_t i = 0; i < EntryCount(); ++i) {
        if (list_.entries[i].state == kEntryTaken && list_.entries[i].slot == slot) return i;
    }
    return EntryCount();
}

void SlotGroupModel::OnDataChanged(std::span<const std::uint8_t> bytes) {
    // The host's own list is the source of the stored data, so it does not read it back.
    if (session_.IsHost(record_)) return;
    SlotGroupList received;
    if (!ReadSlotGroupList(bytes, received) || received.entries.size() != list_.entries.size()) return;
    list_ = std::move(received);
    Notify({SlotGroupChange::kReplaced, 0, 0});
}

void SlotGroupModel::OnPlayerJoined(std::uint8_t slot) {
    if (!session_.IsHost(record_)) return;
    // The enabled test is needed besides AddMember, which returns true for a disabled model and
    // would leave the player neither seated nor refused.
    if (!enabled_ || FirstFreeEntry() == EntryCount() || !AddMember(slot))
        session_.RefusePlayer(slot, kRefuseNoSlot);
}

void SlotGroupModel::OnPlayerLeft(std::uint8_t slot) {
    if (session_.IsHost(record_)) RemoveMember(slot);
}

void SlotGroupModel::OnRaceMessage(std::uint8_t senderSlot, std::uint8_t race) {
    const std::uint32_t entry = FindMember(senderSlot);
    // A sender without an entry is ignored. SetMemberRace checks the race and the right to edit,
    // so a client without that right changes nothing.
    if (entry != EntryCount()) SetMemberRace(entry, race);
}

}  // namespace tessera::frontend
