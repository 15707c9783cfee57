#pragma once
// Chat in a running game: what the chat box sends and what the other players' lines do here.
//
// A line typed outside network games is first tried as a console command line (the text
// commands are words there); only a line that runs nothing goes out as chat. Chat goes as the
// direct message 32, outside the turns, to the readers the box names, with its formatting codes
// removed and cut to 128 bytes; the sender sees his own line at once.

#include <cstdint>

#include "base/port.h"

namespace tessera {

class ChatEntryBox;
class GameUI;

// Sends the box's text (nothing for an empty one) and closes the box. The other players' lines
// are received by the interface root (GameUI::ReceiveChat), which shows them through
// ShowChatLine as well.
void SendChat(GameUI& root, ChatEntryBox& box);

// Where a chat line is shown: the defaults show it in the interface root's chat message frame,
// else log it; tests install their own to watch the lines.
class ChatLineSink {
  public:
    virtual ~ChatLineSink() = default;
    virtual void ShowLine(std::int32_t player, const char* text);
};
using ChatLinePort = Port<ChatLineSink>;
void ShowChatLine(std::int32_t player, const char* text);

}  // namespace tessera
