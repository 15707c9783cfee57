// The sounds, regions and cameras: each made into the global variable its name gives it, sounds
// first since a region's ambient sound names one.

#include <string>

#include "editor/script_writer/script_format.h"
#include "editor/script_writer/script_texts.h"
#include "editor/script_writer/script_writer.h"

namespace tessera {

namespace texts = script_texts;

// Each of these three writers turns one list of the source into a script function of native calls,
// all through the shared output. An empty list returns before the banner is written, so that
// section leaves no trace in the script. Within a function an object is made first and its
// settings follow, because the later calls refer to it by the global variable the first one
// filled. WriteText calls the three in the order sounds, regions, cameras, with the placed objects
// written between the first two.
void ScriptWriter::WriteSounds() {
    if (source_.sounds.empty()) return;
    out_.WriteBanner(texts::kSoundsBanner);
    out_.BeginFunction(texts::kSoundFunction);
    for (const ScriptSound& sound : source_.sounds) {
        // Both branches below need the escaped form: sound\tones\chime.wav goes out with each
        // backslash doubled.
        const std::string path = EscapeScriptText(sound.file);
        // Music is tested first and leaves the loop after its one line, so looping or positional
        // bits set beside the music bit have no effect.
        if ((sound.flags & kScriptSoundMusic) != 0) {
            out_.WriteLine(FormatScriptText(texts::kMusicLineFormat, sound.globalName.c_str(), path.c_str()),
                           true);
            continue;
        }
        out_.BeginCall(texts::kMakeSound, 3, sound.globalName);
        out_.WriteTextArgument(path, true);
        out_.WriteBoolArgument((sound.flags & kScriptSoundLooping) != 0);
        out_.WriteBoolArgument((sound.flags & kScriptSoundPositional) != 0);
        out_.EndCall();
        out_.BeginCall(texts::kSetSoundVolume, 2);
        out_.WriteTextArgument(sound.globalName, false);
        out_.WriteIntArgument(sound.volume);
        out_.EndCall();
        out_.BeginCall(texts::kSetSoundPitch, 2);
        out_.WriteTextArgument(sound.globalName, false);
        out_.WriteRealArgument(sound.pitch);
        out_.EndCall();
        // A sound without the positional bit is complete here and gets no distance call.
        if ((sound.flags & kScriptSoundPositional) == 0) continue;
        out_.BeginCall(texts::kSetSoundDistances, 3);
        out_.WriteTextArgument(sound.globalName, false);
        out_.WriteRealArgument(sound.minDistance);
        out_.WriteRealArgument(sound.maxDistance);
        out_.EndCall();
    }
    out_.EndFunction();
}

void ScriptWriter::WriteRegions() {
    if (source_.regions.empty()) return;
    out_.WriteBanner(texts::kRegionsBanner);
    out_.BeginFunction(texts::kRegionFunction);
    out_.WriteLine(texts::kWeatherLocal, true);
    out_.WriteEmptyLine();
    for (const ScriptRegion& region : source_.regions) {
        const WorldRect& r = region.rect;
        out_.BeginCall(texts::kMakeRegion, 4, region.globalName);
        // The order minX, minY, maxX, maxY is fixed by position: the native receives four bare
        // numbers.
        for (const float value : {r.minX, r.minY, r.maxX, r.maxY}) out_.WriteRealArgument(value);
        out_.EndCall();
        // Code 0 means no weather. All regions share the one local declared at the top of the
        // function, so the enable call has to follow at once, before the next region's effect
        // replaces the value.
        if (region.weather != 0) {
            out_.BeginCall(texts::kMakeWeather, 2, texts::kWeatherVariable);
            out_.WriteTextArgument(region.globalName, false);
            out_.WriteCodeArgument(region.weather);
            out_.EndCall();
            out_.BeginCall(texts::kEnableWeather, 2);
            out_.WriteTextArgument(texts::kWeatherVariable, false);
            out_.WriteBoolArgument(true);
            out_.EndCall();
        }
        // The game has no native that places a sound over a region: the ambient sound stays the
        // sound section's.
    }
    out_.EndFunction();
}

void ScriptWriter::WriteCameras() {
    if (source_.cameras.empty()) return;
    out_.WriteBanner(texts::kCamerasBanner);
    out_.BeginFunction(texts::kCameraFunction);
    out_.WriteEmptyLine();
    for (const ScriptCamera& camera : source_.cameras) {
        out_.BeginCall(texts::kMakeCamera, 0, camera.globalName);
        out_.EndCall();
        // Values 2 to 8 become seven calls, each pairing values[j] with the field text at j - 2:
        // values[2] goes with text 0 and values[8] with text 6. Values 0 and 1 are the target's
        // and are written after the loop.
        for (int j = 2; j <= 8; ++j) {
            out_.BeginCall(texts::kSetCameraField, 4);
            out_.WriteTextArgument(camera.globalName, false);
            out_.WriteTextArgument(texts::kCameraFieldTexts[j - 2], false);
            out_.WriteRealArgument(camera.values[static_cast<std::size_t>(j)]);
            out_.WriteRealArgument(0.0f);
            out_.EndCall();
        }
        out_.BeginCall(texts::kSetCameraTarget, 4);
        out_.WriteTextArgument(camera.globalName, false);
        out_.WriteRealArgument(camera.values[0]);
        out_.WriteRealArgument(camera.values[1]);
        out_.WriteRealArgument(0.0f);
        out_.EndCall();
        out_.WriteEmptyLine();
    }
    out_.EndFunction();
}

}  // namespace tessera
