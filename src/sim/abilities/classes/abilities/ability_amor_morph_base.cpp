#include "sim/abilities/classes/abilities/ability_amor_morph_base.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// Two words of one stored learned skill.
constexpr std::uint32_t kLearnedSkillBytes = 8;

}  // namespace

void AbilityAmor::SaveState(MemoryStream& stream) {
    AbilityAAsp::SaveState(stream);
    morphTimer.Save(stream);
    formTimer.Save(stream);
    transitionTimer.Save(stream);
    for (const std::uint32_t word :
         {snapshotExperience, snapshotLevel, snapshotSkillPoints, snapshotProperName, snapshotLifeBase})
        stream.WriteUInt32(word);
    stream.WriteFloat(snapshotLifePerLevel);
    stream.WriteUInt32(snapshotSpeedBase);
    stream.WriteFloat(snapshotMoveSpeedBonus);
    stream.WriteFloat(snapshotAttackRateBonus);
    stream.WriteFloat(snapshotSpeedPerLevel);
    stream.WriteUInt32(snapshotManaBase);
    stream.WriteFloat(snapshotManaPerLevel);
    stream.WriteUInt32(static_cast<std::uint32_t>(snapshotSkills.size()));
    for (const LearnedSkill& skill : snapshotSkills) {
        stream.WriteUInt32(skill.code);
        stream.WriteUInt32(skill.level);
    }
    stream.WriteFloat(snapshotMaxLife);
    stream.WriteFloat(snapshotMaxMana);
}

void AbilityAmor::LoadState(MemoryStream& stream) {
    AbilityAAsp::LoadState(stream);
    StateLoader load{stream};
    for (TimerMember* timer : {&morphTimer, &formTimer, &transitionTimer}) load(*timer);
    for (std::uint32_t* word :
         {&snapshotExperience, &snapshotLevel, &snapshotSkillPoints, &snapshotProperName, &snapshotLifeBase})
        load(*word);
    load(snapshotLifePerLevel);
    load(snapshotSpeedBase);
    load(snapshotMoveSpeedBonus);
    load(snapshotAttackRateBonus);
    load(snapshotSpeedPerLevel);
    load(snapshotManaBase);
    load(snapshotManaPerLevel);
    if (stream.Failed()) return;
    const std::uint32_t stored = stream.ReadUInt32();
    if (stream.Failed()) return;
    const std::uint32_t bound =
        snapshotSkills.empty() ? kMaxLearnedSkillsOnLoad : static_cast<std::uint32_t>(snapshotSkills.size());
    // The entries must also be there to read: no list is grown from a count the data cannot hold.
    if (stored > bound || stored > stream.Remaining() / kLearnedSkillBytes) {
        stream.MarkFailed();
        return;
    }
    snapshotSkills.resize(stored);
    for (LearnedSkill& skill : snapshotSkills) {
        load(skill.code);
        load(skill.level);
    }
    load(snapshotMaxLife);
    load(snapshotMaxMana);
}

TESSERA_BIND_CLASS(AbilityAmor, "Amor")

}  // namespace tessera
