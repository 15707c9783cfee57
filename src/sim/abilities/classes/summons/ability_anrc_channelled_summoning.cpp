/*
 * Runs a channelled spell that places units one at a time around a point. The ability creates a
 * spawner agent, which copies the cast's values, makes its first unit inside SpawnerInit and the
 * others from timer events, calling ANinSummon for each. The ability keeps only a handle, so a
 * spawner that has already ended is simply not found when the cast is interrupted. A tick can
 * remove the spawner, so both callers of SpawnerTick hold a reference across it.
 */
#include "sim/abilities/classes/summons/ability_anrc_channelled_summoning.h"

#include "base/real_math.h"
#include "game/game_random.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "objectdata/ability_data_row.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/classes/summons/ability_anin_summon_with_impact.h"
#include "sim/abilities/classes/summons/summon_point_check.h"
#include "sim/abilities/classes/summons/summon_record.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

constexpr Real kFullTurn = 6.28319f;
// The ring's radius and the scatter around each place, as shares of the area.
constexpr Real kRingShare = 0.5f;
constexpr Real kScatterShare = 0.4f;

}  // namespace

void SummonSpawner::SpawnerInit(const Unit* const source, const std::int32_t player,
                                const TypeCode abilityCode, const std::int32_t level,
                                const std::int32_t count, const Real interval, const Real area, const Real x,
                                const Real y) {
    SetToLiveAgent(spawnSource, source);
    spawnPlayer = player;
    spawnAbilityCode = abilityCode;
    spawnLevel = level;
    // The total stays fixed to space the ring, while the remaining count falls with each unit
    // made.
    spawnRemaining = count;
    spawnTotal = count;
    spawnArea.SetValue(area);
    spawnX.SetValue(x);
    spawnY.SetValue(y);
    // The first tick may end the spawner already.
    const platform::objects::RefPtr<Agent> keep(this);
    SpawnerTick();
    // A count of one already ends the spawner in the first tick, and a timer started after that
    // would run for a removed agent.
    if (!IsLive()) return;
    spawnTimer.Start(interval, kTickEvent, this, true, false);
}

// Asks whether the agent's own handle still leads back to it. The caller must hold a reference,
// since the object itself has to outlast its removal for the question to be asked.
bool SummonSpawner::IsLive() const {
    return ResolveHandle(Handle()) == this;
}

void SummonSpawner::SpawnerTick() {
    // Also protects the division by spawnTotal further down.
    if (spawnAbilityCode == 0 || spawnTotal <= 0) {
        SpawnerEnd();
        return;
    }
    const AbilityDataRow row(spawnAbilityCode);
    const SummonRecord record = ReadSummonRecord(row, spawnLevel);
    // Index of the unit about to be made: a total of 5 with 3 remaining gives 2.
    const std::int32_t made = spawnTotal - spawnRemaining;
    // An area of 400 gives a ring radius of 200 and a scatter width of 160, which moves a unit by
    // up to 80 either way on each axis for draws from 0 to 1.
    const Real ring = spawnArea.Value() * kRingShare;
    const Real scatter = spawnArea.Value() * kScatterShare;
    const Real step = kFullTurn / static_cast<Real>(spawnTotal);
    // A base drawn anew for each unit: the units are not spaced evenly.
    const Real base = RandomFloatInRange(kRingStream) * kFullTurn;
    const Real angle = base + static_cast<Real>(made) * step;
    // The base angle, x and y draw from one stream in this order; swapping the statements would
    // change the places produced from the same random state.
    const Real x =
        spawnX.Value() + RealCos(angle) * ring + (RandomFloatInRange(kRingStream) - kHalf) * scatter;
    const Real y =
        spawnY.Value() + RealSin(angle) * ring + (RandomFloatInRange(kRingStream) - kHalf) * scatter;
    // A caster gone since the cast resolves to null; the unit is still made for spawnPlayer, only
    // without the caster's facing and announcement.
    auto* const source = dynamic_cast<Unit*>(ResolveHandle(spawnSource.Handle()));
    if (ANinSummon(source, spawnPlayer, x, y, record) == nullptr) {
        SpawnerEnd();
        return;
    }
    if (--spawnRemaining <= 0) SpawnerEnd();
}

// Calling it again only cancels the timer once more, because IsLive prevents a second removal.
void SummonSpawner::SpawnerEnd() {
    spawnTimer.Cancel();
    if (IsLive()) RemoveAgent(this);
}

void SummonSpawner::DeliverEvent(platform::objects::Event& event) {
    // Other events are dropped here and do not reach the base class.
    if (event.code != kTickEvent) return;
    const platform::objects::RefPtr<Agent> keep(this);
    SpawnerTick();
}

void AbilityANrc::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsm::AbilityLoadData(unit, row);
    ReadSummonAbility(row);
}

void AbilityANrc::AbilityLevelUp() {
    AbilityAAsm::AbilityLevelUp();
    const AbilityDataRow row(code);
    ReadSummonAbility(row);
}

std::int32_t AbilityANrc::SummonCount() const {
    return static_cast<std::int32_t>(LevelValue(2));
}

Real AbilityANrc::SummonInterval() const {
    return LevelValue(5) + durationBonus.Value();
}

void AbilityANrc::ReadSummonAbility(const AbilityDataRow& row) {
    namespace columns = ability_columns;
    summonAbilityCode = CodeFromString(
        row.GetString(PickLevelValue(level + 1, columns::kDataA[0], columns::kDataA[1], columns::kDataA[2])));
    // Five units at an interval of 2 give 10.01. The first unit comes at once and the fifth after
    // 8, so the channel also covers one interval past the last summon.
    castBackswing.SetValue(static_cast<Real>(SummonCount()) * SummonInterval() + kChannelMargin);
}

std::int32_t AbilityANrc::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    return CheckSummonPoint(*this, orderId, x, y, kStatusUnpathable);
}

void AbilityANrc::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr || summonAbilityCode == 0) return;
    auto* const made = dynamic_cast<SummonSpawner*>(CreateAgent(SummonSpawner::kTypeCode));
    if (made == nullptr) return;
    // Named before it starts: its first summon may end it at once.
    SetToLiveAgent(spawner, made);
    // The spawner copies these values, so a level gained during the channel does not change the
    // units still to come.
    made->SpawnerInit(caster, caster->OwnerPlayerIndex(), summonAbilityCode, level, SummonCount(),
                      SummonInterval(), LevelValue(7), targetX.Value(), targetY.Value());
}

void AbilityANrc::OnCastInterrupted() {
    AbilityAAsm::OnCastInterrupted();
    // A spawner that finished on its own no longer resolves, and the cast of null skips the call.
    if (auto* const running = dynamic_cast<SummonSpawner*>(ResolveHandle(spawner.Handle())))
        running->SpawnerEnd();
    spawner.Clear();
}

TESSERA_BIND_CLASS(SummonSpawner, "XErc")
TESSERA_BIND_CLASS(AbilityANrc, "ANrc")

}  // namespace tessera
