/*
 * Turns console commands into calls on the sound manager, its tables and the sound library. One
 * table of rows gives each command its name, argument types and handler, and both registering and
 * removing walk it. Handlers return 0 whether they acted or refused; a refusal shows only as
 * console text. Those that replace definitions first search the live voices, which point into the
 * tables.
 */
#include "sound/sound_commands.h"

#include <cmath>
#include <cstdio>

#include "base/console_commands.h"
#include "platform/objects/command_arguments.h"
#include "platform/sound/sound_library.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_music.h"
#include "sound/sound_tables.h"

namespace tessera {
namespace {

using platform::objects::CommandArguments;
using platform::objects::kArgFloat;
using platform::objects::kArgInteger;
using platform::objects::kArgText;

// Feature bits a command may name: the flags word has 32.
constexpr int kFeatureBits = 32;

void Refuse(const char* text) {
    ConsolePrint(text, 0);
}

bool AnyVoiceLeft() {
    const ManagerState& s = SoundState();
    for (const auto* lists : {&s.objects, &s.streams}) {
        for (const auto& list : *lists) {
            if (!list.empty()) return true;
        }
    }
    return false;
}

int Reload(const CommandArguments&) {
    // Voices read their definitions from the tables: the tables change only without voices.
    StopAllSounds();
    SoundUpdate();
    // By now the sounds have been told to stop, so a refusal keeps the tables but does not bring
    // the sounds back.
    if (AnyVoiceLeft()) {
        Refuse("sound: sounds held by the game still use the tables; they are not reloaded");
        return 0;
    }
    LoadSoundData();
    return 0;
}

int PlayFile(const CommandArguments& args) {
    // The file goes straight to the library without a definition. With no library the command ends
    // without a message.
    platform::sound::SoundLibrary* const library = GetSoundLibrary();
    if (library == nullptr) return 0;
    if (library->PlayOnce(args.Text(0), 0, 0, 0, platform::sound::kMaxVoiceVolume, 1.0f, nullptr, 0) == 0) {
        Refuse("sound: the file does not play");
    }
    return 0;
}

int PlayMusic(const CommandArguments& args) {
    if (PlayMusicObject(args.Text(0)) == 0) Refuse("sound: the music file does not play");
    return 0;
}

int ChooseSink(const CommandArguments& args) {
    // A missing argument counts as 0 and picks the error log.
    const bool file = !args.slots.empty() && static_cast<std::int32_t>(args.slots[0]) != 0;
    ChooseSoundLogFile(file);
    const char* const note = file ? "sound: notes go to the sound log file" : "sound: notes go to the error log";
    ConsolePrint(note, 0);
    // Comes after the switch, so the note lands in the log just chosen.
    SoundNote(1, "%s", note);
    return 0;
}

int Speaker(const CommandArguments& args) {
    if (platform::sound::SoundLibrary* const library = GetSoundLibrary()) {
        library->SetSpeakerSetting(static_cast<std::int32_t>(args.slots.empty() ? 0 : args.slots[0]));
    }
    return 0;
}

// Whether a sound plays a definition of the local table (one made for a bare file is its own).
bool AnyVoiceOnLocalTable() {
    for (const auto& list : SoundState().objects) {
        for (const SoundVoice* v : list) {
            // The cast relies on these lists holding nothing but SoundObject voices; streams have
            // lists of their own and are not searched.
            const auto* const sound = static_cast<const SoundObject*>(v);
            if (sound->definitionIsLocal && sound->localName.empty()) return true;
        }
    }
    return false;
}

int ReadLocal(const CommandArguments& args) {
    // Unlike a full reload this stops nothing: the sounds have to end first, and then the command
    // can be given again.
    if (AnyVoiceOnLocalTable()) {
        Refuse("sound: sounds still use the local definitions; they are not read again");
        return 0;
    }
    LoadLocalSoundDefinitions(args.Text(0));
    return 0;
}

int ClearLocal(const CommandArguments&) {
    if (AnyVoiceOnLocalTable()) {
        Refuse("sound: sounds still use the local definitions; they are not emptied");
        return 0;
    }
    ClearLocalSoundDefinitions();
    return 0;
}

// The bit number, or -1 (refused with a message) when it names no bit of the flags word.
int FeatureBit(const CommandArguments& args) {
    // Read as signed, so a typed -1 is refused as negative; without an argument the bit is 0.
    const auto n = static_cast<std::int32_t>(args.slots.empty() ? 0 : args.slots[0]);
    if (n < 0 || n >= kFeatureBits) {
        Refuse("sound: a feature is a bit number from 0 to 31");
        return -1;
    }
    return n;
}

int FeatureOn(const CommandArguments& args) {
    // Bit 5 gives the mask 0x20. The range check keeps the shift count below 32, from where on the
    // shift would be undefined.
    if (const int n = FeatureBit(args); n >= 0) EnableSoundFeatures(1u << n, 0);
    return 0;
}

int FeatureOff(const CommandArguments& args) {
    if (const int n = FeatureBit(args); n >= 0) DisableSoundFeatures(1u << n, 0);
    return 0;
}

int ChannelVolume(const CommandArguments& args) {
    const auto channel = static_cast<std::int32_t>(args.slots.empty() ? 0 : args.slots[0]);
    const float volume = args.Float(1);
    if (channel < 0 || channel >= platform::sound::kLibraryChannels) {
        Refuse("sound: a channel is a number from 0 to 15");
        return 0;
    }
    // Written as a negated range so that a NaN, which fails both comparisons, is refused; testing
    // for below 0 or above 1 would let it through.
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        Refuse("sound: a channel volume is a number from 0 to 1");
        return 0;
    }
    SetChannelVolume(channel, volume);
    return 0;
}

int Environment(const CommandArguments& args) {
    const char* const name = args.Text(0);
    if (name[0] != '\0') ApplyEnvironmentByName(name);
    return 0;
}

// Registration gets only a pointer and a count, so an array must hold at least as many types as
// its row's argCount.
constexpr std::uint32_t kText[] = {kArgText};
constexpr std::uint32_t kInteger[] = {kArgInteger};
constexpr std::uint32_t kChannelVolume[] = {kArgInteger, kArgFloat};

struct CommandRow {
    const char* name;
    int argCount;
    const std::uint32_t* types;
    ConsoleCommandHandler handler;
};

constexpr CommandRow kCommands[] = {
    {"soundreload", 0, nullptr, Reload},       {"soundplay", 1, kText, PlayFile},
    {"soundmusic", 1, kText, PlayMusic},       {"soundlocal", 1, kText, ReadLocal},       {"soundclearlocal", 0, nullptr, ClearLocal},
    {"soundon", 1, kInteger, FeatureOn},       {"soundoff", 1, kInteger, FeatureOff},
    {"soundchannel", 2, kChannelVolume, ChannelVolume}, {"soundenv", 1, kText, Environment},
    {"soundlog", 1, kInteger, ChooseSink},     {"soundspeaker", 1, kInteger, Speaker},
};

}  // namespace

void RegisterSoundCommands() {
    for (const CommandRow& row : kCommands) {
        RegisterConsoleCommand(row.name, row.argCount, row.types, nullptr, row.handler, nullptr, "sound");
    }
}

void UnregisterSoundCommands() {
    // Goes by handler, not by name, which works row by row because no two rows share a handler.
    for (const CommandRow& row : kCommands) UnregisterConsoleCommands(row.handler);
}

}  // namespace tessera
