// The attack's saved form: the agent's own state with the blocks of the 1,024 order ids, then
// every field and timer of the attack in one fixed order. Saving and loading walk the same list,
// so the two cannot drift apart.

#include <cstdio>

#include "object/field_dump.h"
#include "object/object_save.h"
#include "object/timer.h"
#include "sim/abilities/base/attack_ability.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// The weapons' area descriptors: a count word, then each descriptor's index and serial (-1, -1
// for none). A loaded handle is checked when the descriptor is used (it may be read before the
// descriptor's own record is).
struct SplashList {
    ObjectHandle (&handles)[AttackAbility::kWeapons];
};
// The ignore list's timers: a count word, then each timer's record.
struct TimerList {
    TimerMember (&timers)[AttackAbility::kIgnoreSlots];
};

struct AttackStateWriter {
    MemoryStream& stream;

    void operator()(const std::int32_t v) { stream.WriteInt32(v); }
    void operator()(const AgentHandleField& v) { WriteAgentHandleField(stream, v); }
    void operator()(const RealMember16& v) { WriteRealMember16Bounds(stream, v); }
    void operator()(const RealMember& v) { WriteRealMember(stream, v); }
    void operator()(const TimerMember& v) { v.Save(stream); }
    template <typename T, std::int32_t N>
    void operator()(const CountedArray<T, N>& v) {
        WriteCountedArray(stream, v);
    }
    template <std::int32_t N>
    void operator()(const CountedArray<RealMember16, N>& v) {
        stream.WriteInt32(N);
        for (std::int32_t i = 0; i < N; ++i) WriteRealMember16Bounds(stream, v[i]);
    }
    void operator()(const SplashList& v) {
        stream.WriteInt32(AttackAbility::kWeapons);
        for (const ObjectHandle& handle : v.handles) {
            stream.WriteInt32(handle.index);
            stream.WriteInt32(handle.serial);
        }
    }
    void operator()(const TimerList& v) {
        stream.WriteInt32(AttackAbility::kIgnoreSlots);
        for (const TimerMember& timer : v.timers) timer.Save(stream);
    }
};

// Reads nothing once the stream has failed; a stored count above an array's capacity fails it.
struct AttackStateReader {
    MemoryStream& stream;

    void operator()(std::int32_t& v) {
        const std::int32_t read = stream.ReadInt32();
        if (!stream.Failed()) v = read;
    }
    void operator()(AgentHandleField& v) {
        if (!stream.Failed()) ReadAgentHandleFieldCopy(stream, v);
    }
    void operator()(RealMember16& v) {
        if (!stream.Failed()) ReadRealMember16Bounds(stream, v);
    }
    void operator()(RealMember& v) {
        if (!stream.Failed()) ReadRealMember(stream, v);
    }
    void operator()(TimerMember& v) {
        if (!stream.Failed()) v.Load(stream);
    }
    template <typename T, std::int32_t N>
    void operator()(CountedArray<T, N>& v) {
        if (!stream.Failed()) ReadCountedArray(stream, v);
    }
    template <std::int32_t N>
    void operator()(CountedArray<RealMember16, N>& v) {
        const std::int32_t stored = Count(N);
        for (std::int32_t i = 0; i < stored && !stream.Failed(); ++i) ReadRealMember16Bounds(stream, v[i]);
    }
    void operator()(const SplashList& v) {
        const std::int32_t stored = Count(AttackAbility::kWeapons);
        for (std::int32_t i = 0; i < stored && !stream.Failed(); ++i) {
            ObjectHandle handle;
            handle.index = stream.ReadInt32();
            handle.serial = stream.ReadInt32();
            if (!stream.Failed()) v.handles[i] = handle;
        }
    }
    void operator()(const TimerList& v) {
        const std::int32_t stored = Count(AttackAbility::kIgnoreSlots);
        for (std::int32_t i = 0; i < stored && !stream.Failed(); ++i) v.timers[i].Load(stream);
    }

    std::int32_t Count(const std::int32_t capacity) {
        if (stream.Failed()) return 0;
        const std::int32_t stored = ReadCountedArrayCount(stream, 0, static_cast<std::uint32_t>(capacity));
        return stored < 0 ? 0 : stored;
    }
};

}  // namespace

template <typename Self, typename Visitor>
void AttackAbility::WalkSavedState(Self& a, Visitor& v) {
    v(a.attackTarget);
    v(a.pendingTarget);
    v(a.diceCount);
    v(a.diceSides);
    v(a.baseDamage);
    v(a.damageBonus);
    v(a.missileFactor);
    v(a.weaponType);
    v(a.damageWord);
    v(a.attackType);
    v(a.missileValue);
    v(a.spillDistance);
    v(a.spillRadius);
    v(a.weaponCooldown);
    v(a.damagePoint);
    v(a.backswing);
    v(a.attackRate);
    v(a.waitTimer);
    v(a.cooldownTimer);
    v(a.launchTimer);
    v(a.backswingTimer);
    v(a.targetMask);
    v(a.acquireSuspendCount);
    v(SplashList{a.splash});
    v(a.acquireRange);
    v(a.minimumRange);
    v(a.weaponRange);
    v(a.rangeAllowance);
    v(a.guardDistance);
    v(a.homeTimer);
    v(a.acquireTimer);
    v(a.moveHoldTimer);
    v(a.homeX);
    v(a.homeY);
    v(a.currentWeapon);
    v(a.host);
    v(a.hostRange);
    v(a.ignoredTargets);
    v(TimerList{a.ignoreTimers});
}

void AttackAbility::SaveState(MemoryStream& stream) {
    AbilityPowr::SaveState(stream);
    AttackStateWriter writer{stream};
    WalkSavedState(*this, writer);
}

void AttackAbility::LoadState(MemoryStream& stream) {
    AbilityPowr::LoadState(stream);
    AttackStateReader reader{stream};
    WalkSavedState(*this, reader);
}

void AttackAbility::DumpFields(DumpSink& sink) const {
    AbilityPowr::DumpFields(sink);
    FieldDumper dumper{sink};
    OwnFieldsBeforeSplash(*this, dumper);
    // Shown as lines of their own, not counted as items: the descriptors belong to the saved
    // state, not to the field block, whose count the game's state digest takes.
    char line[64];
    for (std::int32_t w = 0; w < kWeapons; ++w) {
        std::snprintf(line, sizeof line, "splash[%d]: handle %d %d\n", static_cast<int>(w),
                      static_cast<int>(splash[w].index), static_cast<int>(splash[w].serial));
        sink.DumpText(line);
    }
    OwnFieldsAfterSplash(*this, dumper);
}

}  // namespace tessera
