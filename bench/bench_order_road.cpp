// The order road: one turn in which nine players each give their whole selection a group-move
// point order (100 units in all, 12 to a selection), decoded from its bytes and handled; every
// unit's move ability takes the order and waits on its walk. The next turn's orders replace the
// last ones, so each iteration also clears 100 queues, aborts their tasks and releases the groups.
// Reported in turns and in orders per second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "entry/game_classes.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_event_dispatcher.h"
#include "net/turn_decoder.h"
#include "object/agent_link.h"
#include "object/class_pool.h"
#include "object/classes/agent_class_table.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "object/message_buffer.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_ability_setup.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"

namespace tessera {
namespace {

namespace po = platform::objects;

// Sets up a small game with units, move abilities and selections, encodes one turn of orders, and
// decodes that same turn in every iteration. TurnDecoder takes the slot-to-player mapping from
// BenchGame and delivers commands through Road's dispatcher, where BenchDispatcherRegistrar has
// put the handlers. The orders act on the players' selections, so Road fills these before the
// loop. A check after the loop confirms that the last unit is walking.
constexpr int kUnits = 100;
constexpr int kPerSelection = 12;
constexpr OrderId kMove = 0xD0003;
constexpr EventCode kWalkTask = 0xD016B;

// Every slot s plays as player s - 1; nothing is refused.
class BenchGame final : public TurnContext {
  public:
    // Undoes the player + 1 that Road writes into each block: slots 1 to 9 become players 0 to 8.
    // Slot 0 would wrap to 255.
    std::uint8_t PlayerOfSlot(std::uint8_t slot, int) const override {
        return static_cast<std::uint8_t>(slot - 1);
    }
    bool HasGame() const override { return true; }
    bool IsCommandRefused(std::uint8_t, std::uint8_t) const override { return false; }
    bool HasPausingPlayer() const override { return false; }
    bool IsCommandLockSet() const override { return false; }
    void DeferCommand(const CommandMessage&) override {}
};

// Lets the registrar, which has no state of its own, reach Road's dispatcher. It is null until a
// Road sets it, so that must happen before any handler is registered.
NetEventDispatcher*& Dispatcher() {
    static NetEventDispatcher* dispatcher = nullptr;
    return dispatcher;
}

class BenchDispatcherRegistrar final : public CommandHandlerRegistrar {
  public:
    void Register(const std::uint8_t id, const po::EventHandlerFn handler, const std::int32_t argument,
                  int) const override {
        Dispatcher()->RegisterCallback(CommandEventCode(id), handler, argument);
    }
};

struct Road {
    Road() {
        BindGameClasses();
        CreateTypeRegistry();
        RegisterAgentClasses();
        Game* const game = StartGame();
        if (game == nullptr) std::abort();
        Dispatcher() = &dispatcher;
        RegisterSelectionHandlers(BenchDispatcherRegistrar{});
        WorldEngine& engine = *GetTypeRegistry()->Engine();
        for (int i = 0; i < kUnits; ++i) {
            auto* const unit = dynamic_cast<Unit*>(CreateAgent(kUnitCode));
            // Integer division fills the selections in order: units 0 to 11 go to player 0, and
            // units 96 to 99 to player 8, whose selection holds only 4.
            const int player = i / kPerSelection;
            unit->ownerIndex = player;
            unit->SetFlags(unit->Flags() | 0x2);
            unit->position.SetFromBody(CreatePathBody(engine, GetAgentLink(unit), true));
            auto* const move = dynamic_cast<UnitOwnedAgent*>(CreateAgent(CodeFromString("Amov")));
            if (move == nullptr) std::abort();
            GetUnitAbilitySetup().SetUpMove(*move, *unit, 300);
            AddAbility(*unit, *move);
            game->GetPlayer(player)->GetSelection().Add(unit->Handle(), 0);
            units.push_back(unit);
        }
        // One block per player: the group-move order to its whole selection.
        po::MemoryStream out;
        WriteTurnHeader(out, 250);
        // Stops after player 8, as 8 * 12 = 96 is below 100 but 9 * 12 = 108 is not; no block is
        // written for a player without units.
        for (int player = 0; player * kPerSelection < kUnits; ++player) {
            CommandMessage order(action::kPointOrder);
            auto* const payload = order.PayloadAs<OrderPayload>();
            payload->flags = command_flags::kGroupMove | command_flags::kWholeSelection;
            payload->orderId = kMove;
            // Gives each player a separate target, with x from 256 for player 0 to 256 + 32 * 8 =
            // 512 for player 8.
            payload->x = static_cast<Real>(256 + 32 * player);
            payload->y = 512;
            MessageBuffer block;
            EncodeCommand(order, block);
            WriteTurnBlock(out, static_cast<std::uint8_t>(player + 1), {block.Data(), block.Length()});
        }
        // Copied out because the stream ends with the constructor, while the benchmark reads these
        // bytes in every iteration.
        turn.assign(out.Data(), out.Data() + out.Length());
    }
    ~Road() {
        // The units are held by raw pointers, so their orders and abilities are removed while the
        // game and the registry still stand.
        for (Unit* const unit : units) {
            ClearUnitOrders(*unit);
            RemoveAllAbilities(*unit);
        }
        Dispatcher() = nullptr;
        EndGame();
        DestroyTypeRegistry();
        po::DestroySubscriptionTable();
    }

    NetEventDispatcher dispatcher;
    std::vector<Unit*> units;
    std::vector<std::uint8_t> turn;
};

void BM_GroupMoveTurnFor100Units(benchmark::State& state) {
    Road road;
    BenchGame game;
    TurnDecoder decoder(game);
    for (auto _ : state) {
        // Rereads the turn from its first byte. The first iteration finds no earlier orders to
        // replace; the later ones do.
        po::MemoryStream in(road.turn.data(), static_cast<std::uint32_t>(road.turn.size()));
        const TurnDecodeResult result = decoder.DecodeCommands(in, road.dispatcher, kGameRecord);
        benchmark::DoNotOptimize(result.delivered);
    }
    // This is unit 99 of player 8, whose block comes last in the turn, so a walk task on top shows
    // that decoding got to the end.
    const Task* const top = TopUnitTask(*road.units.back());
    if (top == nullptr || top->eventCode != kWalkTask) state.SkipWithError("the last unit is not walking");
    // Counts an order per unit, so a turn is 100 items although it carries only nine commands.
    state.SetItemsProcessed(state.iterations() * kUnits);
    state.counters["turns_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GroupMoveTurnFor100Units);

}  // namespace
}  // namespace tessera
