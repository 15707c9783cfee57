#pragma once
// Chat in a running game: what the chat box sends and what the other players' lines do here.
//
// A line typed outside network games is first tried as a console command line (the text
// commands are words there); only a line that runs nothing goes out as chat. Chat goes as the
// direct message 32, outside the turns, to the readers the box names, with its formatting codes
// removed and cut to 128 bytes; the sender sees his own line at once.

#include <cstdint>

namespace tessera {

class ChatEntryBox;
class DirectMessage;
class GameUI;

// Sends the box's text (nothing for an empty one) and closes the box.
void SendChat(GameUI& root, ChatEntryBox& box);
// A line another player sent: shown as his chat line.
void ReceiveChat(const DirectMessage& message);

// Where chat lines go until the interface's chat message frame takes them (tests watch it);
// null writes them to the log.
using ChatLineSink = void (*)(std::int32_t player, const char* text);
void SetChatLineSink(ChatLineSink sink);
void ShowChatLine(std::int32_t player, const char* text);

}  // namespace tessera
