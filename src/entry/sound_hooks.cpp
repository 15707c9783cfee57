#include "entry/sound_hooks.h"

#include <variant>

#include "base/real_math.h"
#include "game/game.h"
#include "game/simulation_events.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/widgets/widget.h"
#include "sound/sound_agent_view.h"
#include "sound/sound_keeper.h"
#include "sound/sound_manager.h"
#include "sound/sound_music.h"
#include "sound/sound_objects.h"
#include "sound/sound_plays.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// The play list the game starts with (an interface setting of that name would replace it).
constexpr const char* kGameMusicList = "sound\\music\\dawn.wav;sound\\music\\dusk.wav";

// Units are heard where the view draws them; other agents have no place of their own to offer.
class GameSoundAgentView final : public SoundAgentView {
  public:
    bool IsUnit(const Agent& agent) const override { return IsA(agent.GetTypeCode(), kUnitCode); }
    bool Locate(const Agent& agent, float out[3]) const override {
        if (!IsUnit(agent)) return false;
        const Vector3 p = GetUnitViewPosition(static_cast<const Unit&>(agent)).point;
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
        return true;
    }
    bool HeardAsOwn(const Agent& agent) const override {
        const Game* const game = GetGame();
        if (game == nullptr || !IsUnit(agent)) return true;
        const auto& unit = static_cast<const Unit&>(agent);
        const std::int32_t controller = unit.controllingPlayer >= 0 ? unit.controllingPlayer : unit.ownerIndex;
        return controller == game->LocalPlayerIndex();
    }
    float GroundHeight(const float x, const float y) const override {
        return GetGroundHeight(-1, nullptr, x, y, 0);
    }
    // Heard where the local player sees: a widget as the player sees it, a point in whole
    // numbers so that its last bits do not decide.
    bool Audible(const Agent& agent, const int mode) const override {
        if (GetGame() == nullptr || !IsA(agent.GetTypeCode(), kWidgetCode)) return true;
        return LocalPlayerSeesWidget(static_cast<const Widget&>(agent), 0, mode);
    }
    bool PointAudible(const float point[3], const int mode) const override {
        if (GetGame() == nullptr) return true;
        const Vector3 whole{static_cast<Real>(RealToInt32(point[0])),
                            static_cast<Real>(RealToInt32(point[1])),
                            static_cast<Real>(RealToInt32(point[2]))};
        return LocalPlayerSeesPoint(whole, 0, mode);
    }
};

GameSoundAgentView& View() {
    static GameSoundAgentView view;
    return view;
}

// A pickup is heard only by its owner, who asked for it; a drop is heard where it lands.
void PlayItemSound(const ItemSoundDue& due) {
    if (due.sound == ItemSound::kPickUp) {
        PlaySoundByName(kItemPickUpSound);
        return;
    }
    const float point[3] = {due.point.x, due.point.y, due.point.z};
    PlaySoundAtPoint(kItemDropSound, point);
}

// The hits' impact sounds and the units' own loops come from the game's event queue, drained
// after each step: the attack's sound word names the weapon's sound; units keep no kind of armour
// sound, so what a hit strikes sounds as flesh.
constexpr int kFleshCombatTarget = 0;

// A map script's sound plays its file once, then lets go of it.
void PlayScriptSound(const ScriptSoundDue& due) {
    SoundObject* const sound = CreateSound(due.path.c_str(), 0, false, due.positional, 0, 0, 0, nullptr);
    if (sound == nullptr) return;
    const float pitch = due.pitch;
    SetSoundVolumeAndPitch(sound, due.volume, &pitch);
    if (due.positional) {
        const float point[3] = {due.point.x, due.point.y, due.point.z};
        SetSoundPosition(sound, point, nullptr, nullptr);
    }
    StartSound(sound, false);
    ReleaseSoundWhenDone(sound);
}
// A worked mine is heard at the mine: its work starts with the ability's loop sound (its effect
// sound without one), and stops, or the mine goes, with its effect sound.
void PlayMineSound(const MineSoundDue& due) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(due.ability);
    if (record == nullptr) return;
    const char* name = record->soundName;
    if (due.sound == MineSound::kWorkStarts && record->sound != nullptr && record->sound[0] != '\0')
        name = record->sound;
    if (name == nullptr || name[0] == '\0') return;
    const float point[3] = {due.point.x, due.point.y, due.point.z};
    PlaySoundAtPoint(name, point);
}

void DrainSoundEvents(const SimulationEvent& event, void* /*context*/) {
    if (const auto* const made = std::get_if<UnitMade>(&event)) {
        RegisterUnitLoopSound(made->unit, made->type);
        return;
    }
    if (const auto* const left = std::get_if<UnitLeftPlay>(&event)) {
        ForgetAgentEmitters(left->unit);
        return;
    }
    if (const auto* const died = std::get_if<UnitSoundsReleased>(&event)) {
        const float point[3] = {died->point.x, died->point.y, died->point.z};
        ReleaseAgentSounds(died->unit, died->type, point);
        return;
    }
    if (const auto* const item = std::get_if<ItemSoundDue>(&event)) {
        PlayItemSound(*item);
        return;
    }
    if (const auto* const script = std::get_if<ScriptSoundDue>(&event)) {
        PlayScriptSound(*script);
        return;
    }
    if (const auto* const mine = std::get_if<MineSoundDue>(&event)) {
        PlayMineSound(*mine);
        return;
    }
    const auto* const hit = std::get_if<ImpactSoundDue>(&event);
    if (hit == nullptr) return;
    const int weapon = CombatWeaponRow(hit->soundWord);
    if (weapon < 0) return;
    Agent* const agent = ResolveHandle(hit->widget);
    float point[3] = {};
    const float* where = nullptr;
    if (agent != nullptr && IsA(agent->GetTypeCode(), kUnitCode)) {
        const Vector3 p = GetUnitViewPosition(static_cast<Unit&>(*agent)).point;
        point[0] = p.x;
        point[1] = p.y;
        point[2] = p.z;
        where = point;
    }
    PlayCombatSound(weapon, kFleshCombatTarget, where);
}

}  // namespace

SoundAgentView& GameSoundAgentView() {
    return View();
}

void StartGameSounds() {
    PlayMusicList(kGameMusicList, kMusicLoopSingle, -1);
}

void StopGameSounds() {
    // The sounds the game held end with it.
    ReleaseKeptSounds();
    StopAllSounds();
    ClearMusicList();
    StopMusic(false);
}

void AttachSoundEvents(Game& game) {
    game.Events().AddDrain(DrainSoundEvents, nullptr);
}

}  // namespace tessera
