/*
 * Turns session message payloads into SessionMessage objects and back, driven by one table that
 * maps id ranges to ordered field lists. ReadSessionMessage and WriteSessionMessage look up the
 * list by the message's id and walk it, handing each field to ReadField or WriteField, so editing
 * a list changes both directions together. A cursor that lives for one walk tells which word comes
 * next. On reading, a refused field also marks the stream failed; on writing, the caller just gets
 * false. Event codes come from a separate mapping, which has to be kept in step with the table by
 * hand.
 */
#include "net/session_message.h"

#include <algorithm>
#include <cstring>

#include "platform/objects/memory_stream.h"

namespace tessera {

using platform::objects::MemoryStream;

namespace {

using F = SessionField;

constexpr SessionField kValueOnly[] = {F::kValue};
constexpr SessionField kThreeTexts[] = {F::kText, F::kText, F::kText};
constexpr SessionField kOneList[] = {F::kList};
// With a 3-byte player text this payload takes 4 + 1 + 1 + (16 + 1 + 3) + 184 + 4 = 214 bytes. Its
// single word lands in words[0].
constexpr SessionField kSetupJoined[] = {F::kValue,      F::kWatchFlags,  F::kSlot,
                                         F::kPlayerInfo, F::kDescription, F::kWord};
constexpr SessionField kOneText[] = {F::kText};
constexpr SessionField kPlayerJoined[] = {F::kSlot, F::kPlayerInfo};
// The two words fill words[0] and then words[1], so their order here decides which is which. The
// payload is 4 + 1 + 4 + 4 = 13 bytes.
constexpr SessionField kPlayerLeft[] = {F::kValue, F::kSlot, F::kWord, F::kWord};
constexpr SessionField kBlob[] = {F::kBlob};
constexpr SessionField kChecksum[] = {F::kShortBytes};
constexpr SessionField kChecksumRecord[] = {F::kValue, F::kShortBytes, F::kList};
constexpr SessionField kSlotOnly[] = {F::kSlot};
constexpr SessionField kTwoTexts[] = {F::kText, F::kText};
constexpr SessionField kPlayerValues[] = {F::kPlayerValues};
constexpr SessionField kThreeLongTexts[] = {F::kLongText, F::kLongText, F::kLongText};
constexpr SessionField kTextAndLongText[] = {F::kText, F::kLongText};
// This field takes whatever remains, so it has to be the last one in a list.
constexpr SessionField kRest[] = {F::kRest};
constexpr SessionField kValueAndRest[] = {F::kValue, F::kRest};

// One run of ids, both ends included, that share a field list. The span refers to one of the
// static arrays above and does not own it.
struct LayoutRow {
    std::uint8_t first;
    std::uint8_t last;
    std::span<const SessionField> fields;
};

// Ids without fields but with a layout (an empty payload).
constexpr std::span<const SessionField> kNothing{};

// The ranges must not overlap, because the search returns the first match. An id in a gap, such as
// 30, 31 or 67, has no layout at all, which differs from an id mapped to kNothing.
constexpr LayoutRow kLayoutRows[] = {
    {1, 5, kValueOnly},        {6, 6, kThreeTexts},       {7, 10, kValueOnly},
    {11, 12, kOneList},        {13, 15, kValueOnly},      {16, 16, kSetupJoined},
    {17, 17, kThreeTexts},     {18, 18, kOneText},        {19, 19, kValueOnly},
    {20, 20, kThreeTexts},     {21, 21, kSetupJoined},    {22, 22, kPlayerJoined},
    {23, 23, kPlayerLeft},     {24, 24, kValueOnly},      {25, 25, kBlob},
    {26, 29, kValueOnly},      {32, 32, kChecksum},       {33, 33, kChecksumRecord},
    {34, 34, kOneList},        {35, 35, kSlotOnly},       {36, 40, kValueOnly},
    {41, 41, kOneText},        {42, 42, kOneList},        {43, 43, kTwoTexts},
    {44, 44, kPlayerValues},   {65, 65, kThreeLongTexts}, {66, 66, kNothing},
    {68, 71, kNothing},        {72, 72, kOneText},        {73, 73, kTextAndLongText},
    {74, 74, kOneText},        {75, 76, kNothing},        {77, 77, kOneText},
    {78, 79, kNothing},        {80, 80, kTwoTexts},       {81, 82, kNothing},
    {83, 89, kRest},           {96, 96, kRest},           {101, 101, kRest},
    {104, 104, kValueAndRest},
};

const LayoutRow* FindRow(std::uint8_t id) {
    for (const LayoutRow& row : kLayoutRows) {
        if (id >= row.first && id <= row.last) return &row;
    }
    return nullptr;
}

// The code of id 1; ids up to 29 count up from it, so id 29 gets 0x40090080.
constexpr std::uint32_t kSessionEventBase = 0x40090064;

// --- field readers ---

bool ReadText(MemoryStream& in, std::uint32_t limit, std::string& text) {
    const std::uint16_t length = in.ReadUInt16();
    if (in.Failed() || length > limit || length > in.Remaining()) return false;
    text.assign(reinterpret_cast<const char*>(in.Data() + in.Position()), length);
    // The text was copied straight from the buffer, so this call just moves the position past it.
    return in.ReadBytes(nullptr, length);
}

bool ReadPlayerInfo(MemoryStream& in, PlayerInfo& info) {
    // Starting from zeros leaves the unused tail of the text zero, which matters because the
    // comparison covers the whole arrays.
    info = PlayerInfo{};
    in.ReadBytes(info.name.data(), kPlayerNameBytes);
    info.textLength = in.ReadUInt8();
    if (in.Failed() || info.textLength > net_limits::kPlayerTextBytes) return false;
    in.ReadBytes(info.text.data(), info.textLength);
    // A name of 16 characters has no terminator on the wire; ours always has one.
    info.name[kPlayerNameBytes] = '\0';
    info.text[info.textLength] = '\0';
    return !in.Failed();
}

bool ReadList(MemoryStream& in, std::vector<SlotValue>& list) {
    const std::uint8_t count = in.ReadUInt8();
    // An entry takes 5 bytes, so a count of 3 needs 15 more bytes. Testing this before the resize
    // means a short payload never sizes the list.
    if (in.Failed() || count > net_limits::kMaxListEntries || count * 5u > in.Remaining()) return false;
    list.resize(count);
    for (SlotValue& entry : list) {
        entry.slot = in.ReadUInt8();
        entry.value = in.ReadUInt32();
    }
    return !in.Failed();
}

bool ReadBytesField(MemoryStream& in, std::uint32_t length, std::uint32_t limit,
                    std::vector<std::uint8_t>& bytes) {
    // The callers read the length as an argument, so the stream already stands behind the prefix
    // here, and the Failed test covers that prefix read.
    if (in.Failed() || length > limit || length > in.Remaining()) return false;
    bytes.assign(in.Data() + in.Position(), in.Data() + in.Position() + length);
    return in.ReadBytes(nullptr, length);
}

bool ReadPlayerValues(MemoryStream& in, std::vector<PlayerValueEntry>& values) {
    const std::uint8_t count = in.ReadUInt8();
    // An entry has a fixed size on the wire: 2 + 16 = 18 bytes whatever its length says, so 2
    // entries need 36 bytes. The length tells how many of the data bytes count.
    constexpr std::uint32_t kEntryBytes = 2 + net_limits::kPlayerValueBytes;
    if (in.Failed() || count > net_limits::kMaxListEntries || count * kEntryBytes > in.Remaining())
        return false;
    values.resize(count);
    for (PlayerValueEntry& entry : values) {
        entry.slot = in.ReadUInt8();
        entry.length = in.ReadUInt8();
        in.ReadBytes(entry.data.data(), net_limits::kPlayerValueBytes);
        if (entry.length > net_limits::kPlayerValueBytes) return false;
    }
    return !in.Failed();
}

// Counts the words already used in one walk over a layout. Start each message with a new one, or
// its first word would go to the wrong element.
struct FieldCursor {
    std::size_t word = 0;
};

bool ReadField(SessionField field, MemoryStream& in, SessionMessage& m, FieldCursor& cursor) {
    switch (field) {
        case F::kValue:
            m.value = in.ReadUInt32();
            return !in.Failed();
        case F::kWatchFlags:
            m.watchFlags = in.ReadUInt8();
            return !in.Failed();
        case F::kSlot:
            m.slot = in.ReadUInt8();
            return !in.Failed();
        case F::kPlayerInfo:
            return ReadPlayerInfo(in, m.player);
        case F::kDescription: {
            // The bytes go through a local array so that a short read leaves the message's
            // description untouched, and so that Assign sets the terminators.
            std::array<std::uint8_t, kGameDescriptionBytes> raw{};
            if (!in.ReadBytes(raw.data(), kGameDescriptionBytes)) return false;
            m.description.Assign(raw);
            return true;
        }
        case F::kWord:
            // words has two elements, so a layout with a third word is refused rather than written
            // past the end.
            if (cursor.word >= std::size(m.words)) return false;
            m.words[cursor.word++] = in.ReadUInt32();
            return !in.Failed();
        case F::kText:
            // Texts are appended in field order, so reading needs no text index. It also means the
            // message should come in with no texts, or the new ones land behind the old.
            return ReadText(in, net_limits::kMaxTextBytes, m.texts.emplace_back());
        case F::kLongText:
            return ReadText(in, net_limits::kMaxLongTextBytes, m.texts.emplace_back());
        case F::kList:
            return ReadList(in, m.list);
        case F::kBlob:
            return ReadBytesField(in, in.ReadUInt16(), net_limits::kSetupBlobBytes, m.bytes);
        case F::kShortBytes:
            return ReadBytesField(in, in.ReadUInt8(), net_limits::kMaxChecksumBytes, m.bytes);
        case F::kPlayerValues:
            return ReadPlayerValues(in, m.values);
        case F::kRest:
            // Take the view before the skip below, which moves the position. It points into the
            // stream's own buffer.
            m.rest = std::span<const std::uint8_t>(in.Data() + in.Position(), in.Remaining());
            return in.ReadBytes(nullptr, in.Remaining());
    }
    return false;
}

// --- field writers ---

bool WriteText(MemoryStream& out, const std::string& text, std::uint32_t limit) {
    // The size is tested before it is narrowed to 16 bits; otherwise a text of 65537 bytes would
    // be written with length 1.
    if (text.size() > limit) return false;
    const auto length = static_cast<std::uint16_t>(text.size());
    return out.WriteUInt16(length) && out.WriteBytes(text.data(), length);
}

bool WriteField(SessionField field, const SessionMessage& m, MemoryStream& out, FieldCursor& cursor,
                std::size_t& text) {
    switch (field) {
        case F::kValue:
            return out.WriteUInt32(m.value);
        case F::kWatchFlags:
            return out.WriteUInt8(m.watchFlags);
        case F::kSlot:
            return out.WriteUInt8(m.slot);
        case F::kPlayerInfo: {
            const std::uint8_t length = m.player.textLength;
            if (length > net_limits::kPlayerTextBytes) return false;
            // Just the 16 name bytes go out, without the terminator kept in the 17th.
            // ReadPlayerInfo puts it back.
            return out.WriteBytes(m.player.name.data(), kPlayerNameBytes) && out.WriteUInt8(length) &&
                   out.WriteBytes(m.player.text.data(), length);
        }
        case F::kDescription:
            return out.WriteBytes(m.description.bytes.data(), kGameDescriptionBytes);
        case F::kWord:
            if (cursor.word >= std::size(m.words)) return false;
            return out.WriteUInt32(m.words[cursor.word++]);
        case F::kText:
        case F::kLongText: {
            const std::uint32_t limit =
                field == F::kText ? net_limits::kMaxTextBytes : net_limits::kMaxLongTextBytes;
            const std::string empty;
            // Both text kinds share one index: for id 73, texts[0] is the short text and texts[1]
            // the long one. A missing text is written as an empty one, a zero length with no
            // bytes, so the layout stays complete.
            const std::string& value = text < m.texts.size() ? m.texts[text] : empty;
            ++text;
            return WriteText(out, value, limit);
        }
        case F::kList: {
            if (m.list.size() > net_limits::kMaxListEntries) return false;
            bool ok = out.WriteUInt8(static_cast<std::uint8_t>(m.list.size()));
            for (const SlotValue& entry : m.list)
                ok = ok && out.WriteUInt8(entry.slot) && out.WriteUInt32(entry.value);
            return ok;
        }
        case F::kBlob:
            if (m.bytes.size() > net_limits::kSetupBlobBytes) return false;
            return out.WriteUInt16(static_cast<std::uint16_t>(m.bytes.size())) &&
                   out.WriteBytes(m.bytes.data(), static_cast<std::uint32_t>(m.bytes.size()));
        case F::kShortBytes:
            if (m.bytes.size() > net_limits::kMaxChecksumBytes) return false;
            return out.WriteUInt8(static_cast<std::uint8_t>(m.bytes.size())) &&
                   out.WriteBytes(m.bytes.data(), static_cast<std::uint32_t>(m.bytes.size()));
        case F::kPlayerValues: {
            if (m.values.size() > net_limits::kMaxListEntries) return false;
            bool ok = out.WriteUInt8(static_cast<std::uint8_t>(m.values.size()));
            for (const PlayerValueEntry& entry : m.values) {
                if (entry.length > net_limits::kPlayerValueBytes) return false;
                // The full data array is written even for a shorter entry, to match the fixed
                // entry size that ReadPlayerValues expects.
                ok = ok && out.WriteUInt8(entry.slot) && out.WriteUInt8(entry.length) &&
                     out.WriteBytes(entry.data.data(), net_limits::kPlayerValueBytes);
            }
            return ok;
        }
        case F::kRest:
            return out.WriteBytes(m.rest.data(), static_cast<std::uint32_t>(m.rest.size()));
    }
    return false;
}

}  // namespace

// Maps ids to codes in pieces because the codes have gaps: 0x40090081 and 0x40090084 belong to
// session_event. Ids 32 and 33 return 0 although they have layouts, so a result of 0 does not mean
// that the payload cannot be read.
std::uint32_t SessionEventCode(std::uint8_t id) {
    if (id >= 1 && id <= 29) return kSessionEventBase + id - 1;
    if (id == 34 || id == 35) return 0x40090082 + (id - 34);
    if (id >= 36 && id <= 43) return 0x40090085 + (id - 36);
    if (id == 44) return 0x4009008D;
    if (id == 65 || id == 66) return 0x400900C8 + (id - 65);
    // Ids 68 and 69 have their codes in reverse order, so they cannot be folded into a counting
    // range.
    if (id == 68) return 0x400900CB;
    if (id == 69) return 0x400900CA;
    // Id 70 gives 0x400900CC and id 89 gives 0x400900DF. The codes then run on without a gap at
    // 96, 101 and 104, though the ids do not.
    if (id >= 70 && id <= 89) return 0x400900CC + (id - 70);
    if (id == 96) return 0x400900E0;
    if (id == 101) return 0x400900E1;
    if (id == 104) return 0x400900E2;
    return 0;
}

// Ids 66 and 67 both return an empty span, but hasLayout is true just for 66. The span points at
// static data and stays valid.
std::span<const SessionField> SessionLayout(std::uint8_t id, bool* hasLayout) {
    const LayoutRow* row = FindRow(id);
    if (hasLayout) *hasLayout = row != nullptr;
    return row ? row->fields : std::span<const SessionField>{};
}

PlayerInfo PlayerInfo::Make(const char* name, const char* text) {
    PlayerInfo info;
    // The array is one longer than the copy and starts zeroed, so a name of 16 or more characters
    // still ends in a terminator. Shorter names are padded with zeros. A null name or text leaves
    // its part empty.
    if (name) std::strncpy(info.name.data(), name, kPlayerNameBytes);
    if (text) {
        const std::size_t length = std::min<std::size_t>(std::strlen(text), net_limits::kPlayerTextBytes);
        std::memcpy(info.text.data(), text, length);
        info.textLength = static_cast<std::uint8_t>(length);
    }
    return info;
}

// Returns a view into the player, which must outlive it. The length is a public member, so it is
// clamped to the array's text capacity here.
std::span<const std::uint8_t> SessionInfoOf(const PlayerInfo& player) {
    const std::size_t length = std::min<std::size_t>(player.textLength, net_limits::kPlayerTextBytes);
    return {reinterpret_cast<const std::uint8_t*>(player.text.data()), length};
}

PlayerInfo PlayerInfoWithSessionInfo(const char* const name, const std::span<const std::uint8_t> info) {
    PlayerInfo player = PlayerInfo::Make(name);
    const std::size_t length = std::min<std::size_t>(info.size(), net_limits::kPlayerTextBytes);
    // Copies by count rather than as a C string, so zero bytes inside the info survive.
    std::copy_n(info.begin(), length, player.text.begin());
    player.textLength = static_cast<std::uint8_t>(length);
    return player;
}

void GameDescription::Assign(std::span<const std::uint8_t> from) {
    // Clearing first leaves zeros behind a source shorter than 184 bytes. The source must not be a
    // view of this same array, since it would be wiped before the copy.
    bytes.fill(0);
    std::memcpy(bytes.data(), from.data(), std::min<std::size_t>(from.size(), kGameDescriptionBytes));
    // Each text ends where the next begins.
    bytes[kDescriptionTextOffsets[1] - 1] = 0;
    bytes[kDescriptionTextOffsets[2] - 1] = 0;
    bytes[kGameDescriptionBytes - 1] = 0;
}

void GameDescription::ClearTexts() {
    // Just the first byte of each text is zeroed; the bytes behind it stay and still take part in
    // comparing and writing.
    for (const std::uint32_t offset : kDescriptionTextOffsets) bytes[offset] = 0;
}

SessionMessage::SessionMessage(std::uint8_t messageId)
    : NetMessage(SessionEventCode(messageId)), id(messageId) {
    description.ClearTexts();
}

std::span<const std::uint8_t> WrittenBytes(const MemoryStream& stream) {
    return {stream.Data(), stream.Length()};
}

bool ReadSessionFields(MemoryStream& in, SessionMessage& message) {
    bool hasLayout = false;
    const std::span<const SessionField> layout = SessionLayout(message.id, &hasLayout);
    if (!hasLayout) {
        in.MarkFailed();
        return false;
    }
    FieldCursor cursor;
    for (const SessionField field : layout) {
        if (!ReadField(field, in, message, cursor)) {
            // A length over its limit is refused without the stream itself having failed, so the
            // failure is recorded here for callers that look at the stream. Fields read before
            // this one keep their new values.
            in.MarkFailed();
            return false;
        }
    }
    return true;
}

bool ReadSessionMessage(MemoryStream& in, SessionMessage& message) {
    if (!ReadSessionFields(in, message)) return false;
    // For an id with an empty layout, such as 66, even one payload byte fails here. Layouts ending
    // in kRest have already consumed everything.
    if (!in.AtEnd()) {
        in.MarkFailed();
        return false;
    }
    return true;
}

// Writes the payload alone, so the id byte is up to the caller. When a field is refused, the
// fields before it are already in the stream, so discard its content on false.
bool WriteSessionMessage(const SessionMessage& message, MemoryStream& out) {
    bool hasLayout = false;
    const std::span<const SessionField> layout = SessionLayout(message.id, &hasLayout);
    if (!hasLayout) return false;
    FieldCursor cursor;
    std::size_t text = 0;
    for (const SessionField field : layout) {
        if (!WriteField(field, message, out, cursor, text)) return false;
    }
    return true;
}

}  // namespace tessera
