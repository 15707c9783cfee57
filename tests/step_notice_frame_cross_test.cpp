// A notice that the simulation raises while a step runs reaches the view in the frame of that
// step: the session's clock hook drains the game's queue right after each step, before the next
// interface pass, and each record goes to every drain in the order the drains were added.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/game.h"
#include "game/simulation_events.h"
#include "game/simulation_events_sounds.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

enum class Part { kInterface, kSession };

struct Told {
    int frame = 0;
    Part part = Part::kInterface;
    int drain = 0;
    bool hitTheEnemy = false;
};

struct NoticeLog {
    int frame = 0;
    Part part = Part::kInterface;
    ObjectHandle enemy;
    std::vector<Told> told;
};

template <int Drain>
void Tell(const SimulationEvent& record, void* const context) {
    auto& log = *static_cast<NoticeLog*>(context);
    const auto* const hit = std::get_if<ImpactSoundDue>(&record);
    log.told.push_back({log.frame, log.part, Drain, hit != nullptr && hit->widget == log.enemy});
}

class StepNoticeFrameTest : public testing::GameInterfaceTest {};

TEST_F(StepNoticeFrameTest, AHitStruckInAStepIsToldInThatFrameBeforeTheNextInterfacePass) {
    Unit* const footman = MakeUnit(0, 0, 0);
    Unit* const enemy = MakeUnit(1, 80, 0);
    ASSERT_TRUE(footman != nullptr && enemy != nullptr);
    // What the units' making raised goes out in these frames.
    Run(2);
    NoticeLog log;
    log.enemy = enemy->Handle();
    SimulationEventQueue& events = GetGame()->Events();
    events.AddDrain(&Tell<0>, &log);
    events.AddDrain(&Tell<1>, &log);

    // The frame whose session part (its steps) first took life from the enemy.
    int struck = 0;
    constexpr int kMostFrames = 500;
    for (int frame = 1; frame <= kMostFrames && struck == 0; ++frame) {
        log.frame = frame;
        log.part = Part::kInterface;
        const Real before = enemy->GetLife();
        UpdateFrames(0.02f);
        ASSERT_EQ(enemy->GetLife(), before) << "the interface pass strikes no blow";
        log.part = Part::kSession;
        Frames(1);
        if (enemy->GetLife() < before) struck = frame;
    }
    events.RemoveDrain(&Tell<0>, &log);
    events.RemoveDrain(&Tell<1>, &log);
    ASSERT_GT(struck, 0) << "the footmen fight";

    const Told* firstHit = nullptr;
    for (std::size_t i = 0; i < log.told.size(); ++i) {
        EXPECT_EQ(log.told[i].drain, static_cast<int>(i % 2))
            << "each record to the first drain, then the second";
        if (firstHit == nullptr && log.told[i].hitTheEnemy) firstHit = &log.told[i];
    }
    ASSERT_NE(firstHit, nullptr)
        << "the blow's sound, due where the local player sees, is told by the end of the frame";
    EXPECT_EQ(firstHit->frame, struck) << "told in the frame of the step that struck it";
    EXPECT_EQ(firstHit->part, Part::kSession) << "after the step, not at the next interface pass";
}

}  // namespace
}  // namespace tessera
