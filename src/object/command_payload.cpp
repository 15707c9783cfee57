/*
 * Turns a command's payload into bytes and back, with the layout chosen by the action id alone. A
 * table built at compile time maps the id to a kind, the kind picks the variant alternative, and a
 * visitor writes or reads that alternative field by field. Writing first checks that the payload
 * holds the id's alternative; reading replaces the caller's payload with a default one and fills
 * it in. Writer and Reader must change together, because both rely on the same field order. Direct
 * texts use their own pair of functions, bounded per message id.
 */
#include "object/command_payload.h"

#include <array>
#include <cstring>
#include <type_traits>

#include "platform/objects/memory_stream.h"

namespace tessera {

using platform::objects::MemoryStream;

namespace {

// The action table: ids and their layouts; a later row overrides an earlier one.
struct KindRow {
    std::uint8_t first;
    std::uint8_t last;
    PayloadKind kind;
};
// Broad ranges must stand before their exceptions: 32 to 50 is laid down as kNone, then 33, 39,
// 40, 45 and 46 are replaced. Ids in no row, such as 8 or 30, stay kUnknown.
constexpr KindRow kKindRows[] = {
    {1, 7, PayloadKind::kNone},          {3, 3, PayloadKind::kByte},
    {6, 6, PayloadKind::kByte},          {16, 21, PayloadKind::kOrder},
    {22, 23, PayloadKind::kSelection},   {24, 24, PayloadKind::kControlGroup},
    {25, 25, PayloadKind::kByte},        {26, 27, PayloadKind::kByteAgent},
    {28, 28, PayloadKind::kAgent},       {29, 29, PayloadKind::kFlagsWord},
    {32, 50, PayloadKind::kNone},        {33, 33, PayloadKind::kAgent},
    {39, 40, PayloadKind::kSlotWord},    {45, 45, PayloadKind::kSlotWord},
    {46, 46, PayloadKind::kReal},        {80, 80, PayloadKind::kSlotWord},
    {81, 81, PayloadKind::kSlotAmounts}, {96, 113, PayloadKind::kNone},
    {129, 130, PayloadKind::kDataPiece}, {131, 133, PayloadKind::kNone},
};

constexpr std::array<PayloadKind, 256> BuildKindTable() {
    // Value-initialised entries are zero, which is kUnknown only while that stays the first
    // enumerator.
    std::array<PayloadKind, 256> table{};
    for (const KindRow& row : kKindRows) {
        // The counter is an int because an 8-bit one would wrap and never end on a row whose last
        // id is 255.
        for (int id = row.first; id <= row.last; ++id) table[static_cast<std::size_t>(id)] = row.kind;
    }
    return table;
}
constexpr std::array<PayloadKind, 256> kKindOfId = BuildKindTable();
static_assert(kKindOfId[0] == PayloadKind::kUnknown && kKindOfId[134] == PayloadKind::kUnknown);

}  // namespace

PayloadKind PayloadKindOf(std::uint8_t id) {
    // The table has an entry for each of the 256 values of the index, so no range check is needed.
    return kKindOfId[id];
}

// The default member initialisers supply the values, for example slot 255 for id 39. An unknown id
// gives NoPayload just as a known empty one does, so the result alone can't tell them apart.
CommandPayload MakeCommandPayload(std::uint8_t id) {
    switch (PayloadKindOf(id)) {
        case PayloadKind::kUnknown:
        case PayloadKind::kNone:
            return NoPayload{};
        case PayloadKind::kByte:
            return BytePayload{};
        case PayloadKind::kOrder:
            return OrderPayload{};
        case PayloadKind::kSelection:
            return SelectionPayload{};
        case PayloadKind::kControlGroup:
            return ControlGroupPayload{};
        case PayloadKind::kByteAgent:
            return ByteAgentPayload{};
        case PayloadKind::kAgent:
            return AgentPayload{};
        case PayloadKind::kFlagsWord:
            return FlagsWordPayload{};
        case PayloadKind::kSlotWord:
            return SlotWordPayload{};
        case PayloadKind::kReal:
            return RealPayload{};
        case PayloadKind::kSlotAmounts:
            return SlotAmountsPayload{};
        case PayloadKind::kDataPiece:
            return DataPiecePayload{};
    }
    return NoPayload{};
}

namespace {

// The payload alternatives are listed in the order of the kinds that follow kUnknown.
constexpr std::size_t VariantIndexOf(PayloadKind kind) {
    return static_cast<std::size_t>(kind) - 1;
}
// A new layout needs the same position in the enum and in the variant; these checks stop the build
// when the first, the fourth, the last or the total no longer lines up.
static_assert(std::is_same_v<std::variant_alternative_t<VariantIndexOf(PayloadKind::kNone), CommandPayload>,
                             NoPayload>);
static_assert(
    std::is_same_v<std::variant_alternative_t<VariantIndexOf(PayloadKind::kSelection), CommandPayload>,
                   SelectionPayload>);
static_assert(
    std::is_same_v<std::variant_alternative_t<VariantIndexOf(PayloadKind::kDataPiece), CommandPayload>,
                   DataPiecePayload>);
static_assert(std::variant_size_v<CommandPayload> == VariantIndexOf(PayloadKind::kDataPiece) + 1);

// --- writing ---

bool WriteHandle(MemoryStream& out, const ObjectHandle& handle) {
    return out.WriteInt32(handle.index) && out.WriteInt32(handle.serial);
}

// Fields pile up with the id: 5 bytes for 16, 13 for 17, 21 for 18, 29 for 19, 34 for 20 and 42
// for 21. Once a write fails, ok stays false and the later writes are skipped.
bool WriteOrder(std::uint8_t id, const OrderPayload& p, MemoryStream& out) {
    bool ok = out.WriteUInt8(p.flags) && out.WriteUInt32(p.orderId);
    if (id == 16) return ok;
    ok = ok && out.WriteFloat(p.x) && out.WriteFloat(p.y);
    if (id == 18 || id == 19) ok = ok && WriteHandle(out, p.target);
    if (id == 19) ok = ok && WriteHandle(out, p.secondTarget);
    if (id == 20 || id == 21) {
        const TargetRecord& r = p.record;
        ok = ok && out.WriteUInt32(r.words[0]) && out.WriteUInt32(r.words[1]) &&
             out.WriteUInt32(r.words[2]) && out.WriteUInt8(r.byte) && out.WriteFloat(r.x) &&
             out.WriteFloat(r.y);
    }
    // For 21 the target comes after the record, whereas 18 and 19 put it right after the point.
    if (id == 21) ok = ok && WriteHandle(out, p.target);
    return ok;
}

struct Writer {
    // Needed because OrderPayload serves six ids with different fields; the other layouts ignore
    // it.
    std::uint8_t id;
    MemoryStream& out;

