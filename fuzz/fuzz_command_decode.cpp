// Command decoding from peer bytes. The first byte picks the input's kind:
//   0 mod 3: one command (action id byte, then arbitrary payload bytes), read by its reader; with
//            bit 0x80 a complete command is also handled as from player (bits 0x18) on a small
//            game whose players 0 and 1 have three selected units each;
//   1 mod 3: a whole turn message body, decoded on the live game (its second bit: replay record);
//   2 mod 3: a direct player message block (message 31).
// A payload read as complete must write back to exactly the bytes it was read from (but for a
// selection cut to its first 12 units).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "base/message_log.h"
#include "entry/game_classes.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_event_dispatcher.h"
#include "net/turn_decoder.h"
#include "object/classes/agent_class_table.h"
#include "object/command_message.h"
#include "object/command_payload.h"
#include "object/message_buffer.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/order_test_support.h"

namespace {

using namespace tessera;
namespace objects = platform::objects;

class Toucher final : public objects::EventListener {
  public:
    int OnEvent(std::int32_t, objects::Event* event) override {
        // Re-encode what was delivered, which reads every field.
        MessageBuffer out;
        if (const CommandMessage* command = AsCommandMessage(event)) {
            if (!EncodeCommand(*command, out)) std::abort();
        } else if (const DirectMessage* direct = AsDirectMessage(event)) {
            if (!EncodeDirectMessage(*direct, out)) std::abort();
        }
        return 1;
    }
};

// Refusals picked by bits of the first byte; slot s is player s - 1.
class FuzzGame final : public TurnContext {
  public:
    explicit FuzzGame(std::uint8_t bits) : bits_(bits) {}
    std::uint8_t PlayerOfSlot(std::uint8_t slot, int) const override {
        return slot == 0 ? 0xff : static_cast<std::uint8_t>(slot - 1);
    }
    bool HasGame() const override { return (bits_ & 32) == 0; }
    bool IsCommandRefused(std::uint8_t player, std::uint8_t id) const override {
        return (bits_ & 4) && player == 1 && id != 98 && id != 104 && id != 105;
    }
    bool HasPausingPlayer() const override { return bits_ & 8; }
    bool IsCommandLockSet() const override { return bits_ & 16; }
    void DeferCommand(const CommandMessage& command) override {
        MessageBuffer out;
        if (!EncodeCommand(command, out)) std::abort();
    }

  private:
    std::uint8_t bits_;
};

// A game whose players 0 and 1 each select three units that take every order and wait on it.
struct SmallGame {
    SmallGame() {
        // Made first, so that it is still there while the game is torn down at exit.
        testing::AbilityLog().clear();
        BindGameClasses();
        CreateTypeRegistry();
        RegisterAgentClasses();
        testing::RegisterTestAbilityClass();
        Game* const game = StartGame();
        if (game == nullptr) std::abort();
        for (int i = 0; i < 6; ++i) {
            auto* const unit = dynamic_cast<Unit*>(CreateAgent(kUnitCode));
            if (unit == nullptr) std::abort();
            unit->ownerIndex = i % 2;
            unit->SetFlags(unit->Flags() | 0x2);
            testing::TestAbility* const ability = testing::GiveTestAbility(*unit, "f");
            ability->answer = 0;
            ability->pointAnswer = 0;
            ability->targetAnswer = 0;
            ability->taskCode = 0xD016B;
            ability->waits = true;
            game->GetPlayer(i % 2)->GetSelection().Add(unit->Handle(), static_cast<std::uint32_t>(i / 2));
            units.push_back(unit);
        }
        RegisterSelectionHandlers(CommandHandlerRegistrar{});
    }
    // Torn down at exit, so that the leak check finds nothing of it.
    ~SmallGame() {
        for (Unit* const unit : units) {
            ClearUnitOrders(*unit);
            RemoveAllAbilities(*unit);
            RemoveAgent(unit);
        }
        EndGame();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
    }
    // Nothing carries over from one input to the next but the selections.
    void Settle() {
        for (Unit* const unit : units) ClearUnitOrders(*unit);
        testing::AbilityLog().clear();
    }
    std::vector<Unit*> units;
};

void HandleOnSmallGame(const CommandMessage& message, std::uint8_t player) {
    static SmallGame game;
    CommandMessage delivered = message;
    delivered.player = player;
    HandleSelectionCommand(delivered);
    game.Settle();
}

void CheckOneCommand(std::span<const std::uint8_t> bytes, bool handle, std::uint8_t player) {
    if (bytes.empty()) return;
    const std::uint8_t id = bytes[0];
    objects::MemoryStream in(bytes.data() + 1, static_cast<std::uint32_t>(bytes.size() - 1));
    CommandPayload payload;
    const PayloadRead read = ReadCommandPayload(id, in, payload);
    if (read != PayloadRead::kComplete) return;
    CommandMessage message(id);
    message.payload = payload;
    if (handle) HandleOnSmallGame(message, player);
    MessageBuffer out;
    if (!EncodeCommand(message, out)) std::abort();
    // A selection naming more than 12 units keeps its first 12: it writes back shorter.
    const bool cut =
        PayloadKindOf(id) == PayloadKind::kSelection && bytes.size() > 2 && bytes[2] > kMaxSelectedAgents;
    if (cut) return;
    const std::uint32_t consumed = in.Position() + 1;
    if (out.Length() != consumed || std::memcmp(out.Data(), bytes.data(), consumed) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        // Lines would wait for a console that never comes.
        SetMessageLogEnabled(0);
        return true;
    }();
    (void)quiet;
    if (size == 0 || size > 0x10000) return 0;
    const std::uint8_t mode = data[0];
    const std::span<const std::uint8_t> rest(data + 1, size - 1);

    static Toucher toucher;
    static NetEventDispatcher dispatcher;
    static const bool registered = [] {
        for (int id = 0; id < 256; ++id) {
            dispatcher.RegisterListener(CommandEventCode(static_cast<std::uint8_t>(id)), id, &toucher);
            dispatcher.RegisterListener(DirectMessageEventCode(static_cast<std::uint8_t>(id)), id, &toucher);
        }
        return true;
    }();
    (void)registered;
    FuzzGame game(mode);
    TurnDecoder decoder(game);
    objects::MemoryStream in(rest.data(), static_cast<std::uint32_t>(rest.size()));
    switch (mode % 3) {
        case 0:
            CheckOneCommand(rest, (mode & 0x80) != 0, static_cast<std::uint8_t>((mode >> 3) & 3));
            break;
        case 1:
            decoder.DecodeCommands(in, dispatcher, (mode & 2) ? kReplayRecord : kGameRecord);
            break;
        default:
            decoder.DecodePlayerMessages(in, dispatcher, kGameRecord);
            break;
    }
    return 0;
}
