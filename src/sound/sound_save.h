#pragma once
// Sounds in saved games: the records of the sound objects and streamed voices that the game
// keeps, and the manager's record (group volumes, the music play list and the saved emitters of
// the agent sound sets). A load checks what it reads against its ranges: a bad state, count or
// text fails the stream, and the caller reports the saved game as damaged.

namespace tessera {

namespace platform::objects {
class MemoryStream;
}
class SoundObject;
class StreamVoice;

void SaveSoundObject(platform::objects::MemoryStream& stream, const SoundObject& sound);
// out is null for a sound saved while ending, or one that could not be made again. False when the
// record is damaged (the stream is failed then).
bool LoadSoundObject(platform::objects::MemoryStream& stream, SoundObject** out);
void SaveStreamVoice(platform::objects::MemoryStream& stream, const StreamVoice& voice);
bool LoadStreamVoice(platform::objects::MemoryStream& stream, StreamVoice** out);
void SaveSoundManagerState(platform::objects::MemoryStream& stream);
bool LoadSoundManagerState(platform::objects::MemoryStream& stream);

}  // namespace tessera
