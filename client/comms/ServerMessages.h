#pragma once
// The chat server's messages to the players: drawn in red for 10 seconds at the screen's left edge just
// above window 246 by the one "DrawComServerMessage" TCB of the "Communication" task; a message that comes
// while another shows replaces it and starts the 10 seconds again. The journal's copy is posted by
// ShowServerMessage of the game windows (client/gamewindow/ServerMessage.h), which also shows the info
// server's notices this way.
#include <cstdint>
#include <string>

struct ChatPacketView;

// The text at payload offset 16 (up to its terminator inside the payload) as a server message.
void ShowServerMessagePacket(const ChatPacketView& packet);
// An empty text, or no communication task, changes nothing on screen.
void StartServerMessageDisplay(std::uint32_t speakerId, const std::u16string& text);
// The display TCB's routine, once a frame.
void DrawComServerMessage();
