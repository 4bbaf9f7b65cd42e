/*
 * Draws chat text through the global font set and reads the time its users measure by. The font
 * set is shared state, so DrawChatText saves the extra font and the string box, changes them for
 * one draw and then puts both back.
 */
#include "client/comms/ChatTextDrawing.h"

#include "client/comms/ChatMessageWork.h"
#include "client/core/GameState.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"

namespace {
constexpr std::int32_t kChatFont = 0;
// Behind every window: the UI counts its draw order down from here.
constexpr std::uint32_t kChatTextLayer = 0xFFFF;
}  // namespace

float ChatTextNow() { return GetGameState()->controlTimer.Control(tagQN_CONTROLTIMER::kRead); }

std::int16_t ChatTextCoordinate(float value) {
    // The step through 32 bits makes 40000.0 wrap to -25536 instead of being converted straight
    // out of range.
    return static_cast<std::int16_t>(static_cast<std::int32_t>(value));
}

void DrawChatText(const ChatMessageWork& work, tagQN_FX2DVECTOR at, D3DCOLOR colour, bool boxed) {
    tagQN_FONTSET& fonts = *QN::g_pGlobal->pFontSet;
    const std::int32_t font = fonts.GetExtraFont();
    fonts.SetExtraFont(kChatFont);
    std::int32_t boxWidth = 0;
    std::int32_t boxHeight = 0;
    fonts.GetStringSize(boxWidth, boxHeight);
    if (boxed) fonts.SetStringSize(work.width, work.height);
    fonts.DrawString(at, work.text.c_str(), -1, colour, kChatTextLayer);
    fonts.SetStringSize(boxWidth, boxHeight);
    fonts.SetExtraFont(font);
}
