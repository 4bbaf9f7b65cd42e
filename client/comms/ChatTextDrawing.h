#pragma once
// What the balloons and the server message share: the time they are measured in and the drawing of their
// text with extra font 0 at the chat texts' draw order.
#include <cstdint>

#include "qn/formats/DeviceValues.h"
#include "qn/math/QnMath.h"

struct ChatMessageWork;

// Seconds of the game state's control timer.
float ChatTextNow();
// A screen coordinate truncated to the 16 bits the drawer takes.
std::int16_t ChatTextCoordinate(float value);
// The whole text at the position; boxed draws it in the work's box (the string box is put back after).
void DrawChatText(const ChatMessageWork& work, tagQN_FX2DVECTOR at, D3DCOLOR colour, bool boxed);
