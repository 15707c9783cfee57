/*
 * Builds command and direct messages, turns them into bytes and hands those to the installed
 * transport. Init fixes a message's event code and empty payload, the caller then fills the
 * payload in, and SendCommand or SendDirectMessage encodes it into a local buffer. The encoders
 * check the payload against the action id before they write, so a mismatch ends the send with
 * false and nothing reaches the transport.
 */
#include "object/command_message.h"

#include <cstring>

#include "object/agent.h"
#include "object/handle_table.h"
#include "object/message_buffer.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

bool NeedsPreSendStep(std::uint8_t id) {
    return (id >= 16 && id <= 21) || id == 28 || id == 29 || (id >= 32 && id <= 50);
}

void NetMessage::Init(std::uint32_t eventCode) {
    referenceCount = 0;
    code = eventCode;
    data = 0;
    origin = kLocalOrigin;
}

// Replaces the whole payload, so fields must be filled in after this call; a payload pointer taken
// earlier may no longer match the held type.
void CommandMessage::Init(std::uint8_t id) {
    NetMessage::Init(CommandEventCode(id));
    actionId = id;
    player = 0;
    payload = MakeCommandPayload(id);
}

void DirectMessage::Init(std::uint8_t id) {
    NetMessage::Init(DirectMessageEventCode(id));
    actionId = id;
    player = 0;
    text = DirectTextPayload{};
}

// Null bytes count as an empty text: the result is then true only for length 0. Clearing the text
// before the copy keeps the tail of a longer, earlier text out.
bool DirectMessage::SetText(const char* bytes, std::uint32_t length) {
    const std::uint32_t limit = DirectTextLimit(actionId);
    const std::uint32_t kept = bytes ? (length < limit ? length : limit) : 0;
    text = DirectTextPayload{};
    if (kept) std::memcpy(text.text.data(), bytes, kept);
    text.length = static_cast<std::uint16_t>(kept);
    return kept == length;
}

const CommandMessage* AsCommandMessage(const platform::objects::Event* event) {
    return dynamic_cast<const CommandMessage*>(event);
}

const DirectMessage* AsDirectMessage(const platform::objects::Event* event) {
    return dynamic_cast<const DirectMessage*>(event);
}

std::uint32_t SetSelectedAgents(SelectionPayload& selection, std::span<Agent* const> agents) {
    std::uint8_t count = 0;
    for (Agent* const agent : agents) {
        if (count == kMaxSelectedAgents) break;
        if (agent == nullptr) continue;
        // A dead or missing link no longer resolves to its agent.
        const ObjectHandle handle = agent->Handle();
        if (ResolveHandle(handle) != agent) continue;
        selection.agents[count++] = handle;
    }
    // Unused places are reset, so a selection filled a second time keeps no handles from the
    // first.
    for (std::uint32_t i = count; i < kMaxSelectedAgents; ++i) selection.agents[i] = ObjectHandle{};
    selection.count = count;
    return count;
}

bool EncodeCommand(const CommandMessage& message, platform::objects::MemoryStream& out) {
    // Checked first, so that a refused command leaves no stray id byte behind.
    if (!PayloadFitsAction(message.actionId, message.payload)) return false;
    return out.WriteUInt8(message.actionId) && WriteCommandPayload(message.actionId, message.payload, out);
}

bool EncodeDirectMessage(const DirectMessage& message, platform::objects::MemoryStream& out) {
    // The limit goes by the id and both fields are public, so the length is checked again here.
    if (message.text.length > DirectTextLimit(message.actionId)) return false;
    return out.WriteUInt8(message.actionId) && WriteDirectPayload(message.actionId, message.text, out);
}

bool SendCommand(const CommandMessage& message) {
    // Runs before the transport and payload checks, so the step also happens when the call then
    // answers false.
    if (NeedsPreSendStep(message.actionId)) CommandPreSendPort::Get().BeforeSend(message.actionId);
    if (CommandTransportPort::IsDefault()) return false;
    MessageBuffer buffer;
    if (!EncodeCommand(message, buffer)) return false;
    CommandTransportPort::Get().QueueCommand(buffer,
                                             IsSpeedCommand(message.actionId) ? kReplayRecord : kGameRecord);
    return true;
}

bool SendDirectMessage(std::span<const std::uint8_t> slots, const DirectMessage& message, int recordIndex) {
    if (CommandTransportPort::IsDefault() || slots.empty()) return false;
    DirectMessageBuffer buffer;
    if (!EncodeDirectMessage(message, buffer)) return false;
    CommandTransportPort::Get().SendToPlayers(buffer, slots, recordIndex);
    return true;
}

}  // namespace tessera
