#pragma once
// Every fixed name the library looks up at start-up, in one place: files, archives, registry
// values, instance and event names, definition and font keys. Other subsystems append their own
// fixed names below the life-cycle block.
//
// File names inside data archives use backslashes, as the data files themselves do; the archive
// layer finds them regardless of separator and letter case.

#include <array>
#include <cstdint>

namespace tessera::fixed_names {

// --- Application and product -------------------------------------------------------------------

// The tag the application registers under: 'game', first character in the top byte.
inline constexpr std::uint32_t kApplicationTag = 0x67616D65u;
inline constexpr const char* kProductCaption = "Tessera";
// Appended to the framework's base directory to form the base support library's base path.
inline constexpr const char* kBasePathSubPath = "";
inline constexpr const char* kInstanceName = "tessera-game";
inline constexpr const char* kStartEventName = "tessera-game-started";
// Handed to the base support library right after its initialisation.
inline constexpr const char* kSupportLibraryName = "tessera";

// --- Start-up messages -------------------------------------------------------------------------

// Loaded from the base path before any archive is open. Line 1: another instance is running;
// line 2: no display mode or render device.
inline constexpr const char* kMessageTextFile = "startup_messages.txt";
inline constexpr const char* kSecondInstanceFallbackText = "Tessera is already running.";
inline constexpr const char* kDeviceFailureFallbackText =
    "Tessera could not set up a display mode or a render device.";
// Characters that end a message line.
inline constexpr const char* kMessageLineDelimiters = "\r\n";

// --- Data archives -----------------------------------------------------------------------------

inline constexpr const char* kBaseArchiveName = "base";
inline constexpr int kBaseArchivePriority = 0;
inline constexpr const char* kSecondArchiveName = "patch";
inline constexpr int kSecondArchivePriority = 5;
// The third archive opens only when this marker file is found through the open archives.
inline constexpr const char* kThirdArchiveMarker = "expansion.marker";
inline constexpr const char* kThirdArchiveName = "expansion";
inline constexpr int kThirdArchivePriority = 15;
// The two selectable sets (option 6 = 0 or 1; 2 means none).
inline constexpr const char* kSetArchiveNames[2] = {"set0", "set1"};
inline constexpr int kSetArchivePriority = 10;
inline constexpr unsigned kArchiveOpenFlags = 2;
inline constexpr const char* kArchiveFailureText = "The game data could not be opened.";
inline constexpr const char* kArchiveFailureCaption = "Tessera";

// --- Registry values (settings file) -----------------------------------------------------------

inline constexpr const char* kRegistryProductSection = "Tessera";
// Non-zero: command-line value 3 may override the archives.
inline constexpr const char* kRegistryArchiveOverride = "AllowArchiveOverride";
// Non-zero: the device is created without the window flag.
inline constexpr const char* kRegistryClearWindowFlag = "ClearWindowFlag";
// Non-zero: OpenGL instead of the default device kind.
inline constexpr const char* kRegistryUseOpenGl = "UseOpenGL";
// Where the error reporter finds the name of its log file (an empty name turns the log off);
// without it, the log is this file in the user's state folder.
inline constexpr const char* kRegistryErrorLogSection = "Tessera\\Diagnostics";
inline constexpr const char* kRegistryErrorLogValue = "ErrorLogFile";
inline constexpr const char* kDefaultErrorLogName = "errors.log";

// --- Start callback ----------------------------------------------------------------------------

// One integer handed to the base support library.
inline constexpr const char* kLibrarySettingsFile = "settings\\library.txt";
inline constexpr const char* kLibrarySettingsSection = "Library";
inline constexpr const char* kLibrarySettingsKey = "DataLoadMode";

// Parse errors of the interface definitions during start-up go to this file in the user's state
// folder.
inline constexpr const char* kDefinitionErrorLogName = "definition_errors.log";
inline constexpr const char* kIniRegistryFile = "settings\\interface.ini";
inline constexpr const char* kSoundModeThreeName = "sound\\mode3.txt";
// Game-constant section and key of the default font file name.
inline constexpr const char* kDefaultFontSection = "Font";
inline constexpr const char* kDefaultFontKey = "DefaultFont";
// The font the display hooks create before the game constants name one (fonts-dejavu-core).
inline constexpr const char* kDefaultFontFile = "DejaVuSans.ttf";
// Definition string of the text shown after a screenshot was saved.
inline constexpr const char* kScreenshotMessageString = "ScreenshotSaved";
inline constexpr const char* kLibraryFileNames[2] = {"tessera.lib", "tessera_game.lib"};
// The linear light attenuation set right after the device exists (the constant one is 0).
inline constexpr float kDefaultLightAttenuation = 0.5f;

// --- First run ---------------------------------------------------------------------------------

inline constexpr const char* kIntroMovieFile = "intro.movie";

// --- Appended by other subsystems --------------------------------------------------------------

// Game constants: four key/value files, loaded in this order into one store.
inline constexpr const char* kGameConstantFiles[4] = {
    "constants\\misc.txt",
    "constants\\combat.txt",
    "constants\\world.txt",
    "constants\\interface.txt",
};
inline constexpr int kGameConstantFileCount = 4;

// Selection circle textures by size: the count of size classes, one float threshold per class
// (key by class number), and the texture of each class under two key patterns.
inline constexpr const char* kSelectionSection = "SelectionTextures";
inline constexpr const char* kSelectionClassCountKey = "SizeClassCount";
inline constexpr const char* kSelectionThresholdKeyFormat = "SizeThreshold%d";
inline constexpr const char* kSelectionTextureKeyFormats[2] = {"Texture%d", "TextureAlt%d"};

// Game text: the string tables in load order, each with its load flag (0: only when every file is
// asked for, SetLoadAllStringFiles). A file the data does not hold is skipped.
struct StringFileRow {
    int loadFlag;
    const char* fileName;
};
inline constexpr StringFileRow kStringFiles[] = {
    {1, "text\\strings.txt"},        {1, "text\\interface.txt"},    {1, "text\\objects.txt"},
    {1, "text\\records.txt"},        {0, "text\\editor.txt"},       {0, "text\\tutorial.txt"},
    {1, "text\\units.txt"},          {1, "text\\items.txt"},        {1, "text\\abilities.txt"},
    {1, "text\\buffs.txt"},          {1, "text\\upgrades.txt"},     {1, "text\\doodads.txt"},
    {1, "text\\destructables.txt"},  {1, "text\\terrain.txt"},      {1, "text\\cliffs.txt"},
    {1, "text\\sounds.txt"},         {1, "text\\commands.txt"},     {1, "text\\hotkeys.txt"},
    {1, "text\\tooltips.txt"},       {1, "text\\errors.txt"},       {1, "text\\frontend.txt"},
    {1, "text\\options.txt"},        {1, "text\\network.txt"},      {1, "text\\online.txt"},
    {1, "text\\ladder.txt"},         {1, "text\\chat.txt"},         {1, "text\\players.txt"},
    {1, "text\\colors.txt"},         {1, "text\\quests.txt"},       {1, "text\\tips.txt"},
    {1, "text\\campaign.txt"},       {1, "text\\cinematics.txt"},   {1, "text\\credits.txt"},
    {1, "text\\maps.txt"},           {1, "text\\scores.txt"},       {1, "text\\replays.txt"},
    {1, "text\\computer.txt"},       {0, "text\\triggers.txt"},     {0, "text\\editor_objects.txt"},
    {0, "text\\editor_terrain.txt"}, {0, "text\\editor_menus.txt"}, {0, "text\\editor_dialogs.txt"},
    {0, "text\\editor_tools.txt"},   {0, "text\\editor_help.txt"},  {0, "text\\scripts.txt"},
    {0, "text\\debug.txt"},
};
inline constexpr int kStringFileCount = 46;
static_assert(sizeof kStringFiles / sizeof kStringFiles[0] == kStringFileCount);

// The profile files of the object types (one section per type code): the game-text files after
// the first six. The object-type data loads all of them into its profile store.
inline constexpr int kProfileFileCount = 40;
inline constexpr int kFirstProfileFile = kStringFileCount - kProfileFileCount;
inline constexpr std::array<const char*, kProfileFileCount> kProfileFiles = [] {
    std::array<const char*, kProfileFileCount> files{};
    for (int i = 0; i < kProfileFileCount; ++i) files[i] = kStringFiles[kFirstProfileFile + i].fileName;
    return files;
}();

}  // namespace tessera::fixed_names
