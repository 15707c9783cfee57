// The online service's rules under 2,000 logged-in clients on one service: chat lines in channels of
// 50 (each heard by the other 49) and game-list queries over 200 open games, in messages handled
// per second; and the memory the service holds per logged-in client. The clients are in-process
// connections that hand the service whole frames, so the times are the service's own work
// (decoding, checks, fan-out, encoding), without TLS and sockets.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>
#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "online_service.h"
#include "sqlite_storage.h"

namespace tessera {
namespace {

using namespace protocol;
using online::ConnectionId;

constexpr int kClients = 2000;
constexpr int kChannelSize = 50;
constexpr int kGames = 200;

struct Service {
    Service() {
        folder = std::filesystem::temp_directory_path() / ("bench-online-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::string error;
        storage = online::SqliteStorage::Open((folder / "online.db").string(), error);
        online::ServiceSettings settings;
        // Generous budgets: the benchmark measures the work, not the throttle.
        settings.messageBurst = 1e9;
        settings.messagesPerSecond = 1e9;
        // A cheap hash, so that making 2,000 accounts does not dominate the set-up.
        settings.passwordCost = {16, 1, 1};
        service = std::make_unique<online::OnlineService>(
            *storage, settings,
            [this](ConnectionId, std::vector<std::uint8_t> bytes) {
                ++framesOut;
                bytesOut += bytes.size();
                if (captureToken) {
                    const DecodedFrame decoded = DecodeFrame(bytes);
                    if (const auto* login = std::get_if<LogInReply>(&*decoded.message))
                        token = login->sessionToken;
                }
            },
            [](ConnectionId) {}, [] { return std::uint64_t{1}; }, [](const std::string&) {});
    }
    ~Service() {
        service.reset();
        storage.reset();
        std::filesystem::remove_all(folder);
    }
    void Send(const ConnectionId id, const OnlineMessage& message) {
        service->Receive(id, EncodeFrame(message, 1, tokens[id]));
    }
    // Logs in the clients, puts them in channels of 50 and opens the games.
    void Populate() {
        for (int i = 0; i < kClients; ++i) {
            const ConnectionId id = service->Open("bench");
            ids.push_back(id);
            const std::string name = "user" + std::to_string(i);
            captureToken = true;
            Send(id, Hello{1, "bench", {}});
            Send(id, CreateAccount{name, "password1"});
            Send(id, LogIn{name, "password1"});
            captureToken = false;
            tokens[id] = token;
            Send(id, JoinChannel{"Channel" + std::to_string(i / kChannelSize)});
            if (i < kGames) {
                GameEntryBytes entry{};
                const std::string game = "Game " + std::to_string(i);
                std::memcpy(entry.data(), game.data(), game.size());
                Send(id, CreateGame{entry, 4});
            }
        }
    }

    std::filesystem::path folder;
    std::unique_ptr<online::SqliteStorage> storage;
    std::unique_ptr<online::OnlineService> service;
    std::vector<ConnectionId> ids;
    std::map<ConnectionId, SessionToken> tokens;
    bool captureToken = false;
    SessionToken token{};
    std::uint64_t framesOut = 0;
    std::uint64_t bytesOut = 0;
};

Service& Shared() {
    static Service service;
    static const bool populated = (service.Populate(), true);
    (void)populated;
    return service;
}

// One chat line from each client in turn.
void BM_OnlineChatLines(benchmark::State& state) {
    Service& s = Shared();
    const auto frame = [&](const ConnectionId id) {
        return EncodeFrame(SendCommand{"gl hf"}, 2, s.tokens[id]);
    };
    std::vector<std::vector<std::uint8_t>> frames;
    for (const ConnectionId id : s.ids) frames.push_back(frame(id));
    std::size_t next = 0;
    const std::uint64_t before = s.framesOut;
    for (auto _ : state) {
        s.service->Receive(s.ids[next], frames[next]);
        next = (next + 1) % s.ids.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["messages_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames_out_per_line"] =
        static_cast<double>(s.framesOut - before) / static_cast<double>(state.iterations());
    state.counters["clients"] = kClients;
}
BENCHMARK(BM_OnlineChatLines);

// A game-list query (200 open games) from each client in turn.
void BM_OnlineGameListQueries(benchmark::State& state) {
    Service& s = Shared();
    std::vector<std::vector<std::uint8_t>> frames;
    for (const ConnectionId id : s.ids) frames.push_back(EncodeFrame(ListGames{}, 3, s.tokens[id]));
    std::size_t next = 0;
    for (auto _ : state) {
        s.service->Receive(s.ids[next], frames[next]);
        next = (next + 1) % s.ids.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["messages_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["games_listed"] = kGames;
}
BENCHMARK(BM_OnlineGameListQueries);

// Chat and listing mixed, nine lines to one query.
void BM_OnlineChatAndListingMix(benchmark::State& state) {
    Service& s = Shared();
    std::vector<std::vector<std::uint8_t>> chat, list;
    for (const ConnectionId id : s.ids) {
        chat.push_back(EncodeFrame(SendCommand{"gl hf"}, 2, s.tokens[id]));
        list.push_back(EncodeFrame(ListGames{"Game 1"}, 3, s.tokens[id]));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        s.service->Receive(s.ids[next], next % 10 == 9 ? list[next] : chat[next]);
        next = (next + 1) % s.ids.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["messages_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OnlineChatAndListingMix);

// The bytes the heap holds in use (the sanitizers' allocator keeps its own count).
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The heap the service holds for its logged-in clients (accounts, sessions, channels, games),
// per client: the heap in use with 2,000 clients less the heap with none, over 2,000.
void BM_OnlineMemoryPerClient(benchmark::State& state) {
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        auto service = std::make_unique<Service>();
        service->Populate();
        const std::size_t after = HeapInUse();
        state.counters["bytes_per_client"] = static_cast<double>(after - before) / kClients;
        state.PauseTiming();
        service.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OnlineMemoryPerClient)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
