/*
 * Turns a request to play a sound once into one call of the sound library. The wrappers build a
 * name from a table, a unit type's sound set, an INI value or a label, test the switch of their
 * category where they have one, and end in PlaySoundCore, directly or through PlaySoundFiltered.
 * The core finds the definition, applies the refusals, picks a file and hands it over. Unit
 * responses also leave a node in the shared manager state, which the library's callbacks find
 * again by its tag to tell listeners and to start the unit's pause. InstallPlayNotifications must
 * have run for those callbacks to arrive.
 */
#include "sound/sound_plays.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>

#include "base/ini_registry.h"
#include "object/agent.h"
#include "sound/agent_sounds.h"
#include "sound/sound_agent_view.h"
#include "sound/sound_clock.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_tables.h"
#include "sound/unit_sounds.h"

namespace tessera {
namespace {

constexpr std::size_t kNameLength = 260;
// The six request bits of kCategoryGates together: 0x20 + 0x40 + 0x80 + 0x100 + 0x200 + 0x400 =
// 0x7E0. A new gate needs its bit here too, or a request with only that bit skips the gates.
constexpr std::uint32_t kCategoryMask = 0x7E0;
// Pairs a category bit in a play's flags with the manager switch that must be on for it. The two
// use separate bit sets, so a request bit can't be tested against the manager's flags directly.
struct CategoryGate {
    std::uint32_t request;
    std::uint32_t needs;
};
constexpr CategoryGate kCategoryGates[] = {{0x20, kSoundInterface}, {0x40, kSoundUnits},  {0x80, kSoundCombat},
                                           {0x100, kSoundAmbient},  {0x200, kSoundByName}, {0x400, kSoundStreams}};
constexpr const char* kInterfaceSounds[kInterfaceSoundCount] = {"InterfaceClick", "InterfaceError",
                                                                "InterfaceConfirm"};
// Suffixes of a unit's responses by kind, after its type's sound set name.
constexpr const char* kResponseSuffixes[kUnitResponseKinds] = {"Select", "Annoyed", "Yes",
                                                               "Attack", "Ready",   "Idle"};
constexpr const char* kDeathSuffix = "Death";
constexpr const char* kGenericDeathSound = "UnitDeath";
constexpr const char* kLoopSuffix = "Loop";
constexpr const char* kRaceSoundKeys[4] = {"RaceVictory", "RaceDefeat", "RaceUpgrade", "RaceBuilt"};
constexpr const char* kUnitTypeSoundKey = "UnitTypeSound";
// Combat sounds: a weapon's sound against what it hits.
constexpr const char* kCombatSoundFormat = "%s%s";
constexpr int kCombatWeaponRows = kCombatWeaponCount;
// The order is fixed by the callers: row k is bit k of a weapon's sound word. Rows 0 to 20 are
// seven weapon families in light, medium and heavy; the three missiles follow at 21 to 23.
constexpr const char* kCombatWeapons[kCombatWeaponRows] = {
    "SwordLight", "SwordMedium", "SwordHeavy", "AxeLight",    "AxeMedium",    "AxeHeavy",
    "ClubLight",  "ClubMedium",  "ClubHeavy",  "SpearLight",  "SpearMedium",  "SpearHeavy",
    "StaffLight", "StaffMedium", "StaffHeavy", "HammerLight", "HammerMedium", "HammerHeavy",
    "FangLight",  "FangMedium",  "FangHeavy",  "Boulder",     "Bolt",         "Arrow"};
constexpr const char* kCombatTargets[kCombatTargetCount] = {"Flesh", "Armor",  "Timber",
                                                            "Stone", "Spirit", "Ground"};

std::map<TypeCode, std::string>& UnitSoundSets() {
    static std::map<TypeCode, std::string> sets;
    return sets;
}

// Makes the key of the failed names, so spellings that differ only in case share one entry. The
// cast to unsigned char is needed because tolower is undefined for negative char values.
std::string Lower(const char* name) {
    std::string key(name, strnlen(name, kNameLength));
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

bool SoundIsOff() {
    return (SoundState().flags & kSoundOn) == 0;
}

void PostSoundEvent(const std::uint32_t code, const SoundNotifyNode& node) {
    const SoundEvent event{code, node.agent, node.intValue, node.floatValue};
    // A listener may add or remove listeners: call a copy, skipping those removed meanwhile.
    const auto listeners = SoundState().eventListeners;
    for (const auto& [id, listener] : listeners) {
        if (SoundState().eventListeners.contains(id)) listener(event);
    }
}

void UnitSoundEnded(const ObjectHandle unit) {
    // The stored value is the time at which the pause is over, not the time the sound ended;
    // UnitSoundReady compares against it.
    ManagerState& s = SoundState();
    if (s.running) s.unitCooldowns[unit] = SoundNow() + kUnitSoundPauseMs;
}

// Looks the tag up among the live nodes instead of casting it back to a pointer. A tag of 0 (a
// play without notification) or one whose node is already gone gives null, so a late callback
// touches no freed memory.
SoundNotifyNode* NodeOf(const std::uintptr_t tag) {
    for (SoundNotifyNode& node : SoundState().notifyNodes) {
        if (reinterpret_cast<std::uintptr_t>(&node) == tag) return &node;
    }
    return nullptr;
}

void FreeSoundNotifyNode(SoundNotifyNode* node) {
    auto& nodes = SoundState().notifyNodes;
    // Compares addresses, not contents, as two nodes may hold equal values. A null node matches
    // nothing and leaves the list as it is.
    nodes.remove_if([node](const SoundNotifyNode& n) { return &n == node; });
}

// The values of the chosen file from the per-file values of the requested name.
void FillFileValues(SoundNotifyNode& node, const char* name, const std::int32_t fileIndex) {
    const SoundFileValues* const values = FindSoundFileValues(name);
    // With no values for the name, or an index outside the integers (such as -1 for no file), the
    // node keeps its defaults.
    if (values == nullptr || fileIndex < 0 || fileIndex >= static_cast<std::int32_t>(values->ints.size())) return;
    const auto i = static_cast<std::size_t>(fileIndex);
    node.intValue = values->ints[i];
    // The float list may be shorter than the integer list. With 3 integers and 2 floats, file 2
    // gets its integer and -1 as its float.
    node.floatValue = i < values->floats.size() ? values->floats[i] : -1.0f;
}

// The manager's answers to the units.
class ManagerUnitSounds final : public UnitSoundServices {
  public:
    bool UnitMaySpeak(const Agent& unit) override { return UnitSoundReady(unit.Handle()) != 0; }
    int PlayUnitSound(const Agent& unit, const TypeCode unitType, const int kind, const Vector3& position,
                      const int variant, const int mode, int& lastVariant, const Agent*) override {
        const SoundAgentView& view = GetSoundAgentView();
        const float point[3] = {position.x, position.y, position.z};
        UnitResponse response{unit.Handle(), unitType, kind, point, variant, static_cast<std::uint32_t>(mode),
                              view.HeardAsOwn(unit), !view.Audible(unit, kHearMode)};
        // Starts at -1 because PlayUnitResponseSound can return before anything writes to it;
        // lastVariant is then -1, meaning that no file was chosen.
        std::int32_t out = -1;
        const int result = PlayUnitResponseSound(response, &out);
        lastVariant = out;
        return result == kPlayPlayed || result == kPlayPlayedOther ? kUnitSoundPlayed : kUnitSoundNotPlayed;
    }
    void PlaySoundByName(const char* name) override { tessera::PlaySoundByName(name); }
    void PlayInterfaceSoundB() override { tessera::PlayInterfaceSoundB(); }
    void PlayConstructionAcknowledgement(const Agent& unit) override {
        const SoundAgentView& view = GetSoundAgentView();
        float point[3] = {};
        const bool placed = view.Locate(unit, point);
        // The fields not named keep their defaults: file index 0, no flags, owned by the local
        // player and not hidden. The ownership and hidden refusals therefore never stop this
        // response. A unit that can't be located is played without a position.
        UnitResponse response{unit.Handle(), 0, 0, placed ? point : nullptr};
        response.unitType = unit.GetTypeCode();
        PlayUnitResponseSound(response, nullptr);
    }
};

ManagerUnitSounds& UnitSounds() {
    static ManagerUnitSounds services;
    return services;
}

}  // namespace

void CopyDefinitionToParams(const NamedSoundEntry& d, SoundPlayParams& params) {
    // Distances the caller has already set win over the definition's. The definition's count only
    // when both are non-zero, so a minimum of 0 with a maximum of 50 is ignored as a pair.
    if ((params.flags & SoundPlayParams::kDistances) == 0 && d.minDistance != 0.0f && d.maxDistance != 0.0f) {
        params.minDistance = d.minDistance;
        params.maxDistance = d.maxDistance;
        params.flags |= SoundPlayParams::kDistances;
    }
    // Unlike the distances, a cone of the definition replaces whatever cone the caller had set.
    if ((d.flags & kSoundHasCone) != 0) {
        params.flags |= SoundPlayParams::kConeAngles | SoundPlayParams::kConeOrientation;
        params.coneInside = d.coneInside;
        params.coneOutside = d.coneOutside;
        params.coneOutsideVolume = d.coneOutsideVolume;
        std::copy(d.coneOrientation, d.coneOrientation + 3, params.coneOrientation);
    }
}

void InstallPlayNotifications(platform::sound::SoundLibrary& library) {
    library.SetOnceCallbacks(
        [](const std::uintptr_t tag) {
            if (const SoundNotifyNode* const node = NodeOf(tag)) PostSoundEvent(kSoundEventStarted, *node);
        },
        [](const std::uintptr_t tag) {
            SoundNotifyNode* const node = NodeOf(tag);
            if (node == nullptr) return;
            // While the manager drains, or for a node without a unit, no event goes out and no
            // pause begins, but the node is still freed below. Listeners hear of the end before
            // the pause is recorded.
            if (!SoundState().draining && !node->agent.IsNone()) {
                PostSoundEvent(kSoundEventEnded, *node);
                UnitSoundEnded(node->agent);
            }
            FreeSoundNotifyNode(node);
        });
}

// Runs the refusals from cheap to costly and changes nothing in the library until the last step.
// params may be null; otherwise it is filled in from the definition, so a caller that reuses it
// carries those values into its next play. The result tells a refusal by rule (kPlayRefused) from
// an unknown name (kPlayNoDefinition) and from a play that was skipped or failed (kPlayNotPlayed).
int PlaySoundCore(const char* name, SoundPlayParams* params, const std::uint32_t flags, std::int32_t* out,
                  const std::int32_t index, const ObjectHandle source, const bool notify) {
    ManagerState& s = SoundState();
    if (SoundIsOff() || name == nullptr || *name == '\0') {
        SoundNote(5, "sound: nothing plays (sound off or no name)");
        return kPlayRefused;
    }
    if (out != nullptr) *out = -1;
    int local = 0;
    NamedSoundEntry* const d = FindSoundDefinition(name, &local, true);
    if (d == nullptr) {
        SoundNote(5, "sound: no sound definition %s", name);
        return kPlayNoDefinition;
    }
    const std::string key = Lower(name);
    const auto failed = s.failedNames.find(key);
    // The signed difference keeps the test right when the millisecond clock wraps. After a failure
    // at 1000 the entry holds 1040: at 1039 the difference is -1 and the name is skipped, at 1040
    // it is 0 and the name is tried again.
    if (failed != s.failedNames.end() && static_cast<std::int32_t>(SoundNow() - failed->second) < 0) {
        return kPlayNotPlayed;
    }
    // Definitions with 0x40000 play only in listener mode 1, and those with 0x20000 only in mode
    // 0. In any other mode both kinds stay silent.
    if (s.listenerMode != 1 && (d->flags & 0x40000) != 0) return kPlayNotPlayed;
    if (s.listenerMode != 0 && (d->flags & 0x20000) != 0) return kPlayNotPlayed;
    SoundPlayParams own;
    SoundPlayParams& p = params != nullptr ? *params : own;
    // Both the audibility of the point and the cut-off are tested only for a positional definition
    // with a cut-off, played at a position, outside listener mode 1. If one of these does not
    // hold, neither test is made.
    if (s.listenerMode != 1 && (d->flags & kSoundPositional) != 0 && d->cutoffDistanceSquared != 0.0f &&
        (p.flags & SoundPlayParams::kPosition) != 0) {
        if (!GetSoundAgentView().PointAudible(p.position, kHearMode)) return kPlayRefused;
        const float dx = s.listener[0] - p.position[0];
        const float dy = s.listener[1] - p.position[1];
        const float dz = s.listener[2] - p.position[2];
        const float d2 = dx * dx + dy * dy + dz * dz;
        // One-shots at exactly the cut-off still play.
        if (d2 > d->cutoffDistanceSquared) {
            SoundNote(5, "sound: %s is beyond its cut-off (%.0f > %.0f)", name, d2, d->cutoffDistanceSquared);
            return kPlayRefused;
        }
    }
    if ((d->flags & kSoundCinematicOnly) != 0 && s.cameraState != 5) {
        SoundNote(5, "sound: %s plays only in the cinematic camera", name);
        return kPlayRefused;
    }
    CopyDefinitionToParams(*d, p);
    ApplySoundEffectSet(p, *d, DistanceEffectAllowed(), s.listener);
    // Kept because PickFile reports its choice through lastChosenFile; the old value goes back
    // after a successful play.
    const std::int32_t remembered = d->lastChosenFile;
    char path[kNameLength] = {};
    d->PickFile(path, sizeof path, static_cast<int>(flags), index, GetSoundTables().random);
    // Must come before lastChosenFile is restored, or the caller would get the previous choice
    // instead of this one.
    if (out != nullptr) *out = d->lastChosenFile;
    if (path[0] == '\0') {
        SoundNote(5, "sound: %s has no file to play", name);
        return kPlayRefused;
    }
    int priority = d->priority;
    // Later files of the definition get a higher number: a priority of 10 with file 2 gives 12.
    // Without a chosen file (-1) the base priority stands.
    if ((d->flags & kSoundPriorityByFile) != 0 && d->lastChosenFile != -1) priority += d->lastChosenFile;
    std::uintptr_t tag = 0;
    if (notify) {
        // Only unit responses are notified: the source is the unit that speaks.
        SoundNotifyNode& node = s.notifyNodes.emplace_front();
        node.agent = source;
        FillFileValues(node, name, d->lastChosenFile);
        // The node's address serves as the tag, so nodes must not move while a sound plays; the
        // list keeps them in place as others come and go. The node is filled before the play so
        // that a callback made during PlayOnce already finds its values.
        tag = reinterpret_cast<std::uintptr_t>(&node);
    }
    int result = 0;
    if (s.library) {
        const bool placed = (p.flags & SoundPlayParams::kPosition) != 0;
        result = s.library->PlayOnce(path, d->channel, SoundLibraryFlags(d->flags), priority, d->volume,
                                     d->GetPitch(GetSoundTables().random), placed ? p.position : nullptr, tag);
    }
    // Zero also covers a missing library. The node is taken back, since this play has no end to
    // free it, and the name is held back for kFailedNameMs so that a burst of requests does not
    // retry a failing file each time. Earlier refusals, such as the cut-off, do not hold the name
    // back.
    if (result == 0) {
        if (tag != 0) FreeSoundNotifyNode(NodeOf(tag));
        s.failedNames[key] = SoundNow() + kFailedNameMs;
        return kPlayNotPlayed;
    }
    d->lastChosenFile = remembered;
    // The library's codes differ from the ones returned here: 1 becomes kPlayPlayed, 3 becomes
    // kPlayPlayedOther (2), and other non-zero results count as refused.
    return result == 1 ? kPlayPlayed : result == 3 ? kPlayPlayedOther : kPlayRefused;
}

int PlaySoundFiltered(const char* name, SoundPlayParams* params, const std::uint32_t flags, std::int32_t* out,
                      const std::int32_t index) {
    if (SoundIsOff() || name == nullptr || *name == '\0') {
        SoundNote(5, "sound: nothing plays (sound off or no name)");
        return kPlayRefused;
    }
    // A request may name several categories, and each one must be on: 0x220 needs both
    // kSoundInterface and kSoundByName. Flags without a category bit pass, so callers that send 0
    // test their own switch first.
    if ((flags & kCategoryMask) != 0) {
        for (const CategoryGate& gate : kCategoryGates) {
            if ((flags & gate.request) != 0 && (SoundState().flags & gate.needs) == 0) return kPlayNotPlayed;
        }
    }
    return PlaySoundCore(name, params, flags, out, index, ObjectHandle{}, false);
}

bool PlaySoundByName(const char* name) {
    if (SoundIsOff() || name == nullptr || *name == '\0') {
        SoundNote(5, "sound: nothing plays (sound off or no name)");
        return false;
    }
    if ((SoundState().flags & kSoundByName) == 0) return false;
    const int result = PlaySoundCore(name, nullptr, 0, nullptr, 0, ObjectHandle{}, false);
    return result == kPlayPlayed || result == kPlayPlayedOther;
}

// The interface sounds go through PlaySoundByName, so the switch that silences them is
// kSoundByName.
void PlayInterfaceSoundA() {
    PlaySoundByName(kInterfaceSounds[0]);
}
void PlayInterfaceSoundB() {
    PlaySoundByName(kInterfaceSounds[1]);
}
void PlayInterfaceSoundC() {
    PlaySoundByName(kInterfaceSounds[2]);
}

std::string InterfaceSoundName(const int n) {
    return n >= 0 && n < kInterfaceSoundCount ? kInterfaceSounds[n] : "";
}

// Joins the two table entries: weapon 3 and target 2 give "AxeLightTimber". A row outside either
// table gives an empty name, which PlayCombatSound takes as nothing to play.
std::string CombatSoundName(const int weapon, const int target) {
    if (weapon < 0 || weapon >= kCombatWeaponRows || target < 0 || target >= kCombatTargetCount) return "";
    char name[kNameLength];
    std::snprintf(name, sizeof name, kCombatSoundFormat, kCombatWeapons[weapon], kCombatTargets[target]);
    return name;
}

std::string UnitResponseSoundName(const char* const soundSet, const int kind) {
    if (soundSet == nullptr || soundSet[0] == '\0' || kind < 0 || kind >= kUnitResponseKinds) return "";
    std::string name = std::string(soundSet) + kResponseSuffixes[kind];
    // Cuts the name to 259 characters, which leaves room for a terminator within kNameLength. A
    // very long set name can thus lose part of its suffix.
    name.resize(std::min(name.size(), kNameLength - 1));
    return name;
}

std::string UnitDeathSoundName(const char* const soundSet) {
    if (soundSet == nullptr || soundSet[0] == '\0') return kGenericDeathSound;
    std::string name = std::string(soundSet) + kDeathSuffix;
    name.resize(std::min(name.size(), kNameLength - 1));
    return name;
}

// The point is read without a check and must not be null. No category switch is tested here; only
// the general sound switch in the core can silence these plays.
int PlaySoundAtPoint(const char* name, const float point[3]) {
    if (name == nullptr || *name == '\0') return kPlayRefused;
    SoundPlayParams params;
    params.flags = SoundPlayParams::kPosition;
    std::copy(point, point + 3, params.position);
    return PlaySoundCore(name, &params, 0, nullptr, 0, ObjectHandle{}, false);
}

void PlaySoundWithSuffix(const char* name, const char* playerSuffix) {
    if (SoundIsOff() || name == nullptr || *name == '\0') {
        SoundNote(5, "sound: nothing plays (sound off or no name)");
        return;
    }
    if ((SoundState().flags & kSoundByName) == 0) return;
    std::string full(name, strnlen(name, kNameLength - 1));
    if (playerSuffix != nullptr) full += playerSuffix;
    // The limit holds for name and suffix together, so when the name is long it is the suffix that
    // gets cut.
    full.resize(std::min(full.size(), kNameLength - 1));
    PlaySoundCore(full.c_str(), nullptr, 0, nullptr, 0, ObjectHandle{}, false);
}

void PlayRaceSound(const int index, const int category) {
    if (SoundIsOff()) {
        SoundNote(5, "sound: nothing plays (sound off)");
        return;
    }
    if (index < 0 || index >= 4 || (SoundState().flags & kSoundCombat) == 0) return;
    const char* const name = GetIniRegistry().LookupInCategory(kRaceSoundKeys[index], category);
    if (name != nullptr) PlaySoundCore(name, nullptr, 0, nullptr, 0, ObjectHandle{}, false);
}

// A weapon that strikes several kinds of target ("ground,structure") sounds as its first one.
int CombatWeaponRow(const std::uint32_t soundWord) {
    // Bits from 24 up are masked off, then the lowest set bit names the row: 0x6 gives row 1,
    // 0x1000000 leaves nothing and gives -1. The mask also keeps the result inside kCombatWeapons.
    const std::uint32_t rows = soundWord & ((1u << kCombatWeaponRows) - 1);
    return rows == 0 ? -1 : std::countr_zero(rows);
}

void PlayCombatSound(const int first, const int second, const float* point) {
    if (SoundIsOff()) {
        SoundNote(5, "sound: nothing plays (sound off)");
        return;
    }
    if ((SoundState().flags & kSoundCombat) == 0) return;
    const std::string name = CombatSoundName(first, second);
    if (name.empty()) return;
    SoundPlayParams params;
    if (point != nullptr) {
        params.flags = SoundPlayParams::kPosition;
        std::copy(point, point + 3, params.position);
    }
    PlaySoundFiltered(name.c_str(), &params, 0, nullptr, 0);
}

void PlayUnitTypeSound(const int category, const float point[3]) {
    ManagerState& s = SoundState();
    if ((s.flags & kSoundUnits) == 0) return;
    // The INI lookup is made only when the category differs from the last call's. A category
    // without a sound is remembered as an empty name, so repeated calls for it skip the lookup as
    // well.
    if (category != s.unitTypeCategory) {
        s.unitTypeCategory = category;
        const char* const name = GetIniRegistry().LookupInCategory(kUnitTypeSoundKey, category);
        s.unitTypeSoundName = name != nullptr ? std::string(name, strnlen(name, kNameLength - 1)) : "";
    }
    if (s.unitTypeSoundName.empty()) return;
    SoundPlayParams params;
    params.flags = SoundPlayParams::kPosition;
    std::copy(point, point + 3, params.position);
    PlaySoundFiltered(s.unitTypeSoundName.c_str(), &params, 0, nullptr, 0);
}

int PlaySoundByLabel(const TypeCode label, const float point[3], const std::uint32_t flags) {
    if (label == 0) return kPlayNotPlayed;
    // The top byte of a label is its first letter: 0x4D000000 starts with 'M' and needs
    // kSoundCombat. Labels with other first letters need no category here, though request bits in
    // flags are still tested by PlaySoundFiltered.
    const auto first = static_cast<char>(label >> 24);
    const std::uint32_t needs = first == 'F'                 ? kSoundInterface
                                : first == 'A'               ? kSoundAmbient
                                : first == 'M' || first == 'K' ? kSoundCombat
                                                             : 0;
    if (needs != 0 && (SoundState().flags & needs) == 0) return kPlayNotPlayed;
    const char* const name = FindSoundLabel(label);
    if (name == nullptr) return kPlayNotPlayed;
    SoundPlayParams params;
    params.flags = SoundPlayParams::kPosition;
    std::copy(point, point + 3, params.position);
    return PlaySoundFiltered(name, &params, flags, nullptr, 0);
}

int PlayUnitResponseSound(const UnitResponse& r, std::int32_t* out) {
    if (SoundIsOff()) {
        SoundNote(5, "sound: nothing plays (sound off)");
        return kPlayRefused;
    }
    // Comes before the range check on the kind, so a unit that is not the player's own never gets
    // past this point. Its kind 0 is answered with the second interface sound, and the result
    // still says that the response itself did not play.
    if (!r.ownedByLocalPlayer) {
        if (r.kind == 0) PlayInterfaceSoundB();
        return kPlayNotPlayed;
    }
    if (r.kind < 0 || r.kind > 5) {
        SoundNote(5, "sound: no unit response of kind %d", r.kind);
        return kPlayRefused;
    }
    if (r.hidden) {
        SoundNote(5, "sound: the unit is not to be heard");
        return kPlayNotPlayed;
    }
    // With unit sounds off, kinds 0 and 1 still give the player an interface sound as an answer;
    // the other kinds stay silent.
    if ((SoundState().flags & kSoundUnits) == 0) {
        if (r.kind <= 1) PlayInterfaceSoundB();
        return kPlayNotPlayed;
    }
    const char* const set = GetTypeSoundSet(r.unitType);
    if (set[0] == '\0') {
        SoundNote(5, "sound: the unit type has no sound set");
        return kPlayRefused;
    }
    const std::string name = UnitResponseSoundName(set, r.kind);
    SoundPlayParams params;
    if (r.point != nullptr) {
        params.flags = SoundPlayParams::kPosition;
        std::copy(r.point, r.point + 3, params.position);
    }
    // This is the one play that asks for notification. The unit passed as source is what the end
    // callback uses to start its pause.
    return PlaySoundCore(name.c_str(), &params, r.flags, out, r.fileIndex, r.unit, true);
}

int UnitSoundReady(const ObjectHandle unit) {
    const auto& cooldowns = SoundState().unitCooldowns;
    const auto found = cooldowns.find(unit);
    // A unit without an entry is ready. If its response ended at 1000 the entry is 1250, so 1249
    // answers 0 and 1250 answers 1. The signed difference survives a wrap of the clock. The entry
    // stays after the pause and is replaced when the next response ends.
    return found == cooldowns.end() || static_cast<std::int32_t>(SoundNow() - found->second) >= 0 ? 1 : 0;
}

void ForgetUnitSound(const ObjectHandle unit) {
    SoundState().unitCooldowns.erase(unit);
}

void RegisterTypeSoundSet(const TypeCode code, const char* name) {
    // An empty name is ignored instead of clearing the entry, so a set once registered can be
    // replaced here but not removed.
    if (name == nullptr || *name == '\0') return;
    UnitSoundSets()[code] = std::string(name, strnlen(name, kNameLength - 1));
}

// Never returns null, so callers may look at the first character at once. The pointer refers to
// the stored string and must not be kept across another registration of the same type.
const char* GetTypeSoundSet(const TypeCode code) {
    const auto& sets = UnitSoundSets();
    const auto found = sets.find(code);
    return found != sets.end() ? found->second.c_str() : "";
}

void ReleaseAgentSounds(const ObjectHandle unit, const TypeCode unitType, const float point[3]) {
    const char* const set = GetTypeSoundSet(unitType);
    if ((SoundState().flags & kSoundUnits) != 0) {
        const std::string name = UnitDeathSoundName(set);
        SoundPlayParams params;
        params.flags = SoundPlayParams::kPosition;
        std::copy(point, point + 3, params.position);
        // Played without notification, so the death sound starts no new pause for a unit that is
        // being forgotten.
        PlaySoundFiltered(name.c_str(), &params, 0, nullptr, 0);
    }
    ForgetUnitSound(unit);
    ForgetAgentEmitters(unit);
    for (auto& list : SoundState().objects) {
        for (SoundVoice* v : list) {
            auto* const sound = static_cast<SoundObject*>(v);
            // Only the link to the unit is cleared; the sound itself is neither stopped nor
            // released. The cast relies on these lists holding nothing but SoundObject voices.
            if (sound->agent == unit) sound->agent = ObjectHandle{};
        }
    }
}

void ForgetAgentEmitters(const ObjectHandle unit) {
    ManagerState& s = SoundState();
    for (const auto& agentSet : s.agentSets) {
        // The matching emitters are copied first, because removing them while walking the set's
        // own list would upset the loop. The copies supply the unit and the area that
        // RemoveEmitter takes.
        std::vector<AgentSoundEmitter> gone;
        for (const AgentSoundEmitter& e : agentSet->emitters) {
            if (e.agent == unit) gone.push_back(e);
        }
        for (const AgentSoundEmitter& e : gone) agentSet->RemoveEmitter(e.agent, e.x, e.y, e.width, e.height);
    }
    // Sets are dropped in a second pass, once the removals in all of them are done. End must run
    // before a set is erased, and a set that still has emitters of other units stays.
    std::erase_if(s.agentSets, [](const auto& agentSet) {
        if (!agentSet->emitters.empty()) return false;
        agentSet->End();
        return true;
    });
}

void RegisterUnitLoopSound(const ObjectHandle unit, const TypeCode unitType) {
    const char* const set = GetTypeSoundSet(unitType);
    if (set[0] == '\0') return;
    const std::string name = std::string(set) + kLoopSuffix;
    const NamedSoundEntry* const definition = FindSoundDefinition(name.c_str(), nullptr, true);
    // A definition that does not loop is passed over, since the emitter made below is meant to
    // sound for as long as the unit is in play.
    if (definition == nullptr || (definition->flags & kSoundLooping) == 0) return;
    AddNamedAgentSoundAt(name.c_str(), unit, kAgentSoundSaved, 0, 0.0f, 0.0f, 0.0f, 0.0f);
}

void InstallUnitSoundServices(const bool on) {
    // The services object is a function-local static, so the installed pointer stays valid until
    // it is replaced by null when the manager stops.
    UnitSoundPort::Set(on ? &UnitSounds() : nullptr);
}

}  // namespace tessera
