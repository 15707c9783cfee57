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
class GameUI;

// Sends the box's text (nothing for an empty one) and closes the box. The other players' lines
// are received by the interface root (GameUI::ReceiveChat), which shows them through
// ShowChatLine as well.
void SendChat(GameUI& root, ChatEntryBox& box);

// A chat line goes to the sink when one is set (tests watch it), else to the interface root's
// chat message frame, else to the log.
using ChatLineSink = void (*)(std::int32_t player, const char* text);
void SetChatLineSink(ChatLineSink sink);
void ShowChatLine(std::int32_t player, const char* text);

}  // namespace tessera
