// Command encoding (message, buffer, id byte and payload, as every sender does) and turn decoding
// (framing, readers, posting to a handler), in commands per second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "net/net_event_dispatcher.h"
#include "net/turn_decoder.h"
#include "object/command_message.h"
#include "object/message_buffer.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

namespace objects = platform::objects;

// The payload is filled in place inside the message. The index sets only the coordinates, so
// orders in one turn differ: i = 7 gives the point (7, -7).
CommandMessage PointOrder(int i) {
    CommandMessage message(action::kPointOrder);
    auto* order = message.PayloadAs<OrderPayload>();
    order->flags = 1;
    order->orderId = 0xD0003;
    order->x = static_cast<float>(i);
    order->y = static_cast<float>(-i);
    return message;
}

CommandMessage Selection(int i) {
    CommandMessage message(action::kSelectionFirst);
    auto* selection = message.PayloadAs<SelectionPayload>();
    selection->mode = 1;
    selection->count = kMaxSelectedAgents;
    // Fills as many entries as count announces, the most a selection may hold. The first number of
    // each entry starts at i, so i = 3 gives 3, 4, 5 and so on.
    for (std::uint32_t k = 0; k < kMaxSelectedAgents; ++k) {
        selection->agents[k] = {static_cast<std::int32_t>(k + i), 1};
    }
    return message;
}

// A typical busy turn: per player slot, orders, selections and a few bare commands.
std::vector<std::uint8_t> BusyTurn(int slots, int commandsPerSlot, int* commandCount) {
    objects::MemoryStream turn;
    WriteTurnHeader(turn, 250);
    *commandCount = 0;
    for (int slot = 0; slot < slots; ++slot) {
        // A fresh buffer for each slot: one shared by all would carry the earlier slots' commands
        // into the later blocks.
        MessageBuffer run;
        for (int i = 0; i < commandsPerSlot; ++i) {
            // The three kinds take turns: i = 0 is an order, 1 a selection, 2 a bare command with
            // id 34. Thirty commands per slot therefore make ten of each.
            const int kind = i % 3;
            EncodeCommand(kind == 0 ? PointOrder(i) : kind == 1 ? Selection(i) : CommandMessage(34), run);
            ++*commandCount;
        }
        WriteTurnBlock(turn, static_cast<std::uint8_t>(slot), {run.Data(), run.Length()});
    }
    // Copies the bytes out, because the stream and its data end with this function.
    return std::vector<std::uint8_t>(turn.Data(), turn.Data() + turn.Length());
}

void BM_EncodePointOrder(benchmark::State& state) {
    const CommandMessage message = PointOrder(7);
    for (auto _ : state) {
        // Made anew in each pass, so every encoding starts from an empty buffer and the buffer's
        // construction is part of the time. The message is built once, outside the loop, and is
        // not.
        MessageBuffer buffer;
        EncodeCommand(message, buffer);
        benchmark::DoNotOptimize(buffer.Data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodePointOrder);

void BM_EncodeSelection(benchmark::State& state) {
    const CommandMessage message = Selection(3);
    for (auto _ : state) {
        MessageBuffer buffer;
        EncodeCommand(message, buffer);
        benchmark::DoNotOptimize(buffer.Data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeSelection);

// Does next to nothing, so the time measured is that of decoding and dispatching.
int CountDelivery(std::int32_t, objects::Event* event) {
    benchmark::DoNotOptimize(event);
    return 1;
}

// A live game in which every slot is its own player and nothing is refused.
class OpenGame final : public TurnContext {
  public:
    std::uint8_t PlayerOfSlot(std::uint8_t slot, int) const override { return slot; }
    bool HasGame() const override { return true; }
    bool IsCommandRefused(std::uint8_t, std::uint8_t) const override { return false; }
    bool HasPausingPlayer() const override { return false; }
    bool IsCommandLockSet() const override { return false; }
    void DeferCommand(const CommandMessage&) override {}
};

void BM_DecodeTurn(benchmark::State& state) {
    int commands = 0;
    const std::vector<std::uint8_t> turn = BusyTurn(static_cast<int>(state.range(0)), 30, &commands);
    NetEventDispatcher dispatcher;
    // These are the three ids BusyTurn writes; a kind added there needs its id here to reach the
    // handler. The bare 34 is spelled as a uint8_t because a braced list in a range for needs one
    // element type.
    for (const std::uint8_t id : {action::kPointOrder, action::kSelectionFirst, std::uint8_t{34}}) {
        dispatcher.RegisterCallback(CommandEventCode(id), CountDelivery, 0);
    }
    OpenGame game;
    TurnDecoder decoder(game);
    for (auto _ : state) {
        // A new stream for each pass, so decoding begins at the turn's first byte again; the
        // dispatcher and decoder are kept across passes.
        objects::MemoryStream in(turn.data(), static_cast<std::uint32_t>(turn.size()));
        const TurnDecodeResult result = decoder.DecodeCommands(in, dispatcher, kGameRecord);
        benchmark::DoNotOptimize(result.delivered);
    }
    // The count covers all slots of the turn: 30 commands for one slot, 360 for twelve.
    state.SetItemsProcessed(state.iterations() * commands);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(turn.size()));
}
BENCHMARK(BM_DecodeTurn)->Arg(1)->Arg(12);

}  // namespace
}  // namespace tessera
