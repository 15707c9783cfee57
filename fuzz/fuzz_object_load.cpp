// Saved object models: arbitrary bytes loaded into a fresh world of every game class and two of
// the target's own; the seeds hold upgrade records with their effects, effect objects with their
// lists, a buff's list of effects, a destructable on its numbered position, pending area damage
// with its timer and source, units and ghosts, a spell cooling down and a mana-drain buff. A load that
// succeeds must save again and load to the same bytes, and the loaded world must run: both clocks
// advance a few hundred steps (bodies walk, values change, timers fire, regions are crossed, the
// grid is asked), then it saves once more. Those checks take several times a load's time, so a
// fuzzing run makes them for one load in four. Any load, whole or failed, must leave a world that
// resets cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "entry/game_classes.h"
#include "game/vision_grid_marker.h"
#include "object/agent.h"
#include "object/agent_link.h"
#include "object/class_pool.h"
#include "object/classes/agent_class_table.h"
#include "object/classes/typed_ref_array.h"
#include "object/field_dump.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/linear_value_ref.h"
#include "object/map_rect.h"
#include "object/marker_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/object_save.h"
#include "object/region_agent.h"
#include "object/shape_list.h"
#include "object/spatial_query.h"
#include "object/timer.h"
#include "object/type_registry.h"
#include "object/watch_requests.h"
#include "object/watcher_ref.h"
#include "pathing/move_group.h"
#include "pathing/path_body.h"
#include "pathing/watcher_objects.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"
#include "sampled_checks.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/base/buff_bmdr.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"
#include "sim/units/records/game_records.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/widget.h"
#include "sim/units/widgets/widget_ghost.h"

namespace fuzz_object_load {

using namespace tessera;
namespace po = platform::objects;

// One member of each saved kind.
class Member : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Fmem");
    static constexpr const char* kClassName = "FuzzMember";
    TypeCode GetTypeCode() const override { return kTypeCode; }
    const char* GetClassName() const override { return kClassName; }
    std::int32_t CountFields(std::int32_t) const override { return 2; }
    void SaveFields(po::MemoryStream& stream) override {
        stream.WriteUInt32(word);
        stream.WriteFloat(value);
    }
    void LoadFields(po::MemoryStream& stream) override {
        word = stream.ReadUInt32();
        value = stream.ReadFloat();
    }
    void DumpFields(DumpSink& sink) const override {
        DumpInt(sink, "word", static_cast<std::int32_t>(word));
        DumpReal(sink, "value", value);
    }
    void SaveState(po::MemoryStream& stream) override {
        Agent::SaveState(stream);
        timer.Save(stream);
        longTimer.Save(stream);
        WriteHandleRefPtr(stream, watch.Get());
        shapes.Save(stream);
        WriteHandleArray(stream, handles);
    }
    void LoadState(po::MemoryStream& stream) override {
        Agent::LoadState(stream);
        timer.Load(stream);
        longTimer.Load(stream);
        ReadThresholdListenerRefPtr(stream, watch);
        shapes.Load(stream);
        ReadHandleArray(stream, handles);
    }

    std::uint32_t word = 0;
    Real value = 0;
    TimerMember timer;
    LongTimerMember longTimer;
    po::RefPtr<ThresholdListenerRef> watch;
    ShapeList shapes;
    HandleArray handles;
};

class Other : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Foth");
    static constexpr const char* kClassName = "FuzzOther";
    TypeCode GetTypeCode() const override { return kTypeCode; }
    const char* GetClassName() const override { return kClassName; }
};

void EnsureWorld() {
    if (GetTypeRegistry() != nullptr) return;
    static const bool bound = BindGameClasses();
    if (!bound) std::abort();
    CreateTypeRegistry();
    RegisterAgentClasses();
    RegisterRevealMarkerClass();
    RegisterPooledClass<Member, 8>(kAgentCode);
    RegisterPooledClass<Other, 8>(Member::kTypeCode);
}

// A body of its own for an agent, placed and committed on the grid.
MovingPointRef& PlaceBody(MovingPointRef& ref, Agent* owner, Vector2 at, Real radius) {
    ref.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(owner), true));
    ref.PlaceAt(at, 1);
    ref.SetRadius(radius);
    return ref;
}