    bool operator()(const NoPayload&) const { return true; }
    bool operator()(const BytePayload& p) const { return out.WriteUInt8(p.value); }
    bool operator()(const OrderPayload& p) const { return WriteOrder(id, p, out); }
    bool operator()(const SelectionPayload& p) const {
        // A count above the bound never leaves this machine.
        const std::uint8_t count = p.count <= kMaxSelectedAgents ? p.count : kMaxSelectedAgents;
        // The bounded count is the one sent, so it matches the number of handles that follow.
        bool ok = out.WriteUInt8(p.mode) && out.WriteUInt8(count);
        for (std::uint8_t i = 0; ok && i < count; ++i) ok = WriteHandle(out, p.agents[i]);
        return ok;
    }
    bool operator()(const ControlGroupPayload& p) const {
        return out.WriteUInt8(p.mode) && out.WriteUInt8(p.number);
    }
    bool operator()(const ByteAgentPayload& p) const {
        return out.WriteUInt8(p.value) && WriteHandle(out, p.agent);
    }
    bool operator()(const AgentPayload& p) const { return WriteHandle(out, p.agent); }
    bool operator()(const FlagsWordPayload& p) const {
        return out.WriteUInt8(p.flags) && out.WriteUInt32(p.word);
    }
    bool operator()(const SlotWordPayload& p) const {
        return out.WriteUInt8(p.slot) && out.WriteUInt32(p.word);
    }
    bool operator()(const RealPayload& p) const { return out.WriteFloat(p.value); }
    bool operator()(const SlotAmountsPayload& p) const {
        return out.WriteUInt8(p.slot) && out.WriteInt32(p.first) && out.WriteInt32(p.second);
    }
    bool operator()(const DataPiecePayload& p) const {
        // Tested before the length goes out, so a refusal writes nothing and WriteBytes stays
        // inside the array.
        if (p.length > kMaxDataPieceBytes) return false;
        return out.WriteUInt16(p.length) && out.WriteBytes(p.bytes.data(), p.length);
    }
};

// --- reading ---

ObjectHandle ReadHandle(MemoryStream& in) {
    ObjectHandle handle;
    handle.index = in.ReadInt32();
    handle.serial = in.ReadInt32();
    return handle;
}

// Fields the id does not carry keep their construction values: reading a 17 leaves both handles
// and the record untouched.
void ReadOrder(std::uint8_t id, OrderPayload& p, MemoryStream& in) {
    p.flags = in.ReadUInt8();
    p.orderId = in.ReadUInt32();
    if (id == 16) return;
    p.x = in.ReadFloat();
    p.y = in.ReadFloat();
    if (id == 18 || id == 19) p.target = ReadHandle(in);
    if (id == 19) p.secondTarget = ReadHandle(in);
    if (id == 20 || id == 21) {
        TargetRecord& r = p.record;
        r.words[0] = in.ReadUInt32();
        r.words[1] = in.ReadUInt32();
        r.words[2] = in.ReadUInt32();
        r.byte = in.ReadUInt8();
        r.x = in.ReadFloat();
        r.y = in.ReadFloat();
    }
    if (id == 21) p.target = ReadHandle(in);
}

struct Reader {
    std::uint8_t id;
    MemoryStream& in;
    // Set only for an over-long data piece; an over-long selection is shortened and still counts
    // as complete.
    bool overLimit = false;

