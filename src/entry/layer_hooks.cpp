/*
 * Connects the lower layers to the code above them by putting an implementation object into each
 * port, and gives the ports back when the program, the session, the game or the editor ends. The
 * small adapter classes hold no data of their own: they forward each call, and where a game, an
 * interface root or a session is needed they look it up at that moment, so one object serves game
 * after game. Install and remove functions come in pairs, and a port added to one needs its
 * TakeBack in the other, or an ended game's implementation stays reachable. Some steps inside the
 * pairs depend on their order.
 */
#include "entry/layer_hooks.h"

#include <memory>
#include <utility>

#include "ai/ai_guard_post.h"
#include "ai/ai_start_locations.h"
#include "base/console_commands.h"
#include "base/default_light.h"
#include "base/editor_support/file_dialog.h"
#include "base/error_reporter.h"
#include "base/option_store.h"
#include "base/random_stream.h"
#include "base/sync_random.h"
#include "editor/app/editor_desktop.h"
#include "editor/app/module_window.h"
#include "editor/app/module_window_makers.h"
#include "editor/app/region_properties_dialog.h"
#include "editor/app/settings_dialogs.h"
#include "editor/contents/contents_makers.h"
#include "editor/dialogs/camera_properties_dialog.h"
#include "editor/dialogs/colour_dialog_chooser.h"
#include "editor/dialogs/doodad_properties_dialog.h"
#include "editor/dialogs/object_properties_dialog.h"
#include "editor/document/document_triggers.h"
#include "editor/document/map_script_maker.h"
#include "editor/document/preview_icons.h"
#include "editor/document/region_layer_editor.h"
#include "editor/document/unit_properties.h"
#include "editor/object_editor/object_editor_windows.h"
#include "editor/script_writer/map_script_writer.h"
#include "editor/triggers/trigger_set.h"
#include "entry/beam_model_view.h"
#include "entry/campaign_jump_target.h"
#include "entry/computer_player_hooks.h"
#include "entry/data_archives.h"
#include "entry/effect_animation_model_view.h"
#include "entry/fade_out_model_view.h"
#include "entry/floating_text_view.h"
#include "entry/front_end_movie_player.h"
#include "entry/movie_sound.h"
#include "entry/session_unit_queries.h"
#include "entry/sound_focus_route.h"
#include "entry/sound_hooks.h"
#include "entry/unit_animation_model_view.h"
#include "entry/unit_fade_model_view.h"
#include "game/computer_players.h"
#include "game/game.h"
#include "game/game_state_steps.h"
#include "game/player_requirements.h"
#include "game/player_result_notice.h"
#include "game/player_results.h"
#include "gfx/d3d8/d3d8_device_factory.h"
#include "gfx/d3d8/gl_runtime.h"
#include "gfx/device_facade.h"
#include "gfx/graphics_services.h"
#include "gfx/lights.h"
#include "gfx/movie/movie_sound.h"
#include "gfx/screen_layers.h"
#include "gfx/text/default_fonts.h"
#include "mapscript/computer_script_port.h"
#include "mapscript/map_script_agents.h"
#include "mapscript/map_script_hooks.h"
#include "model/engine_random.h"
#include "net/net_session.h"
#include "net/player_result.h"
#include "object/classes/visible_model.h"
#include "object/command_message.h"
#include "object/message_buffer.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_services.h"
#include "platform/app/message_box.h"
#include "sim/abilities/autouse/computer_ability_use.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/ability_services_game.h"
#include "sim/abilities/base/effect_life.h"
#include "sim/abilities/base/effect_life_view.h"
#include "sim/abilities/base/framework_ports.h"
#include "sim/abilities/base/game_modules.h"
#include "sim/abilities/base/game_placement_steps.h"
#include "sim/abilities/base/item_data_index.h"
#include "sim/abilities/classes/abilities/move_partners.h"
#include "sim/abilities/classes/ability_upgrade_targets.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/abilities/classes/heroes/hero_access.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/abilities/classes/two_listener_tracker.h"
#include "sim/units/abilities/hero_ability_access.h"
#include "sim/units/abilities/inventory_access.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/abilities/unit_ability_setup.h"
#include "sim/units/combat/attacker_notice_rules.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_queries.h"
#include "sim/units/orders/selection_pre_send.h"
#include "sim/units/types/unit_type_services.h"
#include "sim/units/upgrades/data_type_requirements.h"
#include "sim/units/upgrades/upgrade_targets.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/visuals/unit_view_port.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/widget_placement_steps.h"
#include "sound/sound_agent_view.h"
#include "sound/sound_manager.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frontend/loading/loading_screen_frame.h"
#include "ui/frontend/movies/front_end_movies.h"
#include "ui/game/command/campaign_jump.h"
#include "ui/game/command/game_flag_commands.h"
#include "ui/game/dialogs/quest_book.h"
#include "ui/game/game_ui.h"
#include "ui/game/game_ui_facade.h"
#include "ui/game/input/order_confirmations.h"
#include "ui/game/panels/timer_window.h"
#include "ui/game/selection/time_of_day_indicator.h"
#include "ui/game/world/world_frame.h"
#include "world/effects/world_effect_services.h"
#include "world/map/object_data_map_strings.h"
#include "world/map/world_map_load.h"
#include "world/placed/ambient_effect_layer.h"
#include "world/placed/placed_destructables.h"
#include "world/world_facade.h"
#include "world/world_sounds.h"