// What a loaded world must survive: both clocks a few hundred steps, with the grid asked now and
// then as the game would.
void RunOn() {
    for (int step = 0; step < 300; ++step) {
        AdvanceFirstClock(0.025f);
        AdvanceSecondClock(0.025f);
        if (step % 50 == 0) {
            ForEachAgentInCircle(
                512, 512, 600, [](Agent*, void*) { return 1; }, nullptr, 1, 0, static_cast<TypeCode>(-1), 0);
        }
    }
}

// A small world of every saved kind: the seed corpus is saved from it. Variant 1 adds watchers,
// a freed handle, a region with listeners, a shape list, an effect with full lists held in a
// buff's list and a destructable whose position is numbered; variant 2 has bodies walking, alone
// and in a move group, and footprint stamps; variant 3 has upgrade records with their effects;
// variant 4 has area damage waiting on its timer, one with a source unit standing in its bands;
// variant 5 has units, one attached to another, and the ghosts of widgets;
// variant 6 adds detection and share records with counts and a reveal marker; variant 7 has a
// spell cooling down for an item and a mana-drain buff with its watchers on a unit; variant 8 has
// an ability with all its per-level values and a paused buff in a unit's list; variant 9 an attack
// mid-swing with an ignored target; variant 10 an inventory carrying an item while a pickup is
// under way.
void BuildSeedWorld(int variant) {
    EnsureWorld();
    ResetObjectWorld(nullptr);
    // 32 x 32 cells with a wall of path flags and two markers.
    ReadPathMap({0, 0, 1024, 1024}, nullptr, 49.0f, 1);
    for (std::int32_t row = 4; row < 20; ++row) SetCellFlagsAt(12, row, 0x02, true);
    const int marker = AllocateMarker();
    SetMarkerPoint({320, 480}, marker);
    SetMarkerActive(true, marker);
    SetMarkerRect({64, 64, 192, 256}, AllocateMarker());

    Member* const a = static_cast<Member*>(CreateAgent(Member::kTypeCode));
    Agent* const b = CreateAgent(Other::kTypeCode);
    Member* const c = static_cast<Member*>(CreateAgent(Member::kTypeCode));
    a->word = 5;
    a->value = 2.5f;
    a->AddListener(3, 1, b);
    c->AddListener(4, 2, a);
    b->SetOwner(a);
    b->SubscribeEngineEvent(0x40190066, 9, c);
    MovingPointRef bodyA, bodyB, bodyC;
    PlaceBody(bodyA, a, {100, 100}, 16);
    PlaceBody(bodyB, b, {700, 300}, 24);
    PlaceBody(bodyC, c, {500, 800}, 8);
    LinearValueRef life;
    life.Create(a, 50, 0.5f, 0, 100);
    LinearValueRef charge;
    charge.Create(c, 0, 2, -10, 1000);
    AdvanceFirstClock(1.25f);
    a->timer.Start(3.0f, 7, c, variant != 0, false);
    c->longTimer.Schedule(a, 500.0f, 8, false, true);
    if (variant >= 1) {
        HandleRef target;
        target.SetFromLink(GetAgentLink(c));
        a->watch = po::RefPtr<ThresholdListenerRef>(new ThresholdListenerRef());
        a->watch->Register(a, &target, 1.0f, 0.5f);
        ListenerRef listener;
        HandleObject* const watcher = listener.Register(c, &target, 0, 0, 4, a, 0);
        WatchBinding binding;
        MakeListenerRequest(&binding, watcher, 1.5f, 3);
        MakeThresholdRequest(&binding, watcher, 2.0f, 0, 6);
        po::RefPtr<ListenerRef> position;
        bodyB.CreatePositionListenerRef(position, 6, nullptr, c, 160.0f, 0);
        po::RefPtr<BodyWatchRef> bodyWatch;
        bodyC.CreateBodyWatchRef(bodyWatch, 64, 96, 5);
        RemoveAgent(CreateAgent(Other::kTypeCode));
        auto* const region = static_cast<RegionAgent*>(CreateAgent(RegionAgent::kTypeCode));
        region->SetCellsInRect({200, 200, 600, 600}, 1);
        region->SubscribeEnter(11, a);
        region->SubscribeLeave(12, c);
        const std::uint32_t layers[2] = {1, 3};
        a->shapes.Build(a, {640, 640}, 2, layers, false);
        a->shapes.SetRect({640, 640, 720, 760});
        // Game classes: an effect with both lists full, held with a point effect by a buff's
        // list, and a destructable standing on its numbered position.
        auto* const effect = static_cast<DetachedModelEffect*>(CreateAgent(CodeFromString("+EIf")));
        effect->effectState = 3;
        effect->extraValues[0] = 9;
        for (std::int32_t i = 0; i < EffectObject::kMaxAttachTags; ++i) effect->attachTags[i] = 100 + i;
        effect->timer.Start(2.0f, 5, a, true, false);
        auto* const buff = static_cast<Buff*>(CreateAgent(CodeFromString("buff")));
        buff->effects.Resize(3);
        buff->effects[0].Assign(effect);
        buff->effects[2].Assign(CreateAgent(kPointEffectCode));
        auto* const destructable = static_cast<Destructable*>(CreateAgent(kDestructableCode));
        PlaceBody(destructable->position, destructable, {860, 200}, 32);
        destructable->variation = 2;
        destructable->altModelShown = 1;
        destructable->height = 12.5f;
        destructable->pathingState = kPathingStamped;
        destructable->savedFlag = 1;
        destructable->heightMarkHeight = 40.0f;
        a->handles.Resize(3);
        a->handles[0] = b->Handle();
        a->handles[1] = effect->Handle();
    }
    if (variant >= 2) {
        // Walks round the wall, one after a body, two bodies of a move group and a footprint.
        bodyA.StartMoveToPoint(900, 300, 1, 2, nullptr, 40, 1, 0);
        bodyC.StartMoveToBody(bodyA, 30, 4, b, 60, 1, 1, 0);
        WorldEngine& engine = *GetTypeRegistry()->Engine();
        MoveGroup* const group = CreateMoveGroup(engine);
        group->SetTarget(WorldToGridPoint({200, 900}), 0);
        MovingPointRef bodyD;
        PlaceBody(bodyD, CreateAgent(Other::kTypeCode), {150, 500}, 8);
        group->Join(*bodyB.ResolveBody());
        group->Join(*bodyD.ResolveBody());
        for (std::int32_t col = 20; col < 24; ++col) GetPathGrid()->StampFootprintCell(col, 10, 0x02, true);
        AdvanceFirstClock(0.5f);
    }
    if (variant == 5) {
        // Units with their timers, handles and a unit attached to another, and ghosts on their
        // own layer with a body numbered among the engine's objects.
        auto* const carrier = static_cast<Unit*>(CreateAgent(kUnitCode));
        auto* const rider = static_cast<Unit*>(CreateAgent(kUnitCode));
        PlaceBody(carrier->position, carrier, {400, 400}, 16);
        PlaceBody(rider->position, rider, {420, 400}, 8);
        carrier->ownerIndex = 1;
        carrier->unitFlags = 0x10000 | 0x20000;
        carrier->killer.Set(GetAgentLink(rider), 0);
        carrier->helpTimer.Start(4.0f, 0xD01B3, carrier, false, false);
        rider->linkedUnit.Assign(carrier);
        rider->attachOffset = {1, 2, 3};
        rider->animTagCount = 3;
        carrier->seenMask = 0x6;
        carrier->visibleMask = 0x6;
        auto* const ghost = static_cast<WidgetGhost*>(CreateAgent(kWidgetGhostCode));
        InitWidgetGhost(*ghost, *rider, {700, 650, 0}, 0x9);
        ghost->modelRotation[0][1] = 0.5f;
        AdvanceFirstClock(0.5f);
    }
    if (variant == 6) {
        // A unit's detection and share records with counts, and a reveal marker running out.
        auto* const detection = static_cast<DetectionRecord*>(CreateAgent(DetectionRecord::kTypeCode));
        auto* const share = static_cast<ShareRecord*>(CreateAgent(ShareRecord::kTypeCode));
        for (std::int32_t player : {0, 3, 3, 11, 15}) {
            ++detection->counts[player];
            detection->playerMask |= 1u << player;
            ++share->counts[15 - player];
            share->playerMask |= 1u << (15 - player);
        }
        share->playerMask |= 1u << 7;
        auto* const marker = static_cast<RevealMarker*>(CreateAgent(RevealMarker::kTypeCode));
        marker->Init(0x9, {400, 300, 0}, 250, 1.5f);
    }
    if (variant == 7) {
        auto* const caster = static_cast<Unit*>(CreateAgent(kUnitCode));
        PlaceBody(caster->position, caster, {300, 700}, 16);
        caster->mana.Create(caster, 60.0f, 0.0f, 0.0f, 100.0f);
        auto* const spell = static_cast<AbilityAAsp*>(CreateAgent(AbilityAAsp::kTypeCode));
        spell->SetOwner(caster);
        spell->castTimeMember.SetValue(0.5f);
        spell->castPoint.SetValue(0.3f);
        spell->durationBonus.SetValue(1.5f);
        spell->item = AgentHandleField{caster->Handle().index, caster->Handle().serial, 0};
        spell->itemSlot = 2;
        spell->AbilityStartCooldown(12.0f);
        auto* const drain = static_cast<BuffBMDR*>(CreateAgent(BuffBMDR::kTypeCode));
        drain->SetOwner(caster);
        drain->DrainBuffAttach(*caster, 4.0f);
        AdvanceFirstClock(0.5f);
    }
    if (variant == 8) {
        // An ability with every per-level value set and its root timer running, and a buff paused
        // with its remaining time, both in a unit's list.
        auto* const holder = static_cast<Unit*>(CreateAgent(kUnitCode));
        PlaceBody(holder->position, holder, {600, 300}, 16);
        auto* const ability = static_cast<Ability*>(CreateAgent(AbilityAAbt::kTypeCode));
        ability->AttachAbilityToOwner(*holder);
        ability->level = 2;
        ability->targetFlags = 0x12;
        ability->AbilityAddDisable(true, 2);
        ability->AbilityAddBlock();
        for (std::int32_t slot = 0; slot < Ability::kLevelValueSlots; ++slot) {
            for (std::int32_t level = 0; level < 3; ++level) ability->LevelTriple(slot)[level].SetValue(slot + 0.25f * level);
        }
        for (std::int32_t level = 0; level < 3; ++level) {
            ability->cost[level] = 10 * level;
            ability->cooldown[level].SetValue(2.0f + level);
        }
        ability->StartAbilityTimer();
        AddAbility(*holder, *ability);
        auto* const buff = static_cast<Buff*>(CreateAgent(Buff::kTypeCode));
        buff->BuffAttach(*holder, 9.0f, false);
        AddAbility(*holder, *buff);
        AdvanceFirstClock(2.0f);
        buff->AbilityPause(1);
    }
    if (variant == 9) {
        // An attack mid-swing at a unit it also ignores, with its cooldown and ignore timers running.
        auto* const attacker = static_cast<Unit*>(CreateAgent(kUnitCode));
        auto* const victim = static_cast<Unit*>(CreateAgent(kUnitCode));
        PlaceBody(attacker->position, attacker, {200, 600}, 16);
        PlaceBody(victim->position, victim, {260, 600}, 16);
        auto* const attack = static_cast<AttackAbility*>(CreateAgent(AttackAbility::kTypeCode));
        attack->AttachAbilityToOwner(*attacker);
        AddAbility(*attacker, *attack);
        attack->diceCount[0] = 1;
        attack->diceSides[0] = 4;
        attack->baseDamage[0] = 9;
        attack->weaponRange[0].SetValue(100);
        attack->damagePoint[0].SetValue(0.5f);
        SetToLiveAgent(attack->attackTarget, victim);
        SetToLiveAgent(attack->ignoredTargets[0], victim);
        attack->ignoreTimers[0].Start(10.0f, AttackAbility::kEventIgnoreEnd, attack, false, false);
        attack->cooldownTimer.Start(1.5f, AttackAbility::kEventCooldownEnd, attack, false, false);
        attack->launchTimer.Start(0.5f, AttackAbility::kEventLaunch, attack, false, false);
        AdvanceFirstClock(0.2f);
    }
    if (variant == 10) {
        // An inventory carrying an item, with a pickup under way and a disable count handed on.
        auto* const hero = static_cast<Unit*>(CreateAgent(kUnitCode));
        PlaceBody(hero->position, hero, {300, 300}, 16);
        auto* const inventory = static_cast<AbilityAInv*>(CreateAgent(AbilityAInv::kTypeCode));
        inventory->AttachAbilityToOwner(*hero);
        AddAbility(*hero, *inventory);
        auto* const carried = static_cast<Item*>(CreateAgent(kItemCode));
        auto* const lying = static_cast<Item*>(CreateAgent(kItemCode));
        SetToLiveAgent(inventory->items[2], carried);
        SetToLiveAgent(carried->holder, hero);
        SetToLiveAgent(inventory->pickupMarker, lying);
        inventory->itemDisableCount = 1;
    }
    if (variant >= 3 && variant < 8) {
        for (std::int32_t player = 0; player < 2; ++player) {
            auto* const record = static_cast<PlayerUpgrade*>(CreateAgent(kPlayerUpgradeCode));
            record->player = player;
            record->code = CodeFromString("Rmel");
            record->level = 2 + player;
            record->bits = 0x5;
            record->race = 1;
            record->effects.count = 2 + player;
            for (std::int32_t slot = 0; slot < record->effects.count; ++slot) {
                auto* const effect = static_cast<UpgradeEffect*>(CreateAgent(kUpgradeEffectCode));
                effect->Init(2.0f + slot, 0.5f);
                record->effects[slot].Set(GetAgentLink(effect), slot);
            }
        }
    }
    if (variant >= 4 && variant < 8) {
        auto* const source = static_cast<Unit*>(CreateAgent(kUnitCode));
        source->ownerIndex = 3;
        PlaceBody(source->position, source, {400, 400}, 16);
        const DamageBand bands[] = {{300, 10}, {100, 50}, {200, 20}};
        DamageAreaLater(4.0f, 420, 380, bands, 3, 16, 0x2, 1, 0, source, -1);
        DamageAreaLater(9.0f, 100, 900, bands, 1, 0, 0, 0, 0x20, nullptr, 5);
    }
}

// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes the seed corpus of the current format and exits, so
// the seeds follow the saved format when it grows.
void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    for (int variant = 0; variant < 11; ++variant) {
        BuildSeedWorld(variant);
        po::MemoryStream out;
        SaveObjectModel(out);
        std::ofstream file(std::string(folder) + "/world_" + std::to_string(variant) + ".bin",
                           std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.Data()), out.Length());
        po::MemoryStream in(out.Data(), out.Length());
        LoadObjectModel(in);
        if (in.Failed()) std::abort();  // a seed that does not load exercises only the first reads
    }
    ResetObjectWorld(nullptr);
    std::exit(0);
}

}  // namespace fuzz_object_load

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_object_load::WriteSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_object_load;
    EnsureWorld();
    po::MemoryStream in(data, static_cast<std::uint32_t>(size));
    LoadObjectModel(in);
    if (!in.Failed() && fuzzing::TakesFullChecks({data, size}, 4)) {
        po::MemoryStream first;
        SaveObjectModel(first);
        po::MemoryStream again(first.Data(), first.Length());
        LoadObjectModel(again);
        if (again.Failed()) std::abort();
        po::MemoryStream second;
        SaveObjectModel(second);
        if (second.Length() != first.Length() ||
            std::memcmp(second.Data(), first.Data(), first.Length()) != 0) {
            std::abort();
        }
        // State that loads but cannot run shows here.
        RunOn();
        po::MemoryStream after;
        SaveObjectModel(after);
    }
    ResetObjectWorld(nullptr);
    return 0;
}
