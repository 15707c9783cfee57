// Four computer players on the demo map: each with a hall, five laborers and four footmen by a
// gold mine of its own in a corner, running the demo computer script, started as a game starts
// its computer players. Timed is the whole simulation step, run as the session's clock runs it
// (five 5 ms steps a 25 ms slice), and reported as game seconds played per real second; the same
// game without its computer players (the same units, left idle) is the baseline. The computer
// players' own work (their timers, script threads, captains' events, their units' jobs and the
// attacks they hear of) is timed within the steps: its share of the step is ai_share. What their
// orders make the units do is the units' work; 1 - with / without of the two rates counts it too.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "ai/ai_computer_players.h"
#include "ai/ai_names.h"
#include "ai/ai_work_clock.h"
#include "demo_game.h"
#include "game/game.h"
#include "game/player.h"
#include "shared_fixture.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

constexpr int kPlayers = 4;
// The owner of the gold mines.
constexpr int kNeutralPassive = 15;
// The towns stand this far from the middle of the 64 by 64 cell map along both axes.
constexpr Real kCornerOffset = 2400.0f;
constexpr int kStepsPerSlice = 5;
constexpr Real kStepSeconds = 0.005f;
constexpr int kSlicesPerRepetition = 40;
// The towns are settled and the laborers at work before timing begins.
constexpr int kWarmUpSlices = 400;

class FourTowns {
  public:
    explicit FourTowns(const bool computers) {
        Game* const game = GetGame();
        if (!world_.ok() || game == nullptr) return;
        for (int player = 0; player < kPlayers; ++player) {
            const Real x = (player % 2 == 0 ? -1.0f : 1.0f) * kCornerOffset;
            const Real y = (player / 2 == 0 ? -1.0f : 1.0f) * kCornerOffset;
            if (!Make(kNeutralPassive, "ngol", x, y - 600.0f) || !Make(player, "khal", x, y)) return;
            for (int i = 0; i < 5; ++i)
                if (!Make(player, "kwkr", x - 250.0f + 120.0f * static_cast<Real>(i), y - 300.0f)) return;
            for (int i = 0; i < 4; ++i)
                if (!Make(player, "kfot", x - 200.0f + 120.0f * static_cast<Real>(i), y + 300.0f)) return;
            if (Player* const seat = game->GetPlayer(player); seat != nullptr && computers) {
                seat->SetController(Controller::kComputer);
                seat->SetPlayingState(PlayingState::kPlaying);
            }
        }
        if (computers && StartComputerPlayers(*game, ai_names::kDefaultComputerScript) < kPlayers) return;
        ok_ = true;
        for (int i = 0; i < kWarmUpSlices; ++i) Slice();
    }
    ~FourTowns() { EndComputerPlayers(); }
    FourTowns(const FourTowns&) = delete;
    FourTowns& operator=(const FourTowns&) = delete;
    bool ok() const { return ok_; }

    static void Slice() {
        for (int step = 0; step < kStepsPerSlice; ++step) StepSimulation(kStepSeconds);
    }

  private:
    static bool Make(const int owner, const char* const type, Real x, Real y) {
        Real facing = 0;
        return CreateUnit(owner, CodeFromString(type), x, y, facing,
                          kCreateCountFinished | kCreateUseSupply | kCreateProvideSupply, 0, 0) != nullptr;
    }

    bench::DemoWorld world_;
    bool ok_ = false;
};

// Adds up the spans of the computer players' own work.
class WorkTime final : public AIWorkClock {
  public:
    void Began() override { began_ = std::chrono::steady_clock::now(); }
    void Ended() override { total_ += std::chrono::steady_clock::now() - began_; }
    double Seconds() const { return std::chrono::duration<double>(total_).count(); }

  private:
    std::chrono::steady_clock::time_point began_{};
    std::chrono::steady_clock::duration total_{};
};

void BM_FourComputerPlayers(benchmark::State& state) {
    FourTowns& game = bench::SharedFixtureFor<FourTowns>(state.range(0) != 0);
    if (!game.ok()) {
        state.SkipWithError("the four towns could not be set up on the demo map");
        return;
    }
    WorkTime work;
    AIWorkClock* const previous = SetAIWorkClock(&work);
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (int i = 0; i < kSlicesPerRepetition; ++i) FourTowns::Slice();
    const double stepping = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    SetAIWorkClock(previous);
    const double gameSeconds =
        static_cast<double>(state.iterations()) * kSlicesPerRepetition * kStepsPerSlice * kStepSeconds;
    state.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["computers"] = state.range(0) != 0 ? kPlayers : 0;
    state.counters["ai_share"] = stepping > 0 ? work.Seconds() / stepping : 0.0;
}
BENCHMARK(BM_FourComputerPlayers)->ArgName("computers")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