namespace tessera {
namespace {

// Accepted orders blink their target, or show where a point order went, in the in-game root's
// world view; nothing while no root is open.
WorldFrame* RootWorldView() {
    // The root is asked for on every call and never kept, since it can open and close between two
    // orders. The callers test the result, so a null view just drops the mark.
    GameUI* const root = GetGameUI();
    return root != nullptr ? root->view().worldView() : nullptr;
}

// Either way of ending the issuing player's game loses it.
class EndPlayerGameActions final : public PlayerEndActions {
  public:
    // Both actions take the same path, so a caller sees no difference between them here.
    void ApplyAction34(Player& player) override { EndIssuersGame(player); }
    void ApplyAction50(Player& player) override { EndIssuersGame(player); }

  private:
    static void EndIssuersGame(Player& player) {
        // The game is told the player's index, not the object. With no running game the action
        // does nothing.
        if (Game* const game = GetGame()) EndPlayerGame(*game, player.Index());
    }
};
// Not const, because both overrides are non-const members. It has static storage and so outlasts
// every game whose hooks install it.
EndPlayerGameActions gEndPlayerGameActions;

// The quest log reads the running game's quests; none while no game runs.
class RunningGameQuestBook final : public QuestBookSource {
  public:
    // The pointer belongs to the game's own quest data and is good only while that game lives.
    // Callers have to ask again rather than keep it, and must expect null between games.
    const QuestBook* Book() const override {
        const Game* const game = GetGame();
        return game != nullptr ? &game->Quests().Book() : nullptr;
    }
};

// Stands between accepted orders and the world view. Both methods go through RootWorldView, so an
// order accepted while the interface is closed leaves no mark and raises no error.
class RootOrderMarks final : public OrderMarks {
  public:
    // The order is not used: a target blinks the same way whichever order was given. A point order
    // does pass its order on, in ShowAtPoint.
    void MarkTarget(const ObjectHandle& target, OrderId /*order*/) const override {
        if (WorldFrame* const view = RootWorldView()) view->MarkOrderTarget(target);
    }
    void ShowAtPoint(const float x, const float y, const OrderId order) const override {
        if (WorldFrame* const view = RootWorldView()) view->orderConfirmation().Show(x, y, order);
    }
};
const RootOrderMarks kOrderMarks;

// The fade-out effect class dissolves the dying units and lets go of revived ones.
class FadeOutDissolves final : public DissolveEffects {
  public:
    // The effect agent, the dying unit and the time are passed on unchanged; this class keeps no
    // list of running dissolves, so cancelling one goes through the unit in UnitRevived.
    void StartDissolve(Agent& effect, Unit& unit, const Real time) override {
        StartDissolveEffect(effect, unit, time);
    }
    void UnitRevived(Unit& unit) override { CancelFadeOutsOfRevivedUnit(unit); }
};
FadeOutDissolves gFadeOutDissolves;

// Reads the time of day for the interface. Zero stands for "no game" but is also a valid hour, so
// a caller cannot tell the two apart by the value alone.
class RunningGameClock final : public TimeOfDaySource {
  public:
    float Hours() const override {
        const Game* const game = GetGame();
        // The game's own number type is narrowed to float for display. A value such as 15.25 comes
        // through exactly; one that float cannot hold is rounded, so the result should not be fed
        // back into the simulation.
        return game != nullptr ? static_cast<float>(game->TimeOfDay()) : 0.0f;
    }
};

// The countdown windows read the map script's timers.
class ScriptTimers final : public TimerRemainingSource {
  public:
    // The result says whether seconds was answered, so a caller should look at it before using the
    // number.
    bool Remaining(const ObjectHandle& timer, Real& seconds) const override {
        return ReadScriptTimerRemaining(timer, seconds);
    }
};
ScriptTimers gScriptTimers;

// Switches one model instance's lights. A null instance is skipped, and any nonzero value means
// on: 1 and 2 both enable the lights, 0 disables them.
class InstanceLights final : public ModelLights {
  public:
    void Switch(ModelInstance* const instance, const int on) const override {
        if (instance != nullptr) instance->SetLightsEnabled(on != 0);
    }
};

// Forwards the display layer's callbacks to the program's free functions. It is installed for the
// whole program run and not per game, so RenderFrame also runs while no game exists.
class ProgramDisplayHooks final : public DisplayHookCallbacks {
  public:
    void RegisterDisplayEventHandlers() const override { RegisterDisplayHandlers(); }
    void UnregisterDisplayEventHandlers() const override { UnregisterDisplayHandlers(); }
    // The tessera:: prefix is needed. Inside the class the bare name finds this member first, and
    // the call would recurse without end. The same goes for the other forwards here that share a
    // name with their target.
    void CreateDefaultFonts() const override { tessera::CreateDefaultFonts(); }
    void ReleaseDefaultFonts() const override { tessera::ReleaseDefaultFonts(); }
    // Fading models take their alpha, and beams their ends, from the simulation as the frame is
    // drawn.
    void RenderFrame() const override {
        // Both pushes must come before the draw. Done after it, each frame would show the alphas
        // and beam ends of the frame before.
        PushFadeOutAlphas();
        PushBeamModels();
        tessera::RenderFrame(0, nullptr);
    }
};

// Carries option values to the graphics, world, sound and interface code that applies them. Where
// a method and its target share a name, the prefix picks the free function; without it the method
// would call itself.
class ProgramOptionEffects final : public OptionApplyHooks {
  public:
    void SetGamma(const float gamma) const override { tessera::SetGamma(gamma); }
    // The chosen set's result goes back to the caller, unlike most setters here, which report
    // nothing.
    int SelectDataArchiveSet(const int set) const override { return tessera::SelectDataArchiveSet(set); }
    void SetWorldDisplayBit(const std::uint32_t bit, const bool on) const override {
        tessera::SetWorldDisplayBit(bit, on);
    }
    void SetWorldSecondDetailSwitch(const bool on) const override { tessera::SetWorldSecondDetailSwitch(on); }
    void SetWorldDetailValue(const int value) const override { tessera::SetWorldDetailValue(value); }
    void SetTerrainDetailFactor(const float factor) const override {
        tessera::SetTerrainDetailFactor(factor);
    }
    void SetWorldOptionSetting(const int value) const override { tessera::SetWorldOptionSetting(value); }
    void SetTextureQuality(const int value) const override { tessera::SetTextureQuality(value); }
    // Any nonzero option value counts as high, so a third setting, say 2, would read the same as
    // 1.
    bool IsTextureDepthHigh() const override { return GetTextureDepthOption() != 0; }
    void SetTextureDepthOption(const int value) const override { tessera::SetTextureDepthOption(value); }
    void SetLightCount(const int count) const override { SetMaxLights(count); }
    void SetSoundFeature(const std::uint32_t feature, const int value, const int extra) const override {
        tessera::SetSoundFeature(feature, value, extra);
    }
    // The first volume drives the music channel and the second the master volume. The numbering
    // gives no hint of this, so keep the order in mind when wiring a new option.
    void SetFirstSoundVolume(const float volume) const override { SetMusicChannelVolume(volume); }
    void SetSecondSoundVolume(const float volume) const override { SetMasterVolume(volume); }
    // The camera and interface options reach the in-game interface, which does not exist without
    // a running game: each then gives up.
    bool SetCameraDistance(const float value) const override { return ApplyMouseScrollOption(value); }
    bool SetCameraWord(const int value) const override { return ApplyEdgeScrollOption(value); }
    bool SetSecondCameraValue(const float value) const override { return ApplyKeyScrollOption(value); }
    bool SetInterfaceWord(const int value) const override { return ApplyTooltipOption(value); }
};

// What the error reporter needs from the program while an error is being handled. These can run at
// any point of the program's life, so they must not assume that a session or a game exists.
class ProgramErrorHooks final : public ErrorReporterHooks {
  public:
    // Passing false ends the confinement, so the pointer can leave the window and reach an error
    // message.
    void ReleaseCursor() const override { ConfineCursorToWindow(false); }
    // Only a session that exists writes its state file.
    void NetSessionFatalError() const override {
        if (GetNetSession() != nullptr) NetSessionFatalErrorHook();
    }
    // Both values go through untouched, and the answer of the current game's notification is
    // handed back as it is.
    bool NotifyGame(const std::uintptr_t value1, const std::uintptr_t value2) const override {
        return NotifyCurrentGame(value1, value2);
    }
};

// The editor's module windows that live above the main window: each folder makes its own kinds.
class EditorModuleWindowMakers final : public ModuleWindowMakers {
  public:
    std::unique_ptr<ModuleWindow> Make(const int kind, InputDispatcher& dispatcher) const override {
        // The object editor is asked first, and its window wins if both makers know a kind. A null
        // answer means "not mine" and moves on to the contents maker, whose answer, null included,
        // is final. Ownership of the window passes to the caller.
        if (std::unique_ptr<ModuleWindow> window = ObjectEditorWindows().Make(kind, dispatcher))
            return window;
        return ContentsWindowMaker().Make(kind, dispatcher);
    }
};

// The maker is built on the first call and lives until the program ends, so the reference stays
// good for as long as the port holds it.
const ModuleWindowMakers& EditorModuleWindows() {
    static const EditorModuleWindowMakers makers;
    return makers;
}

}  // namespace

// Hands out the same clock object on every call. It stores no time and asks for the running game
// at each reading, so it can be installed once, before any game exists.
TimeOfDaySource& RunningGameTimeOfDay() {
    static RunningGameClock clock;
    return clock;
}

// Runs once per program start, before any game. The function-local statics outlive this call,
// which they must, because the ports go on using them after it returns; a plain local here would
// leave a dangling reference.
void InstallLayerHooks() {
    movie::MovieSoundPort::Install(LibraryMovieSoundOutput());
    FrontEndMoviePort::Install(MovieWindowMoviePlayer());
    SoundFocusRoutingPort::Install(WindowAndDeviceFocusRoute());
    WorldSoundPort::Install(WorldAgentSounds());
    static const ProgramOptionEffects options;
    OptionApplyPort::Install(options);

    static const ProgramDisplayHooks display;
    DisplayHookPort::Install(display);
    static const InstanceLights lights;
    ModelLightsPort::Install(lights);

    GraphicsServicePort::Install(GraphicsServices());
    // Two plain function pointers: one makes the Direct3D 8 device, the other loads the OpenGL
    // runtime. Naming them here runs neither.
    static const RenderDeviceFactories devices{d3d8::CreatePlatformRenderDevice, d3d8::LoadOpenGlRuntime};
    RenderDevicePort::Install(devices);
    static const ProgramErrorHooks errors;
    ErrorReporterPort::Install(errors);
    InstallObjectDataTables();
    static ObjectDataServiceParts objectData;
    // The static is built only once per process, so it is cleared by hand. Without this, a second
    // start after a stop would keep entries set by the first.
    objectData = ObjectDataServiceParts{};
    FillWorldObjectDataServices(objectData);
    FillUnitTypeServices(objectData);
    FillAbilityServices(objectData);
    // A random type pick decides what a game makes: in a game it draws from the game's stream.
    objectData.nextEngineRandom = [] {
        // The stream is looked up at each draw, so a game that starts or ends later changes the
        // source without a new install. With no synced stream, as in the editor or the menus,
        // GetFxRandom supplies the number, so a pick always gets one.
        RandomStream* const synced = GetSyncRandomStream(kTypePickStream);
        return synced != nullptr ? synced->Next() : GetFxRandom().Next();
    };
    // This entry and the random source are set after the three fills, so they replace anything a
    // fill put in the same places. The port gets the parts only once they are complete.
    objectData.getDefinitionString = GetDefinitionString;
    ObjectDataPort::Install(objectData);
    TimeOfDayPort::Install(RunningGameTimeOfDay());
    static RunningGameQuestBook quests;
    QuestBookPort::Install(quests);
    // The game's map lists and the editor alike: the preview pictures' markers, and the effects
    // that blighted ground spawns in view.
    static const PreviewIconFiles previewIcons;
    PreviewIconPort::Install(previewIcons);
    static const BlightEffectMaker blightEffects;
    BlightEffectPort::Install(blightEffects);
    // A map load's steps fill the loading screen's bar while one is shown.
    WorldLoadingStepPort::Install(LoadingScreenSteps());
}

// Takes back every port that the start installed. The statics behind them stay alive, and a later
// InstallLayerHooks puts the same objects in again.
void RemoveLayerHooks() {
    FrontEndMoviePort::TakeBack();
    // Closed after the front end's movie player is gone and before the sound port itself goes
    // back.
    LibraryMovieSoundOutput().Close();
    movie::MovieSoundPort::TakeBack();
    SoundFocusRoutingPort::TakeBack();
    WorldSoundPort::TakeBack();
    OptionApplyPort::TakeBack();
    DisplayHookPort::TakeBack();
    ModelLightsPort::TakeBack();
    GraphicsServicePort::TakeBack();
    RenderDevicePort::TakeBack();
    ErrorReporterPort::TakeBack();
    ObjectDataTablePort::TakeBack();
    ObjectDataPort::TakeBack();
    TimeOfDayPort::TakeBack();
    QuestBookPort::TakeBack();
    PreviewIconPort::TakeBack();
    BlightEffectPort::TakeBack();
    WorldLoadingStepPort::TakeBack();
}

// Installs all three ports or none. Without a session it returns at once and the ports keep what
// they had, so the session has to be created before this call.
void InstallSessionHooks() {
    NetSession* const session = GetNetSession();
    if (session == nullptr) return;
    // The session object itself is the transport, with no adapter between. It therefore has to
    // stay alive until RemoveSessionHooks has run.
    CommandTransportPort::Install(*session);
    DirectMessagePreparationPort::Install(SessionDirectMessages());
    PlayerResultNoticePort::Install(SessionPlayerResults());
}

// Goes in reverse order of the install and does not ask for the session, so the ports are given
// back even if GetNetSession would already return null.
void RemoveSessionHooks() {
    PlayerResultNoticePort::TakeBack();
    DirectMessagePreparationPort::TakeBack();
    CommandTransportPort::TakeBack();
}

// Fills the ports that the simulation calls upward through. Most entries stand alone, but the fade
// view is emptied before its port is installed, and the sounds start after their view port; keep
// those pairs together.
void InstallGameHooks() {
    UnitAbilitySetupPort::Install(FrameworkUnitAbilitySetup());
    UnitAbilityPort::Install(FrameworkUnitAbilityHooks());
    AbilityServicesPort::Install(GetGameAbilityServices());
    EffectEventPort::Install(EffectLifeEventHandlers());
    AttackerNoticePort::Install(ComputerAbilityUseRules());
    // Cargo holds answer both this port and the next: who may move together, and which units are
    // carried. Change the two as a pair.
    MovePartnersPort::Install(CargoHoldPartners());
    CarriedUnitPort::Install(CargoCarriedUnits());
    InventoryAccessPort::Install(GetInventoryAbilityAccess());
    HeroAbilityAccessPort::Install(GetHeroAbilityClassAccess());
    UpgradeTargetPort::Install(GetAbilityUpgradeTargets());
    TypeRequirementsPort::Install(GetDataTypeRequirements());
    WidgetPlacementPort::Install(GetGamePlacementSteps());
    CommandPreSendPort::Install(LocalSelectionPreSend());
    // A new game's placed destructables become the game's as its placed objects load.
    PlacedObjectsGameStartPort::Install(PlacedDestructablesGameStart());
    PlacedDestructablePort::Install(PlacedDestructableMaker());
    DissolveEffectPort::Install(gFadeOutDissolves);
    UnitInterfaceQueryPort::Install(SessionUnitQueryAnswers());
    InstallFadeOutModelView();
    // Emptied before the view is installed, so a new game does not begin with fade entries of an
    // earlier one.
    ClearUnitFadeModelView();
    UnitViewPort::Install(GetUnitFadeModelView());
    UnitDeathModelPort::Install(GetUnitAnimationModel());
    EffectAnimationViewPort::Install(EffectAnimationModel());
    WorldEffectPort::Install(FloatingTextServices());
    SoundAgentViewPort::Install(GameSoundAgentView());
    // Comes after the sound agents' view is in place, so a sound begun from here on finds it.
    // RemoveGameHooks does the reverse: it stops the sounds, then takes the view back.
    StartGameSounds();
    CampaignJumpPort::Install(ProfileCampaignJumpTarget());
    OrderMarkPort::Install(kOrderMarks);
    PlayerEndActionsPort::Install(gEndPlayerGameActions);
    SimulationScriptStepPort::Install(MapScriptStep());
    TimerRemainingPort::Install(gScriptTimers);
}

// A game opens with no tables of an earlier one, and a game that failed to open (a saved game
// whose load failed halfway, its loaded sites and camps gone with its objects) leaves none.
void InstallComputerPlayerHooks(const char* const mapPath) {
    ForgetComputerPlayerTables();
    // The map is set before the start location port goes in, because the locations it serves are
    // read for that map.
    SetComputerStartMap(mapPath);
    AIStartLocationPort::Install(MapComputerStartLocations());
    ComputerPlayerPort::Install(GameComputerPlayerService());
    AIProductionPort::Install(GameComputerProduction());
    ComputerScriptPort::Install(MapScriptComputerStarts());
}

// Clears the tables first, then releases the ports in reverse order of their install, and resets
// the map last, when the port that reads it is already back.
void RemoveComputerPlayerHooks() {
    ForgetComputerPlayerTables();
    ComputerScriptPort::TakeBack();
    AIProductionPort::TakeBack();
    ComputerPlayerPort::TakeBack();
    AIStartLocationPort::TakeBack();
    SetComputerStartMap("");
}

// Not a plain mirror of InstallGameHooks: it also drops what a game gathered while running, such
// as fades, animation models, beams and a pending campaign jump. Leaving one of those out would
// carry data of dead units into the next game.
void RemoveGameHooks() {
    CarriedUnitPort::TakeBack();
    MovePartnersPort::TakeBack();
    UnitAbilitySetupPort::TakeBack();
    UnitAbilityPort::TakeBack();
    AbilityServicesPort::TakeBack();
    EffectEventPort::TakeBack();
    AttackerNoticePort::TakeBack();
    InventoryAccessPort::TakeBack();
    HeroAbilityAccessPort::TakeBack();
    UpgradeTargetPort::TakeBack();
    TypeRequirementsPort::TakeBack();
    WidgetPlacementPort::TakeBack();
    CommandPreSendPort::TakeBack();
    PlacedObjectsGameStartPort::TakeBack();
    PlacedDestructablePort::TakeBack();
    DissolveEffectPort::TakeBack();
    UnitInterfaceQueryPort::TakeBack();
    RemoveFadeOutModelView();
    UnitViewPort::TakeBack();
    // The view port is given back first, so no unit can add a fade through it after the list is
    // emptied.
    ClearUnitFadeModelView();
    ForgetUnitAnimationModels();
    UnitDeathModelPort::TakeBack();
    EffectAnimationViewPort::TakeBack();
    // Beams have no install step in InstallGameHooks, yet the display hooks go on pushing them for
    // each frame after the game ends. Clearing them here keeps those frames from using the ended
    // game's beams.
    ClearBeamModels();
    WorldEffectPort::TakeBack();
    StopGameSounds();
    SoundAgentViewPort::TakeBack();
    // A jump still waiting is dropped while its port is installed, so it cannot fire once the game
    // is gone.
    CancelPendingCampaignJump();
    CampaignJumpPort::TakeBack();
    OrderMarkPort::TakeBack();
    PlayerEndActionsPort::TakeBack();
    SimulationScriptStepPort::TakeBack();
    TimerRemainingPort::TakeBack();
}

// Serves the editor's session alone and touches none of the game's ports. The toolkit answers file
// dialogs and message boxes from here on.
void InstallEditorHooks() {
    FileDialogPort::Install(ToolkitFileDialogs());
    // Not a port but a plain callback with a context pointer. The context is null because the
    // responder needs no data from here.
    platform::app::SetMessageBoxResponder(&AnswerMessageBoxWithToolkit, nullptr);
    DocumentTriggersPort::Install(TriggerSetMaker());
    MapScriptMakerPort::Install(DocumentScriptWriter());
    UnitPropertiesDialogPort::Install(ObjectPropertiesDialogs());
    RegionPropertiesOpenerPort::Install(RegionPropertiesDialogOpener());
    ColourChooserPort::Install(ColourDialogChooser());
    SettingsDialogPort::Install(BulkEditDialogMakers());
    ModuleWindowMakerPort::Install(EditorModuleWindows());
    DoodadPropertiesDialogPort::Install(DoodadPropertiesDialogMaker());
    CameraPropertiesDialogPort::Install(CameraPropertiesDialogMaker());
}

// Gives the ports back in nearly the reverse order of the install and clears the record of the
// last script write, so that the next editor session does not start with it.
void RemoveEditorHooks() {
    CameraPropertiesDialogPort::TakeBack();
    DoodadPropertiesDialogPort::TakeBack();
    ModuleWindowMakerPort::TakeBack();
    SettingsDialogPort::TakeBack();
    ColourChooserPort::TakeBack();
    RegionPropertiesOpenerPort::TakeBack();
    UnitPropertiesDialogPort::TakeBack();
    MapScriptMakerPort::TakeBack();
    ForgetLastMapScriptWrite();
    DocumentTriggersPort::TakeBack();
    FileDialogPort::TakeBack();
    // A null callback restores the default answer. There is no TakeBack for it, so this line must
    // stay whenever the install sets a responder.
    platform::app::SetMessageBoxResponder(nullptr, nullptr);
}

}  // namespace tessera