    void operator()(NoPayload&) {}
    void operator()(BytePayload& p) { p.value = in.ReadUInt8(); }
    void operator()(OrderPayload& p) { ReadOrder(id, p, in); }
    void operator()(SelectionPayload& p) {
        p.mode = in.ReadUInt8();
        const std::uint8_t count = in.ReadUInt8();
        // The first 12 are kept (a selection holds no more); the rest are skipped so that the
        // next command starts where it should.
        const std::uint8_t kept = count <= kMaxSelectedAgents ? count : kMaxSelectedAgents;
        for (std::uint8_t i = 0; i < kept; ++i) p.agents[i] = ReadHandle(in);
        // With a count of 15, 12 handles are stored and (15 - 12) * 8 = 24 bytes are passed over.
        if (count > kept) in.ReadBytes(nullptr, (count - kept) * 8u);
        p.count = kept;
    }
    void operator()(ControlGroupPayload& p) {
        p.mode = in.ReadUInt8();
        p.number = in.ReadUInt8();
    }
    void operator()(ByteAgentPayload& p) {
        p.value = in.ReadUInt8();
        p.agent = ReadHandle(in);
    }
    void operator()(AgentPayload& p) { p.agent = ReadHandle(in); }
    void operator()(FlagsWordPayload& p) {
        p.flags = in.ReadUInt8();
        p.word = in.ReadUInt32();
    }
    void operator()(SlotWordPayload& p) {
        p.slot = in.ReadUInt8();
        p.word = in.ReadUInt32();
    }
    void operator()(RealPayload& p) { p.value = in.ReadFloat(); }
    void operator()(SlotAmountsPayload& p) {
        p.slot = in.ReadUInt8();
        p.first = in.ReadInt32();
        p.second = in.ReadInt32();
    }
    void operator()(DataPiecePayload& p) {
        const std::uint16_t length = in.ReadUInt16();
        // The length comes from the wire and must be tested before it is used to fill the fixed
        // array.
        if (length > kMaxDataPieceBytes) {
            overLimit = true;
            p.length = 0;
            in.ReadBytes(nullptr, length);
            return;
        }
        p.length = length;
        in.ReadBytes(p.bytes.data(), length);
    }
};

}  // namespace

// kUnknown is refused first because its wrapped index equals std::variant_npos, the index of a
// variant holding no value. A selection's count is not tested here, since Writer lowers it to 12.
bool PayloadFitsAction(std::uint8_t actionId, const CommandPayload& payload) {
    const PayloadKind kind = PayloadKindOf(actionId);
    if (kind == PayloadKind::kUnknown) return false;
    // Another layout would not be what the peer's reader consumes.
    if (payload.index() != VariantIndexOf(kind)) return false;
    if (const auto* piece = std::get_if<DataPiecePayload>(&payload)) {
        return piece->length <= kMaxDataPieceBytes;
    }
    return true;
}

bool WriteCommandPayload(std::uint8_t actionId, const CommandPayload& payload, MemoryStream& out) {
    if (!PayloadFitsAction(actionId, payload)) return false;
    return std::visit(Writer{actionId, out}, payload);
}

PayloadRead ReadCommandPayload(std::uint8_t actionId, MemoryStream& in, CommandPayload& payload) {
    // Leaves the caller's payload as it was, unlike the failures below, which have already
    // replaced it.
    if (!IsKnownActionId(actionId)) return PayloadRead::kUnderrun;
    payload = MakeCommandPayload(actionId);
    Reader reader{actionId, in};
    // The reader is a named object passed by reference, so overLimit can be looked at after the
    // visit.
    std::visit(reader, payload);
    // Must come before the overLimit test: a piece announcing 2000 bytes with one present sets
    // both, and counts as an underrun.
    if (in.Failed()) return PayloadRead::kUnderrun;
    return reader.overLimit ? PayloadRead::kOverLimit : PayloadRead::kComplete;
}

std::uint32_t DirectTextLimit(std::uint8_t messageId) {
    return messageId == kChatMessageId ? kMaxChatTextBytes : kMaxLobbyTextBytes;
}

bool WriteDirectPayload(std::uint8_t messageId, const DirectTextPayload& payload, MemoryStream& out) {
    // A text that is too long is refused, not shortened. Both limits are within the 256 bytes of
    // storage, so the write below can't run past it.
    if (payload.length > DirectTextLimit(messageId)) return false;
    return out.WriteUInt16(payload.length) && out.WriteBytes(payload.text.data(), payload.length);
}

PayloadRead ReadDirectPayload(std::uint8_t messageId, MemoryStream& in, DirectTextPayload& payload) {
    payload = DirectTextPayload{};
    const std::uint16_t length = in.ReadUInt16();
    // The length is judged only once it is known to have been read.
    if (in.Failed()) return PayloadRead::kUnderrun;
    if (length > DirectTextLimit(messageId)) {
        in.ReadBytes(nullptr, length);
        return in.Failed() ? PayloadRead::kUnderrun : PayloadRead::kOverLimit;
    }
    if (!in.ReadBytes(payload.text.data(), length)) {
        payload.length = 0;
        return PayloadRead::kUnderrun;
    }
    // Stored last, so the payload's length is 0 on each path that does not return kComplete.
    payload.length = length;
    return PayloadRead::kComplete;
}

}  // namespace tessera
